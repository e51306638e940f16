// The pass manager's core: point registration and the argument protocol, params bags, line runs
// with their phase boundaries, and the keeper services.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/gos_core.h"
#include "compiler/gos_line.h"
#include "compiler/tests/gos_test_fixture.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

namespace {

std::vector<std::string> g_calls;
void* g_cur_proc_seen = nullptr;
// Where the wrappers of a child process leave their marks.
FILE* g_marks = nullptr;

void Mark(const char* text)
{
    g_calls.push_back(text);
    if (g_marks != nullptr) {
        std::fprintf(g_marks, "%s\n", text);
        std::fflush(g_marks);
    }
}

// Three arguments, each of which an options-store key may override at registration.
void PointArgs(gos_Keeper_r* k, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void* proc)
{
    gos_Var_r* on = gos_GetArg(k, type, bag, "on", "gos_test_on", nullptr, gos_NewVarBool(k, 1));
    gos_Var_r* n = gos_GetArg(k, type, bag, "n", "gos_test_n", nullptr, gos_NewVarInt(k, 7));
    gos_Var_r* x = gos_GetArg(k, type, bag, "x", "gos_test_x", nullptr, gos_NewVarFloat(k, 0.5));
    if (type != GOS_EXEC_POINT_RUN) return;
    g_cur_proc_seen = k->cur_proc;
    char text[128];
    std::snprintf(text, sizeof text, "args on=%u n=%d x=%g proc=%s", gos_GetVarBool(on),
                  gos_GetVarInt(n), gos_GetVarFloat(x), proc != nullptr ? "set" : "null");
    Mark(text);
    // What a wrapper does to its values must not reach the line.
    n->val.num = 999;
}

void PointNoArgs(gos_Keeper_r*, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void*)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    Mark(bag->cursor == nullptr && bag->args == nullptr ? "noargs cursor=null" : "noargs cursor");
}

void PointOther(gos_Keeper_r*, gos_ExecPointType_t type, gos_ParamsBag_r*, void*)
{
    if (type == GOS_EXEC_POINT_RUN) Mark("other");
}

struct GosTestAuto_r {
    int value;
};
void* __AutoPool__GosTestAuto_r = nullptr;

void PointAutoAlloc(gos_Keeper_r*, gos_ExecPointType_t type, gos_ParamsBag_r*, void*)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    MEM_NEW_AUTO_ENTRY(GosTestAuto_r)->value = 1;
    Mark(__AutoPool__GosTestAuto_r != nullptr ? "auto made" : "auto missing");
}

void PointAutoCheck(gos_Keeper_r*, gos_ExecPointType_t type, gos_ParamsBag_r*, void*)
{
    if (type == GOS_EXEC_POINT_RUN)
        Mark(__AutoPool__GosTestAuto_r == nullptr ? "auto released" : "auto kept");
}

// Reports an error that is delayed to the end of the phase.
void PointDelayedError(gos_Keeper_r*, gos_ExecPointType_t type, gos_ParamsBag_r*, void*)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    Mark("error reported");
    ui_UserErrorNoExit("delayed by the test");
}

