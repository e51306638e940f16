// The line solver: its rules over feature vectors, and the features of small procedures.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/tests/cfg_test_fixture.h"
#include "compiler/gos_solver.h"
#include "wuq/wuq_objname.h"

namespace {

// A vector with the eight tested features set and the others 0.
std::vector<double> Features(double f0, double f1, double f2, double f4, double f9, double f10,
                             double f12, double f16)
{
    std::vector<double> f(GOS_SOLVER_FEATURES_NUM, 0.0);
    f[0] = f0;
    f[1] = f1;
    f[2] = f2;
    f[4] = f4;
    f[9] = f9;
    f[10] = f10;
    f[12] = f12;
    f[16] = f16;
    return f;
}

struct RuleCase {
    const char* what;
    std::vector<double> features;
    int rule;
};

TEST(GosSolverRulesTest, TheLastRuleThatHoldsChooses)
{
    gos_Solver_r solver;
    gos_InitSolver(&solver);
    const RuleCase cases[] = {
        // Without loops feature 4 is 0, and every rule asks for at least 0.76.
        {"all zero", Features(0, 0, 0, 0, 0, 0, 0, 0), -1},
        {"loop-free but large", Features(2000, 1000, 10, 0, 0, 10, 200, 10), -1},
        // Rules 0, 1 and 6 hold: the last one wins.
        {"rules 0, 1, 6", Features(2000, 1000, 10, 3, 0, 10, 200, 10), 6},
        {"rule 3 only", Features(100, 0, 0, 2, 0, 0, 10, 1), 3},
        // Bounds are inclusive on both sides.
        {"rule 3 at its lows", Features(87.3506, 0, 0, 0.937118, 0, 0, 9.37118, 0.92821), 3},
        {"rule 3 at its highs",
         Features(100, 459322, 628.889, 2.43074, 0.9, 279.168, 74.4007, 622.345), 3},
        {"rule 3 just below", Features(100, 0, 0, 0.9371, 0, 0, 10, 1), -1},
        {"rule 3 just above", Features(100, 0, 0, 2, 0, 0, 74.41, 1), -1},
        // A loop pragma (feature 9 of 1) fails every rule.
        {"pragma", Features(2000, 1000, 10, 3, 1, 10, 200, 10), -1},
        {"rule 7 over 5", Features(400, 1, 2.2, 2, 0, 1, 50, 10), 7},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(gos_SolverFindRule(&solver, c.features.data()), c.rule) << c.what;
    EXPECT_STREQ(solver.rules[0].line, "floopLine");
    EXPECT_STREQ(solver.rules[6].line, "floopLine");
    EXPECT_STREQ(solver.rules[4].line, "acyclicLine");
    EXPECT_STREQ(solver.rules[7].line, "acyclicLine");
    for (int r : {1, 2, 3, 5})
        EXPECT_STREQ(solver.rules[r].line, "O2Line");
    // Conditions other than the eight features are cleared.
    EXPECT_EQ(solver.rules[2].conds[3].kind, GOS_SOLVER_COND_NONE);
    EXPECT_EQ(solver.rules[2].text, nullptr);
    mem_DeletePool(solver.feature_pool);
}

// A procedure of three nodes (start, a body of calls, stop) with no loops.
class GosSolverFeaturesTest : public CfgTest {
protected:
    struct Proc {
        wuq_Proc_r* proc;
        void* body;
    };

    // The body calls g and then each of the extra callees.
    Proc Build(const char* name, std::initializer_list<void*> extra, double entry_count,
               double body_count)
    {
        proc = NewTestProc(module, name);
        last = wuq_InitProcOper(proc);
        graph = nullptr;
        auto* l1 = Label();
        auto* start_end = End(l1);
        Place(l1);
        Call({});
        for (void* obj : extra) {
            list_Unit_r* args = list_New(nullptr);
            Add(wuq_MakeOperCallWithArgs(obj, 1, args, last));
            list_DeleteDir(args, 0);
        }
        auto* ret = Ret(Const(0));
        NewGraph();
        void* start = Node(proc->start_oper, start_end, CFG_NODE_START);
        void* body = Node(l1, ret, CFG_NODE_RETURN);
        void* stop = Node(proc->exit_enter, proc->stop_oper, CFG_NODE_STOP);
        cfg_SetGraphStart(graph, start);
        cfg_SetGraphStop(graph, stop);
        Edge(start, body, CFG_EDGE_SIMPLE, start_end);
        Edge(body, stop, CFG_EDGE_RETURN, ret);
        cfg_SetNodeCounter(start, entry_count);
        cfg_SetNodeCounter(body, body_count);
        cfg_SetNodeCounter(stop, entry_count);
        // The graph stays with its procedure; the fixture drops only the last one.
        graph_ = graph;
        graph = nullptr;
        graphs.push_back(graph_);
        return {proc, body};
    }

    void* NewCallee(const char* name)
    {
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        return wuq_NewStaticObj(name, fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
    }

    std::vector<double> Count(wuq_Proc_r* p)
    {
        mem_Pool_r* pool = mem_NewPoolFixed(GOS_SOLVER_FEATURES_NUM * sizeof(double), 32);
        double* f = gos_SolverCountProcSelfParams(p, pool);
        std::vector<double> v(f, f + GOS_SOLVER_FEATURES_NUM);
        mem_DeletePool(pool);
        return v;
    }

    void TearDown() override
    {
        // Each procedure forgets its graph first, so the base fixture does not delete it again.
        for (void* g : graphs) {
            ((wuq_Proc_r*)cfg_GetGraphProc(g))->cfg = nullptr;
            cfg_DeleteIsolatedGraph(g);
        }
        CfgTest::TearDown();
    }

    void* graph_ = nullptr;
    std::vector<void*> graphs;
};

TEST_F(GosSolverFeaturesTest, SizesAndCallsOfALoopFreeProcedure)
{
    std::vector<double> base = Count(Build("base", {}, 1, 1).proc);
    // Start (START, END), body (ENTER, CALL, CONST, RET), stop (ENTER, STOP).
    EXPECT_EQ(base[0], 8);
    EXPECT_EQ(base[1], 1);
    EXPECT_NEAR(base[2], 8.0 / 3, 1e-9);
    EXPECT_NEAR(base[3], 8.0 / 3, 1e-9);
    EXPECT_EQ(base[16], 1);
    EXPECT_EQ(base[17], 1);
    for (int i = 4; i <= 9; i++)
        EXPECT_EQ(base[i], 0) << i;
    EXPECT_EQ(base[10], 0);
    EXPECT_EQ(base[18], 0);
    EXPECT_EQ(base[19], 0);

    // A call of gettimeofday adds 1 to the size and is no call.
    std::vector<double> timer = Count(Build("timer", {NewCallee("gettimeofday")}, 1, 1).proc);
    EXPECT_EQ(timer[0], base[0] + 1);
    EXPECT_EQ(timer[16], base[16]);

    // A volatile inline-assembly call weighs 4 and is no call; a plain one weighs 1.
    void* vasm = NewCallee("vasm");
    wuq_SetObjAsmKind(vasm, WUQ_ASM_INLINE_TEMPLATE);
    wuq_SetObjAsmIsVolatile(vasm, 1);
    std::vector<double> with_vasm = Count(Build("with_vasm", {vasm}, 1, 1).proc);
    EXPECT_EQ(with_vasm[0], base[0] + 4);
    EXPECT_EQ(with_vasm[16], base[16]);
    void* pasm = NewCallee("pasm");
    wuq_SetObjAsmKind(pasm, WUQ_ASM_LENGTH);
    std::vector<double> with_pasm = Count(Build("with_pasm", {pasm}, 1, 1).proc);
    EXPECT_EQ(with_pasm[0], base[0] + 1);
    EXPECT_EQ(with_pasm[16], base[16]);

    // A second ordinary call counts, weighted by its node's count.
    std::vector<double> two = Count(Build("two", {NewCallee("h")}, 1, 5).proc);
    EXPECT_EQ(two[16], 2);
    EXPECT_EQ(two[17], 10);
    EXPECT_EQ(two[0], base[0] + 1);

    // With an entry count above 0.1, calls in never-executed nodes are not counted; with a
    // smaller entry count they are.
    EXPECT_EQ(Count(Build("cold", {}, 1, 0).proc)[16], 0);
    EXPECT_EQ(Count(Build("cool", {}, 0.1, 0).proc)[16], 1);
}

TEST_F(GosSolverFeaturesTest, RunGivesEveryProcedureItsLine)
{
    wuq_Proc_r* small = Build("small", {}, 1, 1).proc;
    wuq_Proc_r* bare = NewTestProc(module, "bare"); // no graph at all
    hash_Table_r* lines = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr);
    int default_line = 0, o2_line = 0;
    hash_SetEntryVal(hash_AddString(lines, "defaultLine", nullptr), &default_line);
    hash_SetEntryVal(hash_AddString(lines, "O2Line", nullptr), &o2_line);
    list_Unit_r* procs = list_New(nullptr);
    list_InsRefDir(procs, 0, small);
    list_InsRefDir(procs, 0, bare);
    gos_RunSolver(procs, lines);
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
        EXPECT_EQ(list_GetRef2(u), &default_line);
    list_DeleteDir(procs, 0);
    hash_DeleteTable(lines);
}

} // namespace
