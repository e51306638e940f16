// Loop pragmas as the optimiser's support passes keep them for the loops of a procedure's
// loop tree: whether a loop carries a pragma of a kind, and the values its pragmas give.
#include "compiler/builtins/opt_looppragma.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "compiler/builtins/opt_init.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/pragma.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_xform.h"

static_assert(OPT_PRAGMA_KIND_COUNT <= 64, "kinds fit the group's bit set");

struct PragmaNames_r {
    const char* names[OPT_PRAGMA_KIND_COUNT];
};

static constexpr PragmaNames_r MakePragmaNames()
{
    PragmaNames_r t{};
#define OPT_PRAGMA(e, n, s) t.names[n] = s;
#include "compiler/builtins/opt_pragma_list.def"
    return t;
}

static constexpr PragmaNames_r opt_PragmaNames = MakePragmaNames();

const char* const (&opt_PragmaNameStrings)[OPT_PRAGMA_KIND_COUNT] = opt_PragmaNames.names;

// Pragma groups outlive no compilation and are few; one pool serves them all.
static mem_Pool_r* opt_PragmaPool = nullptr;

static opt_LoopPragma_r* Group(const void* loop)
{
    return (opt_LoopPragma_r*)cfg_GetLoopRec(loop)->pragma_info;
}

static opt_LoopPragma_r* NewGroup()
{
    if (opt_PragmaPool == nullptr) opt_PragmaPool = mem_NewPoolFixed(sizeof(opt_LoopPragma_r), 64);
    opt_LoopPragma_r* g = (opt_LoopPragma_r*)mem_NewEntry(opt_PragmaPool);
    *g = opt_LoopPragma_r{0, -1, -1, 0};
    return g;
}

static void SetGroup(void* loop, opt_LoopPragma_r* g)
{
    opt_LoopPragma_r* old = Group(loop);
    if (old != nullptr && old != g) mem_FreeEntry(old);
    cfg_GetLoopRec(loop)->pragma_info = g;
}

opt_PragmaKind_t opt_FindPragmaKind(const char* name)
{
    if (name == nullptr) return OPT_PRAGMA_UNKNOWN;
    size_t len = std::strlen(name);
    while (len > 0 && (name[len - 1] == ' ' || name[len - 1] == '\t'))
        len--;
    for (int k = 1; k < OPT_PRAGMA_KIND_COUNT; k++) {
        const char* s = opt_PragmaNameStrings[k];
        if (s != nullptr && std::strlen(s) == len && std::strncmp(s, name, len) == 0)
            return (opt_PragmaKind_t)k;
    }
    return OPT_PRAGMA_UNKNOWN;
}

// A count written as a decimal number; -1 when it is absent or not one.
static int32_t ParseCount(const char* spec)
{
    if (spec == nullptr || *spec == '\0') return -1;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(spec, &end, 10);
    if (*end != '\0' || errno != 0 || v < 0 || v > INT32_MAX) return -1;
    return (int32_t)v;
}

int opt_AddLoopPragma(void* loop, const char* text)
{
    unsigned omp = 0;
    pragma_Descr_t* d = pragma_ParsePragma(text, &omp);
    if (d == nullptr) return 0;
    opt_PragmaKind_t kind = opt_FindPragmaKind(d->name);
    if (kind == OPT_PRAGMA_UNKNOWN) {
        pragma_FinishDescr(d);
        return 0;
    }
    opt_LoopPragma_r* g = Group(loop);
    if (g == nullptr) {
        g = NewGroup();
        SetGroup(loop, g);
    }
    g->kinds |= 1ull << kind;
    const char* first = d->count > 0 ? d->specs[0] : nullptr;
    switch (kind) {
    case OPT_PRAGMA_UNROLL: {
        int32_t n = ParseCount(first);
        g->unroll = n > OPT_PRAGMA_UNROLL_MAX ? OPT_PRAGMA_UNROLL_MAX : n;
        break;
    }
    case OPT_PRAGMA_LOOP_COUNT:
        g->loop_count = ParseCount(first);
        break;
    case OPT_PRAGMA_VECTOR:
        for (int i = 0; i < d->count; i++) {
            if (std::strcmp(d->specs[i], "always") == 0) g->vector_val |= OPT_VECTOR_ALWAYS;
            if (std::strcmp(d->specs[i], "aligned") == 0) g->vector_val |= OPT_VECTOR_ALIGNED;
            if (std::strcmp(d->specs[i], "unaligned") == 0) g->vector_val |= OPT_VECTOR_UNALIGNED;
        }
        break;
    default:
        break;
    }
    pragma_FinishDescr(d);
    return 1;
}