std::string ReadFile(const char* path)
{
    std::string text;
    if (FILE* f = std::fopen(path, "r")) {
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

class GosCoreTest : public GosTest {
protected:
    void SetUp() override
    {
        GosTest::SetUp();
        g_calls.clear();
        g_cur_proc_seen = nullptr;
        gos_RegisterPoint(keeper, "gos_test_args", PointArgs, "test");
        gos_RegisterPoint(keeper, "gos_test_noargs", PointNoArgs, nullptr);
        gos_RegisterPoint(keeper, "gos_test_auto_alloc", PointAutoAlloc, nullptr);
        gos_RegisterPoint(keeper, "gos_test_auto_check", PointAutoCheck, nullptr);
        gos_RegisterPoint(keeper, "gos_test_error", PointDelayedError, nullptr);
    }
    void TearDown() override
    {
        for (const char* key : {"gos_test_on", "gos_test_n", "gos_test_x"})
            if (scr_IsOptionExists(key)) scr_DeleteOption(key);
        GosTest::TearDown();
    }

    // The argument names of a bag, in order.
    static std::vector<std::string> ArgNames(gos_ParamsBag_r* bag)
    {
        std::vector<std::string> names;
        for (list_Unit_r* u = list_First(bag->args); u != nullptr; u = u->next)
            names.push_back(buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(u)));
        return names;
    }

    wuq_Proc_r proc_{};
};

TEST_F(GosCoreTest, RegistrationBuildsTheTemplateInDeclarationOrder)
{
    gos_Point_r* point = gos_FindPoint(keeper, "gos_test_args");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->keeper, keeper);
    EXPECT_EQ(point->bag->point, point);
    EXPECT_EQ(ArgNames(point->bag), (std::vector<std::string>{"on", "n", "x"}));
    gos_Var_r* on = gos_GetParamsBagArgVar(point->bag, "on");
    gos_Var_r* n = gos_GetParamsBagArgVar(point->bag, "n");
    gos_Var_r* x = gos_GetParamsBagArgVar(point->bag, "x");
    ASSERT_TRUE(on && n && x);
    EXPECT_EQ(on->kind, GOS_VAR_BOOL);
    EXPECT_EQ(gos_GetVarBool(on), 1u);
    EXPECT_EQ(n->kind, GOS_VAR_INT);
    EXPECT_EQ(gos_GetVarInt(n), 7);
    EXPECT_EQ(x->kind, GOS_VAR_FLOAT);
    EXPECT_EQ(gos_GetVarFloat(x), 0.5);
    EXPECT_EQ(gos_GetParamsBagArgVar(point->bag, "missing"), nullptr);
    // A point without arguments has no list at all.
    EXPECT_EQ(gos_FindPoint(keeper, "gos_test_noargs")->bag->args, nullptr);
    EXPECT_STREQ(gos_VarTypeStr[GOS_VAR_FLOAT], "double");
}

TEST_F(GosCoreTest, DefaultsOfRegistrationAreReleased)
{
    size_t live = keeper->var_pool->live;
    gos_RegisterPoint(keeper, "gos_test_args2", PointArgs, nullptr);
    // Three template values stay; the three defaults went back to the pool.
    EXPECT_EQ(keeper->var_pool->live, live + 3);
}

TEST_F(GosCoreTest, OptionKeyOverridesTheDefaultOnceAtRegistration)
{
    scr_SetBoolOption("gos_test_on", 0);
    scr_SetIntOption("gos_test_n", 42);
    scr_SetFloatOption("gos_test_x", 2.25);
    gos_RegisterPoint(keeper, "gos_test_opt", PointArgs, nullptr);
    gos_ParamsBag_r* bag = gos_FindPoint(keeper, "gos_test_opt")->bag;
    EXPECT_EQ(gos_GetVarBool(gos_GetParamsBagArgVar(bag, "on")), 0u);
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(bag, "n")), 42);
    EXPECT_EQ(gos_GetVarFloat(gos_GetParamsBagArgVar(bag, "x")), 2.25);
    EXPECT_EQ(gos_GetParamsBagArgVar(bag, "n")->kind, GOS_VAR_INT);
    // A later change of the option does not reach the registered point.
    scr_SetIntOption("gos_test_n", 5);
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(bag, "n")), 42);
}

TEST_F(GosCoreTest, SecondRegistrationUnderOneNameWins)
{
    gos_Point_r* first = gos_FindPoint(keeper, "gos_test_args");
    unsigned count = hash_GetTableCount(keeper->points);
    gos_RegisterPoint(keeper, "gos_test_args", PointOther, nullptr);
    gos_Point_r* second = gos_FindPoint(keeper, "gos_test_args");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->func, PointOther);
    EXPECT_EQ(hash_GetTableCount(keeper->points), count);
    // The hidden point stays alive until the keeper goes.
    EXPECT_EQ(first->func, PointArgs);
}

TEST_F(GosCoreTest, GetArgOfAnUnknownTypeReturnsNullAndReleasesTheDefault)
{
    gos_ParamsBag_r* bag = gos_NewParamsBag(keeper, nullptr);
    for (gos_ExecPointType_t type : {(int)GOS_EXEC_POINT_WALK, 4, -1}) {
        SCOPED_TRACE(type);
        size_t live = keeper->var_pool->live;
        EXPECT_EQ(gos_GetArg(keeper, type, bag, "a", nullptr, nullptr, gos_NewVarInt(keeper, 1)),
                  nullptr);
        EXPECT_EQ(keeper->var_pool->live, live);
        EXPECT_EQ(bag->args, nullptr);
    }
    gos_DeleteParamsBag(bag);
}

