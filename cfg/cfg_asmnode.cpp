// Control flow inside a node the translation made: inline-assembly branches, predicated runs,
// structure-copy loops and calls that induce a global entry become basic blocks of their own.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_asmnode.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_contentv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_switchv7n.h"
#include "cfg/cfg_ucf.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_pending23.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"

namespace {
// Block starts met in one walk by identifying number, and the node each begins.
typedef std::unordered_map<int32_t, void*> LabelTable;
} // namespace

static irv7n_OperName_t Name(const irv7n_Oper_r* x)
{
    return (irv7n_OperName_t)irv7n_GetOperName(x);
}

static bool InRange(const irv7n_Oper_r* x, irv7n_OperName_t lo, irv7n_OperName_t hi)
{
    return x != nullptr && Name(x) >= lo && Name(x) <= hi;
}

static bool IsBranch(const irv7n_Oper_r* x)
{
    return InRange(x, IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH);
}

static bool IsInvoke(const irv7n_Oper_r* x)
{
    return InRange(x, IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq);
}

// A control-transfer preparation belongs with the transfer that follows it.
static bool IsCTP(const irv7n_Oper_r* x)
{
    return InRange(x, IRV7N_OP_CTPD, IRV7N_OP_CTPR);
}

static bool IsCompare(const irv7n_Oper_r* x)
{
    return InRange(x, IRV7N_OP_CMPOs, IRV7N_OP_CMPANDLEd) ||
           InRange(x, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd);
}

static bool IsIncrement(const irv7n_Oper_r* x)
{
    irv7n_OperName_t n = Name(x);
    return n == IRV7N_OP_ADDs || n == IRV7N_OP_ADDd || n == IRV7N_OP_FADDs || n == IRV7N_OP_FADDd;
}

static bool HasAttr(const irv7n_Oper_r* x, uint32_t bit)
{
    return (irv7n_OperNameAttrTable[Name(x)].flags & bit) != 0;
}

static const irv7n_Operand_r* Guard(const irv7n_Oper_r* x)
{
    int pos = irv7n_GetOperPredctPos(x);
    return pos != -1 ? irv7n_GetOperArg(x, pos) : nullptr;
}

