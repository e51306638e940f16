// The names that act like macros but are operators: defined, _Pragma, __has_include(_next),
// __is_identifier and the feature tests, and the integer constants #if sees for identifiers.
#ifndef VYQ_QVT_PREPROC_MACRO_OPERATORS_H
#define VYQ_QVT_PREPROC_MACRO_OPERATORS_H

#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_kinds.h"

struct a_symbol;
struct a_macro_arg;
struct a_macro_arg_set;
struct a_pragma_kind_description;

// const_for_curr_token becomes the #if integer constant of value; returns tok_int_constant.
a_token_kind make_pp_int_constant(long value);
// tok_int_constant with the value of defined as the current token, or tok_identifier.
a_token_kind scan_defined_operator();
void scan_pragma_operator(int* ok, a_pragma_kind_description** description);
int scan_has_include(int is_next);
// The identifier a feature test's argument names (without surrounding "__"), or null;
// *attr_namespace gets a namespace when namespace_allowed.
const char* clang_feature_test_id(const a_macro_arg* arg, const char** attr_namespace, int namespace_allowed,
                                  const a_source_position* position);

// An operator-like special macro met by macro_invocation (the current token is its name).
// Either its text is put in scratch's raw text, or the current token is final (*token_made, the
// kind returned) or the text was rewritten in place (*restart).
a_token_kind operator_macro_invocation(a_symbol* macro, a_macro_arg* scratch, int* token_made, int* restart,
                                       int* produced_token);
// A feature test's value ("1", "0" or a number) in scratch's raw text.
void feature_test_macro_text(a_symbol* macro, const a_macro_arg_set* args, a_macro_arg* scratch);

#endif
