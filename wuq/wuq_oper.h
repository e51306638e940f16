// Operations of wuq: the operation record, the operation set with its attributes, chaining, and
// the accessors phases read operations through (arguments, labels, numbering, landing pads).
#ifndef VYQ_WUQ_WUQ_OPER_H
#define VYQ_WUQ_WUQ_OPER_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "support/mem_manager.h"

// ---- The operation set -------------------------------------------------------------------------
// The operations, their attributes and conversion kinds are listed once, in wuq_oper_list.def.
enum wuq_OperName_t : unsigned int {
#define WUQ_OPER(name, ...) WUQ_OPER_##name,
#include "wuq/wuq_oper_list.def"
    WUQ_OPER_LAST // no operation: what the name-choosing rules give when no name fits
};
static_assert(WUQ_OPER_CONST == 63 && WUQ_OPER_N2ND == 70 && WUQ_OPER_STOP == 80 &&
                  WUQ_OPER_LAST == 81,
              "operation names keep their numbers");

// One row per name: attribute bytes (WUQ_OPER_ATTR_*), then the name's text.
struct wuq_OperNameAttr_r {
    unsigned char attr[16];
    const char* text;
};
enum : int {
    WUQ_OPER_ATTR_COMMUTATIVE = 0,
    WUQ_OPER_ATTR_HAS_VALUE = 1,
    WUQ_OPER_ATTR_FIXED_ARGS = 2,
    WUQ_OPER_ATTR_ARG_LIST = 3,
    WUQ_OPER_ATTR_READS_MEM = 4,
    WUQ_OPER_ATTR_WRITES_MEM = 5,
    WUQ_OPER_ATTR_FLOAT = 6,
    WUQ_OPER_ATTR_FOLDABLE = 7,
    WUQ_OPER_ATTR_ACCESS = 8, // 0 read, 1 write, 2 address, 3 none
};
// Valid for names 0-80 only.
extern const wuq_OperNameAttr_r wuq_OperNameAttrArray[WUQ_OPER_LAST];

// Conversions fold in two ways: REPR ones (width, pointer kind, boolean to integer, float to
// float) keep the value and fold always; ARITH ones (between integer and floating values) round
// and fold only where floating-point maths may be assumed safe.
enum wuq_OperConv_t : unsigned char {
    WUQ_OPER_CONV_NONE,
    WUQ_OPER_CONV_REPR,
    WUQ_OPER_CONV_ARITH,
};
inline constexpr wuq_OperConv_t wuq_OperNameConvArray[WUQ_OPER_LAST] = {
#define WUQ_OPER(name, co, va, fx, ls, rd, wr, fl, fo, ac, conv) WUQ_OPER_CONV_##conv,
#include "wuq/wuq_oper_list.def"
};

// ---- The operation record ----------------------------------------------------------------------
struct wuq_Oper_r {
    wuq_Oper_r* prev;
    wuq_Oper_r* next;
    int32_t ident_num;
    uint32_t src_pos;   // source sequence number; 0 when none is known
    uint16_t use_count; // argument slots of other operations holding this one; see wuq_IncOperUse
    uint8_t name;       // wuq_OperName_t
    uint8_t align;      // bytes; 1 when nothing better is known
    uint32_t flags;     // WUQ_OPER_FLAG_*
    void* arg1;         // an operation, an object, a constant or a clause list, by name
    void* arg2;         // an operation, the argument or label list, or the following ENTER
    void* arg3;         // a structure decomposition, an array class or a control-flow edge
    void* cls;          // the value's class; the control-flow node for ENTER and START
    wuq_Oper_r* partner;
    void* temp_attr[2];
    void* lex_block;
    void* analysis_result;
    void* dataflow_result;
    uint64_t spare0; // 0 at creation
    int64_t spare1;  // -1 at creation
    int32_t spare2;  // -2 at creation
    int32_t pack_num;
};
static_assert(offsetof(wuq_Oper_r, ident_num) == 16 && offsetof(wuq_Oper_r, src_pos) == 20 &&
                  offsetof(wuq_Oper_r, use_count) == 24 && offsetof(wuq_Oper_r, name) == 26 &&
                  offsetof(wuq_Oper_r, align) == 27 && offsetof(wuq_Oper_r, flags) == 28 &&
                  offsetof(wuq_Oper_r, arg1) == 32 && offsetof(wuq_Oper_r, cls) == 56 &&
                  offsetof(wuq_Oper_r, partner) == 64 && offsetof(wuq_Oper_r, temp_attr) == 72 &&
                  offsetof(wuq_Oper_r, lex_block) == 88 &&
                  offsetof(wuq_Oper_r, dataflow_result) == 104 &&
                  offsetof(wuq_Oper_r, spare0) == 112 && offsetof(wuq_Oper_r, spare2) == 128 &&
                  offsetof(wuq_Oper_r, pack_num) == 132 && sizeof(wuq_Oper_r) == 136,
              "operation fields in their fixed order");

