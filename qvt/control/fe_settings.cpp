// Front-end settings read by the foundation, with their built-in defaults.
#include "qvt/control/fe_settings.h"

int do_preprocessing_only = 0;

// ---- Running the front end -------------------------------------------------------------------
int suppress_back_end = 0;
int display_compilation_time = 0;

// ---- Named flags of --set_flag and --clear_flag ------------------------------------------------
int suppress_inline_corresp_check = 0;
int allow_anon_types_in_anon_unions = 0;
int emulate_gnu_abi_bugs = 0;
int emulate_unsafe_gnu_abi_bugs = 0;
int warn_about_tail_padding_use = 0;
int use_nonstd_partial_ordering = 0;
int no_checking_pragmas = 0;
int warn_on_try_statement = 0;
int terse_range_based_for_enabled = 0;
int relaxed_constexpr_enabled = 0;
int constexpr_implies_const = 1;
int mangle_had_been_implicitly_const = 0;
int suppress_deferral_on_partial_spec_members = 0;
int no_very_expensive_checking = 0;
int preload_builtin_functions = 0;
int gen_qvt_special_types = 0;
int always_delay_field_initializer_processing = 0;
int core_constant_expr_is_noexcept = 0;
int null_template_ptr_arg_enabled = 0;
int skip_module_imports = 0;
int skip_module_version_check = 0;

// ---- Written by the language modes, owned by the modules that read them ----------------------
int assume_references_cannot_be_null = 0;
int assume_this_cannot_be_null_in_conditional_operators = 0;
int explicit_this_param_enabled = 0;
int instantiate_extern_inline = 0;
int instantiate_inline_variables = 0;
int nodiscard_attribute_enabled = 0;
int remove_qualifiers_from_param_types = 0;
int terse_static_assert_enabled = 0;
int va_list_in_std_namespace = 0;
int c_and_cpp_function_types_are_distinct = 0;
int pragma_define_type_info_is_required = 1;

// ---- Written by the command line, owned by the modules that read them -------------------------
int create_template_deduction_name_references = 0;
int distinct_template_signatures = 0;
int force_implicit_typename = 0;
int tuvo_list2_mode = 0;
int tuvo_preprocess_fortran = 0;
int tuvo_universal_character_names_allowed = 0;
const char* dir_name_of_primary_source_file = nullptr;

int string_literals_shared = 0;

// The constant arithmetic's settings.
int gnu_mode = 0;
int host_little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
int tuvo_forbid_fp_folding = 0;
int IEEE_handling_on_float_operation_exceptions = 1;

// ---- Diagnostics: the values error_early_init gives them again ------------------------------
int error_threshold = 5;
int error_promotion_threshold = 8;
long error_limit = 100;
int context_limit = 10;
int strict_ansi_error_severity = 5;
int strict_ansi_discretionary_severity = 5;
int anachronism_error_severity = 8;
int brief_diagnostics = 0;
int do_not_wrap_diagnostics = 0;
int display_error_number = 0;
int display_error_context_on_catastrophe = 1;
int display_template_typedefs_in_diagnostics = 0;
int macro_positions_in_diagnostics = 1;
int diagnostic_line_length = 79;
int colorize_diagnostics = 0;
int use_cppcli_fill_ins = 0;
int multibyte_chars = 0;
int diag_override_does_not_affect_sfinae = 0;
int tuvo_orphan_warnings_as_errors = 0;
int tuvo_warnings_in_system_headers = 0;
int tuvo_suppress_cmdline_warnings = 0;

