// Propagation objects and solvers: object creation and its errors, the internal pool, the order
// of node and edge calls in sweeps and worklists, neighbour functions, and two real problems
// (reaching definitions forward, liveness backward) on a procedure with nested loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/graph_walk.h"
#include "support/prop_real.h"
#include "support/tests/graph_test_util.h"

namespace {

std::string Bits(const bitv_Vect_r* v)
{
    std::string s;
    for (int i = bitv_FindFirstNonZeroBitNum(v); i >= 0; i = bitv_FindNextNonZeroBitNum(v, i))
        s = TestJoin(s, i);
    return s;
}

// ---- Objects -----------------------------------------------------------------------------------

TEST(PropObjTest, CreateNumbersMembersInListOrder)
{
    int p, q, r;
    list_Unit_r* h = list_New(nullptr);
    list_InsRefDir(h, 0, &p);
    list_InsRefDir(h, 0, &q);
    list_InsRefDir(h, 0, &r);
    // The list may be given by its header or by its first unit.
    for (list_Unit_r* given : {h, list_First(h)}) {
        prop_Obj_r* obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, given, 5, 3, "members");
        ASSERT_NE(obj, nullptr);
        hash_Table_r* t = prop_GetObjTbl(obj);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(hash_GetTableCount(t), 3u);
        EXPECT_EQ(hash_GetEntryIntVal(hash_FindRef(t, &p)), 0);
        EXPECT_EQ(hash_GetEntryIntVal(hash_FindRef(t, &q)), 1);
        EXPECT_EQ(hash_GetEntryIntVal(hash_FindRef(t, &r)), 2);
        EXPECT_EQ(prop_GetObjElemsNum(obj), 5);
        EXPECT_EQ(obj->out->count, 5);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(prop_GetObjInVect(obj, i)->length, 3);
            EXPECT_EQ(bitv_IsZero(prop_GetObjInVect(obj, i)), 1);
            EXPECT_EQ(bitv_IsZero(prop_GetObjOutVect(obj, i)), 1);
        }
        EXPECT_EQ(obj->inFlags->length, 5);
        EXPECT_EQ(bitv_IsZero(prop_GetObjOutArrayFlags(obj)), 1);
        EXPECT_EQ(prop_GetObjMeetOper(obj), &bitv_Conjunct);
        EXPECT_EQ(prop_GetObjJoinOper(obj), &bitv_Disjunct);
        EXPECT_EQ(obj->marker, GRAPH_NO_MARKER);
        EXPECT_EQ(obj->reserved, nullptr);
        prop_DeleteObj(obj);
    }
    // A reference met again takes the later number.
    list_InsRefDir(h, 0, &p);
    prop_Obj_r* obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, h, 2, 4, "again");
    EXPECT_EQ(hash_GetTableCount(prop_GetObjTbl(obj)), 3u);
    EXPECT_EQ(hash_GetEntryIntVal(hash_FindRef(prop_GetObjTbl(obj), &p)), 3);
    prop_DeleteObj(obj);

    // Without a member list the count alone gives the width.
    obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 3, 70, "plain");
    EXPECT_EQ(prop_GetObjTbl(obj), nullptr);
    EXPECT_EQ(prop_GetObjInVect(obj, 2)->length, 70);
    prop_DeleteObj(obj);
    list_DeleteDir(h, 0);
}

TEST(PropObjTest, ElementFlags)
{
    prop_Obj_r* obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 40, 1, "flags");
    prop_SetObjOutElemFlag_1(obj, 33);
    prop_SetObjOutElemFlag_1(obj, 2);
    prop_SetObjInElemFlag_1(obj, 7);
    EXPECT_EQ(prop_IsObjOutElemFlag_1(obj, 33), 1u);
    EXPECT_EQ(prop_IsObjOutElemFlag_1(obj, 7), 0u);
    EXPECT_EQ(Bits(prop_GetObjOutArrayFlags(obj)), "2,33");
    EXPECT_EQ(Bits(obj->inFlags), "7");
    prop_SetObjOutElemFlag_0(obj, 33);
    prop_SetObjInElemFlag_0(obj, 7);
    EXPECT_EQ(prop_IsObjOutElemFlag_1(obj, 33), 0u);
    EXPECT_EQ(Bits(prop_GetObjOutArrayFlags(obj)), "2");
    EXPECT_EQ(bitv_IsZero(obj->inFlags), 1);
    prop_SetObjMarker(obj, 64, "m");
    EXPECT_EQ(obj->marker, 64u);
    prop_DeleteObj(obj);
}

