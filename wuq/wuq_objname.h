// Names and assembly attachments of wuq objects: symbol and source names, sections and comdat
// groups, assembly texts, init/fini registration, assumed alignment, unique static names.
#ifndef VYQ_WUQ_WUQ_OBJNAME_H
#define VYQ_WUQ_WUQ_OBJNAME_H

#include <cstdint>

#include "support/buff.h"
#include "wuq/wuq_object.h"

// What an object's assembly text means (mark word B, bits 29-26).
enum wuq_AsmKind_t : unsigned int {
    WUQ_ASM_NONE = 0,
    WUQ_ASM_STATEMENT = 1, // an assembly statement; calls to it stay innocent
    WUQ_ASM_LENGTH = 2,    // carries the 4-bit assembly length
    WUQ_ASM_BUILTIN = 3,   // a procedure object made for a builtin (no text)
    WUQ_ASM_ALIAS = 4,     // the text names the aliased symbol
    WUQ_ASM_ALIAS2 = 5,
    WUQ_ASM_ALIAS_LIKE = 6,     // no maker; counts like an alias for address comparison
    WUQ_ASM_REDEFINE = 7,       // the text is the assembly name replacing the symbol name
    WUQ_ASM_ALIAS_REDEFINE = 8, // "aliased,new name"
    WUQ_ASM_TOPLEVEL = 9,
    WUQ_ASM_PRAGMA_STMT = 10,
    WUQ_ASM_PRAGMA_DECL = 11,
    WUQ_ASM_INLINE_TEMPLATE = 12,
    WUQ_ASM_NAMED_REGISTER = 13,
    WUQ_ASM_ALIAS_LIKE2 = 14, // no maker; counts like an alias for address comparison
};

// ---- Names ----
void wuq_SetObjSrcName(void* obj, char* name);
void wuq_SetObjSrcNameStr(void* obj, const char* name);
char* wuq_GetObjSrcName(const void* obj);
const char* wuq_GetObjSrcNameStr(const void* obj);
const char* wuq_GetObjUserPrintNameStr(const void* obj);
void wuq_ChangeObjName(void* obj, const char* name);
void wuq_ChangeProcName(void* proc, const char* name);
void wuq_AddNameBuffUniqueID(buff_Buffer_t* buf, int n);
void wuq_SetModuleProcsUniqueNameId(void* module);
void wuq_SupportStaticObjNamesUniqueness(void* module);

// ---- Sections and comdat groups ----
void wuq_SetObjSectionNameString(void* obj, const char* name);
void wuq_SetObjComdatGroupString(void* obj, const char* name);
const char* wuq_GetObjSectionNameString(const void* obj);
const char* wuq_GetObjComdatGroupString(const void* obj);
void wuq_InheritComdatGroup(void* obj, const void* from);

// ---- Assembly texts ----
inline wuq_AsmKind_t wuq_GetObjAsmKind(const void* obj)
{
    return (wuq_AsmKind_t)((((const wuq_Obj_r*)obj)->marks_b & WUQ_OBJB_ASM_KIND_MASK) >>
                           WUQ_OBJB_ASM_KIND_SHIFT);
}
void wuq_SetObjAsmKind(void* obj, wuq_AsmKind_t kind);
void wuq_SetObjAsmLength(void* obj, unsigned int n);
void wuq_SetObjAsmTextString(void* obj, const char* text);
const char* wuq_GetObjAsmTextString(const void* obj);
// Kind 8 returns a new string from mem_Malloc that the caller frees.
char* wuq_GetObjAsmAliasName(const void* obj);
char* wuq_GetObjRedefineName(const void* obj);
unsigned int wuq_GetObjAsmIsVolatile(const void* obj);
void wuq_SetObjAsmIsVolatile(void* obj, unsigned int flag);
unsigned int wuq_GetObjAsmIsInline(const void* obj);
void wuq_SetObjAsmIsInline(void* obj, unsigned int flag);

// ---- Initialisation and finalisation functions ----
void wuq_RegistrateObjProcInitFunction(void* obj);
void wuq_RegistrateObjProcFiniFunction(void* obj);
void wuq_SetObjProcInitFiniPriority(void* obj, int32_t priority);

// ---- Assumed alignment of a procedure's result ----
void wuq_SetObjProcAssumeAligned(void* obj, unsigned int align, unsigned int offset);
unsigned int wuq_IsObjProcAssumeAligned(const void* obj);
unsigned int wuq_GetObjProcAssumeAlignedAlign(const void* obj);
unsigned int wuq_GetObjProcAssumeAlignedOffset(const void* obj);

// ---- Printing ----
void wuq_PrintObjInBuff(buff_Buffer_t* buf, const void* obj);

#endif
