// Finding where character literals, string literals and header names end: encoding prefixes,
// escapes, raw-string delimiters and raw strings over several lines; the text then goes to the
// converters.
#ifndef VYQ_QVT_LEXER_QUOTED_LITERALS_H
#define VYQ_QVT_LEXER_QUOTED_LITERALS_H

#include "qvt/control/fe_catalogue.h"
#include "qvt/lexer/token_kinds.h"

// The diagnostic that goes with the last error token made while preprocessing tokens are fetched.
extern an_error_code err_code_for_error_token;

// The encoding flags (lef_*) of a literal beginning at place, or -1 when none begins there.
int scan_encoding_prefix(const char* place);
// At curr_char_loc (the prefix); leave curr_char_loc after the literal.
a_token_kind scan_char_constant(int encoding_flags);
a_token_kind scan_string_literal(int encoding_flags);
a_token_kind scan_header_name();

// The encoding flags of the string literal scanned or joined last.
extern int encoding_flags_of_curr_string;
// For get_token, at a string literal: joins it with the string literals that follow into the
// current token, the token after them coming next.
a_token_kind concat_adjacent_string_literals();

#endif
