// The irv7n control-flow edits that keep a def-use graph: each test builds the graph on a
// hand-made procedure, runs the edit, and holds the result to the independent checker and to
// the graph rebuilt from scratch.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_ifsplit.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_split.h"
#include "cfg/cfo_link.h"
#include "cfg/cfo_phases.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugcontext.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfa_init.h"
#include "dataflow/dfo_phases.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/tests/irv7n_test_operand.h"
#include "target/mdes_opers.h"

namespace {

class CfgDugV7n : public CfgV7nGraphTest {
protected:
    void* start = nullptr;
    irv7n_Oper_r* entry = nullptr;

    void SetUp() override
    {
        CfgV7nGraphTest::SetUp();
        mdes_sparc_InitOperTable();
        cfg_SetCurrentProcWUQ(0);
        dfa_Init();
        entry = Entry();
        start = entry->block;
        Stop();
    }
    void TearDown() override
    {
        if (dfa_GetProcDUGraph(proc) != nullptr) {
            EXPECT_TRUE(graph_IsAllMarkersFree(dfa_GetProcDUGraph(proc)->graph));
            dfa_DeleteProcDUGraphContext(proc);
            dfa_DestroyDUGraphForProc(proc);
        }
        dfa_DeleteProcDFGraph(proc);
        CfgV7nGraphTest::TearDown();
    }
    // A register of the kind whose value the def-use graph tracks.
    irv7n_Operand_r Tracked(unsigned kind, unsigned format)
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir, kind, format);
        irv7nopt_AllocRegObjs(ir, r);
        return irv7n_TestOperand(kind, format, irv7nopt_GetRegNumber(r));
    }
    irv7n_Operand_r VReg()
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 4);
        return irv7n_TestOperand(IRV7N_OPND_VIRT_INT, 4, irv7nopt_GetRegNumber(r));
    }
    irv7n_Operand_r TrackedPred()
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7nopt_AllocRegObjs(ir, r);
        return irv7nopt_InitPredctOperand(r, 1);
    }
    // An operation put before the block's END, in the block's node.
    irv7n_Oper_r* Put(irv7n_Oper_r* block, irv7n_OperName_t name, std::vector<irv7n_Operand_r> args,
                      std::vector<irv7n_Operand_r> res)
    {
        irv7n_Oper_r* at = EndOf(block)->prev;
        irv7n_Oper_r* x = irv7nopt_NewOper(ir, name, args.data(), (int)args.size(), nullptr,
                                           res.empty() ? nullptr : res.data(), (int)res.size(), at);
        x->block = block->block;
        return x;
    }
    irv7n_Oper_r* Compare(irv7n_Oper_r* block, irv7n_Operand_r res)
    {
        // The maker takes temporary operands and releases them.
        irv7n_Operand_r a = Const(1), b = Const(2);
        irv7n_Oper_r* x = irv7nopt_MakeOperCmp(IRV7N_OP_CMPEQs, irv7nopt_NewTempOperand(ir, &a), nullptr,
                                               irv7nopt_NewTempOperand(ir, &b), nullptr,
                                               irv7nopt_NewTempOperand(ir, &res), EndOf(block)->prev);
        x->block = block->block;
        return x;
    }
    // A two-way block under the guard: a BRANCH to `to`, else falling into `fall`.
    irv7n_Oper_r* Guarded(const irv7n_Operand_r& guard, irv7n_Oper_r* to, irv7n_Oper_r* fall)
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* br = BranchIn(b, Const(to->identNum), &guard);
        void* n = Node(b);
        Edge(n, to, br);
        Edge(n, fall, EndOf(b));
        return b;
    }
    void Build()
    {
        ASSERT_EQ(CheckV7n(), "");
        dfa_CreateProcDFGraph(proc);
        dfa_PrepareProcDUGraphContext(proc);
        dfa_ConstrDUGraphForProc(proc);
        ASSERT_NE(dfa_GetProcDUGraph(proc), nullptr);
        ASSERT_STREQ(dfa_CheckDUGraph(dfa_GetProcDUGraph(proc)), "");
    }
    // Every def-use edge as "<source> -> <destination> [object] via <edge>", sorted: operations by
    // their place in the chain, phi nodes by node and object.
    std::string Dump()
    {
        dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
        std::map<void*, int> place;
        int k = 0;
        for (irv7n_Oper_r* x = irv7n_GetIRRec(ir)->firstOper; x != nullptr; x = x->next)
            place[x] = k++;
        auto num = [](void* n) { return std::to_string(graph_GetNodeNumber(n, GRAPH_NUM_NODE)); };
        auto obj = [](void* o) {
            char s[32];
            std::snprintf(s, sizeof s, "%p", o);
            return std::string(s);
        };
        auto name = [&](void* x) -> std::string {
            if (x == dug->entryNode) return "entry";
            if (dfa_IsOperNode(dug, x)) return "op" + std::to_string(place.count(x) ? place[x] : -1);
            dfa_DUNode_r* r = dfa_GetDUNodeRec(x);
            return "phi@" + (r->cfgNode != nullptr ? num(r->cfgNode) : std::string("-")) + ":" + obj(r->obj);
        };
        std::vector<std::string> lines;
        int space = dfa_GetDUSpace();
        for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, space); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
                dfa_DUEdge_r* r = dfa_GetDUEdgeRec(e);
                std::string via;
                if (r->cfgEdge != nullptr)
                    via = " via " + num(cfg_GetEdgeSource(r->cfgEdge)) + "-" + num(cfg_GetEdgeTarget(r->cfgEdge));
                lines.push_back(name(x) + " -> " + name(graph_GetEdgeNode(e, GRAPH_DIR_SUCC)) + " [" +
                                obj(r->obj) + "]" + via);
            }
        std::sort(lines.begin(), lines.end());
        std::string s;
        for (auto& l : lines)
            s += l + "\n";
        return s;
    }
    // The edit's graph passes the checker and equals a rebuild on the edited procedure.
    void ExpectSoundAndAsRebuilt()
    {
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_STREQ(dfa_CheckDUGraph(dfa_GetProcDUGraph(proc)), "");
        std::string corrected = Dump();
        // The rebuild starts from a context of the edited graph.
        dfa_DestroyDUGraphForProc(proc);
        dfa_DeleteProcDUGraphContext(proc);
        dfa_PrepareProcDUGraphContext(proc);
        dfa_ConstrDUGraphForProc(proc);
        EXPECT_EQ(Dump(), corrected);
    }
    // A join d reading r, which the entry and a block a before d write: d has a phi of r. The
    // test adds the second way into d and the branch from the entry to a.
    struct Join {
        irv7n_Oper_r* d;
        irv7n_Oper_r* a;
    };
    Join JoinOfTwoWrites()
    {
        irv7n_Operand_r r = Tracked(IRV7N_OPND_VIRT_INT, 4);
        Put(entry, IRV7N_OP_MOVs, {Const(1)}, {r});
        Join j;
        j.d = Return();
        Put(j.d, IRV7N_OP_ADDs, {r, Const(1)}, {VReg()});
        j.a = Block(IRV7N_OP_ENTER, {});
        Edge(Node(j.a), j.d, EndOf(j.a));
        Put(j.a, IRV7N_OP_MOVs, {Const(2)}, {r});
        return j;
    }
    // The entry computes a tracked predicate that guards the branch of a two-way block after it;
    // the graph is built.
    struct Guard {
        irv7n_Oper_r* cmp;
        irv7n_Oper_r* block;
    };
    Guard GuardFromTheEntry()
    {
        irv7n_Operand_r p = TrackedPred();
        Guard g;
        g.cmp = Compare(entry, p);
        irv7n_Oper_r* t = Return();
        irv7n_Oper_r* f = Return();
        g.block = Guarded(p, t, f);
        Edge(start, g.block, EndOf(entry));
        Build();
        EXPECT_EQ(DUSuccs(g.cmp), 1) << "the guard is fed through the def-use graph";
        return g;
    }
    static int DUSuccs(void* op)
    {
        int k = 0;
        for (void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, dfa_GetDUSpace()); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            k++;
        return k;
    }
};

