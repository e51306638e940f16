// The language mode: a setting that an option gave is, as a rule, left alone, so every rule
// below asks option_kind_used whether the option of the setting appeared.
#include "qvt/control/fe_lang_modes.h"

#include <cstring>
#include <initializer_list>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/types/target_config.h"

static bool given(int kind)
{
    return option_kind_used[kind] != 0;
}

// The first of the kinds that was given, 0 for none.
static int first_given(std::initializer_list<int> kinds)
{
    for (int kind : kinds) {
        if (given(kind)) {
            return kind;
        }
    }
    return 0;
}

// The option's first registered name, as the messages name it.
static const char* option_name(int kind)
{
    for (int i = 0; i < option_descriptions_used; i++) {
        if (option_descriptions[i].kind == kind) {
            return option_descriptions[i].name;
        }
    }
    return "";
}

// Most of the texts name the option that conflicts.
[[noreturn]] static void option_error(an_error_code code, int kind)
{
    if (strchr(error_text(code), '%') != nullptr) {
        str_command_line_error(code, option_name(kind));
    }
    command_line_error(code);
}

static bool cpp11_or_later()
{
    return std_version > 201102 || implicit_microsoft_cpp11_mode;
}

static bool cpp_standard_given()
{
    return given(ok_cpp03) || given(ok_cpp11) || given(ok_cpp14) || given(ok_cpp17) ||
           given(ok_cpp20) || given(ok_cpp23);
}

// Sets the setting to value unless the option of kind appeared.
static void unless_given(int kind, int* setting, int value)
{
    if (!given(kind)) {
        *setting = value;
    }
}

// A GNU mode the dialect cannot have: an error when an option asked for it, else it goes.
static void drop_gnu_mode(int* mode, int mode_kind)
{
    if (*mode) {
        if (int kind = first_given({mode_kind, ok_gnu_version, ok_clang, ok_clang_version})) {
            option_error(ec_cl_incompatible_language_modes, kind);
        }
        *mode = 0;
        gnu_mode = 0;
    }
}

static void drop_cfront_modes(an_error_code code)
{
    if (cfront_2_1_mode || cfront_3_0_mode) {
        if (int kind = first_given({ok_cfront_2_1, ok_cfront_3_0})) {
            option_error(code, kind);
        }
        cfront_2_1_mode = 0;
        cfront_3_0_mode = 0;
    }
}

void check_dialect_and_language_modes()
{
    bool cplusplus = C_dialect == C_dialect_cplusplus;
    bool old_c = C_dialect == C_dialect_old_c;
    if (!given(ok_gcc) && !given(ok_gpp) &&
        (given(ok_gnu_version) || given(ok_gcc89_inlining) || given(ok_clang) ||
         given(ok_clang_version))) {
        gnu_mode = 1;
        (cplusplus ? gpp_mode : gcc_mode) = 1;
    }
    bool svr4 = false;
    if (old_c || cplusplus) {
        if (SVR4_C_mode) {
            if (given(ok_svr4)) {
                option_error(ec_cl_SVR4_C_option_only_in_ansi_C, ok_svr4);
            }
            SVR4_C_mode = 0;
        }
        int standard = first_given({ok_c99, ok_c11, ok_c18});
        if (old_c && std_version > 199900 && standard != 0) {
            option_error(ec_cl_incompatible_language_modes, standard);
        }
        drop_gnu_mode(&gcc_mode, ok_gcc);
    } else {
        if (std_version > 199900 && SVR4_C_mode) {
            if (given(ok_svr4)) {
                option_error(ec_cl_incompatible_language_modes, ok_svr4);
            }
            SVR4_C_mode = 0;
        }
        svr4 = SVR4_C_mode != 0;
    }
    if (!cplusplus) {
        drop_cfront_modes(ec_cl_incompatible_language_modes);
        drop_gnu_mode(&gpp_mode, ok_gpp);
        if (int kind = first_given({ok_cpp03, ok_cpp11, ok_cpp14, ok_cpp17, ok_cpp20, ok_cpp23})) {
            option_error(ec_cl_incompatible_language_modes, kind);
        }
    }
    if (strict_ansi_mode) {
        if (old_c) {
            command_line_error(ec_cl_strict_mode_incompatible_with_pcc);
        }
        drop_cfront_modes(ec_cl_strict_mode_incompatible_with_cfront);
        if (svr4) {
            if (given(ok_svr4)) {
                command_line_error(ec_cl_strict_mode_incompatible_with_SVR4);
            }
            SVR4_C_mode = 0;
        }
        drop_gnu_mode(&gcc_mode, ok_gcc);
        drop_gnu_mode(&gpp_mode, ok_gpp);
        svr4 = false;
    }
    if (gnu_mode && svr4) {
        if (given(ok_svr4)) {
            option_error(ec_cl_incompatible_language_modes, ok_svr4);
        }
        SVR4_C_mode = 0;
    }
}