static irv7n_Oper_r* Start(void* node)
{
    return (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
}

static irv7n_Oper_r* End(void* node)
{
    return (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
}

// An internal error that names the operation: its name and identifying number.
[[noreturn]] static void OperError(const char* what, const irv7n_Oper_r* op, int line)
{
    static char text[128];
    std::snprintf(text, sizeof text, "%s: %s #%d", what, irv7n_OperNameAttrTable[Name(op)].name,
                  (int)op->identNum);
    vusko_InternalErrorRelease(text, __FILE__, line);
}

static double ClassProb(const irv7n_Oper_r* branch)
{
    static const double probs[] = {0.5, 0.0, 0.1, 0.9, 1.0};
    unsigned c = irv7n_GetOperBranchProbClass(branch);
    if (c >= sizeof probs / sizeof probs[0])
        OperError("branch of no probability class", branch, __LINE__);
    return probs[c];
}

void cfg_CorrectAsmNodeAttrs(void* node)
{
    if (!irv7n_IsOperGlobalEntry(Start(node))) return;
    if (graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_PRED, CFG_SPACE_CONTROL) !=
        cfg_GetNodePredsNumberExUCF(node))
        return;
    void* e = cfg_MakeUCFEdge(node, nullptr);
    cfg_SetEdgeCounter(e, 0.0);
    cfg_SetEdgeProb(e, 0.0);
    cfg_SetNodeJoinAttr(node, CFG_JOIN_ATTR_ASM);
}

void* cfg_SplitIRV7NNodeByOperSimple(void* node, void* oper, void*)
{
    irv7n_Oper_r* o = (irv7n_Oper_r*)oper;
    irv7n_Oper_r* s = Start(node);
    irv7n_Oper_r* e = End(node);
    void* f = cfg_GetIRV7NOperCFGRef(e);
    void* graph = cfg_GetNodeGraph(node);
    void* ir = cfg_GetGraphRec(graph)->ir_data;
    irv7n_Oper_r* first_end;
    irv7n_Oper_r* second;
    if (Name(o) == IRV7N_OP_ENTER) {
        first_end =
            Name(o->prev) == IRV7N_OP_END ? o->prev : irv7nopt_MakeOper0(ir, IRV7N_OP_END, o->prev);
        second = o;
    } else {
        first_end = irv7nopt_MakeOper0(ir, IRV7N_OP_END, o->prev);
        second = irv7nopt_MakeOper0(ir, IRV7N_OP_ENTER, first_end);
    }
    irv7nopt_SetBlockPair(s, first_end);
    irv7nopt_SetBlockPair(second, e);
    irv7n_LinkOpers(first_end, nullptr);
    irv7n_LinkOpers(nullptr, second);

    cfg_NodeType_t kind = cfg_GetNodeType(node);
    cfg_LinkNodeWithIRSource(node, s, nullptr);
    irv7n_Oper_r* invoke = nullptr;
    for (irv7n_Oper_r* x = first_end->prev; x != nullptr; x = x->prev) {
        if (Name(x) == IRV7N_OP_ENTER || Name(x) == IRV7N_OP_BEGPROC) break;
        if (IsInvoke(x)) {
            invoke = x;
            break;
        }
    }
    cfg_NodeType_t second_kind =
        kind == CFG_NODE_START || (kind == CFG_NODE_IF && invoke != nullptr) ? CFG_NODE_SIMPLE
                                                                             : kind;
    void* m = cfg_InitNode(graph);
    cfg_LinkNodeWithIRSourceByType(m, second, nullptr, second_kind);
    cfg_SetIRV7NOperCFGRef(e, f);
    cfg_SetNodeTemperature(m, cfg_GetNodeTemperature(node));
    for (void* x = cfg_GetNodeFirstSucc(node); x != nullptr;) {
        void* next = cfg_GetNextSucc(x);
        if (invoke == nullptr || cfg_GetEdgeOper(x) != invoke)
            graph_ChangeEdgeNode(x, GRAPH_DIR_PRED, m);
        x = next;
    }
    void* link = cfg_MakeEdgeByIRSource(node, m, first_end, nullptr);
    cfg_SetEdgeFlag(link, CFG_EDGE_FLAG_BACK, 0);

    cfg_SetNodeLoop(m, cfg_GetNodeLoop(node));
    for (uint32_t bit : {CFG_NODE_FLAG_CALL, CFG_NODE_FLAG_MARK3, CFG_NODE_FLAG_MARK4})
        cfg_SetNodeFlag(m, bit, cfg_GetNodeFlag(node, bit));
    cfg_SetNodeSwitchAltsNum(m, cfg_GetNodeSwitchAltsNum(node));
    cfg_SetNodeSwitchAltsNum(node, 0);
    if (cfg_GetNodeExt(node) != nullptr && cfg_GetNodeExt(m) != nullptr) {
        cfg_GetNodeExt(m)->switch_table = cfg_GetNodeExt(node)->switch_table;
        cfg_GetNodeExt(node)->switch_table = nullptr;
    }

    double count = cfg_GetNodeCounter(node);
    if (fpa_IsNotUnknown(count)) {
        if (invoke != nullptr && f != nullptr &&
            graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_SUCC, CFG_SPACE_CONTROL) >= 2) {
            cfg_SetNodeCounter(m, cfg_GetEdgeCounter(f));
            cfg_SetEdgeCounter(link, cfg_GetEdgeCounter(f));
            cfg_SetEdgeProb(link, cfg_GetEdgeProb(f));
            cfg_SetEdgeProb(f, 1.0);
        } else {
            cfg_SetNodeCounter(m, count);
            cfg_SetEdgeCounter(link, count);
            cfg_SetEdgeProb(link, 1.0);
        }
    } else {
        cfg_SetEdgeProb(link, 1.0);
    }
    if (cfg_GetNodeType(m) == CFG_NODE_SIMPLE && cfg_GetNodeFirstSucc(m) != nullptr)
        cfg_SetEdgeType(cfg_GetNodeFirstSucc(m), CFG_EDGE_SIMPLE);
    return m;
}

// The piece cut off at the operation, with its global-entry correction.
static void* Cut(void* node, irv7n_Oper_r* at)
{
    void* m = cfg_SplitIRV7NNodeByOperSimple(node, at, nullptr);
    cfg_CorrectAsmNodeAttrs(m);
    return m;
}

// The node a branch goes to: the start of its target block must be one met in the same walk.
static void* BranchTarget(const irv7n_Oper_r* branch, const LabelTable& table)
{
    const irv7n_Operand_r* a = irv7n_GetOperArg(branch, 0);
    if (a == nullptr || !irv7n_IsOperandConst(a))
        OperError("branch to a foreign label", branch, __LINE__);
    auto it = table.find((int32_t)const_GetBinaryLow32(a->value.constant));
    if (it == table.end()) OperError("branch to a foreign label", branch, __LINE__);
    return it->second;
}

