// Operations of wuq: the operation set's attribute table, the making and chaining of operations,
// use counts, and the accessors phases read operations through.
#include "wuq/wuq_oper.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "cfg/cfg_lpad.h"
#include "profile/prof_vprof_renum.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/ui_message.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_srcfile.h"

const wuq_OperNameAttr_r wuq_OperNameAttrArray[WUQ_OPER_LAST] = {
#define WUQ_OPER(name, co, va, fx, ls, rd, wr, fl, fo, ac, conv)                                   \
    {{co, va, fx, ls, rd, wr, fl, fo, ac, 0, 0, 0, 0, 0, 0, 0}, #name},
#include "wuq/wuq_oper_list.def"
};

int wuq_IsGlobalOpersNumbering = 0;
static wuq_MakeOperHook_t wuq_MakeOperHook = nullptr;

// ---- Use counts --------------------------------------------------------------------------------

void wuq_ReportOperUseCountError(const void* oper, int delta)
{
    const wuq_Oper_r* o = (const wuq_Oper_r*)oper;
    const char* name = o->name < WUQ_OPER_LAST ? wuq_GetOperNameText(wuq_GetOperName(o)) : "?";
    ui_UserError("internal compiler error: use count of operation %s #%d %s (%u uses)", name,
                 (int)o->ident_num, delta > 0 ? "overflows" : "falls below zero",
                 (unsigned)o->use_count);
}

void wuq_AddOperUses(void* oper, int n)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    long v = (long)o->use_count + n;
    if (v < 0 || v > UINT16_MAX) wuq_ReportOperUseCountError(o, n);
    o->use_count = (uint16_t)v;
}

// ---- Making and chaining -----------------------------------------------------------------------

wuq_Oper_r* wuq_InitOper(mem_Pool_r* oper_pool)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)oper_pool->owner;
    void* unit;
    if (wuq_GetProcState(proc, 14))
        unit = graph_InitNode(proc->proc_graph, oper_pool);
    else
        unit = mem_NewEntry(oper_pool);
    wuq_Oper_r* o = (wuq_Oper_r*)unit;
    std::memset(o, 0, sizeof *o);
    o->align = 1;
    o->spare1 = -1;
    o->spare2 = -2;
    wuq_SetOperNewIdentNum(o);
    return o;
}

void wuq_SetMakeOperHook(wuq_MakeOperHook_t hook)
{
    wuq_MakeOperHook = hook;
}

void* wuq_CallMakeOperHook(void* oper)
{
    if (wuq_MakeOperHook != nullptr) wuq_MakeOperHook(oper);
    return oper;
}

void* wuq_LinkOpers(void* first, void* second)
{
    if (first != nullptr) ((wuq_Oper_r*)first)->next = (wuq_Oper_r*)second;
    if (second != nullptr) ((wuq_Oper_r*)second)->prev = (wuq_Oper_r*)first;
    return first;
}

// ---- Context argument --------------------------------------------------------------------------

static bool wuq_IsAddressName(unsigned n)
{
    switch (n) {
    case WUQ_OPER_ADD_P:
    case WUQ_OPER_SUB_P:
    case WUQ_OPER_P2P:
    case WUQ_OPER_OBJ_PTR:
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_N2NS:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
    case WUQ_OPER_N2ND:
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
        return true;
    default:
        return false;
    }
}

void* wuq_FindOperContextArg(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (wuq_IsOperArg1Obj(o)) return o->arg1;
    if (!wuq_IsAddressName(o->name)) return nullptr;
    wuq_Oper_r* a = (wuq_Oper_r*)o->arg1;
    while (a != nullptr) {
        unsigned n = a->name;
        if (n == WUQ_OPER_ADD_P || n == WUQ_OPER_SUB_P || n == WUQ_OPER_P2P ||
            ((n == WUQ_OPER_N2NS || n == WUQ_OPER_N2ND) && !wuq_IsOperArg1Obj(a))) {
            a = (wuq_Oper_r*)a->arg1;
            continue;
        }
        if (n == WUQ_OPER_OBJ_PTR || n == WUQ_OPER_N2NS || n == WUQ_OPER_N2ND) return a->arg1;
        return nullptr;
    }
    return nullptr;
}

