// The front end's start-up: some forty modules reset at fixed moments, in the order written here.
// A module not built yet has nothing to reset; its step is named, reported and skipped. The
// wrap-up is fe_wrapup.cpp.
#include "qvt/control/fe_init.h"

#include <cstring>
#include <ctime>

#include "qvt/constfold/const_ints.h"
#include "qvt/constfold/float_pt.h"
#include "qvt/constfold/int_kinds.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_envir.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_keywords.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_phase_steps.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_init.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/preproc/cpp_driver.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/preproc/pp_predef.h"
#include "qvt/il/il_body.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_pop.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"
#include "support/pending.h"

void fe_function_pointers_end() {}

a_generic_function function_pointers[fpi_count] = {
    nullptr,
#define FUNCTION_POINTER(name, index) index == fpi_last ? fe_function_pointers_end : nullptr,
#include "qvt/control/fe_function_pointers.def"
};

char curr_date_time[128];
const char* opname_names[opname_kind_count];
void (*fe_phase_step_hook)(const char* step) = nullptr;

// The text used when the system gives no time.
static const char no_date_time[] = "Sun Jan 01 00:00:00 1900\n";

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static void check_function_pointers()
{
    if (function_pointers[fpi_none] != nullptr ||
        function_pointers[fpi_last] != fe_function_pointers_end) {
        internal_error("function_pointers is incorrectly initialized");
    }
}

void initialize_opname_names()
{
    for (const char*& name : opname_names) {
        name = nullptr;
    }
    for (unsigned token = 0; token < tok_last; token++) {
        unsigned kind = opname_kind_for_token[token];
        if (kind != 0 && kind < opname_kind_count) {
            opname_names[kind] = token_names[token];
        }
    }
    opname_names[opname_kind_for_token[tok_lparen]] = "()";
    opname_names[opname_kind_for_token[tok_lbracket]] = "[]";
    opname_names[3] = "new[]";
    opname_names[4] = "delete[]";
    for (int kind = 1; kind < opname_kind_count; kind++) {
        if (opname_names[kind] == nullptr) {
            internal_error("initialize_opname_kinds: bad init of opname_names");
        }
    }
}

void fe_early_init()
{
    static const a_phase_step steps[] = {
        STEP(mem_manage_early_init), STEP(host_envir_early_init), STEP(target_early_init),
        STEP(cmd_line_early_init), STEP(error_early_init), STEP(pch_early_init),
    };
    static const a_phase_step later_steps[] = {
        STEP(trans_unit_early_init),
        STEP(types_early_init),
    };
    run_steps(steps);
    // VYQ_PENDING("scope stack"): its depth starts at -1 with the scope stack.
    run_steps(later_steps);
}

void fe_one_time_init()
{
    static const a_phase_step steps[] = {
        STEP(target_one_time_init),       STEP(host_envir_one_time_init),
        PENDING_STEP(class_decl_one_time_init), PENDING_STEP(decl_spec_one_time_init),
        PENDING_STEP(decls_one_time_init), PENDING_STEP(declarator_one_time_init),
        PENDING_STEP(decl_inits_one_time_init), PENDING_STEP(def_arg_one_time_init),
        STEP(error_one_time_init),        PENDING_STEP(expr_one_time_init),
        PENDING_STEP(folding_one_time_init), PENDING_STEP(il_to_str_one_time_init),
        STEP(il_one_time_init),   PENDING_STEP(interpret_one_time_init),
        PENDING_STEP(lookup_one_time_init), PENDING_STEP(layout_one_time_init),
        STEP(lexical_one_time_init), PENDING_STEP(literals_one_time_init),
        STEP(macro_one_time_init), STEP(mem_manage_one_time_init),
        STEP(pch_one_time_init),          STEP(pragma_one_time_init),
        STEP(preproc_one_time_init), PENDING_STEP(statements_one_time_init),
        PENDING_STEP(symbol_ref_one_time_init), STEP(symbol_tbl_one_time_init),
        STEP(scope_stk_one_time_init), PENDING_STEP(templates_one_time_init),
        STEP(trans_copy_one_time_init),   STEP(trans_unit_one_time_init),
        STEP(corresp_one_time_init),      PENDING_STEP(il_lower_one_time_init),
        PENDING_STEP(lower_c99_one_time_init), PENDING_STEP(lower_name_one_time_init),
        PENDING_STEP(attribute_one_time_init), PENDING_STEP(extasm_one_time_init),
        PENDING_STEP(sys_predef_one_time_init), STEP(modules_one_time_init),
    };
    error_position = {};
    if (multibyte_chars) {
        report_step("set_multibyte_locale");
        set_multibyte_locale();
    }
    run_steps(steps);
    // The lexer's one-time initialisation builds the operator names from its token tables;
    // until it exists they are built here.
    initialize_opname_names();
    check_function_pointers();
}