bool opt_IsPragmaSetForLoop(void* loop, int kind)
{
    const opt_LoopPragma_r* g = Group(loop);
    return g != nullptr && kind >= 0 && kind < OPT_PRAGMA_KIND_COUNT && ((g->kinds >> kind) & 1u);
}

int opt_GetLoopPragmaUnrollNum(void* loop)
{
    const opt_LoopPragma_r* g = Group(loop);
    return g != nullptr && ((g->kinds >> OPT_PRAGMA_UNROLL) & 1u) ? g->unroll : -1;
}

int opt_GetLoopPragmaLoopCount(void* loop)
{
    const opt_LoopPragma_r* g = Group(loop);
    return g != nullptr && ((g->kinds >> OPT_PRAGMA_LOOP_COUNT) & 1u) ? g->loop_count : -1;
}

int opt_GetLoopPragmaVectorVal(void* loop)
{
    const opt_LoopPragma_r* g = Group(loop);
    return g != nullptr ? g->vector_val : 0;
}

void opt_CopyLoopPragmaInfo(void* source, void* target)
{
    const opt_LoopPragma_r* s = Group(source);
    if (s == nullptr) {
        SetGroup(target, nullptr);
        return;
    }
    opt_LoopPragma_r* g = Group(target);
    if (g == nullptr) g = NewGroup();
    *g = *s;
    SetGroup(target, g);
}

// The loop a pragma statement in the node is written for: the first loop entered on the
// single-successor path from the node (the statement stands before its loop). Merging or
// branching ends the search: the statement then names no loop.
static void* FindPragmaLoop(void* node)
{
    const int limit = 8; // a few empty blocks between the statement and the loop head
    for (int i = 0; i < limit; i++) {
        void* e = cfg_GetNodeFirstSucc(node);
        if (e == nullptr || cfg_GetNextSucc(e) != nullptr) return nullptr;
        node = cfg_GetEdgeTarget(e);
        if (cfg_IsNodeLoopHead(node)) return cfg_GetNodeLoop(node);
        if (cfg_GetNodeFirstPred(node) != nullptr && cfg_GetNextPred(cfg_GetNodeFirstPred(node)))
            return nullptr;
    }
    return nullptr;
}

static bool IsPragmaStatement(const wuq_Oper_r* o)
{
    return o->name == WUQ_OPER_CALL && wuq_IsOperArg1Obj(o) && o->arg1 != nullptr &&
           wuq_GetObjAsmKind(o->arg1) == WUQ_ASM_PRAGMA_STMT;
}

void opt_ProcessPragmasForProc(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->cfg == nullptr || cfg_GetGraphLoopTree(p->cfg) == nullptr || p->oper_pool == nullptr)
        return;
    // Blocks are not chained to each other, so the statements are found in the operation store;
    // they are gathered first because removing one changes the store being walked.
    list_Unit_r* stmts = list_New(nullptr);
    mem_Search_t search;
    for (void* v = mem_FirstEntry(p->oper_pool, &search); v != nullptr; v = mem_NextEntry(&search))
        if (IsPragmaStatement(wuq_AsOper(v))) list_InsRef(stmts, v);
    // Bound statements have done their work once their loop holds them; the others stay for the
    // translation, which treats them as it always has.
    for (list_Unit_r* u = list_First(stmts); u != nullptr; u = u->next) {
        wuq_Oper_r* o = wuq_AsOper(list_GetRef(u));
        void* node = wuq_AsOper(wuq_GetBlockBeg(o))->cls;
        void* loop = node != nullptr ? FindPragmaLoop(node) : nullptr;
        if (loop != nullptr && opt_AddLoopPragma(loop, wuq_AsObj(o->arg1)->asm_.text) &&
            o->use_count == 0)
            wuq_RmOper(o);
    }
    list_DeleteDir(stmts, 0);
}
