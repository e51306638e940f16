// Shared set-up of the def-use graph tests at the wuq level: the diamond procedure of the graph
// tests with its control-flow graph and loop tree, an empty def-use graph over it with its entry
// node, and the check that every walk gave its graph markers back.
#ifndef VYQ_DATAFLOW_TESTS_DFA_DUG_FIXTURE_H
#define VYQ_DATAFLOW_TESTS_DFA_DUG_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "cfg/tests/cfg_test_fixture.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_init.h"
#include "support/graph.h"
#include "wuq/wuq_procoper.h"

class DfaDugTest : public CfgTest {
protected:
    Diamond d{};
    dfa_DUGraph_r* dug = nullptr;
    void* entry = nullptr;

    void SetUp() override
    {
        CfgTest::SetUp();
        dfa_Init();
        d = BuildDiamond();
        NewTree();
        dug = dfa_NewDUGraph(proc);
        dug->objs = dfa_NewDugObjs(nullptr);
        dug->cfg = graph;
        dfa_SetProcDUGraph(proc, dug);
        entry = dfa_NewDUNode(dug, d.start, root, nullptr);
        dfa_InsertDUNodeToCFGNodeList(d.start, entry, 0);
        dug->entryNode = entry;
    }
    void TearDown() override
    {
        if (dug != nullptr) {
            EXPECT_TRUE(graph_IsAllMarkersFree(dug->graph)) << "a walk kept a marker";
            dfa_DeleteDUGraph(dug);
        }
        wuq_DeleteProcGraph(proc);
        CfgTest::TearDown();
    }

    void* Phi(void* cfgNode, void* obj) { return dfa_MakeDUNode(dug, cfgNode, nullptr, obj); }
    void* DU(void* from, void* to, void* obj, void* cfgEdge = nullptr)
    {
        return dfa_MakeDUEdgeWithContext(dug, from, to, obj, cfgEdge);
    }
    // The phi-node list of a control-flow node, in order.
    static std::vector<void*> List(void* cfgNode)
    {
        std::vector<void*> v;
        for (void* n = cfg_GetNodeRec(cfgNode)->phi_list; n != nullptr;
             n = dfa_GetDUNodeRec(n)->next)
            v.push_back(n);
        return v;
    }
    static int DUPreds(void* node) { return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_PRED, 1); }
    static int DUSuccs(void* node) { return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_SUCC, 1); }
    static void* FirstPred(void* node)
    {
        void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, 1);
        return e == nullptr ? nullptr : graph_GetEdgeNode(e, GRAPH_DIR_PRED);
    }
};

#endif
