// The front end's command-line processing: options apply in order, so a later option overrides
// an earlier one of its kind; the language mode is settled only after the last one.
#include "qvt/control/fe_cmd_line.h"

#include <cstdio>
#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_config_dump.h"
#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_gnu_modes.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_lang_modes.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"
#include "support/hash.h"
#include "support/pending.h"

// ---- The pointer maps ------------------------------------------------------------------------

static unsigned long ptr_map_hash(const a_ptr_map* map, const char* key)
{
    return hash_HashString(map->path_keys ? normalize_file_name(key) : key);
}

static bool ptr_map_equal(const a_ptr_map* map, const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return map->path_keys ? f_compare_file_names(a, b, 0, 0, 1) == 0 : strcmp(a, b) == 0;
}

void ptr_map_construct(a_ptr_map* map, int log2_slots, int path_keys)
{
    unsigned slots = 1u << log2_slots;
    map->slots = static_cast<a_ptr_map_slot*>(alloc_general(slots * sizeof(a_ptr_map_slot)));
    memset(map->slots, 0, slots * sizeof(a_ptr_map_slot));
    map->mask = slots - 1;
    map->count = 0;
    map->path_keys = path_keys;
}

const char* ptr_map_get(const a_ptr_map* map, const char* key)
{
    for (unsigned i = (unsigned)ptr_map_hash(map, key) & map->mask;; i = (i + 1) & map->mask) {
        const a_ptr_map_slot& slot = map->slots[i];
        if (slot.key == nullptr) {
            return nullptr;
        }
        if (ptr_map_equal(map, slot.key, key)) {
            return slot.value;
        }
    }
}

// The first free slot from the home slot of the key, in probe order.
static a_ptr_map_slot* ptr_map_free_slot(const a_ptr_map* map, unsigned home)
{
    unsigned i = home & map->mask;
    while (map->slots[i].key != nullptr) {
        i = (i + 1) & map->mask;
    }
    return &map->slots[i];
}

static void expand_table(a_ptr_map* map)
{
    a_ptr_map old = *map;
    unsigned slots = (old.mask + 1) * 2;
    map->slots = static_cast<a_ptr_map_slot*>(alloc_general(slots * sizeof(a_ptr_map_slot)));
    memset(map->slots, 0, slots * sizeof(a_ptr_map_slot));
    map->mask = slots - 1;
    for (unsigned i = 0; i <= old.mask; i++) {
        if (old.slots[i].key != nullptr) {
            *ptr_map_free_slot(map, (unsigned)ptr_map_hash(map, old.slots[i].key)) = old.slots[i];
        }
    }
    free_general(old.slots, (old.mask + 1) * sizeof(a_ptr_map_slot));
}

void ptr_map_map(a_ptr_map* map, const char* key, const char* value)
{
    unsigned home = (unsigned)ptr_map_hash(map, key) & map->mask;
    a_ptr_map_slot* slot = &map->slots[home];
    if (slot->key != nullptr) {
        // The occupant moves on to the first free slot after it (map_colliding_key).
        *ptr_map_free_slot(map, home) = *slot;
    }
    *slot = a_ptr_map_slot{key, value};
    int old_count = map->count++;
    if ((unsigned)(2 * old_count + 2) > map->mask) {
        expand_table(map);
    }
}

// ---- Options ---------------------------------------------------------------------------------

static bool given(int kind)
{
    return option_kind_used[kind] != 0;
}

