// push_macro and pop_macro. A pushed state keeps the macro symbol and a copy of its definition,
// so popping either restores the definition in place or brings the symbol back.
#include "qvt/symbols/sym_macro_push.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_state.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"

static a_saved_macro_state* avail_saved_macro_states;

a_symbol_header* symbol_header_for_macro_push_or_pop(a_pending_pragma* pragma, a_source_position* position)
{
    // VYQ_PENDING("pragma text of push_macro"): the pending pragma keeps no text of its own yet.
    (void)pragma;
    int error = 0;
    a_symbol_header* result = nullptr;
    get_token();
    if (curr_token == tok_lparen) {
        get_token();
    } else {
        pos_warning(ec_exp_lparen, &error_position);
        error = 1;
    }
    if (!error) {
        if (curr_token == tok_string_literal && *start_of_curr_token == '"') {
            *position = pos_curr_token;
            // The name between the quotes; a macro name needs no escape sequences.
            const char* text = start_of_curr_token + 1;
            size_t length = (size_t)(end_of_curr_token - text);
            a_symbol_locator locator = cleared_locator;
            locator.position = null_source_position;
            find_symbol(text, length, &locator);
            result = locator.header;
            get_token();
        } else if (curr_token == tok_string_literal) {
            pos_warning(ec_wide_string_not_allowed, &error_position);
            error = 1;
        } else {
            pos_warning(ec_exp_string_literal, &error_position);
            error = 1;
        }
    }
    if (!error) {
        if (curr_token == tok_rparen) {
            get_token();
        } else {
            pos_warning(ec_exp_rparen, &error_position);
            error = 1;
        }
    }
    if (error) {
        while (curr_token != tok_newline && curr_token != tok_end_of_source) {
            get_token();
        }
        return nullptr;
    }
    return result;
}

a_pending_pragma* push_macro_pragma(a_pending_pragma* pragma)
{
    a_source_position position = null_source_position;
    a_symbol_header* header = symbol_header_for_macro_push_or_pop(pragma, &position);
    if (header == nullptr) {
        return pragma;
    }
    a_saved_macro_state* s = avail_saved_macro_states;
    if (s != nullptr) {
        avail_saved_macro_states = s->next;
    } else {
        s = static_cast<a_saved_macro_state*>(alloc_fe(sizeof(a_saved_macro_state)));
    }
    s->next = nullptr;
    s->macro_symbol = nullptr;
    clear_macro_def(&s->saved_def);
    a_symbol* macro = find_macro_symbol(header);
    if (macro != nullptr) {
        s->macro_symbol = macro;
        s->saved_def = *macro_def_of(macro);
    }
    s->next = static_cast<a_saved_macro_state*>(header->pushed_macros);
    header->pushed_macros = s;
    return pragma;
}

a_pending_pragma* pop_macro_pragma(a_pending_pragma* pragma)
{
    a_source_position position = null_source_position;
    a_symbol_header* header = symbol_header_for_macro_push_or_pop(pragma, &position);
    if (header == nullptr) {
        return pragma;
    }
    auto* s = static_cast<a_saved_macro_state*>(header->pushed_macros);
    if (s == nullptr) {
        pos_st_warning(ec_no_prior_push_macro, &position, header->identifier);
        return pragma;
    }
    header->pushed_macros = s->next;
    a_symbol* current = find_macro_symbol(header);
    if (current != nullptr && current == s->macro_symbol) {
        *macro_def_of(current) = s->saved_def;
    } else {
        if (current != nullptr) {
            remove_symbol(current);
        }
        if (s->macro_symbol != nullptr) {
            int no_diag = 1;
            add_symbol_to_scope_list(s->macro_symbol, 0, &no_diag);
            link_symbol_into_symbol_table(s->macro_symbol, 0, no_diag);
        }
    }
    s->next = avail_saved_macro_states;
    avail_saved_macro_states = s;
    return pragma;
}

void macro_push_trans_unit_init()
{
    avail_saved_macro_states = nullptr;
}
