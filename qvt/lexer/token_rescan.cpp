// Rescanning cached tokens. Tokens on the rescan list are consumed; a reusable cache is read
// through a stack entry that only advances over it, so it can be read again and again. Stack
// entries are recycled through the front-end memory's exact-size reuse.
#include "qvt/lexer/token_rescan.h"

#include "qvt/control/fe_errors.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/token_state.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

a_cached_token* cached_token_rescan_list = nullptr;
a_reusable_cache_stack_entry* reusable_cache_stack = nullptr;

void token_rescan_reset()
{
    cached_token_rescan_list = nullptr;
    reusable_cache_stack = nullptr;
}

void recompute_initial_get_token_tests()
{
    // VYQ_PENDING("pending pragmas"): no pragma list is attached to tokens yet.
    any_initial_get_token_tests_needed = cached_token_rescan_list != nullptr || reusable_cache_stack != nullptr;
}

// Makes a cached token current; own_constant: the token is consumed, so its constant is moved.
static void make_current(const a_cached_token* t)
{
    pos_curr_token = t->position;
    error_position = t->position;
    curr_token_sequence_number = t->seq;
    last_token_sequence_number_of_token = t->last_seq;
    curr_cached_token_handle = t->handle;
    start_of_curr_token = nullptr;
    end_of_curr_token = nullptr;
    len_of_curr_token = 0;
    if (t->extra_kind == ctek_locator) {
        locator_for_curr_id = t->extra.locator;
        // VYQ_PENDING("load_matching_builtin_function"): builtins load nothing yet.
    } else if (t->extra_kind == ctek_constant) {
        copy_constant(t->extra.constant, &const_for_curr_token);
    }
    curr_token = (a_token_kind)t->kind;
}

a_token_kind get_token_from_cached_token_rescan_list(int* only_pragmas)
{
    *only_pragmas = 0;
    a_cached_token* t = cached_token_rescan_list;
    VYQ_CHECK(t != nullptr, "rescan list is empty");
    cached_token_rescan_list = t->next;
    make_current(t);
    free_cached_token(t);
    if (cached_token_rescan_list == nullptr) {
        recompute_initial_get_token_tests();
    }
    return curr_token;
}

static void pop_exhausted_entries()
{
    while (reusable_cache_stack != nullptr && reusable_cache_stack->next_token == nullptr &&
           reusable_cache_stack->variadic_rescans == 0) {
        a_reusable_cache_stack_entry* e = reusable_cache_stack;
        cached_token_rescan_list = e->saved_rescan_list;
        reusable_cache_stack = e->next;
        if (e->discarded) {
            a_reusable_cache_stack_entry* outer = reusable_cache_stack;
            while (outer != nullptr && outer->cache != e->cache) {
                outer = outer->next;
            }
            if (outer != nullptr && !outer->discarded) {
                outer->discarded = 1;
                outer->discarded_tokens = e->discarded_tokens;
            } else {
                discard_token_cache(&e->discarded_tokens);
            }
        }
        free_fe(e, sizeof(a_reusable_cache_stack_entry));
    }
    recompute_initial_get_token_tests();
}

a_token_kind get_token_from_reusable_cache_stack()
{
    a_reusable_cache_stack_entry* e = reusable_cache_stack;
    a_cached_token* t = e->next_token;
    if (t == nullptr) {
        VYQ_CHECK(e->variadic_rescans != 0, "reusable cache read past its end");
        a_source_position at = pos_curr_token;
        curr_token = tok_end_of_source;
        pos_curr_token = at;
        curr_token_sequence_number = 0;
        last_token_sequence_number_of_token = 0;
        curr_cached_token_handle = nullptr;
        return curr_token;
    }
    e->next_token = t->next;
    VYQ_CHECK(t->handle == t || t->handle == nullptr, "reusable token is not its own handle");
    make_current(t);
    if (e->next_token == nullptr) {
        pop_exhausted_entries();
    }
    return curr_token;
}

// Puts the chain first .. last ahead of the rescan list.
static void push_on_rescan_list(a_cached_token* first, a_cached_token* last)
{
    last->next = cached_token_rescan_list;
    cached_token_rescan_list = first;
    any_initial_get_token_tests_needed = 1;
}

void f_rescan_cached_tokens(a_token_cache* cache, int no_append)
{
    if (cache->first == nullptr) {
        if (no_append) {
            get_token();
        }
        return;
    }
    if (!no_append) {
        cache_curr_token(cache);
    }
    push_on_rescan_list(cache->first, cache->last);
    cache->first = nullptr;
    cache->last = nullptr;
    get_token();
}