TEST_F(GosCoreTest, ExecutionHandsArgumentsOutByPosition)
{
    gos_ParamsBag_r* bag = gos_CloneParamsBag(gos_FindPoint(keeper, "gos_test_args")->bag);
    bag->cursor = list_First(bag->args);
    size_t live = keeper->var_pool->live;
    // The names are not consulted: the first request gets the first argument.
    gos_Var_r* v1 = gos_GetArg(keeper, GOS_EXEC_POINT_RUN, bag, "x", nullptr, nullptr,
                               gos_NewVarFloat(keeper, 9.0));
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->kind, GOS_VAR_BOOL);
    gos_Var_r* v2 = gos_GetArg(keeper, GOS_EXEC_POINT_RUN, bag, "on", nullptr, nullptr,
                               gos_NewVarInt(keeper, 0));
    EXPECT_EQ(gos_GetVarInt(v2), 7);
    gos_GetArg(keeper, GOS_EXEC_POINT_RUN, bag, "n", nullptr, nullptr, gos_NewVarInt(keeper, 0));
    // Past the last argument there is nothing to hand out.
    EXPECT_EQ(bag->cursor, nullptr);
    EXPECT_EQ(gos_GetArg(keeper, GOS_EXEC_POINT_RUN, bag, "n", nullptr, nullptr,
                         gos_NewVarInt(keeper, 0)),
              nullptr);
    EXPECT_EQ(keeper->var_pool->live, live);
    gos_DeleteParamsBag(bag);
}

TEST_F(GosCoreTest, CloneCopiesValuesAndNamesWithoutSharingThem)
{
    gos_ParamsBag_r* tmpl = gos_FindPoint(keeper, "gos_test_args")->bag;
    // The second list is carried along with the bag.
    tmpl->args2 = list_New(keeper->list_pool);
    list_SetRef2(list_InsRefDir(tmpl->args2, 0, gos_NewVarInt(keeper, 3)), buff_NewS("extra"));
    tmpl->cursor = list_First(tmpl->args);
    size_t vars = keeper->var_pool->live;
    size_t bags = keeper->bag_pool->live;

    gos_ParamsBag_r* copy = gos_CloneParamsBag(tmpl);
    EXPECT_EQ(copy->point, tmpl->point);
    EXPECT_EQ(copy->cursor, nullptr);
    EXPECT_EQ(copy->cursor2, nullptr);
    EXPECT_EQ(ArgNames(copy), ArgNames(tmpl));
    list_Unit_r* c = list_First(copy->args);
    for (list_Unit_r* t = list_First(tmpl->args); t != nullptr; t = t->next, c = c->next) {
        EXPECT_NE(list_GetRef(c), list_GetRef(t));
        EXPECT_NE(list_GetRef2(c), list_GetRef2(t));
        EXPECT_EQ(((gos_Var_r*)list_GetRef(c))->kind, ((gos_Var_r*)list_GetRef(t))->kind);
    }
    ASSERT_NE(copy->args2, nullptr);
    EXPECT_EQ(gos_GetVarInt((gos_Var_r*)list_GetRef(list_First(copy->args2))), 3);
    EXPECT_EQ(keeper->var_pool->live, vars + 4);

    gos_GetParamsBagArgVar(copy, "n")->val.num = 100;
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(tmpl, "n")), 7);
    gos_DeleteParamsBag(copy);
    EXPECT_EQ(keeper->var_pool->live, vars);
    EXPECT_EQ(keeper->bag_pool->live, bags);
    tmpl->cursor = nullptr;
}

TEST_F(GosCoreTest, CompileProcRunsEveryPointInOrderOnFreshCopies)
{
    gos_Line_r* line = MakeLine({"gos_test_args", "gos_test_noargs", "gos_test_args"});
    // The line's own value of the third point.
    gos_GetParamsBagArgVar(LinePointAt(line, 2)->bag, "n")->val.num = 3;
    proc_.gos_line = line;
    size_t bags = keeper->bag_pool->live;
    size_t vars = keeper->var_pool->live;

    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        g_calls.clear();
        gos_CompileProc(&proc_);
        EXPECT_EQ(g_calls,
                  (std::vector<std::string>{"args on=1 n=7 x=0.5 proc=set", "noargs cursor=null",
                                            "args on=1 n=3 x=0.5 proc=set"}));
        EXPECT_EQ(g_cur_proc_seen, &proc_);
        EXPECT_EQ(keeper->cur_proc, nullptr);
        EXPECT_EQ(keeper->bag_pool->live, bags);
        EXPECT_EQ(keeper->var_pool->live, vars);
    }
}

TEST_F(GosCoreTest, AutomaticPoolsAreReleasedBetweenPoints)
{
    proc_.gos_line = MakeLine({"gos_test_auto_alloc", "gos_test_auto_check"});
    gos_CompileProc(&proc_);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"auto made", "auto released"}));
}