namespace {

struct a_value_option {
    int kind;
    int* setting;
};

// Options that set one setting to their value (1 for the positive name, 0 for the negative).
const a_value_option value_options[] = {
    {ok_anachronisms, &allow_anachronisms},
    {ok_signed_chars, &targ_has_signed_chars},
    {ok_implicit_include, &implicit_template_inclusion_mode},
    {ok_dollar, &allow_dollar_in_id_chars},
    {ok_exceptions, &exceptions_enabled},
    {ok_display_error_number, &display_error_number},
    {ok_pch_verbose, &verbose_pch_messages},
    {ok_restrict, &restrict_keyword_enabled},
    {ok_long_lifetime_temps, &long_lifetime_temps},
    {ok_wchar_t_keyword, &wchar_t_is_keyword},
    {ok_alternative_tokens, &alternative_tokens_allowed},
    {ok_brief_diagnostics, &brief_diagnostics},
    {ok_nonconst_ref_anachronism, &allow_nonconst_ref_anachronism},
    {ok_rtti, &rtti_enabled},
    {ok_bool, &bool_is_keyword},
    {ok_array_new_and_delete, &array_new_and_delete_enabled},
    {ok_explicit, &explicit_keyword_enabled},
    {ok_namespaces, &namespaces_enabled},
    {ok_using_std, &implicit_using_std},
    {ok_remove_unneeded_entities, &remove_unneeded_entities},
    {ok_typename, &typename_enabled},
    {ok_special_subscript_cost, &special_subscript_cost},
    {ok_old_for_init, &use_nonstandard_for_init_scope},
    {ok_for_init_diff_warning, &warning_on_for_init_difference},
    {ok_distinct_template_signatures, &distinct_template_signatures},
    {ok_guiding_decls, &guiding_decls_allowed},
    {ok_old_specializations, &old_specializations_allowed},
    {ok_implicit_extern_c_type_conversion, &impl_conv_between_c_and_cpp_function_ptrs_allowed},
    {ok_long_preserving_rules, &long_preserving_rules},
    {ok_extern_inline, &extern_inline_allowed},
    {ok_embedded_cpp, &report_embedded_cplusplus_noncompliance},
    {ok_vla, &vla_enabled},
    {ok_enum_overloading, &operator_overloading_on_enums_enabled},
    {ok_nonstd_qualifier_deduction, &nonstandard_qualifier_deduction},
    {ok_late_tiebreaker, &do_late_ovl_res_tiebreaker},
    {ok_const_string_literals, &string_literals_are_const},
    {ok_class_name_injection, &class_name_injection_enabled},
    {ok_arg_dep_lookup, &arg_dependent_lookup_enabled},
    {ok_nonstd_using_decl, &nonstandard_using_decl_allowed},
    {ok_designators, &designators_allowed},
    {ok_extended_designators, &extended_designators_allowed},
    {ok_variadic_macros, &variadic_macros_allowed},
    {ok_extended_variadic_macros, &extended_variadic_macros_allowed},
    {ok_compound_literals, &compound_literals_allowed},
    {ok_base_assign_op_is_default, &allow_copy_assignment_op_with_base_class_param},
    {ok_dep_name, &do_dependent_name_processing},
    {ok_ignore_std, &ignore_std_namespace},
    {ok_parse_templates, &nonclass_prototype_instantiations},
    {ok_clang, &clang_mode},
    {ok_strict_gnu, &strict_gnu},
    {ok_long_long, &long_long_is_standard},
    {ok_macro_positions_in_diagnostics, &macro_positions_in_diagnostics},
    {ok_trigraphs, &trigraphs_allowed},
    {ok_nonstd_default_arg_deduction, &nonstandard_default_arg_deduction},
    {ok_stdc_zero_in_system_headers, &stdc_zero_in_system_headers},
    {ok_template_typedefs_in_diagnostics, &display_template_typedefs_in_diagnostics},
    {ok_defer_parse_function_templates, &defer_function_prototype_instantiations},
    {ok_uliterals, &uliterals_enabled},
    {ok_type_traits_helpers, &type_traits_helpers_enabled},
    {ok_check_concatenations, &check_concatenations},
    {ok_lambdas, &lambdas_enabled},
    {ok_rvalue_refs, &rvalue_references_enabled},
    {ok_rvalue_ctor_is_copy_ctor, &rvalue_ctor_is_copy_ctor},
    {ok_gen_move_operations, &generate_move_operations},
    {ok_auto_type, &auto_type_specifier_enabled},
    {ok_auto_storage, &auto_storage_class_specifier_enabled},
    {ok_nonstd_instantiation_lookup, &nonstandard_instantiation_lookup_enabled},
    {ok_nullptr, &nullptr_enabled},
    {ok_nonstd_gnu_keywords, &nonstd_gnu_keywords_enabled},
    {ok_cpp11_sfinae, &cpp11_sfinae_enabled},
    {ok_cpp11_sfinae_ignore_access, &cpp11_sfinae_ignore_access},
    {ok_variadic_templates, &variadic_templates_enabled},
    {ok_func_prototype_tags, &func_prototype_tags_enabled},
    {ok_implicit_noexcept, &implicit_noexcept_enabled},
    {ok_unrestricted_unions, &unrestricted_unions_enabled},
    {ok_delegating_constructors, &delegating_constructors_enabled},
    {ok_lossy_conversion_warning, &warning_on_lossy_conversion},
    {ok_deprecated_string_conv, &deprecated_string_literal_conv_allowed},
    {ok_user_defined_literals, &user_defined_literals_enabled},
    {ok_preserve_lvalues_with_same_type_casts, &preserve_lvalues_with_same_type_casts},
    {ok_nonstd_anonymous_unions, &allow_nonstandard_anonymous_unions},
    {ok_tuvo_omit_multibyte_in_ordinary_literals,
     &tuvo_always_non_multibyte_in_ordinary_literals_enabled},
    {ok_tuvo_no_gnu_keywords, &tuvo_no_gnu_keywords_enabled},
    {ok_tuvo_sized_deallocation, &sized_deallocation_enabled},
    {ok_tuvo_universal_character_names_allowed, &tuvo_universal_character_names_allowed},
    {ok_digit_separators, &digit_separators_enabled},
    {ok_utf8_char_literals, &utf8_char_literals_enabled},
    {ok_exc_spec_in_func_type, &exc_spec_in_func_type},
    {ok_aligned_new, &overaligned_allocation_enabled},
    {ok_char8_t, &char8_t_enabled},
    {ok_relaxed_abstract_checking, &relaxed_abstract_checking},
    {ok_ms_mod_interface, &tu_is_module_interface},
    {ok_ms_translate_include, &import_includes_from_header_map},
    {ok_concepts, &concepts_enabled},
    {ok_colors, &colorize_diagnostics},
    {ok_keep_restrict_in_signatures, &keep_restrict_in_signatures},
};

// Options that set their setting to 1.
const a_value_option one_options[] = {
    {ok_timing, &display_compilation_time},
    {ok_no_use_before_set_warnings, &suppress_used_before_set_warnings},
    {ok_building_runtime, &building_runtime},
    {ok_old_style_preprocessing, &old_style_preprocessing},
    {ok_report_gnu_extensions, &report_gnu_extensions},
    {ok_no_token_separators_in_pp_output, &no_token_separators_in_pp_output},
    {ok_stricter_template_checking, &stricter_template_checking},
    {ok_comments, &keep_comments_in_pp_output},
    {ok_tuvo_keep_include_directives_in_pp_output, &tuvo_keep_include_directives_in_pp_output},
    {ok_tuvo_c_exceptions, &tuvo_c_exceptions_enabled},
    {ok_tuvo_building_libgcc, &tuvo_building_libgcc},
    {ok_tuvo_omit_stdc_macro, &tuvo_omit_stdc_macro},
    {ok_tuvo_orphan_warnings_as_errors, &tuvo_orphan_warnings_as_errors},
    {ok_tuvo_warnings_in_system_headers, &tuvo_warnings_in_system_headers},
    {ok_tuvo_no_cmdline_warnings, &tuvo_suppress_cmdline_warnings},
    {ok_tuvo_preprocess_fortran, &tuvo_preprocess_fortran},
    {ok_tuvo_forbid_fp_folding, &tuvo_forbid_fp_folding},
};

// The state of one pass.
struct a_cmd_line_state {
    const char* output;
    const char* list;
    const char* xref;
    const char* error_output;
    a_directory_name_entry* sys_include_marker;
    bool have_sys_include_marker;
    bool no_preproc_only;
    bool informational;
};

} // namespace

