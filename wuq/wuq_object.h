// Objects of wuq: variables, parameters, temporaries and procedure symbols, their chains in modules
// and procedures, deletion, parameter editing, scope conversions and the optimiser's queries.
#ifndef VYQ_WUQ_WUQ_OBJECT_H
#define VYQ_WUQ_WUQ_OBJECT_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"
#include "wuq/wuq_module.h"

typedef int wuq_AutoObjType_t;
enum : int {
    WUQ_AUTO_OBJ_VIRT = 0,
    WUQ_AUTO_OBJ_STATIC = 1, // what the static constructors pass; names no automatic kind
    WUQ_AUTO_OBJ_USER = 2,
    WUQ_AUTO_OBJ_PARAM = 3,
};

enum wuq_ScopeType_t : unsigned int {
    WUQ_SCOPE_GLOBAL = 0,
    WUQ_SCOPE_MODULE = 1,
    WUQ_SCOPE_PROC = 2,
};

// Definition states (mark word A, bits 31-30).
enum : unsigned int {
    WUQ_OBJ_DECLARED = 0,
    WUQ_OBJ_DEFINED = 1,
    WUQ_OBJ_DEFINED_INIT = 2, // def holds the initialiser constant
    WUQ_OBJ_DEFINED_PROC = 3, // def holds the wuq procedure
};

// Mark word A.
#define WUQ_OBJA_DEF_SHIFT 30
#define WUQ_OBJA_DEF_MASK (3u << 30)
#define WUQ_OBJA_SCOPE_SHIFT 28
#define WUQ_OBJA_SCOPE_MASK (3u << 28)
#define WUQ_OBJA_WEAK (1u << 27)
#define WUQ_OBJA_EXTERN (1u << 26)
#define WUQ_OBJA_AUTO (1u << 25)
#define WUQ_OBJA_PARAM (1u << 24)
#define WUQ_OBJA_CONST (1u << 23)
#define WUQ_OBJA_VOLATILE (1u << 22)
#define WUQ_OBJA_GLOBAL_ENTRY (1u << 21)
#define WUQ_OBJA_PROC (1u << 20)
#define WUQ_OBJA_INIT_FUNC (1u << 19)
#define WUQ_OBJA_FINI_FUNC (1u << 18)
#define WUQ_OBJA_STRING_LITERAL (1u << 14)
#define WUQ_OBJA_VIRT (1u << 13)
#define WUQ_OBJA_SRC_NAME (1u << 12)

// Mark word B.
#define WUQ_OBJB_FE_NOREDEF1 (1u << 31)
#define WUQ_OBJB_FE_NOREDEF2 (1u << 30)
#define WUQ_OBJB_ASM_KIND_SHIFT 26
#define WUQ_OBJB_ASM_KIND_MASK (0xfu << 26)
#define WUQ_OBJB_ASM_LEN_SHIFT 22
#define WUQ_OBJB_ASM_LEN_MASK (0xfu << 22)
#define WUQ_OBJB_INLINE_SHIFT 20
#define WUQ_OBJB_INLINE_MASK (3u << 20)
#define WUQ_OBJB_VIS_SHIFT 18
#define WUQ_OBJB_VIS_MASK (3u << 18)
#define WUQ_OBJB_COMDAT (1u << 17)
#define WUQ_OBJB_FLEX_INIT (1u << 16)
#define WUQ_OBJB_EXT_REFERENCED (1u << 15)
#define WUQ_OBJB_COMMON (1u << 13)
// A procedure declared with the cold attribute: the translation sets it, the pass manager gives
// such a procedure a cheaper line.
#define WUQ_OBJB_COLD (1u << 14)

// Mark word C.
#define WUQ_OBJC_VLA_LENGTH (1u << 28)
#define WUQ_OBJC_TLS (1u << 27)
#define WUQ_OBJC_TLS_MODEL_SHIFT 24
#define WUQ_OBJC_TLS_MODEL_MASK (7u << 24)
#define WUQ_OBJC_ASSUME_ALIGNED (1u << 20)
#define WUQ_OBJC_ALIGN_LOG_SHIFT 17
#define WUQ_OBJC_ALIGN_LOG_MASK (7u << 17)
#define WUQ_OBJC_MISALIGN_SHIFT 13
#define WUQ_OBJC_MISALIGN_MASK (0xfu << 13)

