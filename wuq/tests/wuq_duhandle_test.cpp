// The def-use frame inside the operation graph: its pools and state bit, the components over
// data-flow and def-use edges together, and its removal leaving the operation graph intact.
#include <set>
#include <string>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "support/graph_scc.h"
#include "support/hash.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_struct.h"

namespace {

class WuqDUHandleTest : public WuqOperTest {
protected:
    void* Graph() { return proc->proc_graph; }
    mem_Pool_r* DUNodePool() { return (mem_Pool_r*)((void**)Graph())[1]; }
    mem_Pool_r* DUEdgePool() { return graph_GetGraphRec(Graph())->edge_pools[1]; }
};

std::set<void*> Members(list_Unit_r* component)
{
    std::set<void*> s;
    for (list_Unit_r* u = list_First(component); u != nullptr; u = u->next)
        s.insert(list_GetRef(u));
    return s;
}

TEST_F(WuqDUHandleTest, CreateBuildsOperGraphFirstAndIsIdempotent)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    ASSERT_FALSE(wuq_IsProcOperGraph(proc));
    wuq_CreateDUGraph(proc, 16, 8);
    EXPECT_TRUE(wuq_IsProcOperGraph(proc));
    EXPECT_TRUE(wuq_IsProcOperDFEdges(proc));
    EXPECT_NE(wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH), 0u);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(add, GRAPH_DIR_PRED, 0), 2);
    void* g = Graph();
    // The graph's client data has room for the procedure and the def-use node pool.
    EXPECT_GE(mem_GetEntryPool(g)->size, 2 * sizeof(void*));
    EXPECT_EQ(((void**)g)[0], proc);
    mem_Pool_r* nodes = DUNodePool();
    mem_Pool_r* edges = DUEdgePool();
    ASSERT_NE(nodes, nullptr);
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(wuq_GetDUGraphNodesPool(g), nodes);
    EXPECT_EQ(wuq_GetDUGraphEdgesPool(g), edges);
    EXPECT_NE(edges, graph_GetGraphRec(g)->edge_pools[0]);
    // A def-use node has both edge spaces and the node size asked for.
    void* d = graph_InitNode(g, nodes);
    EXPECT_EQ(graph_GetNodeSpacesNumber(d), 2);
    EXPECT_GE(nodes->size, 16u);
    void* e = graph_MakeEdgeInSpace(nullptr, d, add, 1);
    EXPECT_EQ(mem_GetEntryPool(e), edges);
    // A second creation keeps the frame and what it holds.
    wuq_CreateDUGraph(proc, 64, 64);
    EXPECT_EQ(Graph(), g);
    EXPECT_EQ(DUNodePool(), nodes);
    EXPECT_EQ(DUEdgePool(), edges);
    EXPECT_EQ(graph_GetNodeGraph(d), g);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 1);
    wuq_DeleteDUGraph(g);
    wuq_DeleteProcGraph(proc);
}

TEST_F(WuqDUHandleTest, ComponentsSpanBothEdgeSpaces)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    wuq_CreateDUGraph(proc, 8, 8);
    void* g = Graph();
    void* d1 = graph_InitNode(g, DUNodePool());
    void* d2 = graph_InitNode(g, DUNodePool());
    void* d3 = graph_InitNode(g, DUNodePool());
    // x -> add is a data-flow edge; add -> d3 -> x closes the cycle through def-use edges.
    graph_MakeEdgeInSpace(nullptr, add, d3, 1);
    graph_MakeEdgeInSpace(nullptr, d3, x, 1);
    graph_MakeEdgeInSpace(nullptr, d1, d2, 1);
    graph_MakeEdgeInSpace(nullptr, d2, d1, 1);
    struct Case {
        int marker;
        size_t count;
    } cases[] = {{0, 2}, {1, 2 + 4}}; // with one-node components: y, START, ENTER, STOP
    for (const Case& c : cases) {
        list_Unit_r* sccs = wuq_FindDUFSCC(g, c.marker);
        std::set<std::set<void*>> got;
        for (list_Unit_r* u = list_First(sccs); u != nullptr; u = u->next) {
            list_Unit_r* comp = (list_Unit_r*)list_GetRef(u);
            got.insert(Members(comp));
        }
        list_DeleteListOfLists(sccs);
        EXPECT_EQ(got.size(), c.count) << c.marker;
        EXPECT_EQ(got.count({x, add, d3}), 1u) << c.marker;
        EXPECT_EQ(got.count({d1, d2}), 1u) << c.marker;
        EXPECT_EQ(got.count({y}), c.marker ? 1u : 0u);
    }
    wuq_DeleteDUGraph(g);
    wuq_DeleteProcGraph(proc);
}