static bool apply_table(const a_value_option* table, size_t count, int kind, int value)
{
    for (size_t i = 0; i < count; i++) {
        if (table[i].kind == kind) {
            *table[i].setting = value;
            return true;
        }
    }
    return false;
}

void process_diag_override_option(int kind, const char* text)
{
    int severity = kind == ok_diag_suppress  ? es_suppressed
                   : kind == ok_diag_remark  ? es_remark
                   : kind == ok_diag_warning ? es_warning
                   : kind == ok_diag_error   ? es_discretionary_error
                                             : 1;
    size_t length = strlen(text);
    char* copy = static_cast<char*>(alloc_general(length + 1));
    size_t used = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p != ' ') {
            copy[used++] = *p == ',' ? '\0' : *p;
        }
    }
    copy[used] = '\0';
    for (const char* item = copy; item <= copy + used; item += strlen(item) + 1) {
        if (item[0] >= '0' && item[0] <= '9') {
            long long number = scan_opt_arg_number(item);
            if (number > 0x7fffffff || set_severity_for_error_number((int)number, severity, 1)) {
                str_command_line_error(ec_cl_invalid_error_number, item);
            }
        } else if (set_severity_for_error_tag(item, severity, 1)) {
            str_command_line_error(ec_cl_invalid_error_tag, item);
        }
    }
    free_general(copy, length + 1);
}

// The name of the option being applied, for the messages that name it.
static const char* current_option_name;

[[noreturn]] static void incompatible_option()
{
    str_command_line_error(ec_cl_incompatible_language_modes, current_option_name);
}

static void set_dialect(int cplusplus, int)
{
    if (C_dialect_has_been_set && (C_dialect == C_dialect_cplusplus) != (cplusplus != 0)) {
        incompatible_option();
    }
    C_dialect = cplusplus ? C_dialect_cplusplus : C_dialect_c;
    C_dialect_has_been_set = 1;
}

static void set_cplusplus_version(int version)
{
    std_version = version;
    set_dialect(1, 0);
}

static void set_c_version(int version)
{
    std_version = version;
    set_dialect(0, 0);
}

static unsigned long long gnu_version_argument(const char* text)
{
    long long version = scan_opt_arg_number(text);
    if (version < 30200 || version >= 1000000) {
        str_command_line_error(ec_cl_invalid_gnu_version, text);
    }
    return (unsigned long long)version;
}

static void map_module_or_header(int kind, const char* arg, a_ptr_map* maps[4])
{
    const char* name = nullptr;
    const char* file = nullptr;
    split_opt_arg_on_char(arg, &name, &file, '=', 0);
    if (kind == ok_ms_mod_file_map) {
        if (file == nullptr) {
            add_to_specified_include_search_path(arg, 0, &module_map_search_path,
                                                 &end_module_map_search_path);
            return;
        }
        if (ptr_map_get(maps[0], name) != nullptr) {
            str_command_line_error(ec_duplicate_module_map, name);
        }
        ptr_map_map(maps[0], name, file);
        return;
    }
    a_ptr_map* map = kind == ok_ms_header_unit         ? maps[1]
                     : kind == ok_ms_header_unit_quote ? maps[2]
                                                       : maps[3];
    const char* header = file_name_in_internal_encoding(name);
    if (file == nullptr) {
        str_command_line_error(ec_missing_header_unit_map, header);
    }
    if (ptr_map_get(map, header) != nullptr) {
        str_command_line_error(ec_duplicate_header_unit_map, header);
    }
    ptr_map_map(map, header, file);
}

