// The GNU compatibility modes: version tests of the emulated compiler (gnu_version V, and
// clang_version C in clang mode); a setting an option gave stays, as in the other modes.
#include "qvt/control/fe_gnu_modes.h"

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/il/il_header.h"

static bool given(int kind)
{
    return option_kind_used[kind] != 0;
}

static void unless_given(int kind, int* setting, int value)
{
    if (!given(kind)) {
        *setting = value;
    }
}

static bool cpp11_or_later()
{
    return std_version > 201102 || implicit_microsoft_cpp11_mode;
}

static void check_and_set_gnu_mode_options()
{
    unsigned long long v = gnu_version;
    unsigned long long c = clang_version;
    gnu_abi_version = v;
    if (!given(ok_extended_designators)) {
        designators_allowed = 1;
        extended_designators_allowed = 1;
    }
    unless_given(ok_compound_literals, &compound_literals_allowed, 1);
    if (!given(ok_extended_variadic_macros)) {
        variadic_macros_allowed = 1;
        extended_variadic_macros_allowed = 1;
    }
    pragma_operator_allowed = 1;
    unless_given(ok_dollar, &allow_dollar_in_id_chars, 1);
    pass_stdarg_references_to_generated_code = 0;
    va_arg_returns_lvalue = 0;
    gnu_restrict_keyword_enabled = 1;
    flexible_array_members_allowed = 1;
    end_of_line_comments_allowed = !qvt_callback_IsBoolOptionSet("fe.qvt.disable_eol_comments");
    unless_given(ok_alternative_tokens, &alternative_tokens_allowed, 1);
    unless_given(ok_trigraphs, &trigraphs_allowed, 0);
    unless_given(ok_thread_local_storage, &thread_local_storage_specifier_enabled, v >= 30300);
    long_long_is_standard = 1;
    long_long_promotion_allowed =
        (C_dialect != C_dialect_cplusplus && std_version > 199900) ||
        (C_dialect == C_dialect_cplusplus && cpp11_or_later() && v >= 40700);
    hex_floating_point_constants_allowed = 1;
    binary_literals_allowed = v >= 40300;
    null_chars_allowed_in_source = 1;
    allow_nonstandard_anonymous_unions = 1;
    unless_given(ok_stdc_zero_in_system_headers, &stdc_zero_in_system_headers, 0);
    mixed_string_concat_enabled = 1;
    unless_given(ok_check_concatenations, &check_concatenations, 1);
    permissive_gnu_vector_conversions_enabled =
        (v >= 40000 && v < 40300) ||
        (v >= 40000 && qvt_callback_IsBoolOptionSet("fe.qvt.deprecated_vector_conv"));
    gnu_attributes_enabled = 1;
    unless_given(ok_nonstd_gnu_keywords, &nonstd_gnu_keywords_enabled, 1);
#ifndef VYQ_FRIMO32
    int128_extensions_enabled = 1;
#endif
    carriage_return_is_line_terminator = 0;
    if (!given(ok_clang) && !given(ok_clang_version)) {
        clang_mode = 0;
    }
    if (v < 40000) {
        bit_field_promotion_applies_to_some_operations = 0;
    }
    if (clang_mode) {
        if (c >= 30300) {
            noreturn_keyword_enabled = 1;
        }
        if (c >= 30700) {
            nullability_qualifiers_enabled = 1;
        }
        float80_enabled = 0;
        if (c < 30900) {
            float128_enabled = 0;
        }
        if (c >= 120000) {
            va_opt_enabled = 1;
        }
    } else {
        all_thread_locals_have_wrappers = 0;
        if (v < 30400) {
            float80_enabled = 0;
            float128_enabled = 0;
        }
        if (v >= 80000) {
            va_opt_enabled = 1;
        }
    }
}

