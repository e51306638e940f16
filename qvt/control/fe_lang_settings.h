// The language-mode settings that the keyword table and the start-up read, as plain globals with
// their built-in defaults until the command line owns them.
#ifndef VYQ_QVT_CONTROL_FE_LANG_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_LANG_SETTINGS_H

#include <cstdio>

enum a_C_dialect : unsigned {
    C_dialect_c = 0,
    C_dialect_old_c = 1, // K&R
    C_dialect_cplusplus = 2,
};

extern unsigned C_dialect;
// 0 not chosen; C 199000, 199901, 201112, 201710; C++ 199711, 201103, 201402, 201703, 202002,
// 202300.
extern int std_version;
// major * 10000 + minor * 100 + patch.
extern unsigned long long gnu_version;
extern unsigned long long clang_version;

extern int gcc_mode;
extern int gpp_mode;
extern int clang_mode;
extern int strict_ansi_mode;
extern int allow_anachronisms;
extern int c99_bool_is_keyword;
extern int noreturn_keyword_enabled;
extern int c11_atomic_enabled;
extern int alignof_enabled;
extern int alignas_enabled;
extern int static_assert_enabled;
extern int std_thread_local_storage_specifier_enabled;
extern int gnu_restrict_keyword_enabled;
extern int internal_templates_enabled;
extern int int128_extensions_enabled;
extern int nullability_qualifiers_enabled;
extern int gnu_attributes_enabled;
extern int char8_t_enabled;
extern int char16_t_and_char32_t_are_keywords;
extern int module_keywords_enabled;
extern int decltype_enabled;
extern int enable_underscore_decltype_only;
extern int nullptr_enabled;
extern int noexcept_enabled;
extern int constexpr_enabled;
extern int consteval_enabled;
extern int constinit_enabled;
extern int implicit_microsoft_cpp11_mode;
extern int coroutines_enabled;
extern int concepts_enabled;
extern int nonstd_gnu_keywords_enabled;
extern int tuvo_no_gnu_keywords_enabled;
extern int restrict_keyword_enabled;
extern int type_traits_helpers_enabled;
extern int wchar_t_is_keyword;
extern int bool_is_keyword;
extern int alternative_tokens_allowed;
extern int rtti_enabled;
extern int namespaces_enabled;
extern int typename_enabled;
extern int explicit_keyword_enabled;
extern int export_keyword_enabled;
extern int thread_local_storage_specifier_enabled;
extern int array_new_and_delete_enabled;

// Old-style functions everywhere; stdarg references then stay in the generated code.
extern int make_all_functions_unprototyped;
extern int pass_stdarg_references_to_generated_code;
// Preprocessed output: wanted, its file name (null: the standard output) and its stream.
extern int pp_output_file_needed;
extern int generate_pp_output;
extern const char* pp_file_name;
extern FILE* f_pp_output;
extern FILE* f_xref_info;

// Read by the wrap-up.
extern int list_macro_definitions;
extern int cfront_2_1_mode;
extern int cfront_3_0_mode;
extern int prototype_instantiations_in_il;
extern int all_template_info_in_il;
extern int nonclass_prototype_instantiations;
// 0: none given (the pack_alignment option).
extern unsigned default_max_member_alignment;
extern int trans_unit_test_mode;
extern int suppress_il_lowering;
extern int instantiation_mode; // 0 none, 1 all, 2 used, 3 local
extern int okay_to_eliminate_unneeded_il_entries;
extern int function_body_processing_delayed_on_some_func_in_primary_il;

#endif