TEST(PropObjTest, InternalPoolLivesWhileItHoldsObjects)
{
    prop_Obj_r* a = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 1, 1, "a");
    prop_Obj_r* b = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 1, 1, "b");
    mem_Pool_r* internal = mem_GetEntryPool(a);
    EXPECT_EQ(mem_GetEntryPool(b), internal);
    EXPECT_EQ(internal->live, 2u);
    prop_DeleteObj(a);
    EXPECT_EQ(mem_GetEntryPool(b), internal);
    EXPECT_EQ(internal->live, 1u);

    // Objects of a caller's pool go back to it and leave the internal pool alone.
    mem_Pool_r* own = mem_NewPoolFixed(sizeof(prop_Obj_r), 4);
    prop_Obj_r* c = prop_CreateObj(own, PROP_OBJ_BITV, nullptr, 1, 1, "c");
    EXPECT_EQ(mem_GetEntryPool(c), own);
    prop_DeleteObj(c);
    EXPECT_EQ(own->live, 0u);
    EXPECT_EQ(internal->live, 1u);
    mem_DeletePool(own);

    // The last object takes the internal pool with it; the next one makes a new pool.
    prop_DeleteObj(b);
    prop_Obj_r* d = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 1, 1, "d");
    EXPECT_EQ(mem_GetEntryPool(d)->live, 1u);
    prop_DeleteObj(d);
}

TEST(PropObjDeathTest, InvalidObjectsAreInternalErrors)
{
    int p, q, r;
    list_Unit_r* h = list_New(nullptr);
    list_InsRefDir(h, 0, &p);
    list_InsRefDir(h, 0, &q);
    list_InsRefDir(h, 0, &r);
    EXPECT_EXIT(prop_CreateObj(nullptr, PROP_OBJ_BITV, h, 4, 4, "long"), testing::ExitedWithCode(1),
                "internal compiler error: propagation member list and count differ");
    EXPECT_EXIT(prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 4, 0, "empty"),
                testing::ExitedWithCode(1),
                "internal compiler error: propagation object without members");
    EXPECT_EXIT(prop_CreateObj(nullptr, 1, nullptr, 4, 4, "type"), testing::ExitedWithCode(1),
                "internal compiler error: propagation object not of bit vectors");
    list_DeleteDir(h, 0);
}

// ---- Call orders -------------------------------------------------------------------------------

std::string g_trace;
int g_changes = 0;            // edge calls still to report a change
void* g_changeInto = nullptr; // only edges into this node report changes (null: any)

void TraceNode(void* node, void* /*data*/)
{
    g_trace += (g_trace.empty() ? "n" : " n") + std::to_string(TestId(node));
}

unsigned TraceEdge(void* node, void* neighbour, void* /*data*/)
{
    g_trace += " e" + std::to_string(TestId(node)) + ">" + std::to_string(TestId(neighbour));
    if (g_changes > 0 && (g_changeInto == nullptr || neighbour == g_changeInto)) {
        g_changes--;
        return 0;
    }
    return 1;
}

// Neighbours through space 1, to tell the client's functions from the standard lists.
void* FirstInSpace1(void* node, graph_Search_t* search, graph_Dir_t dir)
{
    search->edge = graph_GetNodeFirstEdgeInSpace(node, dir, 1);
    return search->edge != nullptr ? graph_GetEdgeNode(search->edge, dir) : nullptr;
}

void* NextInSpace1(graph_Search_t* search, graph_Dir_t dir)
{
    search->edge = graph_GetEdgeNextInSpace(search->edge, dir);
    return search->edge != nullptr ? graph_GetEdgeNode(search->edge, dir) : nullptr;
}