// The branch's node gets its edge to the branch target: beside the fall-through under a guard,
// in its place without one.
static void* RedirectEdgesAfterSplitNodeWithBranch(irv7n_Oper_r* branch, double p,
                                                   const LabelTable& table)
{
    void* x = branch->block;
    void* e = cfg_GetNodeFirstSucc(x);
    void* t = BranchTarget(branch, table);
    irv7n_Oper_r* end = End(x);
    if (Guard(branch) != nullptr) {
        cfg_SetEdgeOper(e, end);
        cfg_SetIRV7NOperCFGRef(end, e);
        void* taken = cfg_InitEdge(x, t, CFG_SPACE_CONTROL);
        cfg_SetEdgeOper(taken, branch);
        cfg_SetIRV7NOperCFGRef(branch, taken);
        cfg_SetNodeType(x, CFG_NODE_IF);
        cfg_SetEdgeType(taken, CFG_EDGE_IF);
        cfg_SetEdgeType(e, CFG_EDGE_IF);
        cfg_SetEdgeProb(taken, p);
        cfg_SetEdgeProb(e, fpa_Sub(1.0, p));
        double count = cfg_GetEdgeCounter(e);
        if (fpa_IsNotUnknown(count)) {
            cfg_SetEdgeCounter(taken, fpa_Mul(p, count));
            cfg_SetEdgeCounter(e, fpa_Mul(fpa_Sub(1.0, p), count));
        } else {
            cfg_SetEdgeCounter(taken, -1.0);
            cfg_SetEdgeCounter(e, -1.0);
        }
        return taken;
    }
    graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, t);
    cfg_SetNodeType(x, CFG_NODE_SIMPLE);
    cfg_SetEdgeType(e, CFG_EDGE_SIMPLE);
    cfg_SetEdgeOper(e, branch);
    cfg_SetIRV7NOperCFGRef(branch, e);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    return e;
}

// Frees a run of operations guarded by reg under patn from their guard and cuts the node after
// the run; *other tells that the run ended at the opposite guard, *at where it was cut.
static void* CutOpersUnderStatedCond(irv7n_Oper_r* o, void* q, irv7n_Reg_r reg, unsigned patn,
                                     irv7n_Oper_r** at, bool* other)
{
    *other = false;
    if (IsCTP(o)) o = o->next;
    while (Name(o) != IRV7N_OP_BRANCH) {
        const irv7n_Operand_r* g = Guard(o);
        if (g == nullptr || irv7n_GetOperandReg(g) != reg) break;
        if (o->resultsList != nullptr && irv7n_GetOperandReg(o->resultsList) == reg) break;
        if (irv7n_GetOperandPredctPatn(g) != patn) {
            *other = true;
            break;
        }
        irv7nopt_DeleteOperPredct(o);
        o = o->next;
        if (IsCTP(o)) o = o->next;
    }
    irv7n_Oper_r* cut = IsCTP(o->prev) ? o->prev : o;
    *at = cut;
    return Cut(q, cut);
}

static void HalveCount(void* edge_or_node, bool node, double half)
{
    if (node)
        cfg_SetNodeCounter(edge_or_node, half);
    else
        cfg_SetEdgeCounter(edge_or_node, half);
}