void check_and_set_gcc_mode_options()
{
    check_and_set_gnu_mode_options();
    unsigned long long v = gnu_version;
    unsigned long long c = clang_version;
    unless_given(ok_vla, &vla_enabled, 1);
    enum_types_can_be_larger_than_int = 1;
    allow_nonconstant_auto_aggr_init_in_c_mode = 1;
    allow_decl_after_stmt = 1;
    if (std_version <= 199900 || given(ok_gcc89_inlining) || v < 40300) {
        std_c99_inlining = 0;
        gnu_c89_inlining = 1;
        il_header.gnu_c89_inlining = 1;
    } else {
        std_c99_inlining = 1;
        gnu_c89_inlining = 0;
    }
    c99_bool_is_keyword = 1;
    if (gnu_mode && !clang_mode && v >= 40700) {
        alignof_enabled = 1;
        alignas_enabled = 1;
    }
    if (clang_mode) {
        enumerator_attributes_enabled = 1;
        if (c >= 30100) {
            c11_atomic_enabled = 1;
            c11_atomic_classes_disabled = 1;
            std_thread_local_storage_specifier_enabled = 1;
        }
        if (c >= 30300) {
            noreturn_keyword_enabled = 1;
        }
    } else {
        if (v >= 40600) {
            static_assert_enabled = 1;
        }
        if (v >= 40700) {
            noreturn_keyword_enabled = 1;
        }
        if (v >= 40900) {
            std_thread_local_storage_specifier_enabled = 1;
            c11_atomic_enabled = 1;
        }
        if (v >= 60000) {
            enumerator_attributes_enabled = 1;
        }
        if (v >= 90000) {
            terse_static_assert_enabled = 1;
        }
    }
}

// Steps 1 to 13 of the g++ mode: the GNU base, lookup rules and the C++11 features by version.
static void set_gpp_lookup_and_cpp11_options(bool gpp_proper)
{
    unsigned long long v = gnu_version;
    unsigned long long c = clang_version;
    unless_given(ok_exceptions, &exceptions_enabled, 1);
    unless_given(ok_extern_inline, &extern_inline_allowed, 1);
    unless_given(ok_alternative_tokens, &alternative_tokens_allowed, 1);
    unless_given(ok_old_specializations, &old_specializations_allowed, gpp_proper && v < 30400);
    if (v >= 30400) {
        unless_given(ok_dep_name, &do_dependent_name_processing, 1);
        unless_given(ok_parse_templates, &nonclass_prototype_instantiations, 1);
    }
    unless_given(ok_nonstd_default_arg_deduction, &nonstandard_default_arg_deduction, v < 40300);
    unless_given(ok_nonstd_instantiation_lookup, &nonstandard_instantiation_lookup_enabled, 0);
    unless_given(ok_friend_injection, &friend_class_injection_enabled, v <= 40000);
    unless_given(ok_friend_injection, &friend_function_injection_enabled, v < 40100);
    unless_given(ok_vla, &vla_enabled, 1);
    gpp_dependent_name_lookup = 1;
    gpp_using_directive_lookup = 1;
    parameters_visible_late = v < 40400 && !trailing_return_types_enabled && !lambdas_enabled;
    gnu_namespace_and_class_in_same_scope = v < 40300;
    friend_class_decl_can_find_using_dir = 1;
    pragma_define_type_info_is_required = 0;
    unless_given(ok_guiding_decls, &guiding_decls_allowed, 0);
    unless_given(ok_const_string_literals, &string_literals_are_const, 1);
    unless_given(ok_deprecated_string_conv, &deprecated_string_literal_conv_allowed, 1);
    unless_given(ok_user_defined_literals, &user_defined_literals_enabled,
                 cpp11_or_later() && v >= 40700);
    string_literal_operator_template_allowed =
        user_defined_literals_enabled && ((std_version > 201401 && gpp_proper && v >= 40900) ||
                                          (cpp11_or_later() && clang_mode && c >= 30400));
    macro_preempts_udl_suffix = v >= 40800 && !clang_mode;
    unless_given(ok_type_traits_helpers, &type_traits_helpers_enabled, v >= 40300);
    c_and_cpp_function_types_are_distinct = 0;
    allow_default_arg_on_template_member_definition = 1;
    floating_point_template_parameters_allowed = 0;
    equiv_typedefs_are_lookup_equivalent = 0;
    type_keyword_in_dtor_allowed = v <= 30300;
    no_access_check_on_friend_declarator_ids = v < 30400;
    extern_template_allowed = 1;
    inline_template_allowed = 1;
    assume_references_cannot_be_null = 0;
    assume_this_cannot_be_null_in_conditional_operators = 0;
    if (!given(ok_cpp11_sfinae) && !given(ok_cpp11)) {
        cpp11_sfinae_enabled = v >= 30400;
    }
    if (!given(ok_cpp11_sfinae_ignore_access) && cpp11_sfinae_enabled) {
        cpp11_sfinae_ignore_access = v < 40800;
    }
    if (!cpp11_or_later() && v >= 40300) {
        decltype_enabled = 1;
        enable_underscore_decltype_only = 1;
    }
    if (v >= 40500) {
        explicit_conversion_functions_enabled = 1;
    }
    if (v < 40600 && !given(ok_rvalue_ctor_is_copy_ctor)) {
        rvalue_ctor_is_copy_ctor = 0;
    }
    if (v >= 40400) {
        inline_namespaces_enabled = 1;
        if (!cpp11_or_later()) {
            explicit_enum_base_enabled = 1;
            report_explicit_enum_base_as_nonstandard = 1;
        }
    }
}

