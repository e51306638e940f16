// Line assignment: a procedure's own level, the -O line and its refinement by the selective size
// mode, size, loops and profile flags.
#include <gtest/gtest.h>

#include <string>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "compiler/gos_assign.h"
#include "compiler/gos_line.h"
#include "compiler/tests/gos_test_fixture.h"
#include "support/graph.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

namespace {

const unsigned NO_LEVEL = 7;

// A procedure as the assignment sees it: own level, operation count, loop tree and state flags.
struct TestProc {
    wuq_Proc_r proc{};
    mem_Pool_r opers{};
    void* cfg = nullptr;
    void* tree = nullptr;

    TestProc(unsigned level, unsigned long opers_num, bool has_loop,
             std::initializer_list<int> states)
    {
        wuq_SetProcOptimizeLevel(&proc, level);
        wuq_SetProcToBeOptimized(&proc, 1);
        opers.live = opers_num;
        proc.oper_pool = &opers;
        for (int s : states)
            state_SetStateValue(proc.states, s, 1);
        // Only a procedure with a loop gets a graph: one without counts as loopless.
        if (has_loop) {
            cfg = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
            cfg_SetGraphProc(cfg, &proc);
            tree = cfg_InitLoopTree(cfg);
            void* root = cfg_NewLoop(tree);
            cfg_SetLoopTreeRoot(tree, root);
            graph_MakeEdgeInStdSpace(root, cfg_NewLoop(tree), CFG_SPACE_LOOP);
            proc.cfg = cfg;
        }
    }
    ~TestProc()
    {
        if (tree != nullptr) cfg_DeleteIsolatedGraph(tree);
        if (cfg != nullptr) cfg_DeleteIsolatedGraph(cfg);
    }
};

class GosAssignTest : public GosTest {
protected:
    void SetUp() override
    {
        GosTest::SetUp();
        graph_Init();
        minimal = RegisterLine("minimalLine", MakeLine({}, 1));
        o2 = RegisterLine("O2Line", MakeLine({}, 2));
        dflt = RegisterLine("defaultLine", MakeLine({}, 3));
        keeper->o2_line = o2;
    }
    void TearDown() override
    {
        for (const char* key : {"procs_selective", "solver_extern", "gos_solver_force"})
            if (scr_IsOptionExists(key)) scr_DeleteOption(key);
        GosTest::TearDown();
    }

    // The name of the procedure's line, "-" for none and "not optimised" for a procedure that
    // the assignment excluded.
    std::string Assign(TestProc& p)
    {
        list_Unit_r* procs = list_New(keeper->list_pool);
        list_InsRefDir(procs, 0, &p.proc);
        gos_AssignLines2Procs(procs);
        list_DeleteDir(procs, 0);
        if (!wuq_IsProcToBeOptimized(&p.proc)) return "not optimised";
        gos_Line_r* line = (gos_Line_r*)wuq_GetProcGosLine(&p.proc);
        return line != nullptr ? gos_GetLineName(line) : "-";
    }

    gos_Line_r* LineOfLevel(int level) { return level == 1 ? minimal : level == 2 ? o2 : dflt; }

