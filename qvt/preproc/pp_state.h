// The preprocessor's state that the scanner reads between tokens: whether a directive is being
// read, how deeply macros are being expanded, and what the directive being read expects.
#ifndef VYQ_QVT_PREPROC_PP_STATE_H
#define VYQ_QVT_PREPROC_PP_STATE_H

extern int in_preprocessing_directive;
extern int macro_depth;
// Preprocessing tokens are fetched: literals are delimited, not converted.
extern int fetch_pp_tokens;
extern int expand_macros;
extern int do_string_literal_concatenation;
// An #if or #elif expression is being read.
extern int in_pp_if_expression;
// Lines of a group whose condition is false are being skipped: a "#" that begins a line is
// delivered as a token instead of running the directive.
extern int currently_in_pp_if_skip;
// What the directive being read expects next: a digit sequence (#line), a header name.
extern int exp_digit_sequence;
extern int exp_header_name;
extern int exp_system_header_name;

#endif