// Predicated operations become conditional pieces: the node branches under the guard to the
// first run (the run under the opposite guard, if one follows, is the fall side) and both go on
// to the piece after them. Returns that piece; *resume is where the walk goes on.
static void* SplitNodeWithModePredctOpers(void* n, irv7n_Oper_r* o, irv7n_Oper_r** resume)
{
    const irv7n_Operand_r* g = Guard(o);
    irv7n_Reg_r reg = irv7n_GetOperandReg(g);
    unsigned patn = irv7n_GetOperandPredctPatn(g);
    double count = cfg_GetNodeCounter(n);
    void* q = Cut(n, o);
    void* s;
    void* a;
    bool two = false;
    if (o->resultsList != nullptr) {
        *resume = o->next;
        s = Cut(q, o->next);
        irv7nopt_DeleteOperPredct(o);
        a = s;
    } else {
        irv7n_Oper_r* at = nullptr;
        bool other = false;
        s = CutOpersUnderStatedCond(o, q, reg, patn, &at, &other);
        a = s;
        *resume = at;
        if (other) {
            two = true;
            a = CutOpersUnderStatedCond(at, s, reg, patn ^ 1u, &at, &other);
            *resume = at;
        }
    }
    irv7n_Oper_r* end = End(n);
    void* ir = cfg_GetGraphRec(cfg_GetNodeGraph(n))->ir_data;
    irv7n_Oper_r* branch = irv7nopt_MakeOperBranch(end, Start(q), nullptr);
    branch->block = n;
    irv7nopt_SetOperPredctArg(branch, irv7nopt_MakePredctArg(ir, reg, patn));
    void* to_q = cfg_GetNodeFirstSucc(n);
    cfg_SetEdgeOper(to_q, branch);
    cfg_SetIRV7NOperCFGRef(branch, to_q);
    void* q_out = cfg_GetNodeFirstSucc(q);
    if (two) {
        graph_ChangeEdgeNode(q_out, GRAPH_DIR_SUCC, a);
        cfg_ChangeEdgeIRV7NSourceSucc(q_out, a, nullptr);
    }
    void* h = cfg_InitEdge(n, two ? s : a, CFG_SPACE_CONTROL);
    cfg_SetEdgeOper(h, end);
    cfg_SetIRV7NOperCFGRef(end, h);
    cfg_SetNodeType(n, CFG_NODE_IF);
    cfg_SetEdgeType(to_q, CFG_EDGE_IF);
    cfg_SetEdgeType(h, CFG_EDGE_IF);
    cfg_SetEdgeProb(to_q, 0.5);
    cfg_SetEdgeProb(h, 0.5);
    if (fpa_IsNotUnknown(count)) {
        double half = fpa_Mul(count, 0.5);
        HalveCount(to_q, false, half);
        HalveCount(q, true, half);
        HalveCount(q_out, false, half);
        HalveCount(h, false, half);
        if (two) {
            HalveCount(s, true, half);
            HalveCount(cfg_GetNodeFirstSucc(s), false, half);
        }
    }
    return a;
}

// The argument of a compare or an increment that holds its constant: the second when it is one,
// else the first.
static const void* ConstArg(const irv7n_Oper_r* x)
{
    if (irv7n_GetOperNumArgs(x) < 1) return nullptr;
    const irv7n_Operand_r* b = irv7n_GetOperNumArgs(x) >= 2 ? irv7n_GetOperArg(x, 2) : nullptr;
    const irv7n_Operand_r* a = b != nullptr && irv7n_IsOperandConst(b) ? b : irv7n_GetOperArg(x, 1);
    if (a == nullptr || !irv7n_IsOperandConst(a)) return nullptr;
    const void* c = a->value.constant;
    return c != nullptr && const_GetType(c) == const_TYPE_INT ? c : nullptr;
}

// The copy loop the translation put between the markers becomes a loop of its own: its guard
// branch skips it, its back branch closes it with the probability its trip count gives.
static void* ConstrCopyStructLoop(irv7n_Oper_r* start, void* w, LabelTable& table,
                                  irv7n_Oper_r** resume)
{
    void* outer = cfg_GetNodeLoop(w);
    irv7n_Oper_r *guard = nullptr, *back = nullptr, *load = nullptr, *store = nullptr;
    irv7n_Oper_r *incr = nullptr, *cmp = nullptr, *finish = nullptr;
    void* head = nullptr;
    for (irv7n_Oper_r* x = start->next; x != nullptr;) {
        if (Name(x) == IRV7N_OP_FAKE_STRCOPY_LOOP_FINISH) {
            finish = x;
            break;
        }
        irv7n_Oper_r* next = x->next;
        if (head != nullptr) {
            if (HasAttr(x, IRV7N_ATTR_LOAD)) load = x;
            if (HasAttr(x, IRV7N_ATTR_STORE)) store = x;
            if (IsIncrement(x)) incr = x;
            if (IsCompare(x)) cmp = x;
        }
        if (IsBranch(x)) {
            (head == nullptr ? guard : back) = x;
            w = Cut(w, next);
        } else if (Name(x) == IRV7N_OP_ENTER) {
            if (x != Start(w)) w = Cut(w, x);
            table[x->identNum] = w;
            if (head == nullptr) head = w;
        }
        x = next;
    }
    if (finish == nullptr) OperError("copy loop lacks its end", start, __LINE__);
    if (head == nullptr) OperError("copy loop lacks its label", start, __LINE__);
    if (back == nullptr || cmp == nullptr || incr == nullptr)
        OperError("copy loop lacks its test", start, __LINE__);
    (void)load;
    (void)store;
    if (guard != nullptr) RedirectEdgesAfterSplitNodeWithBranch(guard, ClassProb(guard), table);

    double p;
    const void* bound = ConstArg(cmp);
    const void* step = bound != nullptr ? ConstArg(incr) : nullptr;
    if (bound != nullptr && step != nullptr && const_GetIntConstZExtValue(step) != 0) {
        double n = fpa_Div(fpa_ConvULongVal(const_GetIntConstZExtValue(bound)),
                           fpa_ConvULongVal(const_GetIntConstZExtValue(step)));
        p = fpa_Div(fpa_Sub(n, 1.0), n);
    } else {
        p = ClassProb(back);
    }
    if (outer != nullptr) {
        void* loop = cfg_NewLoop(graph_GetNodeGraph(outer));
        cfg_LinkLoopWithSource(loop, head);
        cfg_SetLoopOuterLoop(loop, outer);
    }
    void* closing = RedirectEdgesAfterSplitNodeWithBranch(back, p, table);
    cfg_SetEdgeFlag(closing, CFG_EDGE_FLAG_BACK, 1);
    // VYQ_PENDING("dfa_IsOperResStrcpy"): optional, no data-flow result marks a string copy yet,
    // so the loop's lexical block is left as it is.
    *resume = finish->next;
    irv7nopt_DeleteOper(start);
    irv7nopt_DeleteOper(finish);
    return w;
}

