// Shared set-up of the tests that run wuq procedures through control-flow graphs: the graph
// module started, the global IR level set to wuq for the test and put back afterwards, and a
// procedure graph left behind by a test deleted with it.
#ifndef VYQ_WUQ_TESTS_WUQ_CFG_FIXTURE_H
#define VYQ_WUQ_TESTS_WUQ_CFG_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "wuq/tests/wuq_block_fixture.h"
#include "wuq/wuq_oper.h"

class WuqCfgTest : public WuqBlockTest {
protected:
    void SetUp() override
    {
        WuqBlockTest::SetUp();
        cfg_Init();
        saved_ir = metair_IRType;
        metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    }
    void TearDown() override
    {
        if (proc->cfg != nullptr) cfg_DeleteProcCFG(proc);
        metair_IRType = saved_ir;
        WuqBlockTest::TearDown();
    }

    // The chain's names stay in reach beside the node's.
    using WuqBlockTest::Names;
    // The names of a node's block from its start to its end, "ENTER READ END".
    static std::string Names(void* node)
    {
        std::string s;
        for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(node));; o = o->next) {
            s += std::string(s.empty() ? "" : " ") + wuq_GetOperNameText(wuq_GetOperName(o));
            if (o == cfg_GetNodeLastOper(node)) break;
        }
        return s;
    }
    static int PredCount(void* node)
    {
        int n = 0;
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
            n++;
        return n;
    }

    vusko_IRType_t saved_ir = VUSKO_IR_TYPE_WUQ;
};

#endif
