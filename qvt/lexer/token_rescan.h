// Putting cached tokens back into the token stream: the rescan list that consumes them, the
// stack of reusable caches read in place, and the moves built on them (">>" split in two).
#ifndef VYQ_QVT_LEXER_TOKEN_RESCAN_H
#define VYQ_QVT_LEXER_TOKEN_RESCAN_H

#include "qvt/lexer/token_cache.h"

// The cached tokens get_token returns next; each one read is freed.
extern a_cached_token* cached_token_rescan_list;

struct a_reusable_cache_stack_entry {
    a_reusable_cache_stack_entry* next;
    a_cached_token* saved_rescan_list;
    a_cached_token* next_token;
    a_token_cache* cache;
    a_token_cache discarded_tokens; // the cache's tokens when it was discarded while read
    unsigned variadic_rescans;
    unsigned char discarded;
};
extern a_reusable_cache_stack_entry* reusable_cache_stack;

// Puts the cache's tokens ahead of the input (followed by the current token unless no_append)
// and makes the first current; the cache is left empty.
void f_rescan_cached_tokens(a_token_cache* cache, int no_append);
void rescan_cached_tokens(a_token_cache* cache);
// The cache's tokens come next, ahead of the input; the current token stays. The cache is left
// empty.
void push_cached_tokens_ahead(a_token_cache* cache);
// Reads a reusable cache in place: it keeps its tokens for later rescans.
void rescan_reusable_cache(a_token_cache* cache);
// The cache's tokens (without its terminator) come next as consumable copies.
void rescan_copy_of_cache(a_token_cache* cache);
a_token_cache* get_token_cache_being_scanned();
int scanning_from_token_cache();
void increment_variadic_rescans_for_reusable_cache();
void decrement_variadic_rescans_for_reusable_cache();
void update_reusable_cache_rescan_location(a_cached_token* token);
int skip_to_token_handle_location(a_token_cache* cache, a_cached_token* token);
// The current ">>" becomes ">" and a second ">" (sequence number plus one) comes next.
void replace_right_shift_by_two_closing_angle_brackets();

// For get_token only: the next cached token made current. *only_pragmas is set when nothing
// but pragma entries was taken.
a_token_kind get_token_from_cached_token_rescan_list(int* only_pragmas);
a_token_kind get_token_from_reusable_cache_stack();
// Sets any_initial_get_token_tests_needed exactly.
void recompute_initial_get_token_tests();
// A discard of a cache read in place: the innermost entry reading it takes its tokens over.
int hand_cache_to_reading_entry(a_token_cache* cache);

// Per translation unit: nothing waits to be rescanned.
void token_rescan_reset();

#endif
