// The front end's wrap-up: the file scopes of every translation unit are closed, what secondary
// units contribute reaches the primary one, and only then is memory released. Errors suppress
// the debugging information, the dependency output and the IL passes, never the closing of files.
#include <cstdio>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_phase_steps.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/scopes/scope_pop.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

// VYQ_PENDING("il_lowering_needed"): IL lowering is not built, so nothing asks for it yet.
static bool il_lowering_needed()
{
    return false;
}

static void close_output_file_with_error_handling(FILE** f, an_error_code kind)
{
    int error_number = 0;
    FILE* stream = *f;
    *f = nullptr;
    if (close_output_file(stream, &error_number)) {
        file_write_error(kind, error_number);
    }
}

static void file_scope_il_wrapup_part_1()
{
    report_step("lexical_trans_unit_wrapup");
    lexical_trans_unit_wrapup();
    if (is_primary_translation_unit && !do_preprocessing_only &&
        (cfront_2_1_mode || cfront_3_0_mode)) {
        report_step("check_class_linkage");
    }
    report_step("wrapup_scope");
    report_step("wrapup_namespace_scopes");
    if (is_cplusplus()) {
        report_step("do_based_type_fixup");
    }
    if (il_lowering_needed()) {
        report_step("do_all_name_mangling");
    }
    if (is_cplusplus() && !prototype_instantiations_in_il) {
        report_step("remove prototype instantiation marks");
    }
    report_step("clean_up_interpreter");
}

static void eliminate_unneeded_entries()
{
    if (total_errors != 0) {
        okay_to_eliminate_unneeded_il_entries = 0;
    }
    if (is_cplusplus() && total_errors == 0) {
        report_step("clear_instantiation_required_on_unneeded_entities");
    }
    if (okay_to_eliminate_unneeded_il_entries) {
        report_step("eliminate_bodies_of_unneeded_functions");
        report_step("eliminate_unneeded_il_entries");
    }
}

static void mark_file_scope_needed()
{
    report_step("set_needed_flags_at_end_of_file_scope");
    report_step("mark_to_keep_in_il");
}

static void file_scope_il_wrapup_part_3()
{
    if (is_primary_translation_unit) {
        report_step("lower_file_scope");
    }
    report_step("empty_shareable_constants_table");
    if (is_primary_translation_unit && is_cplusplus()) {
        report_step("pop_object_lifetime_full");
    }
    report_step("pop_scope");
    // What is left of the unit's scope stack is the file scope its wrap-up reactivated.
    if (depth_scope_stack != 0 || scope_stack[0].kind != skind_file) {
        fe_assert_fail("fe_wrapup:", "scopes open");
    }
    pop_scope();
    report_step("modules_wrapup");
    modules_wrapup();
    if (!is_primary_translation_unit) {
        return;
    }
    if (total_errors == 0) {
        mark_file_scope_needed();
    }
    if (il_lowering_needed()) {
        report_step("do_final_name_mangling");
    }
    eliminate_unneeded_entries();
    int region = curr_translation_unit->region_number;
    report_step("check_for_done_with_all_function_memory_regions");
    if (region > 0 && region <= highest_used_region_number && mem_region_table[region] != nullptr) {
        check_for_done_with_all_function_memory_regions(region);
    }
    report_step("check_expected_errors");
    check_expected_errors();
    report_step("check_for_done_with_memory_region");
    if (region > 0 && region <= highest_used_region_number && mem_region_table[region] != nullptr) {
        check_for_done_with_memory_region(region);
    }
}

static void wrap_up_file_scopes()
{
    a_translation_unit* primary = translation_units;
    a_translation_unit* secondary = primary->next;
    for (a_translation_unit* tu = secondary; tu != nullptr; tu = tu->next) {
        switch_translation_unit(tu);
        file_scope_il_wrapup_part_1();
    }
    switch_translation_unit(primary);
    file_scope_il_wrapup_part_1();
    if (total_errors == 0) {
        report_step("mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed");
        mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed();
    }
    for (a_translation_unit* tu = secondary; tu != nullptr; tu = tu->next) {
        switch_translation_unit(tu);
        if (total_errors == 0) {
            mark_file_scope_needed();
        }
        eliminate_unneeded_entries();
        file_scope_il_wrapup_part_3();
    }
    if (total_errors == 0 && !trans_unit_test_mode && !suppress_il_lowering &&
        secondary != nullptr) {
        report_step("copy_secondary_trans_unit_IL_to_primary");
        copy_secondary_trans_unit_IL_to_primary();
        function_body_processing_delayed_on_some_func_in_primary_il = 1;
    }
    switch_translation_unit(primary);
    if (function_body_processing_delayed_on_some_func_in_primary_il) {
        report_step("finish_function_processing_for_function_def");
        function_body_processing_delayed_on_some_func_in_primary_il = 0;
    }
    if (instantiation_mode != 1) {
        report_step("remove_unneeded_instantiations");
    }
    file_scope_il_wrapup_part_3();
    // The secondary units' file scopes were copied into the primary unit.
    for (a_translation_unit* tu = secondary; tu != nullptr; tu = tu->next) {
        int region = tu->region_number;
        if (region >= 2 && region <= highest_used_region_number &&
            mem_region_table[region] != nullptr) {
            free_memory_region(region);
        }
    }
}

void fe_wrapup()
{
    a_translation_unit* primary = translation_units;
    if (primary == nullptr) {
        fe_assert_fail("fe_wrapup:", "bad translation unit in fe_wrapup");
    }
    switch_translation_unit(primary);
    if (curr_translation_unit != primary) {
        fe_assert_fail("fe_wrapup:", "bad translation unit in fe_wrapup");
    }
    if (is_cplusplus()) {
        report_step("template_and_inline_entity_wrapup");
    }
    if (list_macro_definitions) {
        report_step("gen_pp_output_for_macro_definitions");
    }
    report_step("copy_macro_invocation_tree_to_il");
    // The debugging information sees the IL before any entry is removed.
    if (total_errors == 0) {
        report_step("qvt_callback_BuildDebugInfo");
        qvt_callback_BuildDebugInfo();
    }
    wrap_up_file_scopes();
    if (total_errors == 0) {
        report_step("qvt_callback_PostPreprocess");
        qvt_callback_PostPreprocess(f_pp_output);
    }
    close_output_file_with_error_handling(&f_pp_output, ec_file_kind_preprocessing_output);
    close_output_file_with_error_handling(&f_raw_listing, ec_file_kind_raw_listing);
    close_output_file_with_error_handling(&f_xref_info, ec_file_kind_cross_reference);
    report_step("check_local_constant_use");
    if (mem_region_table != nullptr && mem_region_table[fe_memory_region] != nullptr) {
        free_memory_region(fe_memory_region);
    }
    clear_file_index_list();
    in_front_end = 0;
    curr_translation_unit = nullptr;
}

void fe_wrapup_part_2()
{
    static const a_phase_step steps[] = {
        STEP(write_signoff),
        STEP(free_all_memory_regions),
    };
    run_steps(steps);
}

void fe_cleanup()
{
    static const a_phase_step steps[] = {
        STEP(cmd_line_cleanup),   STEP(macro_cleanup), PENDING_STEP(templates_cleanup),
        STEP(error_cleanup),      STEP(pch_cleanup),           STEP(lexical_cleanup),
        STEP(modules_cleanup),    STEP(mem_manage_wrapup),
    };
    run_steps(steps);
}