TEST_F(WuqDUHandleTest, DeleteKeepsOperationsAndDataFlowEdges)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    wuq_CreateProcGraph(proc);
    void* g = Graph();
    int opers = graph_GetNodesNumber(g);
    int df_edges = graph_CountGraphEdgeNumberInSpace(g, 0);
    // Twice over: the frame can be made again after it was removed.
    for (int round = 0; round < 2; round++) {
        wuq_CreateDUGraph(proc, 8, 8);
        for (int i = 0; i < 40; i++) {
            void* d = graph_InitNode(g, DUNodePool());
            graph_MakeEdgeInSpace(nullptr, d, i % 2 ? x : add, 1);
            graph_MakeEdgeInSpace(nullptr, y, d, 1);
        }
        EXPECT_EQ(graph_GetNodesNumber(g), opers + 40);
        wuq_DeleteDUGraph(g);
        EXPECT_EQ(wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH), 0u);
        EXPECT_EQ(DUNodePool(), nullptr);
        EXPECT_EQ(DUEdgePool(), nullptr);
        EXPECT_EQ(graph_GetNodesNumber(g), opers);
        EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 0);
        EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 0), df_edges);
        EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(add, GRAPH_DIR_PRED, 0), 2);
        mem_Search_t s;
        for (void* o = mem_FirstEntry(proc->oper_pool, &s); o != nullptr; o = mem_NextEntry(&s))
            EXPECT_EQ(graph_GetNodeGraph(o), g);
    }
    wuq_DeleteProcGraph(proc);
}

// ---- Loops over LPasp array elements -----------------------------------------------------------

class WuqLPaspLoops : public WuqCfgTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WuqCfgTest::SetUp();
        counters = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
        nodes = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    }
    void TearDown() override
    {
        hash_DeleteTable(counters);
        hash_DeleteTable(nodes);
        WuqCfgTest::TearDown();
    }

    // A descriptor of the given rank (0: a dimension array of unknown length), held in an object
    // or reached through a pointer object; a body a: y = x; -> b   b: return y.
    void Build(unsigned rank, bool via_ptr)
    {
        void* i64 = wuq_SInt64Class;
        void* dim = wuq_NewClassStruct("dim", 0, 24);
        void* df[] = {wuq_NewField("stride", dim, i64, 0), wuq_NewField("lower", dim, i64, 8),
                      wuq_NewField("upper", dim, i64, 16)};
        wuq_SetClassStructBody(dim, df, 3);
        void* dims =
            rank == 0 ? wuq_NewUnknownLengthArrayClassUnsafe(dim) : wuq_NewClassArray(dim, rank);
        void* st = wuq_NewClassStruct("desc", 0, 32 + 24 * (rank == 0 ? 1 : rank));
        void* sf[] = {wuq_NewField("base", st, wuq_GetPointerClass(wuq_SInt32Class), 0),
                      wuq_NewField("offset", st, i64, 8), wuq_NewField("elem_len", st, i64, 16),
                      wuq_NewField("flags", st, i64, 24), wuq_NewField("dims", st, dims, 32)};
        wuq_SetClassStructBody(st, sf, 5);
        desc = wuq_NewUserAutoObj("d", via_ptr ? wuq_GetPointerClass(st) : st, proc);
        void* y = Var("y");
        wuq_Oper_r* b = Label();
        Write(y, Read(Var("x")));
        wuq_Oper_r* a_end = End(b);
        Place(b);
        Ret(Read(y));
        ASSERT_NE(cfg_MakeProcCFG(proc), nullptr);
        a_node = wuq_AsOper(wuq_GetBlockBeg(a_end))->cls;
        b_node = b->cls;
        edge = cfg_GetNodeFirstSucc(a_node);
    }

    static void* Only(void* node)
    {
        void* e = cfg_GetNodeFirstSucc(node);
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(cfg_GetNextSucc(e), nullptr);
        return e;
    }
    // The branch of a test node: its edges to the body (true) and to the exit (false).
    static void Branches(void* t, void** body, void** exit)
    {
        wuq_Oper_r* br = wuq_AsOper(cfg_GetNodeLastOper(t));
        ASSERT_EQ(br->name, WUQ_OPER_BRANCH);
        wuq_LabelEntry_r* l = wuq_GetOperLabelList(br);
        *body = l->label->cls;
        *exit = l->next->label->cls;
        EXPECT_EQ(wuq_AsOper(br->arg1)->name, WUQ_OPER_SLE_I);
        for (void* e = cfg_GetNodeFirstSucc(t); e != nullptr; e = cfg_GetNextSucc(e))
            EXPECT_EQ(cfg_GetEdgeProb(e), 0.5);
    }
    // The names of a field access of the descriptor: a fresh read of the pointer first.
    std::string D(const char* access) const
    {
        return std::string(GetParam() ? "READ " : "") + access;
    }

    hash_Table_r* counters = nullptr;
    hash_Table_r* nodes = nullptr;
    void* desc = nullptr;
    void* a_node = nullptr;
    void* b_node = nullptr;
    void* edge = nullptr;
};

