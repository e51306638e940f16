// Token caches. Caches, cached tokens and their private constants are recycled through the
// front-end memory's exact-size reuse (free_fe), which keeps one list per size and lives exactly
// as long as the memory the records come from; appending and freeing stay constant time.
#include "qvt/lexer/token_cache.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/pending.h"

int caching_tokens = 0;
a_cached_token* curr_cached_token_handle = nullptr;

void token_cache_reset()
{
    curr_cached_token_handle = nullptr;
    caching_tokens = 0;
}

void clear_token_cache(a_token_cache* cache, int reusable)
{
    cache->next = nullptr;
    cache->first = nullptr;
    cache->last = nullptr;
    cache->reusable = (unsigned char)reusable;
}

a_token_cache* alloc_token_cache()
{
    a_token_cache* cache = static_cast<a_token_cache*>(alloc_fe(sizeof(a_token_cache)));
    clear_token_cache(cache, 0);
    return cache;
}

void free_token_cache(a_token_cache* cache)
{
    discard_token_cache(cache);
    free_fe(cache, sizeof(a_token_cache));
}

a_constant* alloc_cached_constant()
{
    return static_cast<a_constant*>(alloc_fe(sizeof(a_constant)));
}

static a_cached_token* alloc_cached_token()
{
    a_cached_token* t = static_cast<a_cached_token*>(alloc_fe(sizeof(a_cached_token)));
    memset(t, 0, sizeof *t);
    return t;
}

void free_cached_token(a_cached_token* token)
{
    if (token->extra_kind == ctek_constant) {
        free_fe(token->extra.constant, sizeof(a_constant));
    }
    free_fe(token, sizeof(a_cached_token));
}

a_cached_token* build_cached_token(a_token_kind kind, unsigned seq, const a_source_position* position)
{
    a_cached_token* t = alloc_cached_token();
    t->kind = (unsigned short)kind;
    t->seq = seq;
    t->last_seq = seq;
    t->position = *position;
    return t;
}

void append_cached_token(a_token_cache* cache, a_cached_token* token)
{
    token->next = nullptr;
    if (cache->first == nullptr) {
        cache->first = token;
    } else {
        cache->last->next = token;
    }
    cache->last = token;
}

static int carries_constant(a_token_kind kind)
{
    return kind == tok_float_constant || kind == tok_int_constant || kind == tok_char_constant ||
           kind == tok_string_literal || kind == tok_false || kind == tok_true;
}

static int carries_locator(a_token_kind kind)
{
    return kind == tok_identifier || kind == tok_ptr_to_member || kind == tok_decltype_construct;
}

a_token_cache* cache_curr_token(a_token_cache* cache)
{
    // VYQ_PENDING("pending pragmas"): no pragma list is attached to tokens yet, so no pragma
    // entry goes before the token.
    a_cached_token* t = build_cached_token(curr_token, curr_token_sequence_number, &pos_curr_token);
    t->last_seq = last_token_sequence_number_of_token;
    t->handle = cache->reusable ? t : curr_cached_token_handle;
    if (carries_locator(curr_token)) {
        t->extra_kind = ctek_locator;
        t->extra.locator = locator_for_curr_id;
    } else if (carries_constant(curr_token)) {
        t->extra_kind = ctek_constant;
        t->extra.constant = alloc_cached_constant();
        copy_constant(&const_for_curr_token, t->extra.constant);
    }
    append_cached_token(cache, t);
    return cache;
}

void tuvo_cache_custom_token(a_token_cache* cache, a_token_kind kind, const a_source_position* position)
{
    a_token_kind saved_kind = curr_token;
    a_source_position saved_position = pos_curr_token;
    curr_token = kind;
    pos_curr_token = *position;
    cache_curr_token(cache);
    curr_token = saved_kind;
    pos_curr_token = saved_position;
}

void copy_cached_token(const a_cached_token* src, a_cached_token* dst)
{
    *dst = *src;
    if (src->extra_kind == ctek_constant) {
        dst->extra.constant = alloc_cached_constant();
        copy_constant(src->extra.constant, dst->extra.constant);
    }
    dst->next = nullptr;
}

static void append_copy(a_token_cache* dest, const a_cached_token* src)
{
    a_cached_token* t = alloc_cached_token();
    copy_cached_token(src, t);
    append_cached_token(dest, t);
}

static void report_missing(const char* what)
{
    if (total_errors == 0) {
        record_expected_error(__FILE__, __LINE__, "copy_tokens_from_cache", what, nullptr);
    }
}

a_token_cache* copy_tokens_from_cache(const a_token_cache* cache, unsigned first_seq, unsigned last_seq,
                                      int include_last, a_token_cache* dest)
{
    const a_cached_token* start = cache->first;
    if (first_seq != 0) {
        const a_cached_token* t = cache->first;
        while (t != nullptr && t->seq != first_seq) {
            t = t->next;
        }
        if (t != nullptr) {
            start = t;
        } else {
            report_missing("first_tsn missing");
        }
    }
    const a_cached_token* stop = nullptr;
    if (last_seq != 0) {
        for (const a_cached_token* t = start; t != nullptr; t = t->next) {
            // A last number one past a token's own is the second half of a split ">>".
            if (t->last_seq >= last_seq || (t->seq + 1 == last_seq && t->kind == tok_rshift) ||
                t->kind == tok_end_of_source) {
                stop = t;
                break;
            }
        }
        if (stop == nullptr) {
            report_missing("last_tsn missing");
        }
    }
    for (const a_cached_token* t = start; t != nullptr && t != stop; t = t->next) {
        append_copy(dest, t);
    }
    if (stop != nullptr && include_last) {
        append_copy(dest, stop);
    }
    if (stop != nullptr && last_seq == stop->seq + 1) {
        // The first half of a ">>" ends the stretch.
        VYQ_CHECK(dest->last != nullptr && dest->last->kind == tok_rshift, "split end is not \">>\"");
        dest->last->kind = tok_gt;
    }
    return dest;
}

void terminate_token_cache(a_token_cache* cache)
{
    unsigned seq = cache->first != nullptr ? cache->last->seq : 0;
    a_cached_token* t = build_cached_token(tok_end_of_source, seq, &pos_curr_token);
    if (cache->first != nullptr) {
        t->last_seq = cache->last->last_seq;
    }
    t->handle = cache->reusable ? t : nullptr;
    append_cached_token(cache, t);
}

void adjust_token_handles(a_token_cache* cache)
{
    for (a_cached_token* t = cache->first; t != nullptr; t = t->next) {
        t->handle = t;
    }
}

void remove_token_from_cache(a_cached_token* token, a_cached_token** link, a_token_cache* cache)
{
    VYQ_CHECK(*link == token, "token not at its link");
    if (token == cache->last) {
        VYQ_CHECK(token->next == nullptr, "last cached token has a successor");
        if (link == &cache->first) {
            cache->first = nullptr;
            cache->last = nullptr;
        } else {
            // The link is the next field of the token before.
            cache->last = reinterpret_cast<a_cached_token*>(reinterpret_cast<char*>(link) -
                                                            offsetof(a_cached_token, next));
        }
    }
    *link = token->next;
    free_cached_token(token);
}

void discard_token_cache(a_token_cache* cache)
{
    // A cache being read in place keeps its tokens until that reading ends.
    if (hand_cache_to_reading_entry(cache)) {
        return;
    }
    a_cached_token* t = cache->first;
    while (t != nullptr) {
        a_cached_token* next = t->next;
        free_cached_token(t);
        t = next;
    }
    cache->next = nullptr;
    cache->first = nullptr;
    cache->last = nullptr;
}