namespace {

struct a_cplusplus_only_option {
    int kind;
    an_error_code code;
};

// In the order they are tested: the first one given is reported.
const a_cplusplus_only_option cplusplus_only_options[] = {
    {ok_anachronisms, ec_cl_anachronism_option_only_in_cplusplus},
    {ok_force_vtbl, ec_cl_vtbl_option_only_in_cplusplus},
    {ok_instantiate, ec_cl_instantiation_option_only_in_cplusplus},
    {ok_implicit_include, ec_cl_implicit_inclusion_option_only_in_cplusplus},
    {ok_exceptions, ec_cl_exceptions_option_only_in_cplusplus},
    {ok_rtti, ec_cl_rtti_option_only_in_cplusplus},
    {ok_array_new_and_delete, ec_cl_array_new_and_delete_option_only_in_cplusplus},
    {ok_explicit, ec_cl_explicit_option_only_in_cplusplus},
    {ok_namespaces, ec_cl_namespaces_option_only_in_cplusplus},
    {ok_wchar_t_keyword, ec_cl_wchar_t_option_only_in_cplusplus},
    {ok_bool, ec_cl_bool_option_only_in_cplusplus},
    {ok_special_subscript_cost, ec_cl_special_subscript_cost_option_only_in_cplusplus},
    {ok_typename, ec_cl_typename_option_only_in_cplusplus},
    {ok_implicit_typename, ec_cl_implicit_typename_option_only_in_cplusplus},
    {ok_old_for_init, ec_cl_old_for_init_option_only_in_cplusplus},
    {ok_for_init_diff_warning, ec_cl_for_init_diff_warning_option_only_in_cplusplus},
    {ok_guiding_decls, ec_cl_guiding_decls_option_only_in_cplusplus},
    {ok_old_specializations, ec_cl_old_specializations_option_only_in_cplusplus},
    {ok_implicit_extern_c_type_conversion, ec_cl_impl_extern_c_conv_option_only_in_cplusplus},
    {ok_extern_inline, ec_cl_extern_inline_option_only_in_cplusplus},
    {ok_embedded_cpp, ec_cl_embedded_cplusplus_option_only_in_cplusplus},
    {ok_enum_overloading, ec_cl_enum_overloading_option_only_in_cplusplus},
    {ok_nonstd_qualifier_deduction, ec_cl_nonstandard_qualifier_deduction_option_only_in_cplusplus},
    {ok_nonstd_using_decl, ec_cl_nonstd_using_decl_option_only_in_cplusplus},
    {ok_class_name_injection, ec_cl_class_name_injection_option_only_in_cplusplus},
    {ok_arg_dep_lookup, ec_cl_arg_dependent_lookup_option_only_in_cplusplus},
    {ok_friend_injection, ec_cl_friend_injection_option_only_in_cplusplus},
    {ok_dep_name, ec_cl_dep_name_option_only_in_cplusplus},
    {ok_parse_templates, ec_cl_parse_nonclass_templates_option_only_in_cplusplus},
    {ok_ignore_std, ec_cl_ignore_std_option_only_in_cplusplus},
    {ok_late_tiebreaker, ec_cl_late_tiebreaker_option_only_in_cplusplus},
    {ok_pending_instantiations, ec_cl_pending_instantiations_option_only_in_cplusplus},
    {ok_lambdas, ec_cl_lambdas_option_only_in_cplusplus},
    {ok_rvalue_refs, ec_cl_rvalue_references_option_only_in_cplusplus},
    {ok_rvalue_ctor_is_copy_ctor, ec_cl_rvalue_ctor_is_copy_ctor_option_only_in_cplusplus},
    {ok_gen_move_operations, ec_cl_gen_move_operations_option_only_in_cplusplus},
    {ok_auto_type, ec_cl_auto_type_option_only_in_cplusplus},
    {ok_auto_storage, ec_cl_auto_storage_option_only_in_cplusplus},
    {ok_nullptr, ec_cl_nullptr_option_only_in_cplusplus},
    {ok_variadic_templates, ec_cl_variadic_templates_only_in_cplusplus},
    {ok_max_depth_constexpr_call, ec_cl_max_constexpr_option_only_in_cplusplus},
    {ok_max_cost_constexpr_call, ec_cl_max_constexpr_option_only_in_cplusplus},
    {ok_unrestricted_unions, ec_cl_unrestricted_unions_option_only_in_cplusplus},
    {ok_tuvo_sized_deallocation, ec_tuvo_cl_sized_deallocation_option_only_in_cplusplus},
    {ok_relaxed_abstract_checking, ec_cl_relaxed_abstract_checking_only_in_cplusplus},
};

} // namespace

