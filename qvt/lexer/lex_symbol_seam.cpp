// The least symbol services: the symbol table is not built, so an identifier cannot be looked
// up and scanning one stops the compilation.
#include "qvt/lexer/lex_symbol_seam.h"

#include "support/pending.h"

static a_symbol_header* least_find_symbol_header(const char*, size_t)
{
    VYQ_PENDING("find_symbol_header");
    return nullptr;
}

static a_token_kind least_keyword_token(a_symbol_header*)
{
    VYQ_PENDING("enter_keyword lookup");
    return tk_identifier;
}

static a_symbol* least_find_macro_symbol(a_symbol_header*)
{
    VYQ_PENDING("find_macro_symbol");
    return nullptr;
}

const a_lex_symbol_services least_lex_symbol_services = {least_find_symbol_header, least_keyword_token,
                                                         least_find_macro_symbol};
const a_lex_symbol_services* lex_symbol_services = &least_lex_symbol_services;
