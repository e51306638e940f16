// The lexer's symbol services: the symbol table's own lookups, through the current identifier's
// locator.
#include "qvt/lexer/lex_symbol_seam.h"

#include "qvt/symbols/symbol_tbl.h"

static a_symbol_header* table_find_symbol_header(const char* text, size_t length)
{
    return find_symbol_header(text, length, &locator_for_curr_id);
}

// A keyword is a kind-0 symbol on the header's active chain carrying its token; a dropped one
// reads as an identifier from then on.
static a_token_kind table_keyword_token(a_symbol_header* header)
{
    for (a_symbol* s = header->symbols; s != nullptr; s = s->next) {
        if (s->kind == sk_keyword) {
            return s->keyword.dropped ? tok_identifier : static_cast<a_token_kind>(s->keyword.token);
        }
    }
    return tok_identifier;
}

const a_lex_symbol_services table_lex_symbol_services = {table_find_symbol_header, table_keyword_token,
                                                         find_macro_symbol};
const a_lex_symbol_services* lex_symbol_services = &table_lex_symbol_services;
