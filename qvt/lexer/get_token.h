// get_token: the one operation that advances the token stream, taking the next token from the
// rescan list, from a reusable cache being read, or by scanning the line buffer.
#ifndef VYQ_QVT_LEXER_GET_TOKEN_H
#define VYQ_QVT_LEXER_GET_TOKEN_H

#include "qvt/lexer/token_kinds.h"

// The kind of the current token.
extern a_token_kind curr_token;
// The identifier was marked in the line buffer as a macro name not to be expanded.
extern int curr_token_is_inert_macro;

// Makes the next token current and returns its kind.
a_token_kind get_token();
// caching_tokens is set while the next token is fetched.
a_token_kind get_token_to_be_cached();

#endif