void* cfg_ConstrCFGByAsmCode(void* node)
{
    LabelTable table;
    std::vector<irv7n_Oper_r*> branches;
    irv7n_Oper_r* end = End(node);
    irv7n_Oper_r* limit = end;
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_SWITCH) limit = end->prev;
    if (kind == CFG_NODE_IF) {
        bool invoke = false;
        for (irv7n_Oper_r* x = end->prev; x != nullptr && !invoke; x = x->prev)
            invoke = IsInvoke(x);
        if (!invoke) limit = end->prev;
    }
    cfg_SetNodeFlag(node, CFG_NODE_FLAG_CALL, 0);
    void* w = node;
    for (irv7n_Oper_r* x = Start(node)->next; x != limit && x != nullptr;) {
        irv7n_Oper_r* resume = x->next;
        if (Name(x) == IRV7N_OP_FAKE_STRCOPY_LOOP_START) {
            w = ConstrCopyStructLoop(x, w, table, &resume);
        } else if (IsBranch(x)) {
            branches.push_back(x);
            w = Cut(w, resume);
        } else if (Name(x) == IRV7N_OP_ENTER) {
            if (x != Start(w)) w = Cut(w, x);
            table[x->identNum] = w;
        } else if (Guard(x) != nullptr) {
            w = SplitNodeWithModePredctOpers(w, x, &resume);
        } else if (cfg_IsOperCallGlobalEntryIRV7N(x)) {
            cfg_SetNodeFlag(w, CFG_NODE_FLAG_CALL, 1);
            void* m = cfg_SplitIRV7NNodeByOperSimple(w, resume, nullptr);
            cfg_SetNodeFlag(m, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
            cfg_SetNodeFlag(m, CFG_NODE_FLAG_CALL, 0);
            for (void* e = cfg_GetNodeFirstSucc(m); e != nullptr; e = cfg_GetNextSucc(e))
                cfg_SetNodeFlag(cfg_GetEdgeTarget(e), CFG_NODE_FLAG_GLOBAL_ENTRY, 0);
            w = m;
        }
        x = resume;
    }
    // Newest first, as they were met from the back.
    for (size_t i = branches.size(); i-- > 0;)
        RedirectEdgesAfterSplitNodeWithBranch(branches[i], ClassProb(branches[i]), table);
    return w;
}

void cfg_ProcessNodeWithControl(void* node, void*)
{
    void* n = node;
    if (cfg_GetNodeType(node) == CFG_NODE_START) {
        irv7n_Oper_r* after = Start(node)->next;
        if (Name(after) != IRV7N_OP_END) n = cfg_SplitIRV7NNodeByOperSimple(node, after, nullptr);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr;) {
            void* next = cfg_GetNextSucc(e);
            if (cfg_GetEdgeType(e) == CFG_EDGE_UCF) cfg_DeleteUCFEdge(e, nullptr);
            e = next;
        }
    }
    cfg_ConstrCFGByAsmCode(n);
}