static void check_pch_file_name(const char* name)
{
    if (!okay_as_output_file(name)) {
        output_file_open_error(0, ec_file_kind_pch, name, es_command_line_error);
    }
}

static void write_version_banner()
{
    fprintf(f_error, "Front end version 6.3 (%s %s)\n", __DATE__, __TIME__);
    fprintf(f_error, "Copyright the authors of the compiler.\n\n");
}

// One option: its action on the settings, in command-line order.
static void apply_option(const an_option_description* d, const char* arg, a_cmd_line_state* s,
                         a_ptr_map* maps[4])
{
    int kind = d->kind;
    int value = d->value;
    current_option_name = d->name;
    if (apply_table(value_options, sizeof value_options / sizeof *value_options, kind, value) ||
        apply_table(one_options, sizeof one_options / sizeof *one_options, kind, 1)) {
        return;
    }
    switch (kind) {
    case ok_implicit_typename:
        implicit_typename_enabled = force_implicit_typename = value;
        break;
    case ok_friend_injection:
        friend_class_injection_enabled = friend_function_injection_enabled = value;
        break;
    case ok_thread_local_storage:
        std_thread_local_storage_specifier_enabled = thread_local_storage_specifier_enabled = value;
        break;
    case ok_force_vtbl:
        virtual_function_table_definition = value ? 2 : 1;
        break;
    case ok_pch_messages:
        suppress_pch_messages = !value;
        break;
    case ok_wrap_diagnostics:
        do_not_wrap_diagnostics = !value;
        break;
    case ok_short_enums:
        il_header.short_enums = (unsigned char)value;
        break;
    case ok_default_nocommon_tentative_definitions:
        il_header.nocommon_tentative_definitions = (unsigned char)value;
        break;
    case ok_multibyte_chars:
        multibyte_chars_in_source_enabled = value;
        if (value) {
            set_multibyte_locale();
        }
        break;
    case ok_modules:
        modules_enabled = value;
        if (value) {
            export_template_allowed = 0;
            export_keyword_enabled = 0;
        }
        break;
    case ok_no_code_gen:
        suppress_back_end = 1;
        suppress_il_lowering = 1;
        break;
    case ok_gcc89_inlining:
        std_c99_inlining = 0;
        gnu_c89_inlining = 1;
        break;
    case ok_signed_bit_fields:
        targ_plain_int_bit_field_is_unsigned = 0;
        break;
    case ok_unsigned_bit_fields:
        targ_plain_int_bit_field_is_unsigned = 1;
        break;
    case ok_tuvo_target_ushort_wchar:
        targ_wchar_t_int_kind = ik_unsigned_short;
        break;
    case ok_tuvo_lang_rus_koi8:
        tuvo_set_lang_rus_koi8();
        break;
    case ok_tuvo_lang_rus_utf8:
        tuvo_set_lang_rus_utf8();
        break;
    case ok_tuvo_dependencies_omit_system:
        // Meaningful only after --dependencies; a user can give it alone through the
        // pass-through options, so that is the user's error, not an internal one.
        if (!list_makefile_dependencies) {
            str_command_line_error(ec_cl_incompatible_language_modes,
                                   "tuvo_dependencies_omit_system");
        }
        tuvo_dependencies_omit_system = 1;
        break;
    case ok_preprocess:
    case ok_no_line_commands:
        do_preprocessing_only = 1;
        generate_pp_output = 1;
        gen_line_info_in_pp_output = kind == ok_preprocess;
        break;
    case ok_dependencies:
        do_preprocessing_only = 1;
        generate_pp_output = 0;
        list_included_files = 0;
        list_makefile_dependencies = 1;
        break;
    case ok_trace_includes:
        list_makefile_dependencies = 0;
        list_included_files = 1;
        break;
    case ok_list_macros:
        do_preprocessing_only = 1;
        generate_pp_output = 0;
        list_macro_definitions = 1;
        break;
    case ok_tuvo_list2:
        tuvo_list2_mode = 1;
        do_preprocessing_only = 1;
        generate_pp_output = 0;
        list_included_files = 0;
        list_makefile_dependencies = 0;
        break;
    case ok_no_preproc_only:
        s->no_preproc_only = true;
        break;
    case ok_no_warnings:
        error_threshold = es_command_line_warning + 1;
        break;
    case ok_remarks:
        error_threshold = es_remark;
        break;
    case ok_promote_warnings:
        error_promotion_threshold = es_warning;
        break;
    case ok_strict:
    case ok_strict_warnings:
        strict_ansi_mode = 1;
        strict_ansi_error_severity = kind == ok_strict ? es_error : es_warning;
        strict_ansi_discretionary_severity =
            kind == ok_strict ? es_discretionary_error : es_warning;
        if (error_threshold > strict_ansi_error_severity) {
            error_threshold = strict_ansi_error_severity;
        }
        break;
    case ok_diag_suppress:
    case ok_diag_remark:
    case ok_diag_warning:
    case ok_diag_error:
    case ok_diag_once:
        process_diag_override_option(kind, arg);
        break;
    case ok_error_limit: {
        long long limit = scan_opt_arg_number(arg);
        if (limit == 0) {
            str_command_line_error(ec_cl_invalid_error_limit, arg);
        }
        error_limit = (long)limit;
        break;
    }
    case ok_cpp:
        set_dialect(1, kind);
        break;
    case ok_cfront_2_1:
    case ok_cfront_3_0:
        cfront_2_1_mode = kind == ok_cfront_2_1;
        cfront_3_0_mode = kind == ok_cfront_3_0;
        set_dialect(1, kind);
        break;
    case ok_cpp11:
        set_cplusplus_version(value ? 201103 : 199711);
        break;
    case ok_cpp03:
        set_cplusplus_version(199711);
        break;
    case ok_cpp14:
        set_cplusplus_version(201402);
        break;
    case ok_cpp17:
        set_cplusplus_version(201703);
        break;
    case ok_cpp20:
        set_cplusplus_version(202002);
        break;
    case ok_cpp23:
        set_cplusplus_version(202300);
        break;
    case ok_old_c:
        if (C_dialect_has_been_set && C_dialect == C_dialect_cplusplus) {
            incompatible_option();
        }
        C_dialect = C_dialect_old_c;
        C_dialect_has_been_set = 1;
        break;
    case ok_c:
        if (C_dialect == C_dialect_cplusplus) {
            if (C_dialect_has_been_set) {
                incompatible_option();
            }
            C_dialect = C_dialect_c;
            C_dialect_has_been_set = 1;
        }
        break;
    case ok_c89:
        SVR4_C_mode = 0;
        set_c_version(199000);
        break;
    case ok_c99:
        set_c_version(199901);
        break;
    case ok_c11:
        set_c_version(201112);
        break;
    case ok_c18:
        set_c_version(201710);
        break;
    case ok_svr4:
        SVR4_C_mode = value;
        set_dialect(0, kind);
        break;
    case ok_gcc:
    case ok_gpp:
        gnu_mode = value;
        (kind == ok_gcc ? gcc_mode : gpp_mode) = value;
        set_dialect(kind == ok_gpp, kind);
        break;
    case ok_gnu_version:
        gnu_mode = 1;
        gnu_version = gnu_version_argument(arg);
        break;
    case ok_clang_version:
        clang_version = (unsigned long long)scan_opt_arg_number(arg);
        clang_mode = 1;
        break;
    case ok_include_directory:
    case ok_sys_include:
        if (strcmp(arg, "-") == 0) {
            s->sys_include_marker = end_incl_search_path;
            s->have_sys_include_marker = true;
        } else {
            add_to_include_search_path(file_name_in_internal_encoding(arg), kind == ok_sys_include);
        }
        break;
    case ok_define_macro:
    case ok_undefine_macro:
        add_to_def_undef_list(arg, &defs_from_cmd_line, &last_defs_from_cmd_line,
                              kind == ok_undefine_macro);
        break;
    case ok_preinclude:
    case ok_preinclude_macros: {
        a_preinclude_file* p = alloc_preinclude_file();
        p->file_name = file_name_in_internal_encoding(arg);
        a_preinclude_file** tail = kind == ok_preinclude ? &preinclude_file_list : &macro_preinclude_file_list;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = p;
        break;
    }
    case ok_output:
        s->output = file_name_in_internal_encoding(arg);
        break;
    case ok_list:
        s->list = file_name_in_internal_encoding(arg);
        break;
    case ok_xref:
        s->xref = file_name_in_internal_encoding(arg);
        break;
    case ok_error_output:
        s->error_output = file_name_in_internal_encoding(arg);
        break;
    case ok_create_pch:
    case ok_use_pch:
        check_pch_file_name(arg);
        precompiled_header_processing_required = 1;
        automatic_pch_processing = 0;
        create_precompiled_header = kind == ok_create_pch;
        use_precompiled_header = kind == ok_use_pch;
        (kind == ok_create_pch ? pch_output_file_name : pch_input_file_name) = arg;
        break;
    case ok_pch:
        automatic_pch_processing = 1;
        precompiled_header_processing_required = 1;
        use_precompiled_header = 0;
        create_precompiled_header = 0;
        break;
    case ok_pch_dir:
        if (!is_directory(arg)) {
            str_command_line_error(ec_cl_invalid_pch_directory, arg);
        }
        pch_dir_name = arg;
        break;
    case ok_qvt_base_dir:
        if (!is_directory(arg)) {
            str_command_line_error(ec_cl_invalid_qvt_base_directory, arg);
        }
        qvt_base_directory = arg;
        break;
    case ok_incl_suffixes:
        include_file_suffixes = arg;
        break;
    case ok_instantiate: {
        static const char* const modes[] = {"none", "all", "used", "local"};
        int mode = 0;
        while (mode < 4 && strcmp(modes[mode], arg) != 0) {
            mode++;
        }
        if (mode == 4) {
            str_command_line_error(ec_cl_invalid_instantiation_mode, arg);
        }
        instantiation_mode = mode;
        break;
    }
    case ok_pack_alignment: {
        long long alignment = scan_opt_arg_number(arg);
        if (alignment < 1 || alignment > (1LL << 31) || (alignment & (alignment - 1)) != 0) {
            command_line_error(ec_bad_pack_alignment);
        }
        default_max_member_alignment = (unsigned)alignment;
        break;
    }
    case ok_pending_instantiations: {
        long long n = scan_opt_arg_number(arg);
        max_pending_instantiations = n == 0 ? ~0ULL : (unsigned long long)n;
        break;
    }
    case ok_context_limit: {
        long long n = scan_opt_arg_number(arg);
        context_limit = n == 1 ? 2 : (int)(n & ~1LL);
        break;
    }
    case ok_max_depth_constexpr_call:
        max_depth_constexpr_call = scan_opt_arg_number(arg);
        break;
    case ok_max_cost_constexpr_call:
        max_cost_constexpr_call = scan_opt_arg_number(arg);
        break;
    case ok_set_flag:
        set_flag_value(arg, value);
        break;
    case ok_unicode_source_kind: {
        static const struct {
            const char* name;
            int kind;
        } kinds[] = {{"UTF-8", 1},
                     {"UTF-16LE", 2},
                     {"UTF-16BE", 3},
                     {"none", 0},
                     {"UTF-16", __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 3 : 2}};
        int found = -1;
        for (const auto& k : kinds) {
            if (strcmp(k.name, arg) == 0) {
                found = k.kind;
            }
        }
        if (found < 0) {
            str_command_line_error(ec_cl_unrecognized_unicode_source_kind, arg);
        }
        default_unicode_source_kind = (a_unicode_source_kind_tag)found;
        break;
    }
    case ok_target: {
        int index = find_target_configuration(arg);
        if (index < 0) {
            str_command_line_error(ec_cl_invalid_target, arg);
        }
        set_target_configuration(index);
        break;
    }
    case ok_modules_directory:
        add_to_specified_include_search_path(arg, 0, &module_search_path, &end_module_search_path);
        break;
    case ok_ms_mod_file_map:
    case ok_ms_header_unit:
    case ok_ms_header_unit_quote:
    case ok_ms_header_unit_angle:
        map_module_or_header(kind, arg, maps);
        break;
    case ok_version:
        write_version_banner();
        s->informational = true;
        break;
    case ok_dump_configuration:
        dump_configuration_macros();
        s->informational = true;
        break;
    case ok_dump_legacy_as_target:
        dump_legacy_config_as_target_config(arg);
        s->informational = true;
        break;
    default:
        // ms_std_preprocessor has no action: it is accepted and changes nothing.
        break;
    }
}