// Nodes 0-4 with compact numbers 0-4: a chain 0 -> 1 -> 2 -> 3 -> 4 in space 0 and the edges
// 0 -> 4, 2 -> 4 in space 1.
class PropOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = TestNewGraph(2);
        for (int i = 0; i < 5; i++)
            n.push_back(TestNode(g, i));
        for (int i = 0; i < 4; i++)
            TestEdge(n[i], n[i + 1]);
        TestEdge(n[0], n[4], 1);
        TestEdge(n[2], n[4], 1);
        graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 0, 0);
        graph_EnableCompactNumbering(g, GRAPH_NUM_RPO, 0);
        g_trace.clear();
        g_changes = 0;
        g_changeInto = nullptr;
    }
    void TearDown() override
    {
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        graph_DeleteGraph(g);
    }
    void* g = nullptr;
    std::vector<void*> n;
};

TEST_F(PropOrderTest, SweepsVisitCompactNumbersInOrder)
{
    struct Case {
        const char* name;
        prop_GraphType_t type;
        int start;
        prop_Dir_t dir;
        bool functions;
        prop_Mode_t mode;
        int changes;
        const char* trace;
    } cases[] = {
        {"forward", 0, 0, PROP_DIR_FORWARD, false, PROP_MODE_UNTIL_STABLE, 0,
         "n0 e0>1 n1 e1>2 n2 e2>3 n3 e3>4 n4"},
        {"any direction but 1 is forward", 0, 0, 7, false, PROP_MODE_UNTIL_STABLE, 0,
         "n0 e0>1 n1 e1>2 n2 e2>3 n3 e3>4 n4"},
        {"backward", 0, 0, PROP_DIR_BACKWARD, false, PROP_MODE_UNTIL_STABLE, 0,
         "n4 e4>3 n3 e3>2 n2 e2>1 n1 e1>0 n0"},
        {"from compact number 2", 0, 2, PROP_DIR_FORWARD, false, PROP_MODE_UNTIL_STABLE, 0,
         "n2 e2>3 n3 e3>4 n4"},
        {"backward down to 2", 0, 2, PROP_DIR_BACKWARD, false, PROP_MODE_UNTIL_STABLE, 0,
         "n4 e4>3 n3 e3>2 n2"},
        {"a change asks for another sweep", 0, 3, PROP_DIR_FORWARD, false, PROP_MODE_UNTIL_STABLE,
         1, "n3 e3>4 n4 n3 e3>4 n4"},
        {"one sweep whatever changed", 0, 3, PROP_DIR_FORWARD, false, PROP_MODE_ONE_SWEEP, 5,
         "n3 e3>4 n4"},
        {"neighbour functions", 1, 0, PROP_DIR_FORWARD, true, PROP_MODE_UNTIL_STABLE, 0,
         "n0 e0>4 n1 n2 e2>4 n3 n4"},
        {"neighbour functions backward", 1, 0, PROP_DIR_BACKWARD, true, PROP_MODE_UNTIL_STABLE, 0,
         "n4 e4>2 e4>0 n3 n2 n1 n0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        g_changes = c.changes;
        prop_DoProp(c.type, n[c.start], nullptr, TraceNode, TraceEdge, nullptr, c.dir,
                    c.functions ? FirstInSpace1 : nullptr, c.functions ? NextInSpace1 : nullptr,
                    PROP_TECH_RPO, c.mode, 0);
        EXPECT_EQ(g_trace, c.trace);
    }
}

TEST_F(PropOrderTest, WorklistQueuesFirstReachedNeighboursAndChangedOnes)
{
    // A loop 4 -> 0 in space 0 closes the chain.
    TestEdge(n[4], n[0]);
    struct Case {
        const char* name;
        int from;
        prop_Dir_t dir;
        int space; // -1: prop_DoProp with the space-1 neighbour functions
        int changes;
        int changeInto;
        const char* trace;
    } cases[] = {
        // Every node once: no edge reports a change, each is queued when first reached.
        {"forward", 0, PROP_DIR_FORWARD, 0, 0, -1, "n0 e0>1 n1 e1>2 n2 e2>3 n3 e3>4 n4 e4>0"},
        {"backward", 0, PROP_DIR_BACKWARD, 0, 0, -1, "n0 e0>4 n4 e4>3 n3 e3>2 n2 e2>1 n1 e1>0"},
        // The start's own neighbours are queued whatever their edge call says; afterwards a
        // change queues a node again.
        {"a change queues again", 0, PROP_DIR_FORWARD, 0, 1, 0,
         "n0 e0>1 n1 e1>2 n2 e2>3 n3 e3>4 n4 e4>0 n0 e0>1"},
        {"any direction but 0 is backward", 0, 5, 0, 0, -1,
         "n0 e0>4 n4 e4>3 n3 e3>2 n2 e2>1 n1 e1>0"},
        // Space 1: 0 -> 4 and 2 -> 4; 2 is left out.
        {"one space", 0, PROP_DIR_FORWARD, 1, 0, -1, "n0 e0>4 n4"},
        {"one space backward", 4, PROP_DIR_BACKWARD, 1, 0, -1, "n4 e4>2 e4>0 n2 n0"},
        {"neighbour functions", 0, PROP_DIR_FORWARD, -1, 0, -1, "n0 e0>4 n4"},
        {"neighbour functions backward from the end node", 4, PROP_DIR_BACKWARD, -1, 0, -1,
         "n4 e4>2 e4>0 n2 n0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        g_changes = c.changes;
        g_changeInto = c.changeInto >= 0 ? n[c.changeInto] : nullptr;
        if (c.space >= 0)
            prop_DoPropOnGraphByWorklist(n[c.from], TraceNode, TraceEdge, nullptr, c.dir, c.space);
        else
            prop_DoProp(1, c.dir == PROP_DIR_FORWARD ? n[c.from] : n[0],
                        c.dir == PROP_DIR_FORWARD ? nullptr : n[c.from], TraceNode, TraceEdge,
                        nullptr, c.dir, FirstInSpace1, NextInSpace1, PROP_TECH_WORKLIST,
                        PROP_MODE_ONE_SWEEP, 0);
        EXPECT_EQ(g_trace, c.trace);
    }
}

TEST_F(PropOrderTest, WorklistDiamondVisitsTheJoinOnce)
{
    // Space 1 gets 1 -> 3 and 3 -> 4 besides 0 -> 4 and 2 -> 4: 4 is reached from 0 and again
    // from 3 with no change.
    TestEdge(n[3], n[4], 1);
    TestEdge(n[1], n[3], 1);
    TestEdge(n[0], n[1], 1);
    prop_DoPropOnGraphByWorklist(n[0], TraceNode, TraceEdge, nullptr, PROP_DIR_FORWARD, 1);
    EXPECT_EQ(g_trace, "n0 e0>1 e0>4 n1 e1>3 n4 n3 e3>4");
}

TEST_F(PropOrderTest, SweepWithoutNeighboursOverAnotherGraphTypeIsAnInternalError)
{
    EXPECT_EXIT(prop_DoPropByRPONumbering(1, n[0], nullptr, TraceNode, TraceEdge, nullptr,
                                          PROP_DIR_FORWARD, nullptr, nullptr,
                                          PROP_MODE_UNTIL_STABLE),
                testing::ExitedWithCode(1),
                "internal compiler error: propagation graph lacks neighbour walk");
}

// ---- Real problems -----------------------------------------------------------------------------

// Gen and kill (or use and def) sets by compact number, and the object.
struct Problem {
    prop_Obj_r* obj;
    std::vector<bitv_Vect_r*> gen;
    std::vector<bitv_Vect_r*> kill;
    int sweepsNodes = 0;
};

// Transfer: out = gen | (in - kill) forward; in = use | (out - def) backward.
void ForwardTransfer(void* node, void* data)
{
    Problem* p = (Problem*)data;
    p->sweepsNodes++;
    int i = graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
    if (i < 0) return; // unreachable code has no vectors
    bitv_Vect_r* out = prop_GetObjOutVect(p->obj, i);
    bitv_Sub(prop_GetObjInVect(p->obj, i), p->kill[i], out);
    prop_GetObjJoinOper(p->obj)(out, p->gen[i], out);
}

unsigned ForwardMeet(void* node, void* succ, void* data)
{
    Problem* p = (Problem*)data;
    int i = graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
    int j = graph_GetNodeNumber(succ, GRAPH_NUM_COMPACT);
    if (i < 0 || j < 0) return 1;
    bitv_Vect_r* from = prop_GetObjOutVect(p->obj, i);
    bitv_Vect_r* to = prop_GetObjInVect(p->obj, j);
    if (bitv_IsLess(from, to)) return 1;
    prop_GetObjJoinOper(p->obj)(from, to, to);
    return 0;
}

void BackwardTransfer(void* node, void* data)
{
    Problem* p = (Problem*)data;
    int i = graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
    if (i < 0) return;
    bitv_Vect_r* in = prop_GetObjInVect(p->obj, i);
    bitv_Sub(prop_GetObjOutVect(p->obj, i), p->kill[i], in);
    bitv_Disjunct(in, p->gen[i], in);
}

unsigned BackwardMeet(void* node, void* pred, void* data)
{
    Problem* p = (Problem*)data;
    int i = graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
    int j = graph_GetNodeNumber(pred, GRAPH_NUM_COMPACT);
    if (i < 0 || j < 0) return 1;
    bitv_Vect_r* from = prop_GetObjInVect(p->obj, i);
    bitv_Vect_r* to = prop_GetObjOutVect(p->obj, j);
    if (bitv_IsLess(from, to)) return 1;
    bitv_Disjunct(from, to, to);
    return 0;
}

void* FirstStd(void* node, graph_Search_t* search, graph_Dir_t dir)
{
    search->edge = graph_GetNodeFirstEdgeInSpace(node, dir, 0);
    return search->edge != nullptr ? graph_GetEdgeNode(search->edge, dir) : nullptr;
}

void* NextStd(graph_Search_t* search, graph_Dir_t dir)
{
    search->edge = graph_GetEdgeNextInSpace(search->edge, dir);
    return search->edge != nullptr ? graph_GetEdgeNode(search->edge, dir) : nullptr;
}

// E(0) -> A(1) -> B(2) -> C(3); C -> B (inner loop), D(4); D -> A (outer loop), X(5); and an
// unreachable U(6) -> X. Reverse post-order and compact numbers: E A B C D X, U none.
class PropCfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = TestNewGraph(1);
        for (int i = 0; i < 7; i++)
            n.push_back(TestNode(g, i));
        TestEdge(n[0], n[1]);
        TestEdge(n[1], n[2]);
        TestEdge(n[2], n[3]);
        TestEdge(n[3], n[4]);
        TestEdge(n[3], n[2]); // C: B, D
        TestEdge(n[4], n[5]);
        TestEdge(n[4], n[1]); // D: A, X
        TestEdge(n[6], n[5]);
        EXPECT_EQ(graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 0, 0), 6);
        graph_EnableCompactNumbering(g, GRAPH_NUM_RPO, 0);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(graph_GetNodeNumber(n[i], GRAPH_NUM_COMPACT), i);
        EXPECT_EQ(graph_GetNodeNumber(n[6], GRAPH_NUM_COMPACT), -1);
    }
    void TearDown() override
    {
        for (bitv_Vect_r* v : p.gen)
            bitv_Delete(v);
        for (bitv_Vect_r* v : p.kill)
            bitv_Delete(v);
        if (p.obj != nullptr) prop_DeleteObj(p.obj);
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        graph_DeleteGraph(g);
    }

    // Sets by node: "gen/kill" bit lists.
    void Init(int members, const std::vector<std::pair<std::vector<int>, std::vector<int>>>& sets)
    {
        p.obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 6, members, "problem");
        for (const auto& s : sets) {
            p.gen.push_back(bitv_NewInit(members));
            p.kill.push_back(bitv_NewInit(members));
            for (int b : s.first)
                bitv_SetBit_1(p.gen.back(), b);
            for (int b : s.second)
                bitv_SetBit_1(p.kill.back(), b);
        }
    }

    std::string Ins()
    {
        std::string s;
        for (int i = 0; i < 6; i++)
            s += (i ? " " : "") + std::string("{") + Bits(prop_GetObjInVect(p.obj, i)) + "}";
        return s;
    }
    std::string Outs()
    {
        std::string s;
        for (int i = 0; i < 6; i++)
            s += (i ? " " : "") + std::string("{") + Bits(prop_GetObjOutVect(p.obj, i)) + "}";
        return s;
    }

    void* g = nullptr;
    std::vector<void*> n;
    Problem p;
};