void* wuq_GetOperContextArgByChain(void* oper, void** out_oper)
{
    if (out_oper != nullptr) *out_oper = nullptr;
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    while (o != nullptr && wuq_GetOperNumArgs(o) >= 1) {
        if (wuq_IsOperArg1Obj(o)) {
            if (out_oper != nullptr) *out_oper = o;
            return o->arg1;
        }
        o = (wuq_Oper_r*)o->arg1;
    }
    return nullptr;
}

// ---- Arguments ---------------------------------------------------------------------------------

int wuq_GetOperArgListLength(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (!wuq_IsOperNameHasArgList(wuq_GetOperName(o))) return 0;
    int n = 0;
    for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next)
        n++;
    return n;
}

int wuq_GetOperNumArgs(void* oper)
{
    return wuq_GetOperNameFixedArgs(wuq_GetOperName(oper)) + wuq_GetOperArgListLength(oper);
}

void* wuq_GetOperNthArg(void* oper, int n)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    if (n == 1 && fixed >= 1) return o->arg1;
    if (n == 2 && fixed >= 2) return o->arg2;
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2;
    for (int i = fixed + 1; e != nullptr && i < n; i++)
        e = e->next;
    return e != nullptr ? e->arg : nullptr;
}

void* wuq_FirstArg(void* oper, wuq_ArgWalk_t* walk)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    walk->state = -1;
    walk->next = nullptr;
    int k = wuq_GetOperNameFixedArgs(wuq_GetOperName(o)) - (wuq_IsOperArg1Obj(o) ? 1 : 0);
    bool list = wuq_IsOperNameHasArgList(wuq_GetOperName(o));
    if (k >= 2) {
        walk->state = 0;
        walk->next = o->arg2;
        return o->arg1;
    }
    if (k == 1) {
        walk->state = 1;
        walk->next = list ? o->arg2 : nullptr;
        return wuq_IsOperArg1Obj(o) ? o->arg2 : o->arg1;
    }
    if (list && o->arg2 != nullptr) {
        wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2;
        walk->state = 1;
        walk->next = e->next;
        return e->arg;
    }
    return nullptr;
}

void* wuq_NextArg(wuq_ArgWalk_t* walk)
{
    if (walk->state == 0) {
        void* a = walk->next;
        walk->state = 1;
        walk->next = nullptr;
        return a;
    }
    if (walk->state == 1 && walk->next != nullptr) {
        wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)walk->next;
        walk->next = e->next;
        return e->arg;
    }
    return nullptr;
}

void* wuq_GetOperArrDecompFirstIndex(void* oper, wuq_Search_t* search)
{
    search->next = ((wuq_Oper_r*)oper)->arg2;
    return wuq_GetOperArrDecompNextIndex(search);
}

void* wuq_GetOperArrDecompNextIndex(wuq_Search_t* search)
{
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)search->next;
    if (e == nullptr) return nullptr;
    search->next = e->next;
    return e->arg;
}

void* wuq_GetOperArrDecompNthIndex(void* oper, int n)
{
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)((wuq_Oper_r*)oper)->arg2;
    for (int i = 1; e != nullptr && i < n; i++)
        e = e->next;
    return n >= 1 && e != nullptr ? e->arg : nullptr;
}

void* wuq_GetOperCallFirstParam(void* oper, wuq_Search_t* search)
{
    search->next = ((wuq_Oper_r*)oper)->arg2;
    return wuq_GetOperCallNextParam(search);
}

void* wuq_GetOperCallNextParam(wuq_Search_t* search)
{
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)search->next;
    if (e == nullptr) {
        search->aux = nullptr;
        return nullptr;
    }
    search->next = e->next;
    search->aux = e->arg != nullptr ? e->arg->cls : nullptr;
    return e->arg;
}

void* wuq_GetOperArg1Class(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    switch (o->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
        if (!wuq_IsOperArg1Obj(o)) break;
        [[fallthrough]];
    case WUQ_OPER_OBJ_PTR:
        return wuq_GetPointerClass(((wuq_Obj_r*)o->arg1)->cls);
    case WUQ_OPER_N2ND:
        return wuq_GetPointerClass(o->arg3);
    case WUQ_OPER_N2NS:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
        return wuq_GetPointerClass(wuq_GetStrDecompUpClass(o->arg3));
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
        return wuq_GetOperCallFuncClass(o);
    default:
        break;
    }
    return o->arg1 != nullptr ? ((wuq_Oper_r*)o->arg1)->cls : nullptr;
}