// Forcing a two-way node whose guard comes from another block: the guard's def-use edge goes with
// the guard, whichever edge is kept.
TEST_F(CfgDugV7n, ForcedTwoWayNodeDropsTheGuardsDefUseEdge)
{
    for (bool keep_fall : {false, true}) {
        SCOPED_TRACE(keep_fall);
        if (keep_fall) {
            TearDown();
            last = nullptr;
            SetUp();
        }
        auto [cmp, c] = GuardFromTheEntry();
        void* taken = cfg_GetNodeFirstSucc(c->block);
        void* fall = cfg_GetNextSucc(taken);
        cfg_RealizeIfEdgeByConstCmp(c->block, keep_fall ? fall : taken);
        EXPECT_EQ(DUSuccs(cmp), 0);
        ExpectSoundAndAsRebuilt();
    }
}

// Splitting a node after a compare cuts the data-flow edge from a definition above the split to
// a use below it: the use must then be fed through the def-use graph.
TEST_F(CfgDugV7n, SplitForAnIfTurnsCutDataFlowEdgesIntoDefUseEdges)
{
    irv7n_Operand_r r = Tracked(IRV7N_OPND_VIRT_INT, 4);
    irv7n_Oper_r* t = Return();
    irv7n_Oper_r* u = Return();
    irv7n_Oper_r* n = Block(IRV7N_OP_ENTER, {});
    void* node = Node(n);
    irv7n_Oper_r* def = Put(n, IRV7N_OP_MOVs, {Const(7)}, {r});
    irv7n_Oper_r* o = Compare(n, Pred());
    irv7n_Oper_r* use = Put(n, IRV7N_OP_ADDs, {r, Const(1)}, {Tracked(IRV7N_OPND_VIRT_INT, 4)});
    Edge(node, t, EndOf(n));
    Edge(start, n, EndOf(entry));
    irv7nopt_MakeDepDF(def, use, 1);
    Build();
    ASSERT_EQ(DUSuccs(def), 0) << "the use is fed by a data-flow edge";
    void* second = cfg_SplitNodeAndTransformToIf(o, VUSKO_PREDCT_PATN_TRUE, u->block);
    ASSERT_EQ(use->block, second);
    EXPECT_EQ(DUSuccs(def), 1);
    ExpectSoundAndAsRebuilt();
}