// ---- After the last option ---------------------------------------------------------------------

// Steps 4 to 11 of the derivations: implications between the settings and their conflicts.
static void derive_feature_settings()
{
    if (extended_designators_allowed) {
        designators_allowed = 1;
    }
    if (extended_variadic_macros_allowed) {
        variadic_macros_allowed = 1;
    }
    if (modules_enabled) {
        module_keywords_enabled = 1;
    }
    if (!nonclass_prototype_instantiations && do_dependent_name_processing && !given(ok_dep_name)) {
        do_dependent_name_processing = 0;
    }
    if (do_dependent_name_processing) {
        if (given(ok_parse_templates) && !nonclass_prototype_instantiations) {
            str_command_line_error(ec_cl_dep_name_requires_parse_nonclass_templates, "dep_name");
        }
        nonclass_prototype_instantiations = 1;
        arg_dependent_lookup_enabled = 1;
    }
    if (lambdas_enabled) {
        local_types_as_template_args_enabled = 1;
        decls_using_types_without_linkage_allowed = 1;
    }
    if ((trailing_return_types_enabled || decltype_enabled || variadic_templates_enabled) &&
        !given(ok_cpp11_sfinae) && !given(ok_cpp11_sfinae_ignore_access)) {
        cpp11_sfinae_enabled = 1;
        cpp11_sfinae_ignore_access = 0;
    }
    if (unrestricted_unions_enabled) {
        deleted_functions_enabled = 1;
    }
    if (long_lifetime_temps && (lambdas_enabled || cpp11_sfinae_enabled)) {
        command_line_error(ec_cl_long_lifetime_temps_incompat_with_newer_features);
    }
    if (auto_type_specifier_enabled && given(ok_auto_type) && !given(ok_auto_storage)) {
        auto_storage_class_specifier_enabled = 0;
    }
    if (!auto_type_specifier_enabled && !auto_storage_class_specifier_enabled) {
        if (given(ok_auto_type) && given(ok_auto_storage)) {
            str_command_line_error(ec_cl_auto_cannot_be_disabled, "auto");
        }
        if (given(ok_auto_type)) {
            auto_storage_class_specifier_enabled = 1;
        } else if (given(ok_auto_storage)) {
            auto_type_specifier_enabled = 1;
        }
    }
    if (utf8_char_literals_enabled && !uliterals_enabled) {
        if (given(ok_uliterals)) {
            if (given(ok_utf8_char_literals)) {
                command_line_error(ec_utf8_lit_no_ulit);
            }
            utf8_char_literals_enabled = 0;
        } else {
            uliterals_enabled = 1;
        }
    }
}