void wuq_SetOperArrDecompArrClass(void* oper, void* arr_class)
{
    ((wuq_Oper_r*)oper)->arg3 = arr_class;
}

// ---- Calls -------------------------------------------------------------------------------------

void* wuq_GetOperCallFuncClass(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (wuq_IsOperArg1Obj(o)) return ((wuq_Obj_r*)o->arg1)->cls;
    return wuq_GetPointerClassBaseClass(((wuq_Oper_r*)o->arg1)->cls);
}

bool wuq_IsCallBuiltin(void* oper)
{
    return wuq_GetObjAsmKind(((wuq_Oper_r*)oper)->arg1) == 3;
}

static bool wuq_IsPrefix(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

bool wuq_CheckBuiltinNameForExpandWithoutCalls(void* oper, const char* rest)
{
    static const char* const whole[] = {"constant_p",
                                        "expect",
                                        "expect_prob",
                                        "expect_with_probability",
                                        "assume_aligned",
                                        "malloc",
                                        "abs",
                                        "labs",
                                        "llabs",
                                        "imaxabs",
                                        "isunordered",
                                        "isfinite",
                                        "isnormal",
                                        "frame_address",
                                        "prefetch",
                                        "return_address",
                                        "extract_return_addr",
                                        "unreachable"};
    static const char* const prefixes[] = {"va_start",  "va_arg",   "va_end",         "signbit",
                                           "isgreater", "isless",   "bswap",          "isnan",
                                           "isinf",     "fabs",     "copysign",       "loadasi_",
                                           "storeasi_", "loadmas_", "eh_landing_pad", "storemas_"};
    for (const char* w : whole)
        if (std::strcmp(rest, w) == 0) return true;
    for (const char* p : prefixes)
        if (wuq_IsPrefix(rest, p)) return true;
    void* proc = wuq_GetOperProc(oper);
    if (wuq_IsPrefix(rest, "sqrt") && wuq_IsProcIgnoreErrnoFlagSet(proc)) return true;
    if ((wuq_IsPrefix(rest, "rint") || wuq_IsPrefix(rest, "lrint")) &&
        wuq_IsProcUnsafeMathOptimizationsFlagSet(proc))
        return true;
    return false;
}

// The callee's name after "__builtin_", or null when it is no builtin name.
static const char* wuq_GetBuiltinRest(void* oper)
{
    const char* s = wuq_GetObjSymbolNameString(((wuq_Oper_r*)oper)->arg1);
    if (s == nullptr) return nullptr;
    if (*s == '#') s++;
    return wuq_IsPrefix(s, "__builtin_") ? s + 10 : nullptr;
}

bool wuq_IsBuiltinExpandWithoutCalls(void* oper)
{
    const char* rest = wuq_GetBuiltinRest(oper);
    return rest != nullptr && wuq_CheckBuiltinNameForExpandWithoutCalls(oper, rest);
}

bool wuq_MayBuiltinExpandWithoutCalls(void* oper)
{
    const char* rest = wuq_GetBuiltinRest(oper);
    return rest != nullptr && (std::strcmp(rest, "memcpy") == 0 ||
                               wuq_CheckBuiltinNameForExpandWithoutCalls(oper, rest));
}

bool wuq_IsCallV7NBuiltin(void*)
{
    return false;
}

bool wuq_IsOperCallAsmInnocent(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    if (o->name != WUQ_OPER_CALL || !wuq_IsOperArg1Obj(o) || o->arg1 == nullptr) return false;
    switch (wuq_GetObjAsmKind(o->arg1)) {
    case 1:
    case 2:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return true;
    case 3: {
        const char* s = wuq_GetObjSymbolNameString(o->arg1);
        if (s == nullptr) return false;
        return wuq_IsPrefix(s, "__builtin_v7n_") || wuq_IsPrefix(s, "__builtin_loadasi_") ||
               wuq_IsPrefix(s, "__builtin_storeasi_") || wuq_IsPrefix(s, "__builtin_pstoreasi_") ||
               std::strcmp(s, "__builtin_prefetch") == 0 ||
               std::strcmp(s, "__builtin_assume_aligned") == 0;
    }
    default:
        return false;
    }
}

void wuq_SetOperInvokeLpadLabel(void* invoke, void* enter)
{
    ((wuq_Oper_r*)invoke)->partner = (wuq_Oper_r*)enter;
}

void* wuq_GetOperInvokeLpadLabel(void* invoke)
{
    return ((wuq_Oper_r*)invoke)->partner;
}

// ---- Labels and control flow -------------------------------------------------------------------

wuq_LabelEntry_r* wuq_GetOperLabelList(void* oper)
{
    return (wuq_LabelEntry_r*)((wuq_Oper_r*)oper)->arg2;
}

void wuq_SwapOperBranchSuccessors(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    wuq_LabelEntry_r* first = (wuq_LabelEntry_r*)o->arg2;
    wuq_LabelEntry_r* second = first->next;
    first->next = second->next;
    second->next = first;
    o->arg2 = second;
}

void* wuq_FindOperSwitchDefaultLabel(void* oper)
{
    for (wuq_LabelEntry_r* e = wuq_GetOperLabelList(oper); e != nullptr; e = e->next)
        if (e->case_value == nullptr) return e->label;
    std::fprintf(stderr, "SWITCH #%d has no default label\n", (int)((wuq_Oper_r*)oper)->ident_num);
    VYQ_ICE("SWITCH without a default label");
}

void wuq_SetOperCFGEdge(void* oper, void* edge)
{
    ((wuq_Oper_r*)oper)->arg3 = edge;
}

void wuq_SetOperCFGNode(void* oper, void* node)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    o->cls = node;
    if (o->name == WUQ_OPER_ENTER && wuq_GetOperLabelAttr(o) == WUQ_LABEL_LANDING_PAD &&
        node != nullptr)
        cfg_SetNodeLandingPad(node);
}

