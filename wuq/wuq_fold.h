// Constant folding and constant evaluation on wuq: the constant an operation yields from constant
// arguments, constants found through stores into automatic objects, and address analysis.
#ifndef VYQ_WUQ_WUQ_FOLD_H
#define VYQ_WUQ_WUQ_FOLD_H

#include <cstdint>

#include "support/hash.h"
#include "wuq/wuq_oper.h"

// Three-valued comparison result: 0 the relation holds, 1 it does not, 2 undecided.
enum wuq_CmpResult_t : unsigned int {
    WUQ_CMP_TRUE = 0,
    WUQ_CMP_FALSE = 1,
    WUQ_CMP_UNKNOWN = 2,
};

// Number of a per-procedure temporary attribute slot: 0 or 1.
typedef int wuq_OperTempAttr_t;

// ---- Comparison of constants ----
wuq_CmpResult_t wuq_CompareConstants(wuq_OperName_t name, const void* a, const void* b);
// a > b (SGT_I) or a < b (SLT_I) on constants of any scalar kind; fourth is not read.
wuq_CmpResult_t wuq_ConstCompare(wuq_OperName_t name, const void* a, const void* b,
                                 const void* fourth);

// ---- Folding: the result constant, or null when the operation stays for run time ----
void* wuq_FoldBinaryOper(wuq_OperName_t name, const void* a, const void* b, const void* proc);
void* wuq_FoldCompareOper(wuq_OperName_t name, const void* a, const void* b);
void* wuq_FoldMinMaxOper(wuq_OperName_t name, const void* a, const void* b);
void* wuq_FoldUnaryOper(wuq_OperName_t name, const void* a, void* result_class, const void* proc);
void* wuq_FoldConvOper(wuq_OperName_t name, const void* a, void* result_class);
void* wuq_FoldBinaryPtrOper(wuq_OperName_t name, const void* a, const void* b);

// ---- Constant evaluation through stores into automatic objects ----
void* wuq_CalcConst(void* oper);
void* wuq_CalcConstExtTbls(void* oper, void** node_cursor, hash_Table_r* table);
void* wuq_GetLastWriteToObj(void* obj, void* oper);
void* wuq_GetLastWriteToObjExtNode(void* obj, void* oper, void** node_cursor);
void* wuq_GetLastWriteFieldToObj(void* obj, void* read_oper, void* decomp);

// ---- Address analysis ----
void* wuq_FindOperObj(void* oper, int* known, int64_t* offset);
// Result: the access kind of the operation's name (0 read, 1 write, 2 address taken, 3 none).
int wuq_ParseContextOper(void* oper, void** obj, int* known, int64_t* offset);
void* wuq_GetObjParseContextOper(void* oper);
int wuq_CountOperAddSubByteOffset(void* oper, int64_t* offset);
int wuq_CountOperArrDecompByteOffset(void* oper, int64_t* offset);

// ---- Temporary attribute slots of operations ----
wuq_OperTempAttr_t wuq_NewProcTempAttr(void* proc, int size, int fill);
void wuq_FreeProcTempAttr(void* proc, wuq_OperTempAttr_t slot);

#endif
