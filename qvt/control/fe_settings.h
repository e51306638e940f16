// Front-end settings that the foundation reads before the command-line processing owns them;
// plain globals with their built-in defaults.
#ifndef VYQ_QVT_CONTROL_FE_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_SETTINGS_H

// Only preprocess: the translation unit runs the preprocessing driver instead of the parser.
extern int do_preprocessing_only;

// The source language and its standard (C_dialect, std_version, strict_ansi_mode, ...).
#include "qvt/control/fe_lang_settings.h"

// ---- Running the front end -------------------------------------------------------------------
// No back-end hook after the parse (errors, or options that stop after parsing or preprocessing).
extern int suppress_back_end;
// "timing": the front end, back end and total times are shown.
extern int display_compilation_time;

// ---- Named flags of --set_flag and --clear_flag ------------------------------------------------
extern int suppress_inline_corresp_check;
extern int allow_anon_types_in_anon_unions;
extern int emulate_gnu_abi_bugs;
extern int emulate_unsafe_gnu_abi_bugs;
extern int warn_about_tail_padding_use;
extern int use_nonstd_partial_ordering;
extern int no_checking_pragmas;
extern int warn_on_try_statement;
extern int terse_range_based_for_enabled;
extern int relaxed_constexpr_enabled;
extern int constexpr_implies_const;
extern int mangle_had_been_implicitly_const;
extern int suppress_deferral_on_partial_spec_members;
extern int no_very_expensive_checking;
extern int preload_builtin_functions;
extern int gen_qvt_special_types;
extern int always_delay_field_initializer_processing;
extern int core_constant_expr_is_noexcept;
extern int null_template_ptr_arg_enabled;
extern int skip_module_imports;
extern int skip_module_version_check;

// ---- Written by the language modes, owned by the modules that read them ----------------------
extern int assume_references_cannot_be_null;
extern int assume_this_cannot_be_null_in_conditional_operators;
extern int explicit_this_param_enabled;
extern int instantiate_extern_inline;
extern int instantiate_inline_variables;
extern int nodiscard_attribute_enabled;
extern int remove_qualifiers_from_param_types;
extern int terse_static_assert_enabled;
extern int va_list_in_std_namespace;
extern int c_and_cpp_function_types_are_distinct;
extern int pragma_define_type_info_is_required;

// ---- Written by the command line, owned by the modules that read them -------------------------
extern int create_template_deduction_name_references;
extern int distinct_template_signatures;
extern int force_implicit_typename;
extern int tuvo_list2_mode;
extern int tuvo_preprocess_fortran;
extern int tuvo_universal_character_names_allowed;
extern const char* dir_name_of_primary_source_file;

// Equal string literals may be one constant.
extern int string_literals_shared;

// The constant arithmetic's settings, until the command line owns them.
// GNU C/C++ compatibility: range errors of floating constants are not reported.
extern int gnu_mode;
// The host stores numbers least significant byte first (floating values keep host order).
extern int host_little_endian;
// -frounding-math: floating operations on constants are computed but never folded.
extern int tuvo_forbid_fp_folding;
// Division by a zero floating constant gives an infinity rather than a refusal.
extern int IEEE_handling_on_float_operation_exceptions;

// ---- Diagnostics: thresholds, limits and layout --------------------------------------------
extern int error_threshold;           // severities below it are not shown
extern int error_promotion_threshold; // severities from it up to 7 print and count as errors
extern long error_limit;              // errors and catastrophes that end the compilation
extern int context_limit;             // instantiation contexts shown in full; 0 or less: all
extern int strict_ansi_error_severity;
extern int strict_ansi_discretionary_severity;
extern int anachronism_error_severity;
extern int brief_diagnostics;
extern int do_not_wrap_diagnostics;
extern int display_error_number;
extern int display_error_context_on_catastrophe;
extern int display_template_typedefs_in_diagnostics;
extern int macro_positions_in_diagnostics;
extern int diagnostic_line_length;
extern int colorize_diagnostics;
extern int use_cppcli_fill_ins;
extern int multibyte_chars; // multibyte source characters echo whole
extern int diag_override_does_not_affect_sfinae;
extern int tuvo_orphan_warnings_as_errors;
extern int tuvo_warnings_in_system_headers;
extern int tuvo_suppress_cmdline_warnings;


#endif