// Flag word bits.
#define WUQ_OPER_FLAG_LABEL_SHIFT 29 // bits 31-29 of ENTER: wuq_LabelAttr_t
#define WUQ_OPER_FLAG_LABEL_MASK (7u << 29)
#define WUQ_OPER_FLAG_SRC_LABEL (1u << 28)
#define WUQ_OPER_FLAG_VOLATILE (1u << 27) // accesses; on ENTER the block-search stop mark
#define WUQ_OPER_FLAG_MAY_ALIAS (1u << 26)
#define WUQ_OPER_FLAG_OBJ_ARG (1u << 25) // the first argument is an object
#define WUQ_OPER_FLAG_VALUE (1u << 24)
#define WUQ_OPER_FLAG_KIND_SHIFT 21 // bits 23-21: OBJ_PTR fake kind, call return mode
#define WUQ_OPER_FLAG_KIND_MASK (7u << 21)
#define WUQ_OPER_FLAG_LP_CLEANUP (1u << 19)
#define WUQ_OPER_FLAG_NOTHROW (1u << 18)
#define WUQ_OPER_FLAG_FE_GENERATED (1u << 17)
#define WUQ_OPER_FLAG_MARK16 (1u << 16)

enum wuq_LabelAttr_t : unsigned int {
    WUQ_LABEL_NONE = 0,
    WUQ_LABEL_DEBUG_STOP = 1,
    WUQ_LABEL_LEXBLOCK_START = 4,
    WUQ_LABEL_LEXBLOCK_END = 5,
    WUQ_LABEL_LANDING_PAD = 6,
};

// Entry of an argument list (N2ND indices, CALL and INVOKE arguments); a unit of the argument pool.
struct wuq_ArgEntry_r {
    wuq_ArgEntry_r* next;
    wuq_Oper_r* arg;
    void* df_edge; // while the procedure keeps data-flow edges
    void* spare;
};
// Entry of a label list (BRANCH: true target, then false; SWITCH); same pool.
struct wuq_LabelEntry_r {
    wuq_LabelEntry_r* next;
    wuq_Oper_r* label; // the ENTER of the target block
    void* case_value;  // integer constant; null for the default of a SWITCH and for BRANCH
    void* cfg_edge;
};
static_assert(sizeof(wuq_ArgEntry_r) == 32 && sizeof(wuq_LabelEntry_r) == 32,
              "list entries are four words");