// Steps 13 to 25: what the modes imply once they are settled.
static void derive_mode_settings(const a_cmd_line_state* s)
{
    bool cplusplus = C_dialect == C_dialect_cplusplus;
    if (cplusplus && uliterals_enabled) {
        char16_t_and_char32_t_are_keywords = 1;
    }
    if (nonclass_prototype_instantiations && !given(ok_implicit_typename)) {
        implicit_typename_enabled = 0;
    }
    restrict_enabled = restrict_keyword_enabled || gnu_restrict_keyword_enabled;
    check_rvalue_ref_options();
    if (relaxed_constexpr_enabled && !bool_is_keyword) {
        if (given(ok_bool)) {
            command_line_error(ec_cl_relaxed_constexpr_requires_bool);
        }
        bool_is_keyword = 1;
    }
    if (implicit_noexcept_enabled && !noexcept_enabled) {
        if (given(ok_implicit_noexcept)) {
            str_command_line_error(ec_cl_implicit_noexcept_requires_noexcept_support,
                                   "implicit_noexcept");
        }
        implicit_noexcept_enabled = 0;
    }
    if (ignore_std_namespace) {
        va_list_in_std_namespace = 0;
    }
    enum_type_is_integral = !cplusplus || cfront_2_1_mode || cfront_3_0_mode;
    anachronism_error_severity = allow_anachronisms ? es_warning : es_error;
    if (allow_anachronisms) {
        allow_nonconst_ref_anachronism = 1;
    }
    generate_rtti_typeinfo = rtti_enabled;
    if (constexpr_enabled && max_cost_constexpr_call == 0) {
        max_cost_constexpr_call = 2000000;
    }
    if (use_nonstandard_for_init_scope) {
        warning_on_for_init_difference = 0;
    }
    pcc_preprocessing_mode = C_dialect == C_dialect_old_c || old_style_preprocessing;
    if (!given(ok_no_token_separators_in_pp_output)) {
        no_token_separators_in_pp_output = pcc_preprocessing_mode;
    }
    if (building_runtime || tuvo_building_libgcc) {
        float128_enabled = 1;
    }
    if (building_runtime && !(cplusplus && std_version > 201401)) {
        str_command_line_error(ec_cl_must_specify_cpp14_mode, "building_runtime");
    }
    if (gnu_mode && gnu_version >= 30300) {
        a_directory_name_entry* marker = s->sys_include_marker;
        remove_duplicate_include_dirs(&marker, 1);
        remove_duplicate_include_dirs(&marker, 0);
    }
    if (s->have_sys_include_marker) {
        sys_incl_search_path =
            s->sys_include_marker != nullptr ? s->sys_include_marker->next : incl_search_path;
    } else {
        sys_incl_search_path = incl_search_path;
    }
}

