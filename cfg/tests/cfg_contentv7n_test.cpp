// Content questions and operation walks on irv7n nodes made by hand: which walks see the block
// boundaries, the families each question looks for, the attribute bits that decide joining, and
// when a node counts as empty.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "cfg/cfg_content.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_predset.h"
#include "cfg/cfg_operquery.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/metair_level.h"

namespace {

class CfgContentV7nTest : public CfgTest {
protected:
    void* ir = nullptr;

    void SetUp() override
    {
        CfgTest::SetUp();
        irv7n_Init();
        ir = irv7n_CreateIR(2);
        NewGraph();
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
    }
    void TearDown() override
    {
        metair_IRType = VUSKO_IR_TYPE_WUQ;
        irv7n_DeleteIR(ir);
        CfgTest::TearDown();
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, irv7n_Oper_r* after)
    {
        return irv7n_NewOperInternal(ir, name, nullptr, 0, nullptr, nullptr, 0, after);
    }
    // A node over ENTER, the operations named, END.
    void* Block(std::initializer_list<irv7n_OperName_t> names, cfg_NodeType_t kind = CFG_NODE_SIMPLE)
    {
        irv7n_Oper_r* enter = Op(IRV7N_OP_ENTER, nullptr);
        irv7n_Oper_r* x = enter;
        for (irv7n_OperName_t n : names)
            x = Op(n, x);
        irv7n_Oper_r* end = Op(IRV7N_OP_END, x);
        void* node = Bare(kind);
        cfg_GetNodeRec(node)->first_oper = enter;
        cfg_GetNodeRec(node)->last_oper = end;
        return node;
    }
    static irv7n_Oper_r* First(void* node) { return (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); }
    static irv7n_Oper_r* Last(void* node) { return (irv7n_Oper_r*)cfg_GetNodeLastOper(node); }
    static irv7n_OperName_t SomeLoad()
    {
        for (unsigned n = 0; n < IRV7N_OP_COUNT; n++)
            if (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_LOAD) return (irv7n_OperName_t)n;
        return IRV7N_OP_COUNT;
    }
};

typedef int (*NodeQuery)(void*);

// Every question against blocks holding one operation of the families it looks for or not.
TEST_F(CfgContentV7nTest, EachQuestionSeesItsFamilies)
{
    struct Case {
        const char* name;
        NodeQuery query;
        irv7n_OperName_t yes, no;
    };
    const Case cases[] = {
        {"call", cfg_IsNodeContainsCall, IRV7N_OP_ITAIL_CALL_FP, IRV7N_OP_ASM_GNU},
        {"call (invoke)", cfg_IsNodeContainsCall, IRV7N_OP_IINVOKEDd, IRV7N_OP_WAIT},
        {"load", cfg_IsNodeContainsLoad, SomeLoad(), IRV7N_OP_STAAW},
        {"abn/abp", cfg_IsNodeContainsAbnOrAbp, IRV7N_OP_ABP, IRV7N_OP_CALL},
        {"asm", cfg_IsNodeContainsAsm, IRV7N_OP_ASM_GNU, IRV7N_OP_CALL},
        {"asm or call", cfg_IsNodeContainsAsmCall, IRV7N_OP_ICALLDq, IRV7N_OP_ABN},
        {"mova", cfg_IsNodeContainsMOVA, IRV7N_OP_MOVAQ, IRV7N_OP_STAAQ},
        {"no predicate", cfg_IsNodeContainsNoPredctOpers, IRV7N_OP_CTPMQ, IRV7N_OP_CALL},
        {"no join", cfg_IsNodeContainsNoJoinOpers, IRV7N_OP_SETBP, IRV7N_OP_CTPM},
    };
    ASSERT_NE(SomeLoad(), IRV7N_OP_COUNT);
    for (const Case& c : cases) {
        EXPECT_EQ(c.query(Block({IRV7N_OP_NOP, c.yes, IRV7N_OP_NOP})), 1) << c.name;
        EXPECT_EQ(c.query(Block({IRV7N_OP_NOP, c.no})), 0) << c.name;
        EXPECT_EQ(c.query(Block({})), 0) << c.name;
    }
    EXPECT_EQ(cfg_IsNodeContainsOper(Block({IRV7N_OP_WAIT}), IRV7N_OP_WAIT), 1);
    // A backward walk sees the block end, never the block start.
    EXPECT_EQ(cfg_IsNodeContainsOper(Block({}), IRV7N_OP_END), 1);
    EXPECT_EQ(cfg_IsNodeContainsOper(Block({}), IRV7N_OP_ENTER), 0);
}

// Joining is barred by a barrier of the third mode and a call that lets control come back; plain
// barriers and calls do not bar it.
TEST_F(CfgContentV7nTest, JoiningIsBarredByTheMarkedBarrierAndCall)
{
    void* barrier = Block({IRV7N_OP_BARRIER});
    EXPECT_EQ(cfg_IsNodeContainsNoJoinOpers(barrier), 0);
    First(barrier)->next->operFlags |= 1u << 20;
    EXPECT_EQ(cfg_IsNodeContainsNoJoinOpers(barrier), 1);
    void* call = Block({IRV7N_OP_CALL});
    EXPECT_EQ(cfg_IsNodeContainsNoJoinOpers(call), 0);
    First(call)->next->specAttrs[5] |= 1ull << 51;
    EXPECT_EQ(cfg_IsNodeContainsNoJoinOpers(call), 1);
}

TEST_F(CfgContentV7nTest, InvokeEndsOnlyTwoWayAndHigherNodes)
{
    void* simple = Block({IRV7N_OP_INVOKE});
    EXPECT_EQ(cfg_FindNodeInvoke(simple), nullptr);
    void* cond = Block({IRV7N_OP_IINVOKE, IRV7N_OP_NOP}, CFG_NODE_IF);
    EXPECT_EQ(cfg_FindNodeInvoke(cond), First(cond)->next);
    void* hyper = Block({IRV7N_OP_CALL}, CFG_NODE_HYPER);
    EXPECT_EQ(cfg_FindNodeInvoke(hyper), nullptr);
}

// Empty: a simple or hyper node of ENTER and END whose one edge leaves from the END to another
// node, with no symbol on its labels.
TEST_F(CfgContentV7nTest, EmptyNodesLeaveFromTheirEnd)
{
    void* target = Block({});
    void* plain = Block({});
    void* e = Edge(plain, target, CFG_EDGE_SIMPLE, Last(plain));
    EXPECT_EQ(cfg_IsNodeIREmpty(plain), 1);
    EXPECT_EQ(cfg_IsNodeEmpty(plain), 1);
    cfg_SetEdgeOper(e, First(plain));
    EXPECT_EQ(cfg_IsNodeIREmpty(plain), 0); // the edge leaves through something else
    cfg_SetEdgeOper(e, Last(plain));

    void* branch = Block({IRV7N_OP_BRANCH});
    Edge(branch, target, CFG_EDGE_SIMPLE, First(branch)->next);
    EXPECT_EQ(cfg_IsNodeIREmpty(branch), 0);

    void* self = Block({});
    Edge(self, self, CFG_EDGE_SIMPLE, Last(self));
    EXPECT_EQ(cfg_IsNodeIREmpty(self), 0);

    void* named = Block({});
    Edge(named, target, CFG_EDGE_SIMPLE, Last(named));
    irv7n_AddSymbolToENTER(First(named), 1, 7);
    EXPECT_EQ(cfg_IsNodeIREmpty(named), 0);

    void* cond = Block({}, CFG_NODE_IF);
    Edge(cond, target, CFG_EDGE_IF, Last(cond));
    EXPECT_EQ(cfg_IsNodeIREmpty(cond), 0);

    // A debug-statement label keeps the node.
    void* dbg = Block({});
    Edge(dbg, target, CFG_EDGE_SIMPLE, Last(dbg));
    irv7n_AddLabelToENTER(First(dbg), 1);
    EXPECT_EQ(cfg_IsOperEnterDbgLabel(First(dbg)), 0);
    irv7n_AddLabelToENTER(First(dbg), 4);
    EXPECT_EQ(cfg_IsOperEnterDbgLabel(First(dbg)), 1);
    EXPECT_EQ(cfg_IsNodeIREmpty(dbg), 1);
    EXPECT_EQ(cfg_IsNodeEmpty(dbg), 0);
}

TEST_F(CfgContentV7nTest, WalksFollowTheIrv7nLinks)
{
    void* node = Block({IRV7N_OP_NOP, IRV7N_OP_WAIT});
    std::vector<irv7n_OperName_t> fwd, bwd;
    cfg_Walk_t w;
    for (void* x = cfg_FirstOper(node, GRAPH_DIR_SUCC, &w); x != nullptr; x = cfg_NextOper(x, &w))
        fwd.push_back(irv7n_GetOperName(x));
    for (void* x = cfg_FirstOper(node, GRAPH_DIR_PRED, &w); x != nullptr; x = cfg_NextOper(x, &w))
        bwd.push_back(irv7n_GetOperName(x));
    std::vector<irv7n_OperName_t> want{IRV7N_OP_ENTER, IRV7N_OP_NOP, IRV7N_OP_WAIT, IRV7N_OP_END};
    EXPECT_EQ(fwd, want);
    EXPECT_EQ(bwd, std::vector<irv7n_OperName_t>(want.rbegin(), want.rend()));

    // The edges of one operation stand side by side; the next edge of another operation ends them.
    void* a = Block({});
    void* b = Block({});
    void* src = Block({IRV7N_OP_BRANCH});
    irv7n_Oper_r* br = First(src)->next;
    void* fall = Edge(src, a, CFG_EDGE_HYPER, Last(src));
    void* e2 = Edge(src, b, CFG_EDGE_HYPER, br);
    void* e1 = Edge(src, a, CFG_EDGE_HYPER, br);
    EXPECT_EQ(cfg_GetOperNextCFGSucc(br, e1), e2);
    EXPECT_EQ(cfg_GetOperNextCFGSucc(br, e2), nullptr);
    EXPECT_EQ(cfg_GetOperNextCFGSucc(Last(src), fall), nullptr);
}

TEST_F(CfgContentV7nTest, LoopQuestionsAskEveryMember)
{
    void* s = Block({}, CFG_NODE_START);
    void* h = Block({IRV7N_OP_NOP});
    void* body = Block({IRV7N_OP_STAAB, IRV7N_OP_CALL});
    void* out = Block({SomeLoad()});
    cfg_SetGraphStart(graph, s);
    Edge(s, h, CFG_EDGE_SIMPLE);
    Edge(h, body, CFG_EDGE_SIMPLE);
    Edge(body, h, CFG_EDGE_SIMPLE);
    Edge(body, out, CFG_EDGE_SIMPLE);
    NewTree();
    void* loop = Loop(root, h, {h, body});
    EXPECT_EQ(cfg_IsLoopContainsSTAA(loop), 1);
    EXPECT_EQ(cfg_IsLoopContainsCall(loop), 1);
    EXPECT_EQ(cfg_IsLoopContainsLoad(loop), 0);
    cfg_SetNodeLoop(out, loop);
    EXPECT_EQ(cfg_IsLoopContainsLoad(loop), 1);
}

// The operation bits of a loop's property mask: each family of the table sets its bits when it
// lies in the loop or a loop nested in it, only the bits asked for are answered, and operations
// outside the loop count for nothing.
TEST_F(CfgContentV7nTest, LoopOperationPropertiesByFamily)
{
    struct Case {
        const char* what;
        irv7n_OperName_t name;
        bool guarded;
        unsigned mask, props;
    };
    const Case cases[] = {
        {"tail call", IRV7N_OP_TAIL_CALL, false, 0x3e0, 0x20},
        {"invoke", IRV7N_OP_IINVOKE, false, 0x3e0, 0x60},
        {"invoke, calls not asked", IRV7N_OP_IINVOKE, false, 0x40, 0x40},
        {"barrier", IRV7N_OP_BARRIER, false, 0x3e0, 0x100},
        {"nop", IRV7N_OP_NOP, false, 0x3e0, 0x200},
        {"inline assembly", IRV7N_OP_ASM_GNU, false, 0x3e0, 0x200},
        {"phi cannot be guarded", IRV7N_OP_IPHIs, false, 0x3e0, 0x80},
        {"guarded add cannot be guarded again", IRV7N_OP_ADDs, true, 0x3e0, 0x80},
        {"guarded add, guards not asked", IRV7N_OP_ADDs, true, 0x160, 0},
        {"guarded transfer preparation", IRV7N_OP_CTPD, true, 0x3e0, 0},
        {"plain add", IRV7N_OP_ADDs, false, 0x3e0, 0},
    };
    irv7n_Operand_r pred;
    irv7n_InitStrOperand(&pred);
    irv7n_SetOperandType(&pred, IRV7N_OPND_VIRT_PRED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGraph();
        void* start = Block({IRV7N_OP_CALL}, CFG_NODE_START);
        void* head = Block({IRV7N_OP_NULL_OP});
        void* inner = Block({c.name});
        void* after = Block({IRV7N_OP_BARRIER});
        cfg_SetGraphStart(graph, start);
        Edge(start, head, CFG_EDGE_SIMPLE);
        Edge(head, inner, CFG_EDGE_SIMPLE);
        cfg_SetEdgeFlag(Edge(inner, inner, CFG_EDGE_IF), CFG_EDGE_FLAG_BACK, 1);
        Edge(inner, head, CFG_EDGE_IF);
        cfg_SetEdgeFlag(Edge(head, head, CFG_EDGE_IF), CFG_EDGE_FLAG_BACK, 1);
        Edge(head, after, CFG_EDGE_IF);
        if (c.guarded) irv7n_SetOperPredct(First(inner)->next, &pred);
        NewTree();
        void* outer = Loop(root, head, {head});
        Loop(outer, inner, {inner});
        EXPECT_EQ(cfa_DefineLoopProperties(outer, c.mask), c.props | (c.mask & 0x1));
    }
}

// The run of control operations that ends a block: branches, returns and invokes belong to it,
// a plain call or any other operation ends it, and so does the block start.
TEST_F(CfgContentV7nTest, LastActionPointStopsAtCallsAndTheBlockStart)
{
    struct Case {
        const char* what;
        std::vector<irv7n_OperName_t> body;
        int run;  // index in the block of the run's first operation, -1 none
        int prev; // index of the operation the scan stopped at
    };
    // Index 0 is the ENTER, the last index the END.
    const Case cases[] = {
        {"branch after work", {IRV7N_OP_ADDs, IRV7N_OP_CTPD, IRV7N_OP_BRANCH}, 2, 1},
        {"invoke in the run", {IRV7N_OP_ADDs, IRV7N_OP_IINVOKE, IRV7N_OP_BRANCH}, 2, 1},
        {"call ends the run", {IRV7N_OP_CALL, IRV7N_OP_BRANCH}, 2, 1},
        {"tail call ends it too", {IRV7N_OP_TAIL_CALL}, 2, 1},
        {"only control", {IRV7N_OP_RETURN}, 1, 0},
        {"empty block", {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* x = Op(IRV7N_OP_ENTER, nullptr);
        std::vector<irv7n_Oper_r*> ops{x};
        for (irv7n_OperName_t n : c.body)
            ops.push_back(x = Op(n, x));
        ops.push_back(Op(IRV7N_OP_END, x));
        void* node = Bare();
        cfg_GetNodeRec(node)->first_oper = ops.front();
        cfg_GetNodeRec(node)->last_oper = ops.back();
        EXPECT_EQ(cfg_FindLastActionPoint(node), c.run < 0 ? nullptr : ops[(size_t)c.run]);
        EXPECT_EQ(cfg_FindLastActionPointPrev(node), ops[(size_t)c.prev]);
    }
}

// The operation lists and counts of a loop's irv7n nodes walk the irv7n links; a hyper node with
// switch alternatives counts as a switch; an operation belongs to the loop of its node.
TEST_F(CfgContentV7nTest, LoopOperationListsAndSwitchesOnIrv7n)
{
    void* start = Block({IRV7N_OP_NULL_OP}, CFG_NODE_START);
    void* head = Block({IRV7N_OP_ADDs, IRV7N_OP_NULL_OP});
    void* empty = Block({});
    cfg_SetGraphStart(graph, start);
    Edge(start, head, CFG_EDGE_SIMPLE);
    Edge(head, empty, CFG_EDGE_SIMPLE);
    cfg_SetEdgeFlag(Edge(empty, head, CFG_EDGE_SIMPLE), CFG_EDGE_FLAG_BACK, 1);
    NewTree();
    void* loop = Loop(root, head, {head, empty});
    for (void* n : {start, head, empty})
        for (irv7n_Oper_r* x = First(n);; x = x->next) {
            x->block = n;
            if (x == Last(n)) break;
        }

    list_Unit_r* ops = cfg_MakeNodeOpersList(head);
    std::vector<void*> got;
    for (list_Unit_r* u = ops; u != nullptr; u = u->next)
        got.push_back(list_GetRef(u));
    list_DeleteDir(ops, 0);
    EXPECT_EQ(got, (std::vector<void*>{First(head)->next, First(head)->next->next}));
    EXPECT_EQ(cfg_MakeNodeOpersList(empty), nullptr);
    EXPECT_EQ(cfg_GetNodeOpersCount(empty, 0), 0);
    EXPECT_EQ(cfg_GetNodeOpersCount(empty, 1), 2);
    EXPECT_EQ(cfg_GetLoopOpersCount(loop, 1), 6);
    list_Unit_r* all = cfg_MakeLoopOpersList(loop);
    EXPECT_EQ(list_GetRef(all), First(head)) << "head first, block start included";
    int n = 0;
    for (list_Unit_r* u = all; u != nullptr; u = u->next)
        n++;
    list_DeleteDir(all, 0);
    EXPECT_EQ(n, 6);

    EXPECT_EQ(cfg_IsOperBelongsToLoop(First(head)->next, loop), 1);
    EXPECT_EQ(cfg_IsOperBelongsToLoop(First(start)->next, loop), 0);
    EXPECT_EQ(cfg_IsOperBelongsToLoop(First(start)->next, root), 1);

    EXPECT_EQ(cfg_IsLoopContainsSwitch(loop), 0);
    cfg_SetNodeType(empty, CFG_NODE_HYPER);
    EXPECT_EQ(cfg_IsLoopContainsSwitch(loop), 0) << "a hyper node without alternatives";
    cfg_SetNodeSwitchAltsNum(empty, 3);
    EXPECT_EQ(cfg_IsLoopContainsSwitch(loop), 1);
}

} // namespace