static void set_c_mode_flags()
{
    bool old_c = C_dialect == C_dialect_old_c;
    for (int* off :
         {&exceptions_enabled, &rtti_enabled, &array_new_and_delete_enabled,
          &explicit_keyword_enabled, &namespaces_enabled, &wchar_t_is_keyword, &bool_is_keyword,
          &record_form_of_name_reference, &enum_types_can_be_larger_than_int}) {
        *off = 0;
    }
    enum_types_can_be_smaller_than_int =
        old_c || SVR4_C_mode ? 0 : targ_enum_types_can_be_smaller_than_int;
    if (old_c) {
        alternative_tokens_allowed = 0;
        bit_field_promotion_applies_to_some_operations = 0;
    }
    special_subscript_cost = 0;
    use_nonstandard_for_init_scope = 1;
    nonstandard_qualifier_deduction = 0;
    warning_on_for_init_difference = 0;
    remove_qualifiers_from_param_types = 0;
    keep_restrict_in_signatures = 1;
    for (int* off : {&impl_conv_between_c_and_cpp_function_ptrs_allowed, &extern_inline_allowed,
                     &operator_overloading_on_enums_enabled, &string_literals_are_const,
                     &deprecated_string_literal_conv_allowed, &arg_dependent_lookup_enabled,
                     &instantiate_before_pch_creation, &instantiate_extern_inline,
                     &instantiate_inline_variables, &do_dependent_name_processing,
                     &nonstandard_instantiation_lookup_enabled, &export_template_allowed,
                     &export_keyword_enabled, &va_list_in_std_namespace}) {
        *off = 0;
    }
    flexible_array_members_allowed = 1;
    if (std_version <= 199900) {
        end_of_line_comments_allowed = 0;
    }
    if (SVR4_C_mode) {
        address_of_ellipsis_allowed = 1;
        allow_ellipsis_only_param_in_C_mode = 1;
    } else if (std_version > 199900) {
        unless_given(ok_vla, &vla_enabled, 1);
        unless_given(ok_restrict, &restrict_keyword_enabled, 1);
        unless_given(ok_designators, &designators_allowed, 1);
        unless_given(ok_compound_literals, &compound_literals_allowed, 1);
        unless_given(ok_variadic_macros, &variadic_macros_allowed, 1);
        unless_given(ok_alternative_tokens, &alternative_tokens_allowed, 1);
        for (int* on : {&flexible_array_members_allowed, &pragma_operator_allowed,
                        &end_of_line_comments_allowed, &universal_character_names_allowed,
                        &va_copy_macro_allowed, &long_long_is_standard,
                        &long_long_promotion_allowed, &hex_floating_point_constants_allowed,
                        &allow_nonconstant_auto_aggr_init_in_c_mode, &mixed_string_concat_enabled,
                        &std_c99_inlining, &c99_bool_is_keyword, &allow_decl_after_stmt}) {
            *on = 1;
        }
        gnu_c89_inlining = 0;
        if (std_version > 201111) {
            for (int* on : {&static_assert_enabled, &allow_c11_anonymous_unions, &alignas_enabled,
                            &alignof_enabled, &std_thread_local_storage_specifier_enabled,
                            &c11_atomic_enabled, &noreturn_keyword_enabled}) {
                *on = 1;
            }
            unless_given(ok_uliterals, &uliterals_enabled, 1);
        }
    }
    elab_type_lookup_finds_typedefs = 0;
    if (given(ok_type_traits_helpers)) {
        option_error(ec_cl_type_traits_helpers_option_only_in_cplusplus, ok_type_traits_helpers);
    }
    for (int* off : {&type_traits_helpers_enabled,
                     &lambdas_enabled,
                     &rvalue_references_enabled,
                     &rvalue_ctor_is_copy_ctor,
                     &local_types_as_template_args_enabled,
                     &decls_using_types_without_linkage_allowed,
                     &auto_type_specifier_enabled,
                     &trailing_return_types_enabled,
                     &this_in_trailing_return_types_enabled,
                     &nullptr_enabled,
                     &cpp11_sfinae_enabled,
                     &cpp11_sfinae_ignore_access,
                     &diag_override_does_not_affect_sfinae,
                     &variadic_templates_enabled,
                     &gnu_bases_operators_enabled,
                     &inline_namespaces_enabled,
                     &assume_references_cannot_be_null,
                     &assume_this_cannot_be_null_in_conditional_operators,
                     &char16_t_and_char32_t_are_keywords,
                     &range_based_for_enabled,
                     &relaxed_abstract_checking}) {
        *off = 0;
    }
    auto_storage_class_specifier_enabled = 1;
    unless_given(ok_func_prototype_tags, &func_prototype_tags_enabled, 1);
}