static FILE* open_listing(const char* name, an_error_code kind)
{
    an_open_file_result result{};
    FILE* f = open_output_file(name, 0, 0, &result);
    if (f == nullptr) {
        output_file_open_error(0, kind, name, es_command_line_error);
    }
    return f;
}

static void take_source_and_outputs(int argc, char** argv, a_cmd_line_state* s)
{
    if (opt_ind >= argc) {
        if (s->informational) {
            exit_compilation(es_suppressed);
        }
        command_line_error(ec_cl_missing_source_file_name);
    }
    const char* source = argv[opt_ind++];
    primary_source_file_name =
        strcmp(source, "-") == 0 ? "-" : file_name_in_internal_encoding(source);
    if (put_dir_of_each_opened_source_file_on_incl_search_path) {
        dir_name_of_primary_source_file = f_directory_of(primary_source_file_name, 1);
        add_to_front_of_include_search_path(dir_name_of_primary_source_file, &incl_search_path,
                                            &end_incl_search_path);
    }
    if (opt_ind < argc) {
        command_line_error(ec_cl_too_many_arguments);
    }
    if (do_preprocessing_only) {
        pp_output_file_needed = 1;
        pp_file_name = s->output;
        s->output = nullptr;
        if (list_macro_definitions) {
            generate_pp_output = 0;
        }
        if (s->no_preproc_only) {
            do_preprocessing_only = 0;
        }
    }
    if (do_preprocessing_only) {
        suppress_back_end = 1;
        suppress_il_lowering = 1;
        if ((list_makefile_dependencies || list_included_files || list_macro_definitions) &&
            error_threshold == es_warning) {
            error_threshold = es_command_line_warning + 1;
        }
    }
    create_template_deduction_name_references = 1;
    if (s->output != nullptr) {
        command_line_error(ec_cl_no_output_file_needed);
    }
    if (s->list != nullptr) {
        // tuvo_list2 writes the raw listing itself; an explicit --list with it would need two
        // places at once, which the user can ask for through the pass-through options.
        if (tuvo_list2_mode) {
            str_command_line_error(ec_cl_incompatible_language_modes, "list");
        }
        f_raw_listing = open_listing(s->list, ec_file_kind_raw_listing);
    } else if (tuvo_list2_mode) {
        f_raw_listing =
            pp_file_name != nullptr ? open_listing(pp_file_name, ec_file_kind_raw_listing) : stdout;
    }
    if (s->xref != nullptr) {
        f_xref_info = open_listing(s->xref, ec_file_kind_cross_reference);
    }
    if (s->error_output != nullptr) {
        f_error = open_listing(s->error_output, ec_sev_error);
    }
    if (s->list != nullptr) {
        colorize_diagnostics = 0;
        annotate_diagnostics = 0;
    } else if (colorize_diagnostics) {
        init_colorization();
    }
}

