// Looking at the tokens after the current one without consuming them, pushing the current token
// back, and reading "::" as two ":" where a grammar wants single colons.
#ifndef VYQ_QVT_LEXER_TOKEN_LOOKAHEAD_H
#define VYQ_QVT_LEXER_TOKEN_LOOKAHEAD_H

#include "qvt/lexer/token_kinds.h"

struct a_symbol_header;

// The kind of the next token, with its sequence number and (for an identifier) symbol header;
// both outputs may be null.
a_token_kind next_token_full(unsigned* seq, a_symbol_header** header);
// The next token's kind; when it is kind, *second gets the kind after it (else 0).
a_token_kind next_two_tokens(a_token_kind kind, a_token_kind* second);
// The next get_token returns the current token again.
void unget_token();
// As get_token, but "::" comes as two ":" (C++); *pending_colon holds the second half.
a_token_kind get_token_with_colon_separation(int* pending_colon);

#endif
