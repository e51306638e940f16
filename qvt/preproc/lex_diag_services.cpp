// What the diagnostics read of the scanner and the preprocessor. The scanner and the macro
// table are not built yet: their state stays empty here, and a pragma's tokens are rescanned
// from the array its record carries.
#include "qvt/preproc/lex_diag_services.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "support/ice.h"
#include "support/pending.h"

unsigned int curr_seq_number = 0;
FILE* f_raw_listing = nullptr;
const char* curr_cmd_line_or_predef_macro_def = nullptr;
int processing_predefined_macro = 0;
a_macro_invocation_record* macro_invocation_table = nullptr;
unsigned int macro_invocation_table_size = 0;
int pragma_rescan_error = 0;

// The pragma being read: its tokens as a reusable cache, and the identifiers' headers.
static a_token_cache* pragma_cache;
constexpr int max_pragma_identifiers = 64;
static a_symbol_header pragma_headers[max_pragma_identifiers];

a_macro_invocation_record* macro_invocation_record_at_index(unsigned int index)
{
    if (index == 0 || index >= macro_invocation_table_size) {
        return nullptr;
    }
    return &macro_invocation_table[index];
}

void begin_rescan_of_pragma_tokens(const a_pending_pragma* pragma)
{
    // VYQ_PENDING("pragma token caches"): a pending pragma carries its tokens as an array until
    // pragmas are scanned; the tokens are cached here, the identifiers with headers of their own
    // text that are not entered in the symbol table.
    VYQ_CHECK(pragma_cache == nullptr, "pragma rescans nested");
    pragma_cache = alloc_token_cache();
    clear_token_cache(pragma_cache, 1);
    a_source_position last = pos_curr_token;
    int identifiers = 0;
    for (int i = 0; i < pragma->token_count; ++i) {
        const a_pragma_token& token = pragma->tokens[i];
        a_cached_token* t = build_cached_token(token.kind, 0, &token.position);
        if (token.kind == tok_identifier) {
            VYQ_CHECK(identifiers < max_pragma_identifiers, "too many identifiers in a pragma");
            a_symbol_header* header = &pragma_headers[identifiers++];
            *header = a_symbol_header{};
            header->identifier = token.text;
            header->length = strlen(token.text);
            t->extra_kind = ctek_locator;
            t->extra.locator = a_symbol_locator{};
            t->extra.locator.header = header;
            t->extra.locator.position = token.position;
        } else if (token.kind == tok_int_constant) {
            t->extra_kind = ctek_constant;
            t->extra.constant = alloc_cached_constant();
            clear_constant(t->extra.constant, ck_integer);
            set_integer_value(&t->extra.constant->variant.integer_value, token.value);
        }
        t->handle = t;
        append_cached_token(pragma_cache, t);
        last = token.position;
    }
    a_cached_token* newline = build_cached_token(tok_newline, 0, &last);
    newline->handle = newline;
    append_cached_token(pragma_cache, newline);
    terminate_token_cache(pragma_cache);
    pragma_rescan_error = 0;
    rescan_reusable_cache(pragma_cache);
}

void wrapup_rescan_of_pragma_tokens(int error)
{
    pragma_rescan_error = error;
    if (pragma_cache == nullptr) {
        return;
    }
    // The handlers stop at the "newline" or the terminator: the terminator is made current,
    // and the token after it is the one that was current before.
    skip_to_token_handle_location(pragma_cache, pragma_cache->last);
    get_token();
    free_token_cache(pragma_cache);
    pragma_cache = nullptr;
}