void check_and_set_c_mode_options()
{
    if (std_version == 0) {
        std_version = gcc_mode && gnu_version >= 50000 ? 201112 : 199000;
    }
    for (const a_cplusplus_only_option& o : cplusplus_only_options) {
        if (given(o.kind)) {
            option_error(o.code, o.kind);
        }
    }
    set_c_mode_flags();
}

static void check_and_set_cpp11_mode_options(int e)
{
    unless_given(ok_alternative_tokens, &alternative_tokens_allowed, 1);
    unless_given(ok_exceptions, &exceptions_enabled, e);
    for (int* setting : {&right_shift_can_be_angle_brackets,
                         &extended_friends_enabled,
                         &mixed_string_concat_enabled,
                         &long_long_promotion_allowed,
                         &pragma_operator_allowed,
                         &static_assert_enabled,
                         &extern_template_allowed,
                         &standard_form_of_extern_template,
                         &decltype_enabled,
                         &enable_decltype_in_base_specifier_and_mem_initializer,
                         &explicit_enum_base_enabled,
                         &enum_qualifiers_enabled,
                         &opaque_enum_decls_enabled,
                         &local_types_as_template_args_enabled,
                         &decls_using_types_without_linkage_allowed,
                         &defaulted_special_members_enabled,
                         &deleted_functions_enabled,
                         &trailing_return_types_enabled,
                         &this_in_trailing_return_types_enabled,
                         &list_init_enabled,
                         &field_initializers_enabled,
                         &std_attributes_enabled,
                         &alignas_enabled,
                         &alignof_enabled,
                         &alias_declarations_enabled,
                         &inline_namespaces_enabled,
                         &explicit_conversion_functions_enabled,
                         &range_based_for_enabled,
                         &noexcept_enabled,
                         &delegating_constructors_enabled,
                         &inheriting_constructors_enabled,
                         &constexpr_enabled,
                         &raw_string_literals_enabled,
                         &std_thread_local_storage_specifier_enabled,
                         &std_override_modifiers_enabled,
                         &constexpr_implies_const}) {
        *setting = e;
    }
    unless_given(ok_long_long, &long_long_is_standard, e);
    unless_given(ok_variadic_macros, &variadic_macros_allowed, e);
    unless_given(ok_auto_type, &auto_type_specifier_enabled, e);
    unless_given(ok_dep_name, &do_dependent_name_processing, e);
    unless_given(ok_parse_templates, &nonclass_prototype_instantiations, e);
    unless_given(ok_lambdas, &lambdas_enabled, e);
    unless_given(ok_rvalue_refs, &rvalue_references_enabled, e);
    unless_given(ok_unrestricted_unions, &unrestricted_unions_enabled, e);
    unless_given(ok_variadic_templates, &variadic_templates_enabled, e);
    unless_given(ok_nullptr, &nullptr_enabled, e);
    unless_given(ok_cpp11_sfinae, &cpp11_sfinae_enabled, e);
    unless_given(ok_uliterals, &uliterals_enabled, e);
    unless_given(ok_user_defined_literals, &user_defined_literals_enabled, e);
    unless_given(ok_auto_storage, &auto_storage_class_specifier_enabled, !e);
    if (!rvalue_references_enabled) {
        rvalue_ctor_is_copy_ctor = 0;
        generate_move_operations = 0;
    } else if (!(rvalue_ctor_is_copy_ctor && given(ok_rvalue_ctor_is_copy_ctor))) {
        generate_move_operations = 1;
        rvalue_ctor_is_copy_ctor = 0;
    }
    ref_qualifiers_enabled = rvalue_references_enabled;
    if (!given(ok_cpp11_sfinae_ignore_access) && cpp11_sfinae_enabled) {
        cpp11_sfinae_ignore_access = 0;
    }
    export_template_allowed = 0;
    if (e && !given(ok_friend_injection)) {
        friend_class_injection_enabled = 0;
        friend_function_injection_enabled = 0;
    }
    if (exceptions_enabled && e && !given(ok_implicit_noexcept)) {
        implicit_noexcept_enabled = 1;
    }
    unless_given(ok_deprecated_string_conv, &deprecated_string_literal_conv_allowed, 1);
    register_is_deprecated = 1;
    if (std_version > 201401) {
        if (auto_type_specifier_enabled) {
            decltype_auto_enabled = 1;
        }
        for (int* on : {&deduced_return_types_enabled, &generic_lambdas_enabled,
                        &generic_lambdas_can_implicitly_capture, &init_capture_enabled,
                        &binary_literals_allowed, &relaxed_constexpr_enabled,
                        &variable_templates_enabled, &generalized_template_template_matching}) {
            *on = 1;
        }
        if (field_initializers_enabled && list_init_enabled) {
            aggregate_classes_can_have_field_initializers = 1;
        }
        unless_given(ok_digit_separators, &digit_separators_enabled, 1);
        if (rvalue_references_enabled && !gpp_mode && !clang_mode) {
            selection_from_prvalue_is_xvalue = 1;
        }
        unless_given(ok_tuvo_sized_deallocation, &sized_deallocation_enabled, 1);
        constexpr_implies_const = gpp_mode && !clang_mode && gnu_version < 50000;
    }
    if (std_version > 201702) {
        for (int* on : {&namespace_attributes_enabled,
                        &nested_namespace_definitions_enabled,
                        &enumerator_attributes_enabled,
                        &terse_static_assert_enabled,
                        &register_is_disallowed,
                        &using_attribute_namespaces_enabled,
                        &nodiscard_attribute_enabled,
                        &hex_floating_point_constants_allowed,
                        &struct_bindings_enabled,
                        &selection_initializers_enabled,
                        &direct_init_fixed_base_enum_enabled,
                        &constexpr_if_enabled,
                        &constexpr_lambdas_enabled,
                        &capture_star_this_enabled,
                        &fold_expressions_enabled,
                        &variadic_using_decls_enabled,
                        &inline_variables_allowed,
                        &mandatory_copy_elision,
                        &generalized_nontype_arguments,
                        &strict_cpp17_eval_order,
                        &aggregate_classes_can_have_bases,
                        &class_template_arg_deduction_enabled,
                        &auto_template_params_enabled}) {
            *on = 1;
        }
        operator_bool_increment_allowed = 0;
        if (range_based_for_enabled) {
            relaxed_range_based_for_enabled = 1;
        }
        unless_given(ok_utf8_char_literals, &utf8_char_literals_enabled, 1);
        unless_given(ok_exc_spec_in_func_type, &exc_spec_in_func_type, 1);
        unless_given(ok_aligned_new, &overaligned_allocation_enabled, 1);
        unless_given(ok_trigraphs, &trigraphs_allowed, 0);
    }
    if (std_version > 202001) {
        for (int* on : {&conditional_explicit_enabled,
                        &constexpr_virtual_enabled,
                        &constexpr_try_enabled,
                        &constexpr_dynamic_alloc_enabled,
                        &consteval_enabled,
                        &constinit_enabled,
                        &explicit_copy_this_capture_enabled,
                        &lambda_template_param_list_enabled,
                        &lambda_allowed_in_uneval_context,
                        &spaceship_enabled,
                        &adl_for_non_visible_templates,
                        &relaxed_typename_enabled,
                        &relaxed_specialization_access_checking,
                        &pack_init_capture_enabled,
                        &using_enum_enabled,
                        &aggregate_ctad_enabled,
                        &rvalue_allowed_with_const_qual_memptr,
                        &va_opt_enabled,
                        &nested_inline_namespace_definitions_enabled,
                        &allow_parenthesized_aggregate_init,
                        &init_statement_allowed_in_range_based_for,
                        &destroying_operator_delete_enabled,
                        &abbr_func_templates_enabled,
                        &module_keywords_enabled,
                        &floating_point_template_parameters_allowed}) {
            *on = 1;
        }
        aggregate_classes_can_have_user_ctors = 0;
        export_keyword_enabled = 0;
        unless_given(ok_char8_t, &char8_t_enabled, 1);
        unless_given(ok_concepts, &concepts_enabled, 1);
        unless_given(ok_modules, &modules_enabled, 0);
    }
    if (std_version > 202299) {
        if_consteval_enabled = 1;
        explicit_this_param_enabled = 1;
    }
    false_literal_is_not_null_pointer_constant = e;
}