// ---- Inline fast paths -------------------------------------------------------------------------
// Phases pass operations as untyped handles; this is the one way back to the record.
inline wuq_Oper_r* wuq_AsOper(const void* oper)
{
    return (wuq_Oper_r*)oper;
}
inline wuq_OperName_t wuq_GetOperName(const void* oper)
{
    return (wuq_OperName_t)((const wuq_Oper_r*)oper)->name;
}
inline const unsigned char* wuq_GetOperNameAttrs(wuq_OperName_t name)
{
    return wuq_OperNameAttrArray[name].attr;
}
inline int wuq_GetOperNameFixedArgs(wuq_OperName_t name)
{
    return wuq_OperNameAttrArray[name].attr[WUQ_OPER_ATTR_FIXED_ARGS];
}
inline bool wuq_IsOperNameHasArgList(wuq_OperName_t name)
{
    return wuq_OperNameAttrArray[name].attr[WUQ_OPER_ATTR_ARG_LIST] != 0;
}
inline const char* wuq_GetOperNameText(wuq_OperName_t name)
{
    return wuq_OperNameAttrArray[name].text;
}
inline wuq_OperConv_t wuq_GetOperNameConv(wuq_OperName_t name)
{
    return wuq_OperNameConvArray[name];
}
inline bool wuq_IsOperNameConv(wuq_OperName_t name)
{
    return wuq_OperNameConvArray[name] != WUQ_OPER_CONV_NONE;
}
inline bool wuq_IsOperArg1Obj(const void* oper)
{
    return (((const wuq_Oper_r*)oper)->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0;
}

// The first argument is an operation (not an object, constant, clause list or empty).
inline bool wuq_IsOperArg1Oper(const wuq_Oper_r* x)
{
    if (x->arg1 == nullptr || (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0) return false;
    switch (x->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_N2NS:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
    case WUQ_OPER_N2ND:
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_BRANCH:
    case WUQ_OPER_SWITCH:
        return true;
    default:
        return x->name < WUQ_OPER_CONST;
    }
}

// The second argument is an operation.
inline bool wuq_IsOperArg2Oper(const wuq_Oper_r* x)
{
    return x->arg2 != nullptr &&
           (x->name < WUQ_OPER_CONST || x->name == WUQ_OPER_WRITE || x->name == WUQ_OPER_WR_FIELD);
}
inline wuq_LabelAttr_t wuq_GetOperLabelAttr(const void* oper)
{
    return (wuq_LabelAttr_t)(((const wuq_Oper_r*)oper)->flags >> WUQ_OPER_FLAG_LABEL_SHIFT);
}
inline void wuq_SetOperLabelAttr(void* oper, wuq_LabelAttr_t attr)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    o->flags = (o->flags & ~WUQ_OPER_FLAG_LABEL_MASK) | ((attr & 7u) << WUQ_OPER_FLAG_LABEL_SHIFT);
}
// The procedure an operation belongs to, through its pool.
inline void* wuq_GetOperProc(const void* oper)
{
    return mem_GetEntryPool(oper)->owner;
}

// Use counts: every store of an operation in an argument slot goes through these. A count that
// would leave its 16 bits is an internal compiler error naming the operation, never a wrap that
// would let an optimiser delete a live value.
[[noreturn]] void wuq_ReportOperUseCountError(const void* oper, int delta);
inline void wuq_IncOperUse(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (__builtin_expect(o->use_count == UINT16_MAX, 0)) wuq_ReportOperUseCountError(o, 1);
    o->use_count++;
}
inline void wuq_DecOperUse(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (__builtin_expect(o->use_count == 0, 0)) wuq_ReportOperUseCountError(o, -1);
    o->use_count--;
}
// Adds n (possibly negative) uses at once, with the same check.
void wuq_AddOperUses(void* oper, int n);

// ---- Making and chaining -----------------------------------------------------------------------
// A fresh operation from the pool (private to the constructors and copies).
wuq_Oper_r* wuq_InitOper(mem_Pool_r* oper_pool);
typedef void (*wuq_MakeOperHook_t)(void* oper);
void wuq_SetMakeOperHook(wuq_MakeOperHook_t hook);
void* wuq_CallMakeOperHook(void* oper);
void* wuq_LinkOpers(void* first, void* second);

// ---- Walk records ------------------------------------------------------------------------------
struct wuq_Search_t {
    void* next; // the next list entry; null at the end
    void* aux;  // the call-parameter walk keeps the last parameter's class here
};
struct wuq_ArgWalk_t {
    int32_t state; // -1 not started, 0 second fixed argument pending, 1 in the argument list
    void* next;
};

// ---- Context argument --------------------------------------------------------------------------
void* wuq_FindOperContextArg(void* oper);
void* wuq_GetOperContextArgByChain(void* oper, void** out_oper);

// ---- Arguments ---------------------------------------------------------------------------------
int wuq_GetOperArgListLength(void* oper);
int wuq_GetOperNumArgs(void* oper);
void* wuq_GetOperNthArg(void* oper, int n);
void* wuq_FirstArg(void* oper, wuq_ArgWalk_t* walk);
void* wuq_NextArg(wuq_ArgWalk_t* walk);
void* wuq_GetOperArrDecompFirstIndex(void* oper, wuq_Search_t* search);
void* wuq_GetOperArrDecompNextIndex(wuq_Search_t* search);
void* wuq_GetOperArrDecompNthIndex(void* oper, int n);
void* wuq_GetOperCallFirstParam(void* oper, wuq_Search_t* search);
void* wuq_GetOperCallNextParam(wuq_Search_t* search);
void* wuq_GetOperArg1Class(void* oper);
void wuq_SetOperArrDecompArrClass(void* oper, void* arr_class);

// ---- Calls -------------------------------------------------------------------------------------
void* wuq_GetOperCallFuncClass(void* oper);
bool wuq_IsCallBuiltin(void* oper);
bool wuq_CheckBuiltinNameForExpandWithoutCalls(void* oper, const char* rest);
bool wuq_IsBuiltinExpandWithoutCalls(void* oper);
bool wuq_MayBuiltinExpandWithoutCalls(void* oper);
bool wuq_IsCallV7NBuiltin(void* oper);
bool wuq_IsOperCallAsmInnocent(void* oper);
void wuq_SetOperInvokeLpadLabel(void* invoke, void* enter);
void* wuq_GetOperInvokeLpadLabel(void* invoke);

// ---- Labels and control flow -------------------------------------------------------------------
wuq_LabelEntry_r* wuq_GetOperLabelList(void* oper);
void wuq_SwapOperBranchSuccessors(void* oper);
void* wuq_FindOperSwitchDefaultLabel(void* oper);
void wuq_SetOperCFGEdge(void* oper, void* edge);
void wuq_SetOperCFGNode(void* oper, void* node);
void wuq_SetOperCFGEdgeWithCheck(void* oper, void* item);
void* wuq_GetOperCFGEdgeWithCheck(void* oper);

// ---- Numbering ---------------------------------------------------------------------------------
extern int wuq_IsGlobalOpersNumbering;
void wuq_EnableGlobalOpersNumbering();
void wuq_DisableGlobalOpersNumbering();
int wuq_IsGlobalOpersNum();
void wuq_SetOperIdentNum(void* oper, int n);
void wuq_SetOperNewIdentNum(void* oper);
void wuq_SetLocalOperNumber(void* proc, int n);
int wuq_GetOperCompactNum(void* oper);
void wuq_SetOperCompactNum(void* oper, int n);
int wuq_RenumberOpers();

// ---- Source positions --------------------------------------------------------------------------
void wuq_GetOperSrc(void* oper, const char** file, int* line);
void wuq_GetObjSrc(void* obj, const char** file, unsigned* line);
int wuq_GetOperSrcLine(void* oper);
unsigned wuq_GetObjSrcLine(void* obj);
const char* wuq_GetOperSrcFile(void* oper);

// ---- Other -------------------------------------------------------------------------------------
void* wuq_NewOperTempAttrEntry(void* oper, int slot);
void wuq_SetOperFEGenerated(void* oper, int flag);
bool wuq_IsOperFEGenerated(void* oper);

#endif