// Forking a simple node whose edge carries a phi input: the input names the forked paths' meeting
// node's edge instead.
TEST_F(CfgDugV7n, ForkedNodeHandsItsPhiInputToTheMeetingNode)
{
    auto [d, a] = JoinOfTwoWrites();
    irv7n_Oper_r* n = Block(IRV7N_OP_ENTER, {});
    void* node = Node(n);
    irv7n_Oper_r* o = Compare(n, Pred());
    void* x = Edge(node, d, EndOf(n));
    irv7n_Oper_r* c = Guarded(Pred(), a, n);
    Edge(start, c, EndOf(entry));
    Build();
    ASSERT_NE(cfg_GetNodeRec(d->block)->phi_list, nullptr);
    cfg_SetEdgeFlag(x, CFG_EDGE_FLAG_REGION_BREAK, 1);
    void* f = cfg_ForkSimpleNode(node, o, 0.25, nullptr, nullptr, 1);
    EXPECT_NE(cfg_GetEdgeFlag(cfg_GetNodeFirstSucc(f), CFG_EDGE_FLAG_REGION_BREAK), 0u);
    ExpectSoundAndAsRebuilt();
}

// The invoke split puts a node on the normal edge, which carried a phi input of the join.
TEST_F(CfgDugV7n, InvokeSplitCorrectsThePhiInputOfTheNormalEdge)
{
    auto [d, a] = JoinOfTwoWrites();
    irv7n_Oper_r* pad = Return();
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    void* n = Node(t);
    irv7n_Oper_r* inv = t->next;
    cfg_MakeEdgeByIRSource(n, pad->block, inv, nullptr);
    void* normal = cfg_MakeEdgeByIRSource(n, d->block, EndOf(t), nullptr);
    irv7n_Oper_r* c = Guarded(Pred(), a, t);
    Edge(start, c, EndOf(entry));
    Build();
    ASSERT_NE(cfg_GetNodeRec(d->block)->phi_list, nullptr);
    void* p = cfg_SplitNodeByIRV7NInvoke(inv);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(normal), p);
    ExpectSoundAndAsRebuilt();
}