// The date and time text, which the predefined macros and the IL header copy.
static void record_date_time()
{
    time_t now = time(nullptr);
    char text[64];
    const char* value = now != (time_t)-1 ? ctime_r(&now, text) : nullptr;
    if (value == nullptr) {
        value = no_date_time;
    }
    if (strlen(value) >= sizeof(curr_date_time)) {
        fe_assert_fail("fe_init_part_1:", "date and time text too long");
    }
    strcpy(curr_date_time, value);
}

// What the passes after the front end need of the language settings, which they no longer see.
static void store_il_header_language_fields()
{
    il_header.C_dialect = static_cast<unsigned char>(C_dialect);
    il_header.il_is_c_level = !is_cplusplus();
    il_header.old_style_c = C_dialect == C_dialect_old_c;
    il_header.std_version = std_version;
    il_header.plain_chars_are_signed = int_kind_is_signed[ik_char];
    il_header.enum_type_is_integral = enum_type_is_integral != 0;
    il_header.default_max_member_alignment = default_max_member_alignment;
    il_header.gcc_mode = gcc_mode != 0;
    il_header.gpp_mode = gpp_mode != 0;
    il_header.clang_mode = clang_mode != 0;
    il_header.gnu_version = gnu_version;
    il_header.clang_version = clang_version;
    il_header.prototype_instantiations_in_il = prototype_instantiations_in_il != 0;
    il_header.all_template_info_in_il = all_template_info_in_il != 0;
    il_header.nonclass_prototype_instantiations_in_il = nonclass_prototype_instantiations != 0;
    il_header.primary_source_file = nullptr;
}

void fe_init_part_1()
{
    static const a_phase_step first_steps[] = {
        STEP(error_init), PENDING_STEP(folding_init), PENDING_STEP(interpret_init),
        STEP(mem_manage_init), STEP(host_envir_init),
    };
    static const a_phase_step steps[] = {
        PENDING_STEP(il_to_str_init), STEP(il_init),       PENDING_STEP(il_walk_init),
        STEP(lexical_init),   STEP(symbol_tbl_init), STEP(scope_stk_init),
        PENDING_STEP(decls_init),     PENDING_STEP(declarator_init), PENDING_STEP(decl_inits_init),
        PENDING_STEP(class_decl_init), PENDING_STEP(layout_init),  PENDING_STEP(def_arg_init),
        PENDING_STEP(templates_init), STEP(corresp_init),          PENDING_STEP(expr_init),
        PENDING_STEP(lookup_init),    STEP(macro_init),    PENDING_STEP(statements_init),
        STEP(pch_init),               STEP(pragma_init),   STEP(preproc_init),
        STEP(target_init),            STEP(const_ints_init),       STEP(float_pt_init),
        PENDING_STEP(il_lower_init),  PENDING_STEP(lower_c99_init), PENDING_STEP(lower_name_init),
        PENDING_STEP(attribute_init), STEP(modules_init),
    };
    record_date_time();
    in_front_end = 1;
    // VYQ_PENDING("statement stack"): its depth starts at -1 with the statement stack.
    run_steps(first_steps);
    // IL processing starts in the primary unit's file-scope region, region 1 of the run: the
    // start-up enters file names and keywords there before the unit itself begins.
    file_scope_region_number = new_memory_region();
    curr_il_region_number = file_scope_region_number;
    object_file_name = derived_name(primary_source_file_name != nullptr ? primary_source_file_name
                                                                        : "-",
                                    ".o");
    run_steps(steps);
    if (is_cplusplus() && make_all_functions_unprototyped) {
        pass_stdarg_references_to_generated_code = 0;
    }
    store_il_header_language_fields();
    if (pp_output_file_needed) {
        if (pp_file_name == nullptr) {
            f_pp_output = stdout;
        } else {
            an_open_file_result result;
            f_pp_output = open_output_file(pp_file_name, 0, 0, &result);
            if (f_pp_output == nullptr) {
                output_file_open_error(result.flags == off_invalid_name,
                                       ec_file_kind_preprocessing_output, pp_file_name,
                                       es_catastrophe);
            }
        }
    }
}