    gos_Line_r* minimal = nullptr;
    gos_Line_r* o2 = nullptr;
    gos_Line_r* dflt = nullptr;
};

struct AssignCase {
    const char* what;
    int o_level; // the -O line: 1 minimal, 2 O2, 3 default
    bool selective;
    unsigned own_level;
    unsigned long opers;
    bool has_loop;
    std::initializer_list<int> states;
    const char* expected;
};

const AssignCase kAssignCases[] = {
    {"own level 0 is not optimised", 3, false, 0, 10, false, {}, "not optimised"},
    {"own level 1", 3, false, 1, 10, false, {}, "minimalLine"},
    {"own level 2", 3, false, 2, 10, false, {}, "O2Line"},
    {"own level 3 under -O1", 1, false, 3, 10, false, {}, "defaultLine"},
    {"own level 4", 1, false, 4, 10, false, {}, "defaultLine"},
    {"own level 5", 3, false, 5, 10, false, {}, "O2Line"},
    {"own level 6", 3, false, 6, 10, false, {}, "O2Line"},
    {"own level ignores size and profile", 3, false, 3, 70000, false, {94, 96}, "defaultLine"},
    {"plain -O3", 3, false, NO_LEVEL, 10, false, {}, "defaultLine"},
    {"plain -O2", 2, false, NO_LEVEL, 10, false, {}, "O2Line"},
    {"plain -O1", 1, false, NO_LEVEL, 10, false, {}, "minimalLine"},
    {"40000 loopless operations", 3, false, NO_LEVEL, 40000, false, {}, "O2Line"},
    {"40000 operations with a loop", 3, false, NO_LEVEL, 40000, true, {}, "defaultLine"},
    {"32767 loopless operations", 3, false, NO_LEVEL, 32767, false, {}, "defaultLine"},
    {"65536 operations with a loop", 3, false, NO_LEVEL, 65536, true, {}, "O2Line"},
    {"65535 operations with a loop", 3, false, NO_LEVEL, 65535, true, {}, "defaultLine"},
    {"cold calls", 3, false, NO_LEVEL, 10, true, {96}, "O2Line"},
    {"rarely run", 3, false, NO_LEVEL, 10, true, {95}, "O2Line"},
    {"never run under -O3", 3, false, NO_LEVEL, 10, true, {94}, "minimalLine"},
    {"never run under -O2", 2, false, NO_LEVEL, 10, true, {94}, "minimalLine"},
    {"size rules do not apply under -O2", 2, false, NO_LEVEL, 70000, false, {95, 96}, "O2Line"},
    {"nothing refines -O1", 1, false, NO_LEVEL, 70000, false, {94, 95, 96}, "minimalLine"},
    {"selective, not critical", 3, true, NO_LEVEL, 10, true, {}, "O2Line"},
    {"selective, critical", 3, true, NO_LEVEL, 10, true, {64}, "defaultLine"},
    {"selective, critical and huge", 3, true, NO_LEVEL, 70000, true, {64}, "O2Line"},
    {"selective, not critical, never run", 3, true, NO_LEVEL, 10, true, {94}, "minimalLine"},
    {"selective under -O1, not critical", 1, true, NO_LEVEL, 10, true, {}, "O2Line"},
    {"selective under -O1, never run", 1, true, NO_LEVEL, 10, true, {94}, "minimalLine"},
    {"selective under -O1, critical", 1, true, NO_LEVEL, 10, true, {64}, "minimalLine"},
};

TEST_F(GosAssignTest, TableOfCases)
{
    for (const AssignCase& c : kAssignCases) {
        SCOPED_TRACE(c.what);
        keeper->gos_line = LineOfLevel(c.o_level);
        scr_SetBoolOption("procs_selective", c.selective);
        TestProc p(c.own_level, c.opers, c.has_loop, c.states);
        EXPECT_EQ(Assign(p), c.expected);
    }
}

TEST_F(GosAssignTest, WithoutTheOptionsLineProceduresWithoutALevelGetNone)
{
    keeper->gos_line = nullptr;
    TestProc loose(NO_LEVEL, 10, false, {});
    TestProc own(2, 10, false, {});
    // A stale line from before is cleared.
    loose.proc.gos_line = dflt;
    EXPECT_EQ(Assign(loose), "-");
    EXPECT_EQ(Assign(own), "O2Line");
}

TEST_F(GosAssignTest, RefinementDoesNotDependOnTheOrderOfTheList)
{
    keeper->gos_line = dflt;
    TestProc own(5, 10, false, {});
    TestProc never_run(NO_LEVEL, 10, true, {94});
    TestProc huge(NO_LEVEL, 70000, true, {});
    list_Unit_r* procs = list_New(keeper->list_pool);
    for (TestProc* p : {&own, &never_run, &huge})
        list_InsRefDir(procs, 0, &p->proc);
    gos_AssignLines2Procs(procs);
    list_DeleteDir(procs, 0);
    EXPECT_EQ(wuq_GetProcGosLine(&own.proc), o2);
    EXPECT_EQ(wuq_GetProcGosLine(&never_run.proc), minimal);
    EXPECT_EQ(wuq_GetProcGosLine(&huge.proc), o2);
}

TEST_F(GosAssignTest, ColdProcedureGetsTheO2LineOnlyAboveLevelTwo)
{
    wuq_Obj_r obj{};
    wuq_SetObjCold(&obj, 1);
    for (int level : {3, 2, 1}) {
        SCOPED_TRACE(level);
        keeper->gos_line = LineOfLevel(level);
        TestProc cold(NO_LEVEL, 10, true, {});
        cold.proc.proc_obj = &obj;
        EXPECT_EQ(Assign(cold), level == 1 ? "minimalLine" : "O2Line");
    }
    // Its own level wins over the attribute.
    keeper->gos_line = dflt;
    TestProc own(4, 10, true, {});
    own.proc.proc_obj = &obj;
    EXPECT_EQ(Assign(own), "defaultLine");
}

TEST_F(GosAssignTest, UnregisteredLineOfAnOwnLevelGivesNoLine)
{
    hash_DeleteEntry(hash_FindString(keeper->lines, "minimalLine"));
    keeper->gos_line = dflt;
    TestProc p(1, 10, false, {});
    EXPECT_EQ(Assign(p), "-");
}

TEST_F(GosAssignTest, ForcedSolverChoiceIsReplacedByTheAssignment)
{
    // Procedures without a graph measure as all zeros, for which the solver picks defaultLine.
    keeper->gos_line = minimal;
    for (bool force : {false, true}) {
        SCOPED_TRACE(force);
        scr_SetBoolOption("gos_solver_force", force);
        TestProc excluded(0, 10, false, {});
        TestProc loose(NO_LEVEL, 10, false, {});
        TestProc own(2, 10, false, {});
        list_Unit_r* procs = list_New(keeper->list_pool);
        for (TestProc* p : {&excluded, &loose, &own})
            list_InsRefDir(procs, 0, &p->proc);
        gos_AssignLines2Procs(procs);
        list_DeleteDir(procs, 0);
        EXPECT_FALSE(wuq_IsProcToBeOptimized(&excluded.proc));
        EXPECT_EQ(wuq_GetProcGosLine(&excluded.proc), nullptr);
        EXPECT_EQ(wuq_GetProcGosLine(&loose.proc), minimal);
        EXPECT_EQ(wuq_GetProcGosLine(&own.proc), o2);
    }
}

TEST_F(GosAssignTest, ExternalSolverIsAUserError)
{
    scr_SetBoolOption("solver_extern", 1);
    TestProc p(NO_LEVEL, 10, false, {});
    EXPECT_EXIT(Assign(p), ::testing::ExitedWithCode(1), "Внутренняя"_koi8);
}

} // namespace