// Definitions d0 (in A) and d1 (in C) of one variable, d2 (in B) and d3 (in D) of another.
const std::vector<std::pair<std::vector<int>, std::vector<int>>> kReachingDefs = {
    {{}, {}}, {{0}, {1}}, {{2}, {3}}, {{1}, {0}}, {{3}, {2}}, {{}, {}}};
const char* const kReachIn = "{} {1,3} {0,1,2,3} {0,1,2} {1,2} {1,3}";
const char* const kReachOut = "{} {0,3} {0,1,2} {1,2} {1,3} {1,3}";

TEST_F(PropCfgTest, ReachingDefinitionsBySweeps)
{
    Init(4, kReachingDefs);
    prop_DoProp(PROP_GRAPH_STD, n[0], n[5], ForwardTransfer, ForwardMeet, &p, PROP_DIR_FORWARD,
                nullptr, nullptr, PROP_TECH_RPO, PROP_MODE_UNTIL_STABLE, 0);
    EXPECT_EQ(Ins(), kReachIn);
    EXPECT_EQ(Outs(), kReachOut);
    EXPECT_EQ(p.sweepsNodes, 18); // two sweeps that change something and one that confirms
}

TEST_F(PropCfgTest, ReachingDefinitionsOneSweepStopsEarly)
{
    Init(4, kReachingDefs);
    prop_DoPropByRPONumbering(PROP_GRAPH_STD, n[0], nullptr, ForwardTransfer, ForwardMeet, &p,
                              PROP_DIR_FORWARD, nullptr, nullptr, PROP_MODE_ONE_SWEEP);
    EXPECT_EQ(p.sweepsNodes, 6);
    EXPECT_EQ(Ins(), "{} {1,3} {0,1,2} {0,2} {1,2} {1,3}");
    EXPECT_EQ(Outs(), "{} {0} {0,2} {1,2} {1,3} {1,3}");
}