// A rank-2 descriptor: s0, t0, then inside t0's body s1, t1, g1 and then g0; each g leads back to
// its t along a back edge and each t leaves to what followed.
TEST_P(WuqLPaspLoops, RankTwoNest)
{
    Build(2, GetParam());
    void* g1 = wuq_MakeLoopForLPaspArrayElemsAccess(edge, desc, nodes, counters);
    ASSERT_NE(g1, nullptr);
    void* s0 = cfg_GetEdgeTarget(Only(a_node));
    void* t0 = cfg_GetEdgeTarget(Only(s0));
    void *s1, *exit0;
    Branches(t0, &s1, &exit0);
    EXPECT_EQ(exit0, b_node);
    void* t1 = cfg_GetEdgeTarget(Only(s1));
    void *body1, *g0;
    Branches(t1, &body1, &g0);
    EXPECT_EQ(body1, g1);
    void* back1 = Only(g1);
    EXPECT_EQ(cfg_GetEdgeTarget(back1), t1);
    EXPECT_TRUE(cfg_IsEdgeBack(back1));
    void* back0 = Only(g0);
    EXPECT_EQ(cfg_GetEdgeTarget(back0), t0);
    EXPECT_TRUE(cfg_IsEdgeBack(back0));
    EXPECT_EQ(PredCount(b_node), 1);

    std::string bound = D("N2NS") + " N2ND RD_FIELD";
    EXPECT_EQ(Names(s0),
              "ENTER CONST " + bound + " CONST " + bound + " SUB_I WRITE CONST WRITE END");
    EXPECT_EQ(Names(t0), "ENTER READ READ SLE_I BRANCH");
    EXPECT_EQ(Names(g0), "ENTER READ CONST ADD_I WRITE END");

    // Counter 0 runs the outer loop, counter 1 the inner one; both are fresh temporaries.
    std::vector<long> dims;
    std::set<void*> objs;
    for (hash_Entry_r* e = hash_GetFirstEntry(counters); e != nullptr; e = hash_GetNextEntry(e)) {
        dims.push_back(e->val.num);
        objs.insert(e->key.ref);
    }
    EXPECT_EQ(dims, (std::vector<long>{0, 1}));
    EXPECT_EQ(objs.size(), 2u);
    wuq_Oper_r* reset0 = wuq_AsOper(cfg_GetNodeLastOper(s0))->prev;
    EXPECT_EQ(reset0->arg1, hash_GetFirstEntry(counters)->key.ref);
    std::set<void*> made;
    for (hash_Entry_r* e = hash_GetFirstEntry(nodes); e != nullptr; e = hash_GetNextEntry(e))
        made.insert(e->key.ref);
    EXPECT_EQ(made, (std::set<void*>{s0, t0, g0, s1, t1, g1}));

    // The address of the element the counters select, built right after g1's block start.
    wuq_Oper_r* enter = wuq_AsOper(cfg_GetNodeFirstOper(g1));
    wuq_Oper_r* old_next = enter->next;
    wuq_Oper_r* addr = wuq_AsOper(wuq_GetLPaspArrayElem(desc, counters, enter));
    EXPECT_EQ(addr->next, old_next);
    EXPECT_EQ(addr->name, WUQ_OPER_ADD_P);
    std::string per_dim = "READ CONST " + bound.substr(0, bound.size() - 8) +
                          "RD_FIELD ADD_I CONST " + bound + " MUL_I ADD_I";
    EXPECT_EQ(Names(g1), "ENTER " + D("RD_FIELD") + " " + per_dim + " " + per_dim + " " +
                             D("RD_FIELD") + " ADD_P READ CONST ADD_I WRITE END");
    EXPECT_EQ(wuq_AsOper(addr->arg1)->name, WUQ_OPER_RD_FIELD);
}

// A dimension array of unknown length has rank 0: nothing is built.
TEST_P(WuqLPaspLoops, UnknownRankBuildsNothing)
{
    Build(0, GetParam());
    int before = graph_GetNodesNumber(proc->cfg);
    EXPECT_EQ(wuq_MakeLoopForLPaspArrayElemsAccess(edge, desc, nodes, counters), nullptr);
    EXPECT_EQ(graph_GetNodesNumber(proc->cfg), before);
    EXPECT_EQ(cfg_GetEdgeTarget(edge), b_node);
    EXPECT_EQ(hash_GetFirstEntry(counters), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Descriptor, WuqLPaspLoops, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "through_pointer" : "object");
                         });

} // namespace
