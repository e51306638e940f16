// The registered points: every point in its order with its arguments and defaults, store
// overrides at registration, wrappers that declare without running, the points whose execution
// the manager can see, and the built-in lines resolved against the registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cfg/cfg_graph.h"
#include "compiler/builtins/opt_phases.h"
#include "compiler/gos_core.h"
#include "compiler/gos_line.h"
#include "compiler/gos_points.h"
#include "compiler/tests/gos_test_fixture.h"
#include "support/buff.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

namespace {

// Every point in registration order with its arguments ("name:kind=default") when the options
// store holds none of the keys that registration reads.
const struct {
    const char* name;
    const char* args;
} kPoints[] = {
    {"addr_mov_opt", ""},
    {"addrcounter_move", ""},
    {"addropt", ""},
    {"alignopt", ""},
    {"apb_rrmova", ""},
    {"arracc", ""},
    {"arracc_amflag", ""},
    {"arr_pad_opt", ""},
    {"arr_pad_collect", ""},
    {"asm_warnings", ""},
    {"asr", ""},
    {"back_end_close", ""},
    {"back_end_init", ""},
    {"bitopt", ""},
    {"black_hole", ""},
    {"ble", ""},
    {"break_chains", ""},
    {"btr_final", ""},
    {"canon_control", ""},
    {"canon_loops", ""},
    {"canon_loops_light", ""},
    {"case", ""},
    {"chains", ""},
    {"clear", ""},
    {"code_gen", ""},
    {"code_print", ""},
    {"comb_opers", "is_restricted_size:bool=0"},
    {"conars", ""},
    {"context_to_opers", ""},
    {"convolve_loops", ""},
    {"dce", ""},
    {"dcs", "level:int=0 kill:bool=0"},
    {"dep", ""},
    {"dep_del", ""},
    {"df", ""},
    {"df_del", ""},
    {"dfa_ptrs", ""},
    {"dom", ""},
    {"dom_del", ""},
    {"dom_reach", ""},
    {"dom_reach_del", ""},
    {"dug", ""},
    {"dug_clear", ""},
    {"dug_context", ""},
    {"dug_context_del", ""},
    {"dug_del", ""},
    {"wuq_to_irv7n", ""},
    {"elim_antideps", ""},
    {"elim_multi_fmt", ""},
    {"elim_redn_pref", ""},
    {"elim_redn_phi", ""},
    {"elim_sxt", "final_opts:bool=0"},
    {"elim_sxt_final", ""},
    {"emret_excl", ""},
    {"erps", ""},
    {"ess", ""},
    {"exit_to_return", ""},
    {"exp_vars", ""},
    {"expand_macro", "is_opt:bool=0"},
    {"expand_middle", "is_opt_line:bool=0"},
    {"expand_vso", ""},
    {"expr_baln", "apply_limit:int=2000000"},
    {"float_indvarsrm", ""},
    {"forks", ""},
    {"fusion", "late:bool=0"},
    {"gcp", ""},
    {"gcp_simple", ""},
    {"gcpd", ""},
    {"glob_to_gr", ""},
    {"got", ""},
    {"gsh", ""},
    {"gsr", "loops_only:bool=0"},
    {"if_conv_simple", ""},
    {"if_opt", ""},
    {"indvarsrm", "to_base:bool=0"},
    {"infloops", ""},
    {"init_gos", ""},
    {"invup_restrict", ""},
    {"invup_restrict_del", ""},
    {"iphi_create", ""},
    {"iphi_delete", ""},
    {"iphi_reduce", ""},
    {"ir_base_done", ""},
    {"join_nodes", ""},
    {"lda", ""},
    {"lda_abstract", "single:bool=1"},
    {"lda_del", ""},
    {"lda_exact", ""},
    {"lda_options", ""},
    {"linv", "linv_step:int=0"},
    {"linvars_restore", ""},
    {"linvars_prestore", ""},
    {"lit_clear", ""},
    {"llcm", ""},
    {"loc_array_dce", ""},
    {"locrea", ""},
    {"loc_struct_decomp", ""},
    {"loc_structs_unite", ""},
    {"loop2scalar", "no_loop_macro:bool=0"},
    {"loop_interchange", ""},
    {"loop_macro",
     "exp_short_int_vars:bool=1 collapsing:bool=1 loop2scalar:bool=1 linv:bool=1 rtmd:bool=1 "
     "lu:bool=1 group_lu:bool=1 peeling:bool=1 split_index:bool=1 split_ineq:bool=1 "
     "split_condition:bool=1 indvarsrm:bool=1 exp_int_var:bool=1 peephole:bool=1 "
     "canon_control:bool=1 rvrp:bool=1"},
    {"lscp", ""},
    {"lsxt", ""},
    {"maw", "maw_level:int=2"},
    {"markhot_cfglink", ""},
    {"markhot_local", ""},
    {"minimize_mft", ""},
    {"movopt", ""},
    {"nesting", "prob:double=-1"},
    {"nodes_sizes", ""},
    {"objs_attrs", "is_final:bool=0"},
    {"options", "clear:bool=0 block_size_limit:int=0 block_call_weight:int=0 swp.ext:bool=0"},
    {"parallel_nests", ""},
    {"part_unroll", ""},
    {"pdom_del", ""},
    {"pdom", ""},
    {"peeling", ""},
    {"peephole", "late_opts:bool=0 rule_level:int=1 groupA:bool=0"},
    {"peephole_wuq", ""},
    {"peephole_mini", ""},
    {"peephole_light_open", ""},
    {"peephole_light_close", ""},
    {"peephole_float", ""},
    {"peephole_lib_calls", ""},
    {"ppg", ""},
    {"ppg_del", ""},
    {"pre", ""},
    {"prefetch", ""},
    {"predct_simp", ""},
    {"prop_cmp_vals", ""},
    {"ptr_opt", ""},
    {"range_if_opt", ""},
    {"rbe", ""},
    {"rce", ""},
    {"regions",
     "regn_heur1:double=0.037 regn_heur2:double=0.06 regn_heur3:double=0.03 bound_size:bool=0"},
    {"regions_del", ""},
    {"rem_loc_objs", ""},
    {"rename_params", ""},
    {"reroll", ""},
    {"restore_calls_bregs", ""},
    {"ret_args", ""},
    {"ret_args_del", ""},
    {"rivie", ""},
    {"rpred", ""},
    {"rvrp", ""},
    {"rwclist", ""},
    {"rwclist_del", ""},
    {"long_branch", ""},
    {"schedule_code", ""},
    {"shift_counters", ""},
    {"sle", "optim_level:int=0 try_lda:bool=0"},
    {"simple_softpipe", ""},
    {"softpipe", ""},
    {"srtmd", ""},
    {"strred", ""},
    {"strred_add", ""},
    {"switch", ""},
    {"tailrec", ""},
    {"tls", ""},
    {"ucf", ""},
    {"u2s", "is_simple:bool=0"},
    {"undercond_break", ""},
    {"unroll_simple", "is_restricted_size:bool=0 is_vect:bool=0"},
    {"unropt", ""},
    {"valnum", "mem:bool=0"},
    {"valnum_del", ""},
    {"vect", ""},
    {"vect_acycl", ""},
    {"vect_canon", ""},
    {"vect_expand", ""},
    {"vect_finish", ""},
    {"vect_idiom", ""},
    {"vect_peephole", "is_restricted_size:bool=0"},
    {"vect_unroll", ""},
    {"wc", "par:bool=0 basic_only:bool=0"},
};
constexpr int kPointsNum = (int)(sizeof kPoints / sizeof kPoints[0]);
static_assert(kPointsNum == GOS_POINTS_NUM, "the table holds every point");

// The store keys that registration reads, cleared around every test so that the defaults hold.
const char* const kRegistrationKeys[] = {
    "new_erps_wuq",     "is_restricted_size", "dcs_level",        "dcs_kill",
    "nesting_prob",     "regn_heur1",         "regn_heur2",       "regn_heur3",
    "block_size_limit", "block_call_weight",  "LPO_SOFTPIPE",     "swp.ext",
    "late_fusion",      "apply_autopar",      "exclude_nesting2",
};

void ClearRegistrationKeys()
{
    for (const char* key : kRegistrationKeys)
        if (scr_IsOptionExists(key)) scr_DeleteOption(key);
}

// A bag's arguments as "name:kind=value" separated by spaces, in declaration order.
std::string DescribeArgs(const gos_ParamsBag_r* bag)
{
    std::string text;
    if (bag->args == nullptr) return text;
    for (list_Unit_r* u = list_First(bag->args); u != nullptr; u = u->next) {
        const gos_Var_r* var = (const gos_Var_r*)list_GetRef(u);
        char value[64];
        if (var->kind == GOS_VAR_FLOAT)
            std::snprintf(value, sizeof value, "%g", var->val.dbl);
        else
            std::snprintf(value, sizeof value, "%d", var->val.num);
        if (!text.empty()) text += ' ';
        text += buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(u));
        text += ':';
        text += gos_VarTypeStr[var->kind];
        text += '=';
        text += value;
    }
    return text;
}