TEST_F(PropCfgTest, ReachingDefinitionsByWorklist)
{
    Init(4, kReachingDefs);
    prop_DoProp(PROP_GRAPH_STD, n[0], n[5], ForwardTransfer, ForwardMeet, &p, PROP_DIR_FORWARD,
                FirstStd, NextStd, PROP_TECH_WORKLIST, PROP_MODE_ONE_SWEEP, 0);
    EXPECT_EQ(Ins(), kReachIn);
    EXPECT_EQ(Outs(), kReachOut);
}

// Variables v 0, w 1, x 2; use and def by node: E defines v and w, A uses v and defines x, B uses
// x and defines w, C uses w, D uses and defines v, X uses w.
const std::vector<std::pair<std::vector<int>, std::vector<int>>> kLiveness = {
    {{}, {0, 1}}, {{0}, {2}}, {{2}, {1}}, {{1}, {}}, {{0}, {0}}, {{1}, {}}};
const char* const kLiveIn = "{} {0} {0,2} {0,1,2} {0,1} {1}";
const char* const kLiveOut = "{0} {0,2} {0,1,2} {0,1,2} {0,1} {}";

TEST_F(PropCfgTest, LivenessBackward)
{
    Init(3, kLiveness);
    prop_DoProp(PROP_GRAPH_STD, n[0], n[5], BackwardTransfer, BackwardMeet, &p, PROP_DIR_BACKWARD,
                nullptr, nullptr, PROP_TECH_RPO, PROP_MODE_UNTIL_STABLE, 0);
    EXPECT_EQ(Ins(), kLiveIn);
    EXPECT_EQ(Outs(), kLiveOut);

    prop_DeleteObj(p.obj);
    p.obj = prop_CreateObj(nullptr, PROP_OBJ_BITV, nullptr, 6, 3, "again");
    prop_DoPropOnGraphByWorklist(n[5], BackwardTransfer, BackwardMeet, &p, PROP_DIR_BACKWARD, 0);
    EXPECT_EQ(Ins(), kLiveIn);
    EXPECT_EQ(Outs(), kLiveOut);
}

} // namespace