void wuq_SetOperCFGEdgeWithCheck(void* oper, void* item)
{
    switch (wuq_GetOperName(oper)) {
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
    case WUQ_OPER_END:
        wuq_SetOperCFGEdge(oper, item);
        break;
    case WUQ_OPER_ENTER:
    case WUQ_OPER_START:
        wuq_SetOperCFGNode(oper, item);
        break;
    default:
        break;
    }
}

void* wuq_GetOperCFGEdgeWithCheck(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    switch (o->name) {
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
    case WUQ_OPER_END:
        return o->arg3;
    case WUQ_OPER_ENTER:
    case WUQ_OPER_START:
        return o->cls;
    default:
        return nullptr;
    }
}

// ---- Numbering ---------------------------------------------------------------------------------

void wuq_EnableGlobalOpersNumbering()
{
    wuq_IsGlobalOpersNumbering = 1;
}

void wuq_DisableGlobalOpersNumbering()
{
    wuq_IsGlobalOpersNumbering = 0;
}

int wuq_IsGlobalOpersNum()
{
    return wuq_IsGlobalOpersNumbering;
}

void wuq_SetOperIdentNum(void* oper, int n)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    o->ident_num = n;
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(o);
    if (n >= 0 && (uint32_t)n >= p->next_local_oper_num) p->next_local_oper_num = (uint32_t)n + 1;
    if (n >= 0 && (uint32_t)n >= wuq_ContextInfo.next_global_oper_num)
        wuq_ContextInfo.next_global_oper_num = (uint32_t)n + 1;
}

void wuq_SetOperNewIdentNum(void* oper)
{
    int n = wuq_IsGlobalOpersNumbering
                ? (int)wuq_ContextInfo.next_global_oper_num
                : (int)((wuq_Proc_r*)wuq_GetOperProc(oper))->next_local_oper_num;
    wuq_SetOperIdentNum(oper, n);
}

void wuq_SetLocalOperNumber(void* proc, int n)
{
    ((wuq_Proc_r*)proc)->next_local_oper_num = (uint32_t)n;
}

int wuq_GetOperCompactNum(void* oper)
{
    return graph_GetNodeNumber(oper, GRAPH_NUM_COMPACT);
}

