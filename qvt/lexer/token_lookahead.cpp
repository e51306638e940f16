// Look-ahead reads each token once: what was read ahead waits as cached tokens on the rescan
// list, with the numbers, positions and constants it was scanned with.
#include "qvt/lexer/token_lookahead.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"
#include "support/ice.h"

// The first cached token that waits to be read, or null.
static a_cached_token* first_waiting_token()
{
    if (cached_token_rescan_list != nullptr) {
        return cached_token_rescan_list;
    }
    if (reusable_cache_stack != nullptr) {
        return reusable_cache_stack->next_token;
    }
    return nullptr;
}

static a_symbol_header* header_of(const a_cached_token* t)
{
    return t->kind == tok_identifier && t->extra_kind == ctek_locator ? t->extra.locator.header : nullptr;
}

a_token_kind next_token_full(unsigned* seq, a_symbol_header** header)
{
    unsigned next_seq = curr_token_sequence_number;
    a_symbol_header* next_header = nullptr;
    a_token_kind kind;
    a_cached_token* waiting = first_waiting_token();
    if (in_preprocessing_directive && curr_token == tok_newline) {
        kind = tok_newline;
    } else if (waiting != nullptr && waiting->kind != tok_end_of_source) {
        kind = (a_token_kind)waiting->kind;
        next_seq = waiting->seq;
        next_header = header_of(waiting);
    } else {
        a_source_position saved_error_position = error_position;
        a_token_cache* cache = alloc_token_cache();
        cache_curr_token(cache);
        kind = get_token();
        next_seq = curr_token_sequence_number;
        next_header = kind == tok_identifier ? locator_for_curr_id.header : nullptr;
        cache_curr_token(cache);
        f_rescan_cached_tokens(cache, 1);
        free_token_cache(cache);
        error_position = saved_error_position;
    }
    if (seq != nullptr) {
        *seq = next_seq;
    }
    if (header != nullptr) {
        *header = next_header;
    }
    return kind;
}

a_token_kind next_two_tokens(a_token_kind kind, a_token_kind* second)
{
    *second = (a_token_kind)0;
    if (in_preprocessing_directive && curr_token == tok_newline) {
        return tok_newline;
    }
    a_cached_token* waiting = first_waiting_token();
    if (waiting != nullptr && waiting->kind != tok_end_of_source) {
        a_token_kind first = (a_token_kind)waiting->kind;
        if (first != kind) {
            return first;
        }
        // Past the end of the rescan list the reusable cache's tokens follow only while no
        // cache is read; otherwise both come through the read-ahead below.
        a_cached_token* after = waiting->next;
        if (after != nullptr && after->kind != tok_end_of_source) {
            *second = (a_token_kind)after->kind;
            return first;
        }
    }
    a_source_position saved_error_position = error_position;
    a_token_cache* cache = alloc_token_cache();
    cache_curr_token(cache);
    a_token_kind first = get_token();
    cache_curr_token(cache);
    if (first == kind && first != tok_end_of_source) {
        *second = get_token();
        cache_curr_token(cache);
    }
    f_rescan_cached_tokens(cache, 1);
    free_token_cache(cache);
    error_position = saved_error_position;
    return first;
}

void unget_token()
{
    a_token_cache* cache = alloc_token_cache();
    cache_curr_token(cache);
    cache_curr_token(cache);
    f_rescan_cached_tokens(cache, 1);
    free_token_cache(cache);
}

a_token_kind get_token_with_colon_separation(int* pending_colon)
{
    if (C_dialect != C_dialect_cplusplus) {
        VYQ_CHECK(get_token() != tok_colon_colon, "\"::\" in C");
        return curr_token;
    }
    if (*pending_colon) {
        *pending_colon = 0;
        ++curr_token_sequence_number;
        last_token_sequence_number_of_token = curr_token_sequence_number;
        ++pos_curr_token.column;
        ++pos_curr_token.alt_column;
        error_position = pos_curr_token;
        curr_token = tok_colon;
        return curr_token;
    }
    if (get_token() == tok_colon_colon) {
        curr_token = tok_colon;
        *pending_colon = 1;
    }
    return curr_token;
}