// The names of the arguments with their kinds, without values.
std::string DescribeArgKinds(const gos_ParamsBag_r* bag)
{
    std::string text;
    if (bag->args == nullptr) return text;
    for (list_Unit_r* u = list_First(bag->args); u != nullptr; u = u->next) {
        if (!text.empty()) text += ' ';
        text += buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(u));
        text += ':';
        text += gos_VarTypeStr[((const gos_Var_r*)list_GetRef(u))->kind];
    }
    return text;
}

std::vector<std::string> RegisteredNames(gos_Keeper_r* keeper)
{
    std::vector<std::string> names;
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        names.push_back(hash_GetEntryString(e));
    return names;
}

class GosPointsTest : public GosTest {
protected:
    void SetUp() override
    {
        ClearRegistrationKeys();
        GosTest::SetUp();
        std::memset((void*)&proc, 0, sizeof proc);
        std::memset((void*)&graph, 0, sizeof graph);
        proc.cfg = &graph;
        graph.proc = &proc;
    }
    void TearDown() override
    {
        GosTest::TearDown();
        ClearRegistrationKeys();
    }

    // Registers every point again under the store as it now is.
    void Reregister()
    {
        gos_Done();
        gos_Init();
        keeper = gos_Keeper;
    }

    // Runs the point on the procedure with its template values, changed by name where given.
    void RunPoint(const char* name,
                  std::initializer_list<std::pair<const char*, double>> values = {})
    {
        gos_Point_r* point = gos_FindPoint(keeper, name);
        ASSERT_NE(point, nullptr) << name;
        gos_ParamsBag_r* bag = gos_CloneParamsBag(point->bag);
        for (const auto& [arg, value] : values) {
            gos_Var_r* var = gos_GetParamsBagArgVar(bag, arg);
            ASSERT_NE(var, nullptr) << arg;
            if (var->kind == GOS_VAR_FLOAT)
                var->val.dbl = value;
            else
                var->val.num = (int)value;
        }
        bag->cursor = bag->args != nullptr ? list_First(bag->args) : nullptr;
        point->func(keeper, GOS_EXEC_POINT_RUN, bag, &proc);
        gos_DeleteParamsBag(bag);
    }