TEST_F(GosCoreTest, DelayedErrorEndsTheRunAtTheNextPointWithStatusOne)
{
    proc_.gos_line = MakeLine({"gos_test_noargs", "gos_test_error", "gos_test_noargs"});
    std::string path = "/tmp/gos_core_test_marks." + std::to_string(getpid());
    EXPECT_EXIT(
        {
            g_marks = std::fopen(path.c_str(), "w");
            gos_CompileProc(&proc_);
            Mark("returned");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "delayed by the test");
    EXPECT_EQ(ReadFile(path.c_str()), "noargs cursor=null\nerror reported\n");
    unlink(path.c_str());
}

TEST_F(GosCoreTest, CompileProcWithoutALineIsAnInternalError)
{
    EXPECT_EXIT(gos_CompileProc(&proc_), ::testing::ExitedWithCode(1),
                "internal compiler error: procedure without an optimisation line");
}

TEST_F(GosCoreTest, ExecLineWalkCallsNoWrapperAndTakesNoBoundary)
{
    gos_Line_r* line = MakeLine({"gos_test_args", "gos_test_error"});
    size_t bags = keeper->bag_pool->live;
    gos_ExecLine(keeper, line, &proc_, GOS_EXEC_POINT_WALK);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(keeper->bag_pool->live, bags);
    EXPECT_EQ(keeper->cur_proc, nullptr);
    // With a delayed error pending, a walk still goes to its end.
    EXPECT_EXIT(
        {
            ui_UserErrorNoExit("pending");
            gos_ExecLine(keeper, line, &proc_, GOS_EXEC_POINT_WALK);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "pending");
    // Execution through the general walk is what gos_CompileProc does.
    gos_ExecLine(keeper, MakeLine({"gos_test_args"}), &proc_, GOS_EXEC_POINT_RUN);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"args on=1 n=7 x=0.5 proc=set"}));
    EXPECT_EQ(g_cur_proc_seen, &proc_);
}

TEST_F(GosCoreTest, NewProceduresGoToTheFrontAndGetTheirLine)
{
    gos_Line_r* line = MakeLine({"gos_test_noargs"});
    gos_Line_r* before = MakeLine({});
    wuq_Proc_r procs[2] = {};
    wuq_Obj_r objs[2] = {};
    objs[0].def.ref = &procs[0];
    objs[1].def.ref = &procs[1];
    procs[1].gos_line = before;
    EXPECT_EQ(gos_GetKeeperNewProcsObjs(), nullptr);
    gos_AddKeeperNewProc(keeper, &objs[0], line);
    gos_AddKeeperNewProc(keeper, &objs[1], nullptr);
    EXPECT_EQ(procs[0].gos_line, line);
    EXPECT_EQ(procs[1].gos_line, before);
    list_Unit_r* list = gos_GetKeeperNewProcsObjs();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list_GetRef(list_First(list)), &objs[1]);
    EXPECT_EQ(list_GetRef(list_First(list)->next), &objs[0]);
    // The flow empties the list after every procedure.
    list_DeleteDir(list, 0);
    gos_SetKeeperNewProcsObjs(nullptr);
    EXPECT_EQ(gos_GetKeeperNewProcsObjs(), nullptr);
}

TEST_F(GosCoreTest, LinesAreFoundByTheirRegisteredNames)
{
    gos_Line_r* line = RegisterLine("gos_test_line", MakeLine({"gos_test_noargs"}, 2));
    EXPECT_EQ(gos_GetKeeperLine("gos_test_line"), line);
    EXPECT_EQ(gos_GetKeeperLine("gos_test_nothing"), nullptr);
    EXPECT_STREQ(gos_GetLineName(line), "gos_test_line");
    EXPECT_EQ(gos_GetLineOptLevel(line), 2);
    EXPECT_EQ(gos_IsSolverEnabledByOptions(), 0u);
}

TEST(GosLifeTest, DoneReleasesTheKeeperAndItsPool)
{
    gos_Init();
    EXPECT_NE(gos_Keeper, nullptr);
    EXPECT_NE(gos_KeeperPool, nullptr);
    EXPECT_GT(hash_GetTableCount(gos_Keeper->points), 0u);
    gos_Done();
    EXPECT_EQ(gos_Keeper, nullptr);
    EXPECT_EQ(gos_KeeperPool, nullptr);
    gos_Done();
}

} // namespace
