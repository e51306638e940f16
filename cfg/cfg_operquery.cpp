// Operations inside control-flow nodes: walks, branch conditions, predicate patterns, dominance
// between operations and the aids of node splitting.
#include "cfg/cfg_operquery.h"

#include <vector>

#include "cfg/cfg_dom.h"
#include "cfg/cfg_predset.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/metair_level.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/vusko_message.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_xform.h"

// Bit of a READ or RD_FIELD that splitting made to carry a value across the cut.
#define CFG_SPLIT_READ_FLAG (1u << 25)

// Operations of the low level have their own links and node references; that IR is not built
// yet, so every query answers at the wuq level only.
static void cfg_RequireWUQ()
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) VYQ_PENDING("irv7n operation walks");
}

static void* cfg_GetOperNode(void* oper)
{
    return wuq_AsOper(wuq_GetBlockBeg(oper))->cls;
}

// ---- Walks
// ---------------------------------------------------------------------------------------

// The two IRs keep their operation links in different words.
static void* NextLink(void* oper)
{
    return metair_IRType == VUSKO_IR_TYPE_WUQ ? (void*)wuq_AsOper(oper)->next
                                              : (void*)((irv7n_Oper_r*)oper)->next;
}

static void* PrevLink(void* oper)
{
    return metair_IRType == VUSKO_IR_TYPE_WUQ ? (void*)wuq_AsOper(oper)->prev
                                              : (void*)((irv7n_Oper_r*)oper)->prev;
}

void* cfg_FirstOper(void* node, graph_Dir_t dir, cfg_Walk_t* walk)
{
    void* first = cfg_GetNodeFirstOper(node);
    void* last = cfg_GetNodeLastOper(node);
    walk->dir = dir;
    if (dir == GRAPH_DIR_SUCC) {
        walk->end = last;
        walk->stop = NextLink(last);
        return first;
    }
    walk->end = first;
    walk->stop = PrevLink(first);
    return last;
}

void* cfg_NextOper(void* oper, cfg_Walk_t* walk)
{
    if (walk->end == nullptr || oper == walk->end) return nullptr;
    void* next = walk->dir == GRAPH_DIR_SUCC ? NextLink(oper) : PrevLink(oper);
    return next == walk->stop ? nullptr : next;
}

void cfg_TerminateNodePass(cfg_Walk_t* walk)
{
    walk->end = nullptr;
}

// ---- Branches and patterns
// -----------------------------------------------------------------------

void* cfg_GetNodeBranchOper(void* node)
{
    if (cfg_GetNodeType(node) != CFG_NODE_IF) return nullptr;
    cfg_RequireWUQ();
    void* last = cfg_GetNodeLastOper(node);
    return last != nullptr && wuq_GetOperName(last) == WUQ_OPER_BRANCH ? last : nullptr;
}

// The branch that decides a two-way edge, or null.
static void* cfg_GetEdgeBranch(void* edge)
{
    if (cfg_GetEdgeType(edge) != CFG_EDGE_IF) return nullptr;
    void* src = cfg_GetEdgeSource(edge);
    if (cfg_GetNodeType(src) != CFG_NODE_IF) return nullptr;
    return cfg_GetNodeBranchOper(src);
}

void* cfg_GetEdgeCondOperWUQ(void* edge)
{
    void* branch = cfg_GetEdgeBranch(edge);
    return branch != nullptr ? wuq_AsOper(branch)->arg1 : nullptr;
}

void* cfg_GetEdgeCondOperIRV7N(void* edge)
{
    void* branch = cfg_GetEdgeBranch(edge);
    if (branch == nullptr) return nullptr;
    return irv7nopt_GetOperBranchDFPredctOper(static_cast<irv7n_Oper_r*>(branch));
}

vusko_PredctPatn_t cfg_GetEdgePredctPatn(void* edge)
{
    void* branch = cfg_GetEdgeBranch(edge);
    if (branch == nullptr) return VUSKO_PREDCT_PATN_ALWAYS;
    void* item = cfg_GetEdgeOper(edge);
    for (wuq_LabelEntry_r* e = wuq_GetOperLabelList(branch); e != nullptr; e = e->next)
        if (e == item) return e->next != nullptr ? VUSKO_PREDCT_PATN_TRUE : VUSKO_PREDCT_PATN_FALSE;
    return VUSKO_PREDCT_PATN_ALWAYS;
}

void* cfg_FindSuccByPredctPatn(void* node, vusko_PredctPatn_t patn)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgePredctPatn(e) == patn) return e;
    return nullptr;
}

void* cfg_GetPredSupply(void* edge)
{
    void* first = cfg_GetNodeFirstSucc(cfg_GetEdgeSource(edge));
    if (first != edge) return first;
    void* next = cfg_GetNextSucc(edge);
    return next != nullptr ? next : edge;
}

// ---- Whole-graph and node edits
// ------------------------------------------------------------------

