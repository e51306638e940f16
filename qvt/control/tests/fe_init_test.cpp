// Tests of the front end's start-up phases, the function table and the operator names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_entry.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/il/il_header.h"
#include "qvt/control/fe_host_envir.h"
#include "qvt/il/il_body.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"

namespace {

using fe_diag_test::FeDiag;
using ::testing::ElementsAreArray;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

std::vector<std::string> steps;

void record_step(const char* step)
{
    steps.push_back(step);
}

class FeInit : public FeDiag {
protected:
    a_translation_unit unit = {nullptr, "a.c", 0, nullptr, nullptr, nullptr, nullptr};

    bool stepped(const char* step)
    {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    // The symbol table and scope stack of a compilation whose unit's file scope alone is open,
    // as the unit's start leaves them.
    static void open_file_scope(a_translation_unit* tu)
    {
        symbol_tbl_init();
        scope_stk_init();
        symbol_tbl_trans_unit_init();
        scope_stk_trans_unit_init();
        tu->file_scope = new_file_scope(file_scope_number);
        push_file_scope(0);
    }

    void SetUp() override
    {
        FeDiag::SetUp();
        // Each test starts with fresh memory holding region 1, as a run does once part 1 began
        // (tests that run part 1 open another); the tables kept in front-end memory start anew.
        mem_manage_early_init();
        // The scratch text and the macro processor's buffers lived in the memory just freed.
        temp_text_buffer = nullptr;
        size_temp_text_buffer = 0;
        pos_in_temp_text_buffer = 0;
        macro_one_time_init();
        il_header.macros = nullptr;
        il_header.last_macro = nullptr;
        file_scope_region_number = new_memory_region();
        curr_il_region_number = file_scope_region_number;
        symbol_tbl_one_time_init();
        scope_stk_one_time_init();
        // The command line chooses the target before part 1 runs.
        set_target_configuration(0);
        is_primary_translation_unit = 1;
        curr_translation_unit = &unit;
        steps.clear();
        fe_phase_step_hook = record_step;
    }

    void TearDown() override
    {
        fe_phase_step_hook = nullptr;
        primary_source_file_name = nullptr;
        pp_output_file_needed = 0;
        pp_file_name = nullptr;
        is_primary_translation_unit = 0;
        curr_translation_unit = nullptr;
        clear_entered_keywords();
        symbol_tbl_cleanup(); // part 1 made the table live in memory the next test frees
        scope_stk_trans_unit_init(); // and the unit's start pushed its file scope there
        FeDiag::TearDown();
    }
};

TEST_F(FeInit, EarlyAndOneTimeInitialisationKeepTheirOrder)
{
    fe_early_init();
    EXPECT_THAT(steps, ElementsAreArray({"mem_manage_early_init", "host_envir_early_init",
                                        "target_early_init", "cmd_line_early_init",
                                        "error_early_init", "pch_early_init",
                                        "trans_unit_early_init", "types_early_init"}));
    steps.clear();
    fe_one_time_init();
    EXPECT_THAT(
        steps,
        ElementsAreArray(
            {"target_one_time_init",     "host_envir_one_time_init", "class_decl_one_time_init",
             "decl_spec_one_time_init",  "decls_one_time_init",      "declarator_one_time_init",
             "decl_inits_one_time_init", "def_arg_one_time_init",    "error_one_time_init",
             "expr_one_time_init",       "folding_one_time_init",    "il_to_str_one_time_init",
             "il_one_time_init",         "interpret_one_time_init",  "lookup_one_time_init",
             "layout_one_time_init",     "lexical_one_time_init",    "literals_one_time_init",
             "macro_one_time_init",      "mem_manage_one_time_init", "pch_one_time_init",
             "pragma_one_time_init",     "preproc_one_time_init",    "statements_one_time_init",
             "symbol_ref_one_time_init", "symbol_tbl_one_time_init", "scope_stk_one_time_init",
             "templates_one_time_init",  "trans_copy_one_time_init", "trans_unit_one_time_init",
             "corresp_one_time_init",    "il_lower_one_time_init",   "lower_c99_one_time_init",
             "lower_name_one_time_init", "attribute_one_time_init",  "extasm_one_time_init",
             "sys_predef_one_time_init", "modules_one_time_init"}));
}

TEST_F(FeInit, PartOneAndTheUnitInitialisationKeepTheirOrder)
{
    primary_source_file_name = "dir/archive.tar.c";
    fe_init_part_1();
    EXPECT_THAT(
        steps,
        ElementsAreArray(
            {"error_init",      "folding_init",    "interpret_init",  "mem_manage_init",
             "host_envir_init", "il_to_str_init",  "il_init",         "il_walk_init",
             "lexical_init",    "symbol_tbl_init", "scope_stk_init",  "decls_init",
             "declarator_init", "decl_inits_init", "class_decl_init", "layout_init",
             "def_arg_init",    "templates_init",  "corresp_init",    "expr_init",
             "lookup_init",     "macro_init",      "statements_init", "pch_init",
             "pragma_init",     "preproc_init",    "target_init",     "const_ints_init",
             "float_pt_init",   "il_lower_init",   "lower_c99_init",  "lower_name_init",
             "attribute_init",  "modules_init"}));
    EXPECT_STREQ(object_file_name, "archive.tar.o");
    EXPECT_EQ(in_front_end, 1);
    size_t length = strlen(curr_date_time);
    ASSERT_EQ(length, 25u);
    EXPECT_EQ(curr_date_time[length - 1], '\n');

    steps.clear();
    fe_translation_unit_init();
    EXPECT_THAT(
        steps,
        ElementsAreArray(
            {"attribute_trans_unit_init",  "mem_manage_trans_unit_init",
             "host_envir_trans_unit_init", "error_trans_unit_init",
             "folding_trans_unit_init",    "il_trans_unit_init",
             "interpret_trans_unit_init",  "decls_trans_unit_init",
             "decl_inits_trans_unit_init", "lexical_trans_unit_init",
             "symbol_tbl_trans_unit_init", "scope_stk_trans_unit_init",
             "templates_trans_unit_init",  "corresp_trans_unit_init",
             "expr_trans_unit_init",       "statements_trans_unit_init",
             "class_decl_trans_unit_init", "layout_trans_unit_init",
             "macro_trans_unit_init",      "preproc_trans_unit_init",
             "il_lower_trans_unit_init",   "lower_c99_trans_unit_init",
             "sys_predef_trans_unit_init", "keyword_init",
             "init_predefined_macros",     "push_file_scope",
             "init_name_linkage_constants"}));
    EXPECT_GT(entered_keyword_count, 0u);
    // The unit's file scope is alone on the stack under the unit's file-scope number.
    ASSERT_EQ(depth_scope_stack, 0);
    EXPECT_EQ(scope_stack[0].kind, skind_file);
    EXPECT_EQ(scope_stack[0].number, file_scope_number);
    ASSERT_NE(unit.file_scope, nullptr);
    EXPECT_EQ(scope_stack[0].il_scope, unit.file_scope);
    EXPECT_EQ(scope_stack[0].f2 & sf2_reactivated, 0u);

    steps.clear();
    translation_unit_wrapup();
    EXPECT_THAT(steps, ElementsAreArray({"check_stop_token_stack_reset", "pop_scope",
                                        "push_file_scope", "set_trans_unit_correspondences",
                                        "make_module_id",
                                        "lower_functions_waiting_for_module_id"}));
    // The same file scope again, now reactivated, and the module identifier made.
    ASSERT_EQ(depth_scope_stack, 0);
    EXPECT_EQ(scope_stack[0].il_scope, unit.file_scope);
    EXPECT_NE(scope_stack[0].f2 & sf2_reactivated, 0u);
    ASSERT_NE(module_id, nullptr);
    EXPECT_STREQ(module_id, "_13_archive_tar_c_tuvo");
}

// The unit's wrap-up steps that depend on the unit and the modes.
TEST_F(FeInit, TheUnitWrapUpFollowsTheModes)
{
    struct {
        const char* name;
        int primary, cplusplus, preprocessing_only, cfront;
        bool class_linkage, correspondences, master_instances;
    } cases[] = {
        {"primary C", 1, 0, 0, 0, false, true, false},
        {"primary C++", 1, 1, 0, 0, false, true, false},
        {"cfront", 1, 1, 0, 1, true, true, false},
        {"cfront, preprocessing only", 1, 1, 1, 1, false, false, false},
        {"secondary C++", 0, 1, 0, 0, false, true, true},
        {"secondary C", 0, 0, 0, 0, false, true, false},
        {"secondary C++, preprocessing only", 0, 1, 1, 0, false, false, false},
    };
    for (const auto& c : cases) {
        C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
        is_primary_translation_unit = c.primary;
        cfront_3_0_mode = c.cfront;
        open_file_scope(&unit);
        do_preprocessing_only = c.preprocessing_only;
        steps.clear();
        translation_unit_wrapup();
        EXPECT_EQ(stepped("check_class_linkage"), c.class_linkage) << c.name;
        EXPECT_EQ(stepped("set_trans_unit_correspondences"), c.correspondences) << c.name;
        EXPECT_EQ(stepped("set_master_instance_information"), c.master_instances) << c.name;
        EXPECT_EQ(depth_scope_stack, 0) << c.name;
        EXPECT_NE(scope_stack[0].f2 & sf2_reactivated, 0u) << c.name;
        symbol_tbl_cleanup();
    }
    cfront_3_0_mode = 0;
    do_preprocessing_only = 0;
    C_dialect = C_dialect_cplusplus;
    // A scope the parse left open is an internal error, not a file scope closed too early.
    open_file_scope(&unit);
    push_block_scope(nullptr);
    EXPECT_EXIT((f_error = stderr, translation_unit_wrapup()), ExitedWithCode(4),
                HasSubstr("scopes open"));
    // So is a stop token the parse set and never took back.
    open_file_scope(&unit);
    a_stop_token_stack_entry* saved = curr_stop_token_stack_entry;
    a_stop_token_stack_entry bottom{};
    bottom.stop[tok_semicolon] = 1;
    curr_stop_token_stack_entry = &bottom;
    EXPECT_EXIT((f_error = stderr, translation_unit_wrapup()), ExitedWithCode(1),
                HasSubstr("stop token array not all zero"));
    curr_stop_token_stack_entry = saved;
}

// Part 1 leaves in the IL header what later passes read of the language settings.
TEST_F(FeInit, PartOneStoresTheLanguageInTheILHeader)
{
    struct a_case {
        unsigned dialect;
        int version;
        int gcc, gpp, clang;
        unsigned long long gnu, clang_v;
        int signed_chars;
        unsigned max_member_alignment;
        int nonclass_prototypes;
    };
    const a_case cases[] = {
        {C_dialect_old_c, 0, 1, 0, 0, 40200, 0, 1, 0, 0},
        {C_dialect_c, 201112, 1, 0, 0, 80100, 0, 0, 4, 0},
        {C_dialect_cplusplus, 201703, 0, 1, 1, 40201, 90100, 1, 8, 1},
    };
    const unsigned saved_dialect = C_dialect;
    const int saved_version = std_version, saved_gcc = gcc_mode, saved_gpp = gpp_mode,
              saved_clang = clang_mode, saved_nonclass = nonclass_prototype_instantiations;
    const unsigned long long saved_gnu = gnu_version, saved_clang_v = clang_version;
    const unsigned saved_alignment = default_max_member_alignment;
    // The memory manager's tables live in the header too: only the language fields are touched.
    const an_il_header saved_header = il_header;
    for (const a_case& c : cases) {
        SCOPED_TRACE(c.version);
        C_dialect = c.dialect;
        std_version = c.version;
        gcc_mode = c.gcc;
        gpp_mode = c.gpp;
        clang_mode = c.clang;
        gnu_version = c.gnu;
        clang_version = c.clang_v;
        targ_has_signed_chars = c.signed_chars;
        default_max_member_alignment = c.max_member_alignment;
        nonclass_prototype_instantiations = c.nonclass_prototypes;
        il_header.primary_source_file = reinterpret_cast<a_source_file*>(&il_header);
        fe_init_part_1();
        EXPECT_EQ(c.dialect, il_header.C_dialect);
        EXPECT_EQ(c.dialect != C_dialect_cplusplus, il_header.il_is_c_level);
        EXPECT_EQ(c.dialect == C_dialect_old_c, il_header.old_style_c);
        EXPECT_EQ(c.version, il_header.std_version);
        EXPECT_EQ(c.signed_chars, il_header.plain_chars_are_signed);
        EXPECT_EQ(enum_type_is_integral != 0, il_header.enum_type_is_integral);
        EXPECT_EQ(c.max_member_alignment, il_header.default_max_member_alignment);
        EXPECT_EQ(c.gcc, il_header.gcc_mode);
        EXPECT_EQ(c.gpp, il_header.gpp_mode);
        EXPECT_EQ(c.clang, il_header.clang_mode);
        EXPECT_EQ(c.gnu, il_header.gnu_version);
        EXPECT_EQ(c.clang_v, il_header.clang_version);
        EXPECT_EQ(1, il_header.prototype_instantiations_in_il);
        EXPECT_EQ(1, il_header.all_template_info_in_il);
        EXPECT_EQ(c.nonclass_prototypes, il_header.nonclass_prototype_instantiations_in_il);
        EXPECT_EQ(nullptr, il_header.primary_source_file);
    }
    C_dialect = saved_dialect;
    std_version = saved_version;
    gcc_mode = saved_gcc;
    gpp_mode = saved_gpp;
    clang_mode = saved_clang;
    gnu_version = saved_gnu;
    clang_version = saved_clang_v;
    default_max_member_alignment = saved_alignment;
    nonclass_prototype_instantiations = saved_nonclass;
    il_header.C_dialect = saved_header.C_dialect;
    il_header.il_is_c_level = saved_header.il_is_c_level;
    il_header.old_style_c = saved_header.old_style_c;
    il_header.std_version = saved_header.std_version;
    il_header.plain_chars_are_signed = saved_header.plain_chars_are_signed;
    il_header.default_max_member_alignment = saved_header.default_max_member_alignment;
    il_header.gcc_mode = saved_header.gcc_mode;
    il_header.gpp_mode = saved_header.gpp_mode;
    il_header.clang_mode = saved_header.clang_mode;
    il_header.gnu_version = saved_header.gnu_version;
    il_header.clang_version = saved_header.clang_version;
    il_header.nonclass_prototype_instantiations_in_il =
        saved_header.nonclass_prototype_instantiations_in_il;
    il_header.primary_source_file = saved_header.primary_source_file;
    set_target_configuration(0);
    target_init();
}

TEST_F(FeInit, ASecondaryUnitEndsPrecompiledHeadersAndPreprocessing)
{
    // Part 1 ran for the primary unit.
    symbol_tbl_init();
    scope_stk_init();
    is_primary_translation_unit = 0;
    using_a_pch_file = 1;
    do_preprocessing_only = 1;
    generate_pp_output = 1;
    fe_translation_unit_init();
    EXPECT_EQ(cannot_do_pch_processing, 1);
    EXPECT_EQ(using_a_pch_file, 0);
    EXPECT_EQ(do_preprocessing_only, 0);
    EXPECT_EQ(generate_pp_output, 0);
    EXPECT_TRUE(stepped("keyword_init"));
    EXPECT_FALSE(stepped("init_name_linkage_constants"));
    cannot_do_pch_processing = 0;
}

TEST_F(FeInit, OpensThePreprocessedOutput)
{
    char name[] = "/tmp/vyq_pp_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    pp_output_file_needed = 1;
    pp_file_name = name;
    fe_init_part_1();
    ASSERT_NE(f_pp_output, nullptr);
    EXPECT_NE(f_pp_output, stdout);
    steps.clear();
    fe_cleanup();
    EXPECT_EQ(f_pp_output, nullptr);
    EXPECT_THAT(steps, ElementsAreArray({"cmd_line_cleanup", "macro_cleanup",
                                        "templates_cleanup", "error_cleanup", "pch_cleanup",
                                        "lexical_cleanup", "modules_cleanup",
                                        "mem_manage_wrapup"}));
    symbol_tbl_cleanup();
    mem_manage_early_init();
    primary_source_file_name = name;
    EXPECT_EXIT((f_error = stderr, fe_init_part_1()), ExitedWithCode(4),
                HasSubstr("cannot open preprocessing output file"));
    unlink(name);
}

TEST_F(FeInit, ChecksTheFunctionTable)
{
    EXPECT_EQ(fpi_count, 58u);
    EXPECT_EQ(fpi_tuvo_openmp_pragma, 49u);
    EXPECT_EQ(function_pointers[fpi_none], nullptr);
    EXPECT_EQ(function_pointers[fpi_last], fe_function_pointers_end);
    fe_one_time_init();
    EXPECT_EXIT((f_error = stderr, function_pointers[fpi_last] = nullptr, fe_one_time_init()),
                ExitedWithCode(4), HasSubstr("function_pointers is incorrectly initialized"));
    EXPECT_EXIT((f_error = stderr, function_pointers[fpi_none] = fe_function_pointers_end,
                 fe_one_time_init()),
                ExitedWithCode(4), HasSubstr("function_pointers is incorrectly initialized"));
}

TEST_F(FeInit, NamesEveryOverloadableOperator)
{
    initialize_opname_names();
    const char* expected[opname_kind_count] = {
        nullptr, "new", "delete", "new[]", "delete[]", "+",  "-",  "*",  "/",  "%",
        "^",     "&",   "|",      "~",     "!",        "=",  "<",  ">",  "+=", "-=",
        "*=",    "/=",  "%=",     "^=",    "&=",       "|=", "<<", ">>", ">>=", "<<=",
        "==",    "!=",  "<=",     ">=",    "<=>",      "&&", "||", "++", "--", ",",
        "->*",   "->",  "()",     "[]",    "?",        "<?", ">?", "co_await"};
    EXPECT_EQ(opname_names[0], nullptr);
    for (int kind = 1; kind < opname_kind_count; kind++) {
        EXPECT_STREQ(opname_names[kind], expected[kind]) << kind;
    }
}

TEST_F(FeInit, WrapUpPartTwoReportsThenFreesTheRegions)
{
    primary_source_file_name = "a.c";
    total_errors = 2;
    int region = new_memory_region();
    fe_wrapup_part_2();
    EXPECT_THAT(steps, ElementsAreArray({"write_signoff", "free_all_memory_regions"}));
    EXPECT_EQ(mem_region_table[region], nullptr);
    EXPECT_THAT(output(), HasSubstr("2 errors detected in the compilation of \"a.c\"."));
    total_errors = 0;
}

// The wrap-up of one primary unit, with or without errors.
class FeWrapup : public FeInit {
protected:
    a_translation_unit primary = {nullptr, "a.c", 0, nullptr, nullptr, nullptr, nullptr};

