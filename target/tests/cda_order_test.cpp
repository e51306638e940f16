// Relinking a block from its dependence edges: every edge runs forward afterwards, non-loads come
// before equally ready loads, the closing branch ends right before the block's last operation and
// no operation falls out of the chain; and a node sorted by times with its tie-breaks.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <map>

#include "irv7n/irv7nopt_blocks.h"
#include "target/cda_order.h"
#include "target/tests/cda_fixture.h"

namespace {

class CdaOrderTest : public CdaFixture {
protected:
    // Positions in the block; every operation once.
    std::map<irv7n_Oper_r*, int> Positions(void* node)
    {
        std::map<irv7n_Oper_r*, int> pos;
        int i = 0;
        for (irv7n_Oper_r* x = enter_; x != nullptr; x = x->next) {
            EXPECT_EQ(pos.count(x), 0u);
            pos[x] = i++;
            if (x == Tail(node)) break;
        }
        return pos;
    }
    void ExpectEdgesForward(void* node)
    {
        std::map<irv7n_Oper_r*, int> pos = Positions(node);
        for (const auto& [x, i] : pos)
            for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr;
                 e = irv7nopt_GetOperNextCFSucc(e))
                EXPECT_LT(i, pos.at(cda_GetDepDest(e)));
    }
};

TEST_F(CdaOrderTest, RelinkRespectsEveryEdgeAndKeepsEveryOperation)
{
    irv7n_Oper_r* ld = Load(1, 2);
    irv7n_Oper_r* add = Add(3, 4, 5);
    Add(6, 1, 3);
    Store(6, 2);
    Load(7, 2);
    Add(8, 7, 1);
    void* node = Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    // An operation made after the graph, with no edge, must not fall out of the chain.
    irv7n_Oper_r* stray = Op(IRV7N_OP_ADDs, {R(10), R(11)}, {R(9)}, Tail(node)->prev);
    stray->block = node;
    ASSERT_EQ(stray->next, Tail(node));
    // A closing branch that stands first and is ready at once still ends before the last operation.
    irv7n_Oper_r* br = irv7nopt_MakeOper0(ir_, IRV7N_OP_BRANCH, enter_);
    br->block = node;
    cda_MakeDepControl(enter_, br);
    cda_MakeDepControl(br, Tail(node));
    size_t before = Positions(node).size();
    int flag = 1;
    cda_MakeListOfOpersByDepsESB(proc_, node, &flag, -32);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Positions(node).size(), before);
    ExpectEdgesForward(node);
    EXPECT_EQ(Tail(node)->prev, br);
    std::map<irv7n_Oper_r*, int> pos = Positions(node);
    EXPECT_LT(pos.at(add), pos.at(ld));
    EXPECT_EQ(pos.at(enter_), 0);
}

// Edges bearing the caller's marker neither hold operations back nor count.
TEST_F(CdaOrderTest, MarkedEdgesAreIgnored)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    void* node = Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    unsigned m = graph_NewMarker(ir_);
    graph_MarkEdge(cda_MakeDepControl(b, a), m);
    cda_MakeListOfOpersByDepsESB(proc_, node, nullptr, (int)m);
    std::map<irv7n_Oper_r*, int> pos = Positions(node);
    EXPECT_EQ(pos.size(), 4u);
    EXPECT_EQ(Tail(node)->prev->prev->prev, enter_);
    graph_FreeMarker(ir_, m);
}

} // namespace

namespace {

// Times by operation, for the reconstruction.
std::map<irv7n_Oper_r*, int> g_times;
int TimeOf(irv7n_Oper_r* x)
{
    auto it = g_times.find(x);
    return it == g_times.end() ? 0 : it->second;
}

// Sorting a node by times: equal times go by level (the longer chain from the node's start last)
// and then keep the block order; without levels only the block order breaks ties. The node's
// ends stay in place; the state serves two nodes in turn.
TEST_F(CdaOrderTest, NodesAreSortedByTimesThenLevelsThenBlockOrder)
{
    struct Case {
        list_CmpFunc_t compare;
        const char* order;
    };
    const Case cases[] = {
        {cda_ListReconstrOpersCompare, "b c d a"},
        {cda_ListReconstrOpersCompare4DAM, "c b d a"},
    };
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        // b and c share a time and c reads b, so it is one level deeper; d and a come later by
        // time. c is put first in the block afterwards: the levels restore the order of the
        // edge, the variant without levels follows the block (times are the caller's to get right).
        irv7n_Oper_r* b = Add(4, 5, 6);
        irv7n_Oper_r* c = Add(7, 4, 8);
        irv7n_Oper_r* a = Add(12, 13, 14);
        irv7n_Oper_r* d = Add(9, 10, 11);
        void* node = Close(enter_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        irv7nopt_MoveOper(c, b);
        g_times = {{enter_, 0}, {b, 1}, {c, 1}, {d, 2}, {a, 3}, {Tail(node), 9}};
        std::map<irv7n_Oper_r*, const char*> names = {{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}};
        cda_InitReconstrForProc(proc_);
        for (int pass = 0; pass < 2; pass++) {
            cda_ReconstrNodeOperSequenceByTimes(node, TimeOf, -32, k.compare);
            std::string order;
            for (irv7n_Oper_r* x = enter_->next; x != Tail(node); x = x->next)
                order += std::string(order.empty() ? "" : " ") + names.at(x);
            EXPECT_EQ(order, k.order);
            EXPECT_EQ(enter_, cfg_GetNodeFirstOper(node));
        }
        cda_DoneReconstrForProc(proc_);
    }
}

} // namespace