void check_and_set_cplusplus_mode_options()
{
    if (!cpp_standard_given()) {
        if (clang_mode) {
            if (clang_version >= 60000) {
                std_version = 201402;
            }
        } else if (gnu_mode) {
            if (gnu_version >= 110000) {
                std_version = 201703;
            } else if (gnu_version >= 60000) {
                std_version = 201402;
            }
        }
        if (std_version == 0) {
            std_version = 199711;
        }
    }
    SVR4_C_mode = 0;
    enum_types_can_be_smaller_than_int = targ_enum_types_can_be_smaller_than_int;
    enum_types_can_be_larger_than_int = 1;
    unless_given(ok_long_preserving_rules, &long_preserving_rules, 0);
    unless_given(ok_vla, &vla_enabled, 0);
    vla_deallocations_in_il = 0;
    designators_allowed = 0;
    if (std_version > 202001 && !given(ok_designators)) {
        designators_allowed = 1;
        cpp20_designators_restriction = 1;
    }
    if (given(ok_extended_designators)) {
        option_error(ec_cl_extended_designators_option_only_in_C, ok_extended_designators);
    }
    extended_designators_allowed = 0;
    if (given(ok_compound_literals)) {
        option_error(ec_cl_compound_literals_option_only_in_C, ok_compound_literals);
    }
    compound_literals_allowed = 0;
    end_of_line_comments_allowed = 1;
    universal_character_names_allowed = 1;
    elab_type_lookup_finds_typedefs = 1;
    if (!given(ok_variadic_templates) && !gpp_mode) {
        variadic_templates_enabled = 0;
    }
    if (cpp11_or_later()) {
        check_and_set_cpp11_mode_options(1);
    } else if (given(ok_cpp03)) {
        check_and_set_cpp11_mode_options(0);
    } else if (!strict_ansi_mode && !gpp_mode && !cfront_2_1_mode && !cfront_3_0_mode) {
        right_shift_can_be_angle_brackets = 0;
        for (int* on : {&mixed_string_concat_enabled, &extended_friends_enabled,
                        &variadic_macros_allowed, &pragma_operator_allowed,
                        &extern_template_allowed, &standard_form_of_extern_template}) {
            *on = 1;
        }
    }
    if (lambdas_enabled) {
        lambda_default_args_enabled = 1;
    }
    if (given(ok_gcc89_inlining)) {
        option_error(ec_cl_gnu_c89_inlining_option_only_in_C, ok_gcc89_inlining);
    }
    if (given(ok_func_prototype_tags)) {
        option_error(ec_cl_func_prototype_tags_option_only_in_C, ok_func_prototype_tags);
    }
    func_prototype_tags_enabled = 0;
    unless_given(ok_relaxed_abstract_checking, &relaxed_abstract_checking, 1);
    unless_given(ok_old_specializations, &old_specializations_allowed, !cpp11_or_later());
    if (given(ok_tuvo_c_exceptions)) {
        command_line_error(ec_tuvo_cl_c_exceptions_option_only_in_C);
    }
}