void push_cached_tokens_ahead(a_token_cache* cache)
{
    if (cache->first == nullptr) {
        return;
    }
    push_on_rescan_list(cache->first, cache->last);
    cache->first = nullptr;
    cache->last = nullptr;
}

void rescan_cached_tokens(a_token_cache* cache)
{
    f_rescan_cached_tokens(cache, 0);
}

void rescan_reusable_cache(a_token_cache* cache)
{
    VYQ_CHECK(cache->reusable, "rescan_reusable_cache: not reusable");
    if (cache->first == nullptr) {
        return;
    }
    a_token_cache current;
    clear_token_cache(&current, 0);
    cache_curr_token(&current);
    push_on_rescan_list(current.first, current.last);
    auto* e = static_cast<a_reusable_cache_stack_entry*>(alloc_fe(sizeof(a_reusable_cache_stack_entry)));
    e->next = reusable_cache_stack;
    e->saved_rescan_list = cached_token_rescan_list;
    e->next_token = cache->first;
    e->cache = cache;
    clear_token_cache(&e->discarded_tokens, 1);
    e->variadic_rescans = 0;
    e->discarded = 0;
    reusable_cache_stack = e;
    cached_token_rescan_list = nullptr;
    any_initial_get_token_tests_needed = 1;
    get_token();
}

void rescan_copy_of_cache(a_token_cache* cache)
{
    int saved_caching = caching_tokens;
    caching_tokens = 1;
    a_token_cache* copy = alloc_token_cache();
    a_reusable_cache_stack_entry* before = reusable_cache_stack;
    rescan_reusable_cache(cache);
    if (reusable_cache_stack != before || cache->first != nullptr) {
        while (curr_token != tok_end_of_source) {
            cache_curr_token(copy);
            get_token();
        }
        get_token(); // back to the token that was current
    }
    rescan_cached_tokens(copy);
    free_token_cache(copy);
    caching_tokens = saved_caching;
}

a_token_cache* get_token_cache_being_scanned()
{
    return reusable_cache_stack != nullptr ? reusable_cache_stack->cache : nullptr;
}

int scanning_from_token_cache()
{
    return cached_token_rescan_list != nullptr || reusable_cache_stack != nullptr;
}

void increment_variadic_rescans_for_reusable_cache()
{
    ++reusable_cache_stack->variadic_rescans;
}

void decrement_variadic_rescans_for_reusable_cache()
{
    VYQ_CHECK(reusable_cache_stack->variadic_rescans != 0, "variadic rescans already 0");
    if (--reusable_cache_stack->variadic_rescans == 0 && reusable_cache_stack->next_token == nullptr) {
        pop_exhausted_entries();
    }
}

void update_reusable_cache_rescan_location(a_cached_token* token)
{
    while (cached_token_rescan_list != nullptr) {
        get_token();
    }
    reusable_cache_stack->next_token = token;
    get_token();
}

int skip_to_token_handle_location(a_token_cache* cache, a_cached_token* token)
{
    if (get_token_cache_being_scanned() != cache) {
        return 0;
    }
    update_reusable_cache_rescan_location(token);
    return 1;
}

int hand_cache_to_reading_entry(a_token_cache* cache)
{
    for (a_reusable_cache_stack_entry* e = reusable_cache_stack; e != nullptr; e = e->next) {
        if (e->cache == cache && !e->discarded) {
            e->discarded = 1;
            e->discarded_tokens = *cache;
            return 1;
        }
    }
    return 0;
}

void replace_right_shift_by_two_closing_angle_brackets()
{
    VYQ_CHECK(curr_token == tok_rshift, "split of a token that is not \">>\"");
    curr_token = tok_gt;
    a_lexical_state_stack_entry* state = curr_lexical_state_stack_entry;
    if (state != nullptr && state->recording_count != 0 && state->fetched_tokens.last != nullptr &&
        state->fetched_tokens.last->seq == curr_token_sequence_number) {
        state->fetched_tokens.last->kind = tok_gt;
    }
    a_token_cache pair;
    clear_token_cache(&pair, 0);
    cache_curr_token(&pair);
    ++curr_token_sequence_number;
    ++last_token_sequence_number_of_token;
    cache_curr_token(&pair);
    push_on_rescan_list(pair.first, pair.last);
    get_token();
}