void fe_translation_unit_init()
{
    static const a_phase_step steps[] = {
        PENDING_STEP(attribute_trans_unit_init), STEP(mem_manage_trans_unit_init),
        STEP(host_envir_trans_unit_init),        STEP(error_trans_unit_init),
        PENDING_STEP(folding_trans_unit_init),   STEP(il_trans_unit_init),
        PENDING_STEP(interpret_trans_unit_init), PENDING_STEP(decls_trans_unit_init),
        PENDING_STEP(decl_inits_trans_unit_init), STEP(lexical_trans_unit_init),
        STEP(symbol_tbl_trans_unit_init), STEP(scope_stk_trans_unit_init),
        PENDING_STEP(templates_trans_unit_init), STEP(corresp_trans_unit_init),
        PENDING_STEP(expr_trans_unit_init),      PENDING_STEP(statements_trans_unit_init),
        PENDING_STEP(class_decl_trans_unit_init), PENDING_STEP(layout_trans_unit_init),
        STEP(macro_trans_unit_init),     STEP(preproc_trans_unit_init),
        PENDING_STEP(il_lower_trans_unit_init),  PENDING_STEP(lower_c99_trans_unit_init),
        PENDING_STEP(sys_predef_trans_unit_init),
    };
    error_position = {};
    run_steps(steps);
    if (!is_primary_translation_unit) {
        cannot_do_pch_processing = 1;
        using_a_pch_file = 0;
    }
    report_step("keyword_init");
    keyword_init();
    report_step("init_predefined_macros");
    init_predefined_macros(curr_date_time);
    report_step("push_file_scope");
    if (curr_translation_unit != nullptr) {
        curr_translation_unit->file_scope = new_file_scope(file_scope_number);
    }
    push_file_scope(0);
    if (scope_stack[depth_scope_stack].number != file_scope_number) {
        fe_assert_fail("fe_translation_unit_init:", "bad file scope number");
    }
    // VYQ_PENDING: optional until their modules exist: the predeclared C++ names (std, the
    // run-time type classes, the global allocation functions) and the system's own symbols.
    if (is_primary_translation_unit) {
        report_step("init_name_linkage_constants");
    } else {
        generate_pp_output = 0;
        do_preprocessing_only = 0;
    }
}

// Opens the unit's source file and pushes it as the bottom of the input stack.
static void open_translation_unit_source()
{
    if (is_primary_translation_unit) {
        il_header.primary_source_file = nullptr;
    }
    const char* name = curr_translation_unit != nullptr && curr_translation_unit->source_file_name != nullptr
                           ? curr_translation_unit->source_file_name
                           : "-";
    size_t n = strlen(name) + 1;
    char* copy = static_cast<char*>(alloc_primary_file_scope_il(n));
    memcpy(copy, name, n);
    open_file_and_push_input_stack(copy, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    if (is_primary_translation_unit && curr_ise != nullptr) {
        il_header.primary_source_file = curr_ise->source_file;
    }
}

void fe_init_for_pch_prefix_scan()
{
    open_translation_unit_source();
    read_logical_source_line(1, 0);
}

void fe_init_part_2()
{
    open_translation_unit_source();
    if (!using_a_pch_file) {
        next_preinclude_file = macro_preinclude_file_list;
        processing_macro_preincludes = 1;
        push_next_preinclude_file();
    }
    read_logical_source_line(1, 0);
    // VYQ_PENDING("IL header version fields"): the front end's version text, the date and the
    // target configuration index have no place in the IL header yet.
    if (using_a_pch_file) {
        // The predefined __DATE__ and __TIME__ are fixed up with the macro table.
        report_step("fixup_predefined_macros");
        building_pch_prefix = 1;
    }
}

void translation_unit_wrapup()
{
    report_step("check_stop_token_stack_reset");
    if (curr_stop_token_stack_entry != nullptr) {
        check_all_stop_token_entries_are_reset(curr_stop_token_stack_entry->stop);
    }
    if (!do_preprocessing_only && (cfront_2_1_mode || cfront_3_0_mode)) {
        report_step("check_class_linkage");
    }
    // The file scope is closed and pushed again as a reactivation, which the front end's wrap-up
    // finally pops after the other units are done.
    if (depth_scope_stack != 0 || scope_stack[0].kind != skind_file) {
        fe_assert_fail("translation_unit_wrapup:", "scopes open");
    }
    report_step("pop_scope");
    pop_scope();
    report_step("push_file_scope");
    push_file_scope(1);
    if (!do_preprocessing_only) {
        report_step("set_trans_unit_correspondences");
        set_trans_unit_correspondences();
    }
    report_step("make_module_id");
    make_module_id(nullptr);
    // VYQ_PENDING: optional, the functions waiting for the module identifier come with IL
    // lowering.
    report_step("lower_functions_waiting_for_module_id");
    if (!is_primary_translation_unit && is_cplusplus() && !do_preprocessing_only) {
        // VYQ_PENDING: optional, instance information comes with template instantiation.
        report_step("set_master_instance_information");
    }
}