    wuq_Proc_r proc;
    cfg_Graph_r graph;
};

TEST_F(GosPointsTest, EveryPointInOrderWithItsArgumentsAndDefaults)
{
    std::vector<std::string> names = RegisteredNames(keeper);
    ASSERT_EQ((int)names.size(), kPointsNum);
    for (int i = 0; i < kPointsNum; i++) {
        EXPECT_EQ(names[i], kPoints[i].name) << "position " << i + 1;
        gos_Point_r* point = gos_FindPoint(keeper, kPoints[i].name);
        ASSERT_NE(point, nullptr) << kPoints[i].name;
        EXPECT_EQ(point->keeper, keeper);
        EXPECT_EQ(DescribeArgs(point->bag), kPoints[i].args) << kPoints[i].name;
    }
    EXPECT_EQ(gos_FindPoint(keeper, "erps_wuq"), nullptr);
    // The registration of "options" already passes the software-pipelining switch on.
    EXPECT_TRUE(scr_IsOptionExists("swp.ext"));
    EXPECT_EQ(scr_GetBoolOptionWithDefault("swp.ext", 1), 0u);
}

TEST_F(GosPointsTest, StoreKeysAtRegistrationReplaceDefaultsAndChooseErps)
{
    scr_SetBoolOption("new_erps_wuq", 1);
    scr_SetBoolOption("is_restricted_size", 1);
    scr_SetIntOption("dcs_level", 3);
    scr_SetBoolOption("dcs_kill", 1);
    scr_SetFloatOption("nesting_prob", 0.25);
    scr_SetFloatOption("regn_heur2", 0.5);
    scr_SetIntOption("block_size_limit", 5);
    scr_SetIntOption("block_call_weight", 7);
    scr_SetBoolOption("LPO_SOFTPIPE", 1);
    Reregister();

    std::vector<std::string> names = RegisteredNames(keeper);
    ASSERT_EQ((int)names.size(), kPointsNum);
    EXPECT_EQ(names[54], "erps_wuq");
    EXPECT_EQ(gos_FindPoint(keeper, "erps"), nullptr);

    const struct {
        const char* point;
        const char* args;
    } cases[] = {
        {"comb_opers", "is_restricted_size:bool=1"},
        {"unroll_simple", "is_restricted_size:bool=1 is_vect:bool=0"},
        {"vect_peephole", "is_restricted_size:bool=1"},
        {"dcs", "level:int=3 kill:bool=1"},
        {"nesting", "prob:double=0.25"},
        {"regions",
         "regn_heur1:double=0.037 regn_heur2:double=0.5 regn_heur3:double=0.03 bound_size:bool=0"},
        {"options", "clear:bool=0 block_size_limit:int=5 block_call_weight:int=7 swp.ext:bool=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeArgs(gos_FindPoint(keeper, c.point)->bag), c.args) << c.point;
    EXPECT_EQ(scr_GetBoolOptionWithDefault("swp.ext", 0), 1u);

    // A later change of the store reaches no template.
    scr_SetIntOption("dcs_level", 9);
    EXPECT_EQ(DescribeArgs(gos_FindPoint(keeper, "dcs")->bag), "level:int=3 kill:bool=1");
}

// Called for declaration or description, a wrapper makes exactly its template's arguments and
// runs nothing: the null procedure would crash any phase, and the mandatory ones would end the
// process as pending.
TEST_F(GosPointsTest, DeclaringOrDescribingRunsNoPhase)
{
    for (int type : {GOS_EXEC_POINT_REGISTER, GOS_EXEC_POINT_DESCRIBE}) {
        for (const auto& p : kPoints) {
            gos_Point_r* point = gos_FindPoint(keeper, p.name);
            ASSERT_NE(point, nullptr) << p.name;
            gos_ParamsBag_r* bag = gos_NewParamsBag(keeper, point);
            testing::internal::CaptureStdout();
            point->func(keeper, type, bag, nullptr);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(DescribeArgs(bag), p.args) << p.name << " type " << type;
            gos_DeleteParamsBag(bag);
        }
    }
}

TEST_F(GosPointsTest, IfConversionMarksTheProcedure)
{
    EXPECT_EQ(wuq_GetProcState(&proc, 36), 0u);
    RunPoint("if_conv_simple");
    EXPECT_EQ(wuq_GetProcState(&proc, 36), 1u);
}

TEST_F(GosPointsTest, OptionsSetsGraphLimitsAndTheSoftpipeSwitch)
{
    RunPoint("options", {{"block_size_limit", 5}, {"block_call_weight", 7}, {"swp.ext", 1}});
    EXPECT_EQ(graph.kept_block_size_limit, 5u);
    EXPECT_EQ(cfg_GetCallOperJoinWeight(&graph), 7u);
    EXPECT_TRUE(cfg_IsGraphCallWeightOn(&graph));
    EXPECT_EQ(scr_GetBoolOptionWithDefault("swp.ext", 0), 1u);

    // "clear" deletes the switch and leaves the fourth argument unread.
    RunPoint("options", {{"clear", 1}});
    EXPECT_FALSE(scr_IsOptionExists("swp.ext"));
    EXPECT_EQ(graph.kept_block_size_limit, 0u);
}

// The operation lists hang off the root loop: a procedure without a loop tree, with or without
// a graph, has none, and making or deleting them leaves the procedure and its graph as they were.
TEST_F(GosPointsTest, OperationListsNeedALoopTree)
{
    for (bool withGraph : {false, true}) {
        proc.cfg = withGraph ? &graph : nullptr;
        unsigned char procBefore[sizeof proc];
        unsigned char graphBefore[sizeof graph];
        std::memcpy(procBefore, (const void*)&proc, sizeof proc);
        std::memcpy(graphBefore, (const void*)&graph, sizeof graph);
        for (const char* point : {"rwclist", "rwclist_del"}) {
            RunPoint(point);
            EXPECT_EQ(std::memcmp(procBefore, (const void*)&proc, sizeof proc), 0)
                << point << (withGraph ? " with a graph" : " without a graph");
            EXPECT_EQ(std::memcmp(graphBefore, (const void*)&graph, sizeof graph), 0)
                << point << (withGraph ? " with a graph" : " without a graph");
        }
    }
}

// "dom" keeps a dominator tree that an earlier phase left valid instead of building a second.
TEST_F(GosPointsTest, DominatorPointKeepsAValidTree)
{
    proc.cfg = &graph;
    cfg_SetGraphState(&graph, CFG_GRAPH_STATE_DOM, 1);
    unsigned char graphBefore[sizeof graph];
    std::memcpy(graphBefore, (const void*)&graph, sizeof graph);
    RunPoint("dom");
    EXPECT_EQ(std::memcmp(graphBefore, (const void*)&graph, sizeof graph), 0);
}

TEST_F(GosPointsTest, MandatoryStepsArePending)
{
    // The translation runs to the end now (its own tests drive it over real graphs, which this
    // fixture's bare procedure is not); final code generation is what the flow still waits for.
    EXPECT_EXIT(RunPoint("code_gen"), testing::ExitedWithCode(1), "cgv7nopt_GenerateCode4IR");
}

TEST(GosLoopMacroMaskTest, EachArgumentSwitchesOffOneOptimisation)
{
    int all = opt_InitLoopMacroOpts(1);
    EXPECT_EQ(opt_InitLoopMacroOpts(0), 0);
    for (int n = 1; n <= 17; n++) {
        EXPECT_NE(all & (1 << n), 0) << n;
        EXPECT_EQ(opt_DisableLoopMacroOpt(all, n), all & ~(1 << n)) << n;
    }
    EXPECT_EQ(opt_DisableLoopMacroOpt(opt_DisableLoopMacroOpt(all, 7), 7), all & ~(1 << 7));
}

// Every command of the four built-in lines names a registered point, and every occurrence
// carries the arguments of its point's template in the same order and kinds, since the wrappers
// fetch them by position.  A line naming an unknown point or argument ends the process, so each
// setting is built in a child.
class GosBuiltinLinesTest : public GosPointsTest,
                            public testing::WithParamInterface<const char*> {};

void CheckBuiltinLines()
{
    gos_LoadKeeperLines();
    gos_Keeper_r* keeper = gos_Keeper;
    std::vector<gos_Point_r*> registered;
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        registered.push_back((gos_Point_r*)hash_GetEntryVal(e));
    int failures = 0;
    for (const char* name : {"minimalLine", "O2Line", "defaultLine", "prlLine"}) {
        gos_Line_r* line = gos_GetKeeperLine(name);
        if (line == nullptr || line->points == nullptr || list_First(line->points) == nullptr) {
            std::fprintf(stderr, "line %s is missing or empty\n", name);
            failures++;
            continue;
        }
        int position = 0;
        for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
            position++;
            gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
            bool known = false;
            for (gos_Point_r* p : registered)
                known = known || p == lp->point;
            if (!known) {
                std::fprintf(stderr, "%s point %d is not registered\n", name, position);
                failures++;
                continue;
            }
            std::string want = DescribeArgKinds(lp->point->bag);
            std::string got = DescribeArgKinds(lp->bag);
            if (want != got) {
                std::fprintf(stderr, "%s point %d: arguments [%s], template [%s]\n", name, position,
                             got.c_str(), want.c_str());
                failures++;
            }
        }
    }
    std::exit(failures == 0 ? 0 : 2);
}

TEST_P(GosBuiltinLinesTest, CommandsResolveToRegisteredPoints)
{
    if (*GetParam() != '\0') {
        scr_SetBoolOption(GetParam(), 1);
        Reregister();
    }
    EXPECT_EXIT(CheckBuiltinLines(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StoreSettings, GosBuiltinLinesTest,
                         testing::Values("", "new_erps_wuq", "apply_autopar", "exclude_nesting2"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(*i.param != '\0' ? i.param : "defaults");
                         });

} // namespace
