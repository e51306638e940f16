// Shared utilities on wuq operations and objects: context-argument tests, string literal objects,
// removal of unused automatic objects, inline-assembly pointer operands and operation order.
#ifndef VYQ_WUQ_WUQ_OPERUTIL_H
#define VYQ_WUQ_WUQ_OPERUTIL_H

#include <cstdint>

#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

// 1 when the object may replace the operation's address argument, else 0.
unsigned int wuq_IsObjCanBeUsedAsContextArg(void* obj, void* oper);
unsigned int wuq_IsObjStrictlyCanBeUsedAsContextArg(void* obj, void* oper);
unsigned int wuq_IsObjCanBeUsedAsContextArgExt(void* obj, void* oper);

// The object an address computation starts from, or null.
void* wuq_FindArrDecompReadObj(void* oper);

// Deletes the procedure's automatic objects that are never read, written or addressed.
void wuq_RemoveRedundantProcObjs(void* proc);

// A static constant object holding text[0..length) and a NUL; share reuses one per text.
void* wuq_CreateStringObj(void* scope_ref, wuq_ScopeType_t scope_type, const char* text,
                          uint64_t length, unsigned int share);
void* wuq_GetStringObj(void* oper);

// How an inline-assembly call uses one of its pointer operands.
void wuq_GetAsmPtrInfo(void* asm_call, void* arg_oper, unsigned int* read, unsigned int* written,
                       unsigned int* escapes);

// 1 when second follows first in the same operation chain.
unsigned int wuq_IsOperAboveOper(void* first, void* second);

#endif
