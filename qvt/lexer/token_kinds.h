// The front end's token kinds, their printable names and the operator-function name each token
// gives after the word operator.
#ifndef VYQ_QVT_LEXER_TOKEN_KINDS_H
#define VYQ_QVT_LEXER_TOKEN_KINDS_H

enum a_token_kind : unsigned {
#define TOKEN(kind, name, opname) kind,
#include "qvt/lexer/token_kinds.def"
};

// Indexed by a_token_kind; tok_last counts the kinds and is no token.
extern const char* const token_names[tok_last + 1];
extern const unsigned char opname_kind_for_token[tok_last + 1];

// Keywords and the pragma tokens: above the special kinds, named by an identifier.
int is_keyword_token(a_token_kind kind);

#endif