// Steps 21 and 22: GNU extensions that older g++ accepted before C++11 and C++14.
static void set_gpp_extensions_before_cpp14(bool gpp_proper)
{
    unsigned long long v = gnu_version;
    unsigned long long c = clang_version;
    if (!cpp11_or_later()) {
        if (clang_mode ? c >= 30000 : v >= 40400) {
            deleted_functions_enabled = 1;
            defaulted_special_members_enabled = 1;
        }
        if (!given(ok_lambdas) && v >= 40500 && !clang_mode) {
            lambdas_enabled = 1;
        }
        if (v >= 40700 && !clang_mode && !given(ok_delegating_constructors)) {
            delegating_constructors_enabled = 1;
        }
        if (clang_mode ? c >= 30000 : v >= 40700) {
            field_initializers_enabled = 1;
            std_override_modifiers_enabled = 1;
        }
        if ((clang_mode ? c >= 30000 : v >= 40800) && !given(ok_rvalue_refs)) {
            rvalue_references_enabled = 1;
        }
        if (v >= 40800 && !clang_mode) {
            if (rvalue_references_enabled) {
                inheriting_constructors_enabled = 1;
            }
            std_attributes_enabled = 1;
        }
        if (v >= 40700 || clang_mode) {
            extended_friends_enabled = 1;
            enable_decltype_in_base_specifier_and_mem_initializer = 1;
        }
    }
    if (std_version <= 201401) {
        if (lambdas_enabled) {
            init_capture_enabled = 1;
        }
        if (!deduced_return_types_enabled && auto_type_specifier_enabled && !clang_mode &&
            v >= 40800 && v <= 40899) {
            deduced_return_types_enabled = 1;
            warn_on_deduced_return_types = 1;
        }
    } else if (gpp_proper && v >= 40900) {
        abbr_func_templates_enabled = 1;
    }
}