void cfg_ClearGraph(void* graph)
{
    void* start = cfg_GetGraphStart(graph);
    if (start == nullptr) return;
    cfg_RequireWUQ();
    unsigned marker = graph_NewMarker(graph);
    std::vector<void*> work{start};
    graph_MarkNode(start, marker);
    while (!work.empty()) {
        void* node = work.back();
        work.pop_back();
        if (cfg_GetNodeFirstOper(node) != nullptr) wuq_ClearBlock(cfg_GetNodeFirstOper(node));
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* to = cfg_GetEdgeTarget(e);
            if (graph_IsNodeMarked(to, marker)) continue;
            graph_MarkNode(to, marker);
            work.push_back(to);
        }
    }
    graph_FreeMarker(graph, marker);
}

void* cfg_MakeNeverCmp(void* node)
{
    if (metair_IRType == VUSKO_IR_TYPE_IRV7N) {
        // In front of the run of control operations that ends the node rather than right before
        // its END: a branch already there is about to be guarded by the compare's result.
        auto* at = (irv7n_Oper_r*)cfg_FindLastActionPointPrev(node);
        irv7n_Oper_r* cmp = irv7nopt_MakeFalseOper(at->next, nullptr);
        cmp->block = node;
        return cmp;
    }
    cfg_RequireWUQ();
    wuq_Oper_r* last = wuq_AsOper(cfg_GetNodeLastOper(node));
    wuq_Oper_r* before = last->prev;
    void* zero = wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, 0), before);
    void* cmp = wuq_MakeOperCmp(WUQ_OPER_NE_I, zero, zero, zero);
    wuq_LinkOpers(cmp, last);
    return cmp;
}

// ---- Dominance between operations
// ----------------------------------------------------------------

// Which of a and b a walk over the node meets first: a dominance walk goes forward, a
// post-dominance walk backward. Meeting neither means the operations are not in the node.
static void* cfg_MeetFirst(void* node, void* a, void* b, cfg_TreeType_t tree)
{
    cfg_Walk_t walk;
    graph_Dir_t dir = tree == CFG_TREE_DOM ? GRAPH_DIR_SUCC : GRAPH_DIR_PRED;
    for (void* o = cfg_FirstOper(node, dir, &walk); o != nullptr; o = cfg_NextOper(o, &walk))
        if (o == a || o == b) return o;
    VYQ_ICE("operation not in the node given for it");
}

int cfg_IsOperDomNode(void* a, void* nodeA, void* b, void* nodeB, cfg_TreeType_t tree)
{
    if (nodeA != nodeB) return cfg_IsDom(nodeA, nodeB, tree);
    return cfg_MeetFirst(nodeA, a, b, tree) == a;
}

int cfg_IsOperDom(void* a, void* b, cfg_TreeType_t tree)
{
    return cfg_IsOperDomNode(a, cfg_GetOperNode(a), b, cfg_GetOperNode(b), tree);
}

int cfg_IsOperSDom(void* a, void* b, cfg_TreeType_t tree)
{
    void* nodeA = cfg_GetOperNode(a);
    void* nodeB = cfg_GetOperNode(b);
    if (nodeA != nodeB) return cfg_IsDom(nodeA, nodeB, tree);
    return a != b && cfg_MeetFirst(nodeA, a, b, tree) == a;
}

int cfg_IsOperBeforeOperInSameNode(void* a, void* b)
{
    void* node = cfg_GetOperNode(a);
    cfg_RequireWUQ();
    void* last = cfg_GetNodeLastOper(node);
    for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(node)); o != nullptr && o != last;
         o = o->next) {
        if (o == b) return 0;
        if (o == a) return 1;
    }
    return 0;
}

// ---- Splitting aids
// ------------------------------------------------------------------------------

static void* cfg_UnwrapSplitArg(void* arg, int* mark)
{
    wuq_Oper_r* x = wuq_AsOper(arg);
    if ((x->name == WUQ_OPER_READ || x->name == WUQ_OPER_RD_FIELD) &&
        (x->flags & CFG_SPLIT_READ_FLAG) != 0) {
        *mark = 0;
        return x->arg1;
    }
    *mark = 1;
    return arg;
}

void* cfg_FindOperArgsAfterSplit(void* oper, int makeList, int* outMark)
{
    list_Unit_r* list = makeList ? list_New(nullptr) : nullptr;
    void* last = nullptr;
    int lastMark = 1;
    wuq_ArgWalk_t walk;
    for (void* a = wuq_FirstArg(oper, &walk); a != nullptr; a = wuq_NextArg(&walk)) {
        int mark;
        void* arg = cfg_UnwrapSplitArg(a, &mark);
        if (list != nullptr) {
            list_Unit_r* u = list_InsRefDir(list, 0, arg);
            list_SetInt2(u, mark);
        }
        last = arg;
        lastMark = mark;
    }
    if (list != nullptr) return list;
    if (outMark != nullptr && last != nullptr) *outMark = lastMark;
    return last;
}

void* cfg_MakeOperAfterSplit(void* oper, int copy, void* place)
{
    if (copy) return wuq_InsertOperAfter(wuq_CopyOper0(oper), place);
    wuq_Oper_r* next = wuq_AsOper(place)->next;
    void* read = wuq_MakeOperRead(oper, 0, place);
    wuq_LinkOpers(read, next);
    return read;
}