static void set_predef_macro_modes()
{
    bool cplusplus = C_dialect == C_dialect_cplusplus;
    predef_macro_mode_values[1] = gnu_mode && !clang_mode;
    predef_macro_mode_values[2] = gcc_mode && !clang_mode;
    predef_macro_mode_values[3] = gpp_mode && !clang_mode;
    predef_macro_mode_values[4] = clang_mode;
    predef_macro_mode_values[5] = clang_mode && !cplusplus;
    predef_macro_mode_values[6] = clang_mode && cplusplus;
    predef_macro_mode_values[7] = gnu_mode || clang_mode;
    predef_macro_mode_values[8] = 0;
    predef_macro_mode_values[10] = cplusplus;
    predef_macro_mode_values[9] = strict_ansi_mode;
    predef_macro_mode_values[11] = 1;
}

void proc_command_line(int argc, char** argv)
{
    error_position = a_source_position{};
    initialize_option_descriptions();
    static a_ptr_map module_maps[4];
    a_ptr_map* maps[4] = {&module_maps[0], &module_maps[1], &module_maps[2], &module_maps[3]};
    for (int i = 0; i < 4; i++) {
        ptr_map_construct(maps[i], 4, i != 0);
    }
    mod_map = maps[0];
    header_unit_map = maps[1];
    header_unit_quote_map = maps[2];
    header_unit_angle_map = maps[3];
    set_severity_for_error_number(ec_ilp64_will_narrow, es_remark, 1);
    set_severity_for_error_number(ec_impl_narrowing_64_bit_int, es_suppressed, 1);
    set_severity_for_error_number(ec_expl_narrowing_64_bit_int, es_suppressed, 1);
    set_severity_for_error_number(ec_pointer_conversion_to_same_size_int, es_suppressed, 1);
    set_severity_for_error_number(ec_microsoft_ptr_sign_extension, es_remark, 1);
    set_severity_for_error_number(ec_known_comparison_with_null, es_suppressed, 1);
    add_to_template_search_path(current_directory_name != nullptr ? current_directory_name : ".");
    a_cmd_line_state state{};
    while (const an_option_description* d = get_option(argc, argv)) {
        if (d->pch_event_kind != 0) {
            add_command_line_pch_event(d->pch_event_kind, d->kind, d->value, opt_arg);
        }
        apply_option(d, opt_arg, &state, maps);
    }
    if (emulate_unsafe_gnu_abi_bugs) {
        emulate_gnu_abi_bugs = 1;
    }
    check_dialect_and_language_modes();
    if (C_dialect == C_dialect_cplusplus) {
        if (cfront_2_1_mode || cfront_3_0_mode) {
            set_cfront_mode_flags();
        }
        check_and_set_cplusplus_mode_options();
        // Range-based for (C++11 and later) needs namespaces; a user can switch them off, so
        // the combination is the user's error rather than an internal inconsistency.
        if (range_based_for_enabled && !namespaces_enabled) {
            str_command_line_error(ec_cl_incompatible_language_modes, "no_namespaces");
        }
    } else {
        check_and_set_c_mode_options();
    }
    if (strict_ansi_mode) {
        check_and_set_ansi_mode_options();
    }
    derive_feature_settings();
    if (gcc_mode) {
        check_and_set_gcc_mode_options();
    } else if (gpp_mode) {
        check_and_set_gpp_mode_options();
    } else {
        exclude_gnu_specific_options();
    }
    derive_mode_settings(&state);
    take_source_and_outputs(argc, argv, &state);
    set_predef_macro_modes();
    if (given(ok_tuvo_universal_character_names_allowed)) {
        universal_character_names_allowed = tuvo_universal_character_names_allowed;
    }
    if (gnu_mode) {
        if (!given(ok_strict_gnu)) {
            strict_gnu = given(ok_c89) || given(ok_c99) || given(ok_c11) || given(ok_c18) ||
                         given(ok_cpp03) || given(ok_cpp11) || given(ok_cpp14) || given(ok_cpp17) ||
                         given(ok_cpp20) || given(ok_cpp23);
        }
        gnu_imaginary_literals_allowed = clang_mode || C_dialect != C_dialect_cplusplus ||
                                         (gpp_mode && gnu_version < 40800) || !strict_gnu ||
                                         !user_defined_literals_enabled;
    }
}