void check_and_set_gpp_mode_options()
{
    check_and_set_gnu_mode_options();
    unsigned long long v = gnu_version;
    unsigned long long c = clang_version;
    bool gpp_proper = gpp_mode && !clang_mode;
    set_gpp_lookup_and_cpp11_options(gpp_proper);
    if (cpp11_or_later() && !given(ok_gen_move_operations)) {
        generate_move_operations = v >= 40600 && !rvalue_ctor_is_copy_ctor;
    }
    if (v >= 40400 && !given(ok_variadic_templates)) {
        variadic_templates_enabled = 1;
    }
    if (cpp11_or_later()) {
        if (v >= 40500) {
            constexpr_enabled = 1;
        }
        if ((gpp_proper && v >= 70000) || (clang_mode && c >= 40000)) {
            constexpr_if_enabled = 1;
        }
        if ((gpp_proper && v >= 90000) || (clang_mode && c >= 90000)) {
            pack_init_capture_enabled = 1;
        }
    }
    if (v >= 40700 && variadic_templates_enabled &&
        (!given(ok_parse_templates) || nonclass_prototype_instantiations)) {
        gnu_bases_operators_enabled = 1;
    }
    if (v >= 30400 && !given(ok_defer_parse_function_templates)) {
        defer_function_prototype_instantiations =
            nonclass_prototype_instantiations || variadic_templates_enabled;
    }
    if (!given(ok_implicit_noexcept)) {
        implicit_noexcept_enabled = exceptions_enabled && noexcept_enabled && v >= 40800;
    }
    if (clang_mode && !given(ok_designators)) {
        cpp20_designators_restriction = 0;
    }
    set_gpp_extensions_before_cpp14(gpp_proper);
    if (std_version <= 201702) {
        generalized_template_template_matching = 0;
    } else if (exc_spec_in_func_type) {
        deduction_from_exc_spec_allowed = 1;
    }
    if (clang_mode) {
        enumerator_attributes_enabled = 1;
        (cpp11_or_later() ? terse_static_assert_enabled : alias_declarations_enabled) = 1;
        if (c >= 30000) {
            inline_namespaces_enabled = 1;
            if (c >= 30100) {
                c11_atomic_enabled = 1;
                c11_atomic_classes_disabled = 1;
            }
            if (c >= 30200) {
                alignof_enabled = 1;
            }
            if (c >= 30300) {
                std_thread_local_storage_specifier_enabled = 1;
            }
            if (c >= 30600) {
                nested_namespace_definitions_enabled = 1;
            }
        }
        if (c >= 60000) {
            using_attribute_namespaces_enabled = 1;
            namespace_attributes_enabled = 1;
        }
        if (c >= 80000) {
            nested_inline_namespace_definitions_enabled = 1;
        }
    } else {
        late_template_ovl_res_tiebreaker = v >= 40700;
        if (v < 60000) {
            false_literal_is_not_null_pointer_constant = 0;
        } else {
            for (int* on : {&enumerator_attributes_enabled, &fold_expressions_enabled,
                            &namespace_attributes_enabled, &nested_namespace_definitions_enabled,
                            &relaxed_specialization_access_checking}) {
                *on = 1;
            }
            if (cpp11_or_later()) {
                terse_static_assert_enabled = 1;
            }
        }
        if (v >= 70000) {
            capture_star_this_enabled = 1;
            selection_initializers_enabled = 1;
            using_attribute_namespaces_enabled = 1;
        }
        register_is_deprecated = 0;
        register_is_disallowed = 0;
        operator_bool_increment_allowed = 1;
        if (v >= 90000) {
            nested_inline_namespace_definitions_enabled = 1;
            init_statement_allowed_in_range_based_for = 1;
            destroying_operator_delete_enabled = 1;
        }
    }
    unless_given(ok_relaxed_abstract_checking, &relaxed_abstract_checking, 0);
}

void exclude_gnu_specific_options()
{
    if (il_header.short_enums) {
        str_command_line_error(ec_cl_short_enums_requires_gcc_mode, "short_enums");
    }
    if (report_gnu_extensions) {
        if (given(ok_report_gnu_extensions)) {
            str_command_line_error(ec_cl_report_gnu_extensions_requires_gnu_mode,
                                   "report_gnu_extensions");
        }
        report_gnu_extensions = 0;
    }
    if (nonstd_gnu_keywords_enabled && given(ok_nonstd_gnu_keywords)) {
        str_command_line_error(ec_cl_nonstd_gnu_keywords_requires_gnu_mode, "nonstd_gnu_keywords");
    }
}