// An exit of a hyper node loses its guard, fed from another block; the other exit's guard keeps
// its own def-use edge.
TEST_F(CfgDugV7n, HyperExitWithoutGuardDropsOnlyItsDefUseEdge)
{
    irv7n_Operand_r p = TrackedPred();
    irv7n_Oper_r* cmp = Compare(entry, p);
    irv7n_Oper_r* t = Return();
    irv7n_Oper_r* f = Return();
    irv7n_Oper_r* u = Return();
    irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* b1 = BranchIn(h, Const(t->identNum), &p);
    irv7n_Oper_r* b2 = BranchIn(h, Const(f->identNum), &p);
    void* n = Node(h);
    cfg_SetNodeType(n, CFG_NODE_HYPER);
    cfg_MakeEdgeByIRSource(n, t->block, b1, nullptr);
    void* e2 = cfg_MakeEdgeByIRSource(n, f->block, b2, nullptr);
    cfg_MakeEdgeByIRSource(n, u->block, EndOf(h), nullptr);
    Edge(start, h, EndOf(entry));
    Build();
    ASSERT_EQ(DUSuccs(cmp), 2);
    cfg_DeleteHyperExitCond(e2, nullptr);
    EXPECT_EQ(irv7n_GetOperPredctPos(b2), -1);
    EXPECT_EQ(DUSuccs(cmp), 1);
    ExpectSoundAndAsRebuilt();
}

// The node-size phase cuts a long node while a def-use graph is kept: the data-flow edge from the
// first piece into the second becomes a def-use edge.
TEST_F(CfgDugV7n, SizeCutTurnsTheCutDataFlowEdgeIntoADefUseEdge)
{
    irv7n_Operand_r r = Tracked(IRV7N_OPND_VIRT_INT, 4);
    irv7n_Oper_r* ret = Return();
    irv7n_Oper_r* big = Block(IRV7N_OP_ENTER, std::vector<irv7n_OperName_t>(400, IRV7N_OP_NULL_OP));
    void* node = Node(big);
    irv7n_Oper_r* def = irv7nopt_NewOper(ir, IRV7N_OP_MOVs, std::vector<irv7n_Operand_r>{Const(7)}.data(), 1,
                                         nullptr, &r, 1, big);
    def->block = node;
    irv7n_Oper_r* use = Put(big, IRV7N_OP_ADDs, {r, Const(1)}, {VReg()});
    Edge(node, ret, EndOf(big));
    Edge(start, big, EndOf(entry));
    irv7nopt_MakeDepDF(def, use, 1);
    Build();
    ASSERT_EQ(DUSuccs(def), 0);
    EXPECT_EQ(cfg_CorrectGraphNodesSize(proc), 1u);
    EXPECT_NE(use->block, def->block);
    EXPECT_EQ(DUSuccs(def), 1);
    ExpectSoundAndAsRebuilt();
}

// The linking phase's corrector on irv7n: a guard fed from a removed compare reads the entry's
// undefined value, as a rebuild without the compare finds.
TEST_F(CfgDugV7n, RemovedCompareHandsItsGuardToTheEntry)
{
    irv7n_Oper_r* cmp = GuardFromTheEntry().cmp;
    cfo_RmOperCorrector(cmp, nullptr);
    EXPECT_EQ(DUSuccs(cmp), 0);
    EXPECT_EQ(DUSuccs(dfa_GetProcDUGraph(proc)->entryNode), 1);
    irv7nopt_DeleteOper(cmp);
    ExpectSoundAndAsRebuilt();
}

} // namespace
