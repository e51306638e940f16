// Front-end settings read by the foundation, with their built-in defaults.
#include "qvt/control/fe_settings.h"

int do_preprocessing_only = 0;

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

// ---- The lexer ------------------------------------------------------------------------------
int trigraphs_allowed = 0;
int list_included_files = 0;
int allow_dollar_in_id_chars = 0;
int multibyte_chars_in_source_enabled = 0;
const char* include_file_suffixes = "::stdh:";
int long_long_is_standard = 0;
int long_long_promotion_allowed = 0;
int end_of_line_comments_allowed = 1;
int null_chars_allowed_in_source = 0;
int uliterals_enabled = 0;
int raw_string_literals_enabled = 0;
int utf8_char_literals_enabled = 0;
int digit_separators_enabled = 0;
int binary_literals_allowed = 0;
int hex_floating_point_constants_allowed = 0;
int spaceship_enabled = 0;