    void SetUp() override
    {
        FeInit::SetUp();
        trans_unit_early_init();
        primary.region_number = new_memory_region();
        translation_units = &primary;
        curr_translation_unit = &primary;
        is_primary_translation_unit = 1;
        in_front_end = 1;
    }

    void TearDown() override
    {
        translation_units = nullptr;
        curr_translation_unit = nullptr;
        total_errors = 0;
        okay_to_eliminate_unneeded_il_entries = 1;
        FeInit::TearDown();
    }

    // The unit as its own wrap-up leaves it: the file scope reactivated, alone on the stack.
    void end_unit()
    {
        open_file_scope(&primary);
        translation_unit_wrapup();
    }
};

TEST_F(FeWrapup, ErrorsSuppressTheResultsButTheFilesAreClosed)
{
    struct {
        unsigned long long errors;
        bool results;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        total_errors = c.errors;
        okay_to_eliminate_unneeded_il_entries = 1;
        steps.clear();
        f_pp_output = tmpfile();
        f_xref_info = tmpfile();
        int regions = highest_used_region_number;
        a_memory_region* unit_region = mem_region_table[primary.region_number];
        end_unit();
        fe_wrapup();
        EXPECT_EQ(depth_scope_stack, -1) << c.errors;
        EXPECT_EQ(stepped("qvt_callback_BuildDebugInfo"), c.results) << c.errors;
        EXPECT_EQ(stepped("qvt_callback_PostPreprocess"), c.results) << c.errors;
        EXPECT_EQ(stepped("eliminate_unneeded_il_entries"), c.results) << c.errors;
        EXPECT_EQ(okay_to_eliminate_unneeded_il_entries, c.results ? 1 : 0);
        EXPECT_EQ(f_pp_output, nullptr);
        EXPECT_EQ(f_xref_info, nullptr);
        EXPECT_EQ(in_front_end, 0);
        EXPECT_EQ(curr_translation_unit, nullptr);
        // One unit: its file-scope region stays for the back-end hook.
        EXPECT_EQ(highest_used_region_number, regions);
        EXPECT_EQ(mem_region_table[primary.region_number], unit_region);
        EXPECT_FALSE(stepped("copy_secondary_trans_unit_IL_to_primary"));
        EXPECT_TRUE(stepped("remove_unneeded_instantiations"));
        curr_translation_unit = &primary;
    }
    // Every instantiation is kept when all are wanted.
    instantiation_mode = 1;
    end_unit();
    steps.clear();
    fe_wrapup();
    EXPECT_FALSE(stepped("remove_unneeded_instantiations"));
    instantiation_mode = 2;
}

} // namespace