// Thread-local models (mark word C, bits 26-24).
enum : unsigned int {
    WUQ_TLS_DEFAULT = 0,
    WUQ_TLS_GLOBAL_DYNAMIC = 1,
    WUQ_TLS_LOCAL_DYNAMIC = 2,
    WUQ_TLS_INITIAL_EXEC = 3,
    WUQ_TLS_LOCAL_EXEC = 4,
};

// Mark word D: usage.
#define WUQ_OBJD_MAIN (1u << 24)
#define WUQ_OBJD_ADDR_TAKEN (1u << 23)
#define WUQ_OBJD_FAKE_ADDR (1u << 22)
#define WUQ_OBJD_READ (1u << 21)
#define WUQ_OBJD_WRITTEN (1u << 20)

struct wuq_Obj_r {
    char* sym_name; // in the owner's name memory; null for virtual automatic objects
    char* src_name;
    void* cls;
    int32_t ident;
    uint32_t seq;  // source sequence number of the declaration
    int32_t align; // bytes
    uint32_t marks_a;
    uint32_t fe_generated; // the front end made the source variable of this static
    uint32_t marks_b;
    uint32_t marks_c;
    uint32_t marks_d; // usage
    union {
        void* ref;    // initialiser constant (state 2) or wuq procedure (state 3)
        uint32_t num; // automatic objects: parameter position from 1, virtual number from 0
    } def;
    union {
        char* text;       // assembly text
        int32_t priority; // registered initialisation or finalisation function
    } asm_;
    void* prev; // in the owner's chain
    void* next;
    void* owner; // module (scope kinds 0 and 1) or procedure (scope kind 2)
    void* lex_block;
    void* vla_class; // the variable-length array class whose length this object holds
    char* section;   // section name, or comdat group name with WUQ_OBJB_COMDAT
    void* llir_layout;
    void* further;
    int32_t pack_num; // -2 when made
    uint32_t pad;
};
static_assert(offsetof(wuq_Obj_r, cls) == 16 && offsetof(wuq_Obj_r, ident) == 24 &&
                  offsetof(wuq_Obj_r, align) == 32 && offsetof(wuq_Obj_r, marks_a) == 36 &&
                  offsetof(wuq_Obj_r, marks_c) == 48 && offsetof(wuq_Obj_r, marks_d) == 52 &&
                  offsetof(wuq_Obj_r, def) == 56 && offsetof(wuq_Obj_r, asm_) == 64 &&
                  offsetof(wuq_Obj_r, prev) == 72 && offsetof(wuq_Obj_r, owner) == 88 &&
                  offsetof(wuq_Obj_r, section) == 112 && offsetof(wuq_Obj_r, pack_num) == 136 &&
                  sizeof(wuq_Obj_r) == 144,
              "object fields in their fixed order");
// Objects travel as untyped handles; this is the one way back to the record.
inline wuq_Obj_r* wuq_AsObj(const void* obj)
{
    return (wuq_Obj_r*)obj;
}

// The identifier counter over all objects of the compilation.
extern int32_t wuq_ObjMaxIdentNumber;

// ---- Constructors ----
void* wuq_NewObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope, int is_auto,
                 int is_extern, wuq_AutoObjType_t auto_kind);
void* wuq_NewStaticObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                       int is_extern);
void* wuq_NewStaticObjUser(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                           int is_extern);
void* wuq_NewProcObjUser(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                         int is_extern);
void* wuq_NewProcObjLib(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                        int is_extern);
void* wuq_NewStaticObjInt(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                          int is_extern);
void* wuq_NewProcObjInt(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                        int is_extern);
void* wuq_NewStaticVirtObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope);
void* wuq_NewAutoObj(const char* name, void* cls, void* proc, wuq_AutoObjType_t auto_kind);
void* wuq_NewUserAutoObj(const char* name, void* cls, void* proc);
void* wuq_NewParamObj(const char* name, void* cls, void* proc);
void* wuq_NewVirtObj(void* cls, void* proc);