void check_rvalue_ref_options()
{
    bool move_given = given(ok_gen_move_operations);
    bool ctor_given = given(ok_rvalue_ctor_is_copy_ctor);
    if (!rvalue_references_enabled && (generate_move_operations || rvalue_ctor_is_copy_ctor)) {
        bool explicit_setting =
            (generate_move_operations && move_given) || (rvalue_ctor_is_copy_ctor && ctor_given);
        if (given(ok_rvalue_refs)) {
            if (explicit_setting) {
                option_error(ec_cl_move_operations_require_rvalue_references,
                             generate_move_operations && move_given ? ok_gen_move_operations
                                                                    : ok_rvalue_ctor_is_copy_ctor);
            }
            generate_move_operations = 0;
            rvalue_ctor_is_copy_ctor = 0;
        } else if (explicit_setting) {
            rvalue_references_enabled = 1;
        } else {
            generate_move_operations = 0;
            rvalue_ctor_is_copy_ctor = 0;
        }
    }
    if (generate_move_operations && rvalue_ctor_is_copy_ctor) {
        if (move_given && ctor_given) {
            command_line_error(ec_cl_gen_move_operations_and_rvalue_ctor_is_copy_ctor);
        }
        if (ctor_given) {
            generate_move_operations = 0;
        } else {
            rvalue_ctor_is_copy_ctor = 0;
        }
    }
}

