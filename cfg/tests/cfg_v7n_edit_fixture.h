// A fixture for edits of hand-made irv7n graphs: a fresh graph with its stop node and the machine
// description the compares made by the edits need.
#ifndef VYQ_CFG_TESTS_CFG_V7N_EDIT_FIXTURE_H
#define VYQ_CFG_TESTS_CFG_V7N_EDIT_FIXTURE_H

#include <string>

#include "cfg/tests/cfg_v7n_fixture.h"
#include "target/mdes_opers.h"

class CfgV7nEditTest : public CfgV7nTest {
protected:
    void* stop = nullptr;

    void SetUp() override
    {
        CfgV7nTest::SetUp();
        // The compares made by the conversions take their result's shape from the machine
        // description.
        mdes_sparc_InitOperTable();
        // New empty nodes take the form of the procedure whose graph is being edited.
        cfg_SetCurrentProcWUQ(0);
        Fresh();
    }
    // A new graph with its stop node; blocks made before stay in the chain, unused.
    void Fresh()
    {
        NewGraph();
        cfg_GetGraphRec(graph)->ir_data = ir;
        stop = Node(Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP));
        cfg_SetGraphStop(graph, stop);
    }
    void* Node(irv7n_Oper_r* start) { return cfg_MakeNodeByIRSource(graph, start, nullptr); }
    static irv7n_Oper_r* End(void* node) { return (irv7n_Oper_r*)cfg_GetNodeLastOper(node); }
};

#endif
