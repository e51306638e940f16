// The last-store searches of constant evaluation across control-flow nodes: through a chain of
// single-predecessor nodes up to the node limit, and never past a join.
#include <gtest/gtest.h>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_fold.h"

namespace {

class WuqFoldCfg : public WuqCfgTest {
protected:
    void SetUp() override
    {
        WuqCfgTest::SetUp();
        x = Var("x");
    }

    // x = 7, then `between` block ends before a read of x: the read lies `between` nodes after
    // the store's node, with between - 1 empty nodes in a row between them.
    void BuildChain(int between)
    {
        store = Write(x, Const(7));
        for (int i = 0; i < between; i++)
            Place(wuq_AsOper(End(Label())->arg2));
        read = Read(x);
        Ret(read);
        ASSERT_NE(cfg_MakeProcCFG(proc), nullptr);
    }

    void* x = nullptr;
    wuq_Oper_r* store = nullptr;
    wuq_Oper_r* read = nullptr;
};

struct ChainCase {
    int between;
    bool found;
};

class WuqFoldCfgChain : public WuqFoldCfg, public testing::WithParamInterface<ChainCase> {};

// The read's node, the empty nodes and the store's node: at most 100 nodes in all.
TEST_P(WuqFoldCfgChain, SearchFollowsSinglePredecessorsUpToTheLimit)
{
    BuildChain(GetParam().between);
    EXPECT_EQ(wuq_GetLastWriteToObj(x, read), GetParam().found ? store : nullptr);
    void* c = wuq_CalcConst(read);
    if (GetParam().found) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(wuq_GetConstIntSExtValue(c), 7);
    } else {
        EXPECT_EQ(c, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, WuqFoldCfgChain,
                         testing::Values(ChainCase{0, true}, ChainCase{3, true},
                                         ChainCase{99, true}, ChainCase{100, false},
                                         ChainCase{150, false}),
                         [](const testing::TestParamInfo<ChainCase>& i) {
                             return "between_" + std::to_string(i.param.between);
                         });

// The cursor starts the search in the caller's node and is left in the node of the store.
TEST_F(WuqFoldCfg, CursorMovesWithTheSearch)
{
    BuildChain(2);
    void* cursor = nullptr;
    EXPECT_EQ(wuq_GetLastWriteToObjExtNode(x, read, &cursor), store);
    EXPECT_EQ(cursor, wuq_AsOper(wuq_GetBlockBeg(store))->cls);
}

// A node with two predecessors ends the search.
TEST_F(WuqFoldCfg, JoinStopsTheSearch)
{
    store = Write(x, Const(7));
    wuq_Oper_r* l1 = Label();
    wuq_Oper_r* l2 = Label();
    wuq_Oper_r* l3 = Label();
    Branch(Cmp(Read(x), Const(3)), l1, l2);
    Place(l1);
    End(l3);
    Place(l2);
    End(l3);
    Place(l3);
    read = Read(x);
    Ret(read);
    ASSERT_NE(cfg_MakeProcCFG(proc), nullptr);
    EXPECT_EQ(wuq_GetLastWriteToObj(x, read), nullptr);
}

} // namespace
