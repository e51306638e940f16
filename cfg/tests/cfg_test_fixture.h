// Shared set-up of the control-flow graph tests: a wuq procedure built with the constructors and
// a graph laid over its blocks by hand, so the tests do not lean on the graph construction.
#ifndef VYQ_CFG_TESTS_CFG_TEST_FIXTURE_H
#define VYQ_CFG_TESTS_CFG_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "support/graph.h"
#include "support/state_register.h"
#include "wuq/tests/ir_check.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/wuq_blockdiv.h"

class CfgTest : public WuqCfgTest {
protected:
    void* graph = nullptr;
    void* tree = nullptr;
    void* root = nullptr;

    void TearDown() override
    {
        DropGraph();
        WuqCfgTest::TearDown();
    }

    // A control-flow graph bound to the fixture's procedure (no nodes yet).
    void* NewGraph()
    {
        DropGraph();
        graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
        cfg_SetGraphProc(graph, proc);
        proc->cfg = graph;
        return graph;
    }
    void DropGraph()
    {
        if (graph == nullptr) return;
        if (void* tree = cfg_GetGraphLoopTree(graph)) cfg_DeleteIsolatedGraph(tree);
        cfg_DeleteIsolatedGraph(graph);
        proc->cfg = nullptr;
        graph = nullptr;
    }

    void SetProcState(int state, unsigned v) { state_SetStateValue(proc->states, state, v); }

