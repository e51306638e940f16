// Front-end settings that the foundation reads before the command-line processing owns them;
// plain globals with their built-in defaults.
#ifndef VYQ_QVT_CONTROL_FE_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_SETTINGS_H

// Only preprocess: the translation unit runs the preprocessing driver instead of the parser.
extern int do_preprocessing_only;

// The source language and its standard (C_dialect, std_version, strict_ansi_mode, ...).
#include "qvt/control/fe_lang_settings.h"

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

// ---- The lexer ------------------------------------------------------------------------------
// ??= and the other ISO trigraphs are replaced; otherwise the first one gets a warning.
extern int trigraphs_allowed;
// Every included file is listed on the error output, one dot per nesting level.
extern int list_included_files;
// "$" may stand in identifiers.
extern int allow_dollar_in_id_chars;
// Source bytes from 128 up are multibyte characters of the locale, never identifier bytes alone.
extern int multibyte_chars_in_source_enabled;
// Colon-separated suffixes tried in turn on an #include name without one ("" the name itself).
extern const char* include_file_suffixes;
// long long is a standard type of the language (else strict mode refuses it without a suffix).
extern int long_long_is_standard;
// A decimal literal too large for long goes on to long long rather than unsigned long.
extern int long_long_promotion_allowed;
// "//" begins a comment.
extern int end_of_line_comments_allowed;
// A NUL byte of the source is only warned about (else it is an invalid character).
extern int null_chars_allowed_in_source;
// The u, U and u8 prefixes of literals; raw strings; u8 character literals.
extern int uliterals_enabled;
extern int raw_string_literals_enabled;
extern int utf8_char_literals_enabled;
// 1'000 digit separators; 0b binary literals; 0x1p3 hexadecimal floating constants.
extern int digit_separators_enabled;
extern int binary_literals_allowed;
extern int hex_floating_point_constants_allowed;
// "<=>" is one token.
extern int spaceship_enabled;

#endif