void set_cfront_mode_flags()
{
    bool v21 = cfront_2_1_mode != 0;
    unless_given(ok_special_subscript_cost, &special_subscript_cost, v21 ? 0 : 1);
    allow_nonconst_call_anachronism = v21 ? 1 : 0;
    unless_given(ok_anachronisms, &allow_anachronisms, 1);
    unless_given(ok_nonconst_ref_anachronism, &allow_nonconst_ref_anachronism, 1);
    unless_given(ok_long_lifetime_temps, &long_lifetime_temps, 1);
    unless_given(ok_bool, &bool_is_keyword, 0);
    unless_given(ok_explicit, &explicit_keyword_enabled, 0);
    unless_given(ok_typename, &typename_enabled, 0);
    unless_given(ok_implicit_typename, &implicit_typename_enabled, 1);
    unless_given(ok_old_for_init, &use_nonstandard_for_init_scope, 1);
    unless_given(ok_base_assign_op_is_default, &allow_copy_assignment_op_with_base_class_param, 1);
    unless_given(ok_guiding_decls, &guiding_decls_allowed, 0);
    unless_given(ok_old_specializations, &old_specializations_allowed, 1);
    unless_given(ok_implicit_extern_c_type_conversion,
                 &impl_conv_between_c_and_cpp_function_ptrs_allowed, 1);
    unless_given(ok_extern_inline, &extern_inline_allowed, 0);
    unless_given(ok_enum_overloading, &operator_overloading_on_enums_enabled, 0);
    unless_given(ok_const_string_literals, &string_literals_are_const, 0);
    unless_given(ok_deprecated_string_conv, &deprecated_string_literal_conv_allowed, 1);
    unless_given(ok_late_tiebreaker, &do_late_ovl_res_tiebreaker, 1);
    unless_given(ok_friend_injection, &friend_class_injection_enabled, 1);
    unless_given(ok_friend_injection, &friend_function_injection_enabled, 1);
    unless_given(ok_dep_name, &do_dependent_name_processing, 0);
    unless_given(ok_parse_templates, &nonclass_prototype_instantiations, 0);
    unless_given(ok_nonstd_default_arg_deduction, &nonstandard_default_arg_deduction, 1);
    unless_given(ok_implicit_noexcept, &implicit_noexcept_enabled, 0);
    export_template_allowed = 0;
    export_keyword_enabled = 0;
    no_access_check_on_friend_declarator_ids = 1;
    type_keyword_in_dtor_allowed = 1;
    template_linkage_depends_on_instantiation_args = 0;
}