    // Pairs every block start with its end, as the block division leaves them.
    void PairBlocks()
    {
        wuq_Oper_r* start = nullptr;
        for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next) {
            if (IsStart(x->name)) start = x;
            if (IsEnd(x->name)) {
                start->partner = x;
                x->partner = start;
            }
        }
        SetProcState(CFG_PROC_STATE_BLOCKS, 1);
    }
    // A SWITCH on a fresh variable k: the cases in order, each a value and its label, then the
    // default label.
    wuq_Oper_r* Switch(std::initializer_list<std::pair<uint64_t, void*>> cases, void* dflt)
    {
        // The read first: as an argument beside last it could be made after last is read,
        // leaving it outside the chain.
        wuq_Oper_r* k = Read(Var("k"));
        wuq_Oper_r* sw = Add(wuq_MakeOperSwitch(k, last));
        void* e = nullptr;
        for (auto [value, label] : cases)
            e = wuq_AddOperSwitchLabel(sw, wuq_MakeConstIntHost(wuq_SInt32Class, value), label, e);
        wuq_AddOperSwitchLabel(sw, nullptr, dflt, e);
        return sw;
    }
    // The procedure's graph built from the body laid out so far.
    void* Build()
    {
        PairBlocks();
        graph = cfg_MakeProcCFG(proc);
        // Every edit starts from a well-formed graph.
        EXPECT_EQ(irck_CheckBody(proc, graph), "");
        return graph;
    }

    static void* NodeOf(void* block_start) { return wuq_AsOper(block_start)->cls; }
    static std::vector<void*> Succs(void* n)
    {
        std::vector<void*> v;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            v.push_back(e);
        return v;
    }
    static std::vector<void*> Preds(void* n)
    {
        std::vector<void*> v;
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
            v.push_back(e);
        return v;
    }
    static void* EdgeTo(void* from, void* to)
    {
        for (void* e : Succs(from))
            if (cfg_GetEdgeTarget(e) == to) return e;
        return nullptr;
    }

    // A loop tree whose root holds every node; loops are added with Loop.
    void NewTree()
    {
        tree = cfg_InitLoopTree(graph);
        root = cfg_NewLoop(tree);
        cfg_SetLoopTreeRoot(tree, root);
        cfg_SetLoopHead(root, cfg_GetGraphStart(graph));
        cfg_SetLoopReducible(root, 1);
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
            cfg_SetNodeLoop(n, root);
    }
    // A reducible loop inside outer holding the nodes given, headed by head when there is one.
    void* Loop(void* outer, void* head, std::vector<void*> members)
    {
        void* l = cfg_NewLoop(tree);
        graph_MakeEdgeInStdSpace(outer, l, CFG_SPACE_LOOP);
        if (head != nullptr) cfg_LinkLoopWithSource(l, head);
        cfg_SetLoopReducible(l, 1);
        for (void* n : members)
            cfg_SetNodeLoop(n, l);
        return l;
    }

    // A node over the block from first to last; the block start records it.
    void* Node(void* first, void* last, cfg_NodeType_t kind)
    {
        void* n = cfg_InitNode(graph);
        cfg_Node_r* r = cfg_GetNodeRec(n);
        r->first_oper = first;
        r->last_oper = last;
        if (first != nullptr) wuq_SetOperCFGNode(first, n);
        cfg_SetNodeType(n, kind);
        return n;
    }
    // A node with no block, for graph-only tests.
    void* Bare(cfg_NodeType_t kind = CFG_NODE_SIMPLE) { return Node(nullptr, nullptr, kind); }

    void* Edge(void* from, void* to, cfg_EdgeType_t kind, void* oper = nullptr)
    {
        void* e = cfg_InitEdge(from, to, CFG_SPACE_CONTROL);
        cfg_SetEdgeType(e, kind);
        cfg_SetEdgeOper(e, oper);
        return e;
    }

    // if (x < 3) y = x + 3; else y = x - 3; return y * x;
    //   start -> cond -> {then, else} -> join -> stop
    struct Diamond {
        void *start, *cond, *then_, *else_, *join, *stop;
        void *e_start, *e_then, *e_else, *e_then_join, *e_else_join, *e_ret;
        wuq_Oper_r *cmp, *branch, *then_add, *then_write, *join_ret;
    };
    Diamond BuildDiamond()
    {
        Diamond d{};
        void* y = Var("y");
        auto* l1 = Label();
        auto* l2 = Label();
        auto* l3 = Label();
        auto* l4 = Label();
        auto* start_end = End(l1);
        Place(l1);
        auto* a = Read(Var("x"));
        auto* k = Const(3);
        d.cmp = Cmp(a, k);
        d.branch = Branch(d.cmp, l2, l3);
        Place(l2);
        auto* a2 = Read(Var("x2"));
        d.then_add = Arith(WUQ_OPER_ADD_I, a2, Const(3));
        d.then_write = Write(y, d.then_add);
        auto* then_end = End(l4);
        Place(l3);
        auto* else_end = End(l4);
        Place(l4);
        d.join_ret = Ret(Read(y));
        // Pairs every block start with its end, as the graph's walks expect.
        wuq_CreateProcBlocks(proc);
        EXPECT_EQ(CheckBlocks(), "");

        NewGraph();
        d.start = Node(proc->start_oper, start_end, CFG_NODE_START);
        d.cond = Node(l1, d.branch, CFG_NODE_IF);
        d.then_ = Node(l2, then_end, CFG_NODE_SIMPLE);
        d.else_ = Node(l3, else_end, CFG_NODE_SIMPLE);
        d.join = Node(l4, d.join_ret, CFG_NODE_RETURN);
        d.stop = Node(proc->exit_enter, proc->stop_oper, CFG_NODE_STOP);
        cfg_SetGraphStart(graph, d.start);
        cfg_SetGraphStop(graph, d.stop);
        wuq_LabelEntry_r* labels = wuq_GetOperLabelList(d.branch);
        d.e_start = Edge(d.start, d.cond, CFG_EDGE_SIMPLE, start_end);
        // The false edge first, so that the true edge leads the successor list.
        d.e_else = Edge(d.cond, d.else_, CFG_EDGE_IF, labels->next);
        d.e_then = Edge(d.cond, d.then_, CFG_EDGE_IF, labels);
        d.e_then_join = Edge(d.then_, d.join, CFG_EDGE_SIMPLE, then_end);
        d.e_else_join = Edge(d.else_, d.join, CFG_EDGE_SIMPLE, else_end);
        d.e_ret = Edge(d.join, d.stop, CFG_EDGE_RETURN, d.join_ret);
        EXPECT_EQ(irck_CheckBody(proc, graph), "");
        return d;
    }
};

#endif