void wuq_SetOperCompactNum(void* oper, int n)
{
    graph_SetNodeNumber(oper, GRAPH_NUM_COMPACT, n);
}

int wuq_RenumberOpers()
{
    list_Unit_r* procs = wuq_CreateProcsList(1);
    size_t total = 0;
    if (procs != nullptr)
        for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
            total += ((wuq_Proc_r*)list_GetRef(u))->oper_pool->live;
    size_t n =
        total > wuq_ContextInfo.next_global_oper_num ? total : wuq_ContextInfo.next_global_oper_num;
    size_t size = (n + 1) + (n + 1) / 8;
    std::vector<bool> taken(size, false);
    // Numbers that are already unique are taken first, so that a renumbered operation never
    // takes the number of one met later that could have kept its own.
    std::vector<std::pair<wuq_Proc_r*, wuq_Oper_r*>> moved;
    if (procs != nullptr)
        for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
            wuq_Proc_r* p = (wuq_Proc_r*)list_GetRef(u);
            mem_Search_t s;
            for (void* x = mem_FirstEntry(p->oper_pool, &s); x != nullptr; x = mem_NextEntry(&s)) {
                wuq_Oper_r* o = (wuq_Oper_r*)x;
                int k = o->ident_num;
                if (k > 0 && (size_t)k < size && !taken[(size_t)k])
                    taken[(size_t)k] = true;
                else
                    moved.push_back({p, o});
            }
        }
    size_t cursor = 1;
    for (auto [p, o] : moved) {
        while (taken[cursor])
            cursor++;
        // Value profiles are keyed by operation number; without a table there is nothing to move.
        if (p->vprof_table != nullptr) prof_CorrectVprofTable(p, o, (int)cursor);
        wuq_SetOperIdentNum(o, (int)cursor);
        taken[cursor] = true;
        cursor++;
    }
    int renumbered = moved.empty() ? 0 : 1;
    if (procs != nullptr) list_DeleteDir(procs, 0);
    wuq_IsGlobalOpersNumbering = 1;
    return renumbered;
}

// ---- Source positions --------------------------------------------------------------------------

void wuq_GetOperSrc(void* oper, const char** file, int* line)
{
    unsigned sys;
    const char* name = nullptr;
    uint32_t l = wuq_ConvSeqNumber(((wuq_Oper_r*)oper)->src_pos, &name, &sys);
    if (file != nullptr) *file = name;
    if (line != nullptr) *line = (int)l;
}

void wuq_GetObjSrc(void* obj, const char** file, unsigned* line)
{
    unsigned sys;
    const char* name = nullptr;
    uint32_t l = wuq_ConvSeqNumber(((wuq_Obj_r*)obj)->seq, &name, &sys);
    if (file != nullptr) *file = name;
    if (line != nullptr) *line = l;
}

int wuq_GetOperSrcLine(void* oper)
{
    int line = 0;
    wuq_GetOperSrc(oper, nullptr, &line);
    return line;
}

unsigned wuq_GetObjSrcLine(void* obj)
{
    unsigned line = 0;
    wuq_GetObjSrc(obj, nullptr, &line);
    return line;
}

const char* wuq_GetOperSrcFile(void* oper)
{
    const char* name = nullptr;
    wuq_GetOperSrc(oper, &name, nullptr);
    if (name == nullptr) return nullptr;
    const char* base = name;
    for (const char* c = name; *c != '\0'; c++)
        if (*c == '/' && c[1] != '\0') base = c + 1;
    return base;
}

// ---- Other -------------------------------------------------------------------------------------

void* wuq_NewOperTempAttrEntry(void* oper, int slot)
{
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(oper);
    void* e = mem_NewEntry(p->temp_attr[slot].pool);
    ((wuq_Oper_r*)oper)->temp_attr[slot] = e;
    return e;
}

void wuq_SetOperFEGenerated(void* oper, int flag)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    o->flags =
        flag ? (o->flags | WUQ_OPER_FLAG_FE_GENERATED) : (o->flags & ~WUQ_OPER_FLAG_FE_GENERATED);
}

bool wuq_IsOperFEGenerated(void* oper)
{
    return (((wuq_Oper_r*)oper)->flags & WUQ_OPER_FLAG_FE_GENERATED) != 0;
}