void check_and_set_ansi_mode_options()
{
    bool cplusplus = C_dialect == C_dialect_cplusplus;
    if (allow_anachronisms) {
        if (given(ok_anachronisms)) {
            command_line_error(ec_cl_strict_mode_incompatible_with_anachronisms);
        }
        allow_anachronisms = 0;
    }
    if (allow_nonconst_ref_anachronism) {
        if (given(ok_nonconst_ref_anachronism)) {
            command_line_error(ec_cl_strict_mode_incompatible_with_anachronisms);
        }
        allow_nonconst_ref_anachronism = 0;
    }
    if (long_preserving_rules) {
        if (given(ok_long_preserving_rules)) {
            command_line_error(ec_cl_strict_mode_incompatible_with_long_preserving);
        }
        long_preserving_rules = 0;
    }
    if (!cplusplus || std_version <= 201702) {
        unless_given(ok_trigraphs, &trigraphs_allowed, 1);
    }
    unless_given(ok_extended_designators, &extended_designators_allowed, 0);
    unless_given(ok_extended_variadic_macros, &extended_variadic_macros_allowed, 0);
    unless_given(ok_dollar, &allow_dollar_in_id_chars, 0);
    if ((cplusplus && !cpp11_or_later()) || (!cplusplus && std_version < 201112)) {
        unless_given(ok_uliterals, &uliterals_enabled, 0);
    }
    unless_given(ok_check_concatenations, &check_concatenations, 1);
    if (!cplusplus && std_version < 199901) {
        flexible_array_members_allowed = 0;
        unless_given(ok_variadic_macros, &variadic_macros_allowed, 0);
        unless_given(ok_restrict, &restrict_keyword_enabled, 0);
    }
    if (cplusplus) {
        floating_point_template_parameters_allowed = std_version > 202001;
        single_ref_qual_ovl_res_tiebreaker = 0;
        no_access_check_on_friend_declarator_ids = 0;
        assume_references_cannot_be_null = 1;
        dependent_lookup_finds_static_functions = cpp11_or_later();
        static const struct {
            int kind;
            int* setting;
            int value;
        } strict[] = {
            {ok_alternative_tokens, &alternative_tokens_allowed, 1},
            {ok_wchar_t_keyword, &wchar_t_is_keyword, 1},
            {ok_bool, &bool_is_keyword, 1},
            {ok_long_lifetime_temps, &long_lifetime_temps, 0},
            {ok_rtti, &rtti_enabled, 1},
            {ok_array_new_and_delete, &array_new_and_delete_enabled, 1},
            {ok_explicit, &explicit_keyword_enabled, 1},
            {ok_namespaces, &namespaces_enabled, 1},
            {ok_implicit_typename, &implicit_typename_enabled, 0},
            {ok_typename, &typename_enabled, 1},
            {ok_special_subscript_cost, &special_subscript_cost, 0},
            {ok_old_for_init, &use_nonstandard_for_init_scope, 0},
            {ok_for_init_diff_warning, &warning_on_for_init_difference, 0},
            {ok_guiding_decls, &guiding_decls_allowed, 0},
            {ok_old_specializations, &old_specializations_allowed, 0},
            {ok_implicit_extern_c_type_conversion,
             &impl_conv_between_c_and_cpp_function_ptrs_allowed, 0},
            {ok_extern_inline, &extern_inline_allowed, 1},
            {ok_enum_overloading, &operator_overloading_on_enums_enabled, 1},
            {ok_const_string_literals, &string_literals_are_const, 1},
            {ok_class_name_injection, &class_name_injection_enabled, 1},
            {ok_arg_dep_lookup, &arg_dependent_lookup_enabled, 1},
            {ok_friend_injection, &friend_class_injection_enabled, 0},
            {ok_friend_injection, &friend_function_injection_enabled, 0},
            {ok_dep_name, &do_dependent_name_processing, 1},
            {ok_parse_templates, &nonclass_prototype_instantiations, 1},
            {ok_nonstd_using_decl, &nonstandard_using_decl_allowed, 0},
            {ok_nonstd_qualifier_deduction, &nonstandard_qualifier_deduction, 0},
            {ok_nonstd_default_arg_deduction, &nonstandard_default_arg_deduction, 0},
            {ok_nonstd_instantiation_lookup, &nonstandard_instantiation_lookup_enabled, 0},
            {ok_late_tiebreaker, &do_late_ovl_res_tiebreaker, 0},
            {ok_base_assign_op_is_default, &allow_copy_assignment_op_with_base_class_param, 0},
            {ok_exceptions, &exceptions_enabled, 1},
        };
        for (const auto& s : strict) {
            unless_given(s.kind, s.setting, s.value);
        }
        // No option of its own: the strict value always.
        export_template_allowed = 0;
        unless_given(ok_deprecated_string_conv, &deprecated_string_literal_conv_allowed,
                     !cpp11_or_later());
        if (!cpp11_or_later() && !given(ok_cpp11_sfinae)) {
            cpp11_sfinae_enabled = 0;
            cpp11_sfinae_ignore_access = 0;
        }
        if (ignore_std_namespace) {
            if (given(ok_ignore_std)) {
                command_line_error(ec_cl_strict_mode_incompatible_with_ignore_std);
            }
            ignore_std_namespace = 0;
        }
    } else {
        unless_given(ok_alternative_tokens, &alternative_tokens_allowed, 1);
        if (std_version < 199901) {
            unless_given(ok_vla, &vla_enabled, 0);
            unless_given(ok_designators, &designators_allowed, 0);
            unless_given(ok_compound_literals, &compound_literals_allowed, 0);
        }
    }
    inexact_ptr_to_member_deduction_enabled = 0;
    unless_given(ok_nonstd_anonymous_unions, &allow_nonstandard_anonymous_unions, 0);
}