// ---- Deletion ----
void wuq_DeleteStaticObj(void* obj);
void wuq_DeleteGlobalObj(void* obj);
void wuq_DeleteAutoVirtObj(void* obj);
void wuq_DeleteUserObj(void* obj);

// ---- Parameters ----
void* wuq_ReplaceParamObj(void* old_obj, void* cls, void* proc, int free_old);
void wuq_DeleteReplacedParamObj(void* old_obj);
void* wuq_DeleteParamObj(void* obj, void* proc, int fix_vararg);
void* wuq_CorrectProcObjClassByParamsObjsClasses(void* proc);
void* wuq_NewObjForAdjustedParamObj(void* param, void* cls);
unsigned int wuq_IsObjParamBeforeEllipsis(const void* obj);
uint32_t wuq_GetProcNumArgs(const void* proc);

// ---- Scope conversions ----
void wuq_ExpandObjBindStaticProcToStatic(void* obj);
void wuq_ReduceObjBindWholeToStatic(void* obj);
void wuq_ConvertObjStaticToExtern(void* obj);
void wuq_ConvertObjGlobalToExtern(void* obj);
void wuq_ConvertObjExternToGlobal(void* obj);

// ---- Accessors and queries ----
inline void wuq_MutateObjClass(void* obj, void* cls)
{
    ((wuq_Obj_r*)obj)->cls = cls;
}
inline char* wuq_GetObjSymbolName(const void* obj)
{
    return ((const wuq_Obj_r*)obj)->sym_name;
}
inline void wuq_SetObjSymbolName(void* obj, char* name)
{
    ((wuq_Obj_r*)obj)->sym_name = name;
}
inline const char* wuq_GetObjSymbolNameString(const void* obj)
{
    const char* n = ((const wuq_Obj_r*)obj)->sym_name;
    return n != nullptr ? n : "";
}
inline void wuq_SetObjId(void* obj, int32_t id)
{
    ((wuq_Obj_r*)obj)->ident = id;
}
inline void* wuq_GetObjInitData(const void* obj)
{
    return ((const wuq_Obj_r*)obj)->def.ref;
}
inline void wuq_SetObjMaxIdentNumber(int32_t n)
{
    wuq_ObjMaxIdentNumber = n;
}
inline int32_t wuq_GetObjMaxIdentNumber()
{
    return wuq_ObjMaxIdentNumber;
}
inline unsigned int wuq_IsObjCold(const void* obj)
{
    return (((const wuq_Obj_r*)obj)->marks_b & WUQ_OBJB_COLD) != 0;
}
inline void wuq_SetObjCold(void* obj, unsigned int on)
{
    wuq_Obj_r* o = (wuq_Obj_r*)obj;
    o->marks_b = on ? (o->marks_b | WUQ_OBJB_COLD) : (o->marks_b & ~WUQ_OBJB_COLD);
}
void* wuq_GetObjModule(const void* obj);
void* wuq_GetObjProc(const void* obj);
unsigned int wuq_IsObjClassLongDouble(const void* obj);
void wuq_SetInduceGlobalEntry(void* obj, unsigned int flag);
unsigned int wuq_IsFunctionInduceGlobalEntry(const void* obj);
unsigned int wuq_IsFunctionUseStdin(const char* name);
unsigned int wuq_IsFunctionUseStdout(const char* name);
uint64_t wuq_GetConstFlexArraySize(const void* c);
uint64_t wuq_GetObjSize(const void* obj);
void* wuq_FindObjInModuleByStringName(const char* name, void* module, int data, int procs);
void* wuq_FindObjByStringName(const char* name, int data, int procs);
unsigned int wuq_IsFuncMain(const char* name);
void wuq_DetectObjProcMain(void* obj);
unsigned int wuq_IsObjRegister(const void* obj);
unsigned int wuq_IsObjAddrComparable(const void* obj);
unsigned int wuq_IsObjProcRedefinable(const void* obj);
unsigned int wuq_IsObjTlsGD(const void* obj);

#endif
