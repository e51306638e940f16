// The lexer's one way into the symbol table: an identifier's symbol header, the keyword token it
// stands for in this language mode, and the macro it names. The services can be replaced as a
// whole (tests give a stand-in; the symbol table gives the real ones).
#ifndef VYQ_QVT_LEXER_LEX_SYMBOL_SEAM_H
#define VYQ_QVT_LEXER_LEX_SYMBOL_SEAM_H

#include <cstddef>

#include "qvt/lexer/token_kinds.h"

struct a_symbol;
struct a_symbol_header;

struct a_lex_symbol_services {
    // The header of the identifier's text (length bytes), entered when missing.
    a_symbol_header* (*find_symbol_header)(const char* text, size_t length);
    // The keyword token of a kind-0 symbol of the header, or tok_identifier.
    a_token_kind (*keyword_token)(a_symbol_header* header);
    // The macro the header names now, or null.
    a_symbol* (*find_macro_symbol)(a_symbol_header* header);
};

// Never null: the symbol table's services unless a test gives a stand-in.
extern const a_lex_symbol_services* lex_symbol_services;
extern const a_lex_symbol_services table_lex_symbol_services;

#endif
