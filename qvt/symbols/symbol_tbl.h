// The symbol table's entry of keyword symbols: the spellings that the scanner turns into keyword
// tokens, operator words and words reserved for future use.
#ifndef VYQ_QVT_SYMBOLS_SYMBOL_TBL_H
#define VYQ_QVT_SYMBOLS_SYMBOL_TBL_H

#include "qvt/lexer/token_kinds.h"

enum a_keyword_form_t : unsigned {
    kwf_keyword,       // enter_keyword
    kwf_builtin,       // enter_builtin_keyword
    kwf_operator_name, // an identifier carrying an operator token and the operator-name mark
    kwf_reserved,      // an identifier whose use reports "reserved for future use as a keyword"
};

struct a_keyword_entry {
    a_token_kind token;
    const char* spelling;
    a_keyword_form_t form;
};

void enter_keyword(a_token_kind token, const char* spelling);
void enter_builtin_keyword(a_token_kind token, const char* spelling);
void enter_operator_name_symbol(a_token_kind token, const char* spelling);
void enter_reserved_keyword(a_token_kind token, const char* spelling);

// What was entered since the last clear, in order.
extern const a_keyword_entry* entered_keywords;
extern unsigned long entered_keyword_count;
void clear_entered_keywords();

#endif
