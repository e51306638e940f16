// Token caches: tokens kept exactly as the scanner delivered them (kind, position, sequence
// numbers, identifier locator, constant) to be parsed later, perhaps several times.
#ifndef VYQ_QVT_LEXER_TOKEN_CACHE_H
#define VYQ_QVT_LEXER_TOKEN_CACHE_H

#include "qvt/il/il_constant.h"
#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/symbols/symbol_tbl.h"

// Which extra data a cached token carries.
enum a_cached_token_extra_kind : unsigned char {
    ctek_none = 0,
    ctek_locator = 1,
    ctek_constant = 2,
};

struct a_cached_token {
    a_cached_token* next;
    a_source_position position;
    unsigned short kind; // an a_token_kind
    a_cached_token_extra_kind extra_kind;
    unsigned seq;
    unsigned last_seq;
    a_cached_token* handle; // itself in a reusable cache
    union {
        a_symbol_locator locator;
        a_constant* constant; // private copy
    } extra;
};

struct a_token_cache {
    a_token_cache* next; // free-list link only
    a_cached_token* first;
    a_cached_token* last;
    unsigned char reusable;
};

// Set while tokens are being gathered into a cache.
extern int caching_tokens;
// The cached token the current token was read from; null for scanned tokens.
extern a_cached_token* curr_cached_token_handle;

void clear_token_cache(a_token_cache* cache, int reusable);
a_token_cache* alloc_token_cache();
void free_token_cache(a_token_cache* cache);
a_constant* alloc_cached_constant();
a_cached_token* build_cached_token(a_token_kind kind, unsigned seq, const a_source_position* position);
// Appends the current token; returns the cache.
a_token_cache* cache_curr_token(a_token_cache* cache);
// Appends a token of kind at position as if it were current.
void tuvo_cache_custom_token(a_token_cache* cache, a_token_kind kind, const a_source_position* position);
void copy_cached_token(const a_cached_token* src, a_cached_token* dst);
// Appends copies of the stretch first_seq .. last_seq (0: from the start / to the end) of cache
// to dest; a last_seq one past a ">>" ends the stretch with its first ">".
a_token_cache* copy_tokens_from_cache(const a_token_cache* cache, unsigned first_seq, unsigned last_seq,
                                      int include_last, a_token_cache* dest);
// Appends an "end of source" at pos_curr_token with the numbers of the last token.
void terminate_token_cache(a_token_cache* cache);
void adjust_token_handles(a_token_cache* cache);
// Frees the token *link points to.
void remove_token_from_cache(a_cached_token* token, a_cached_token** link, a_token_cache* cache);
// Frees the tokens of the cache; the reusable flag stays.
void discard_token_cache(a_token_cache* cache);
// Frees one cached token with its private constants.
void free_cached_token(a_cached_token* token);
// Appends token (already filled) to cache.
void append_cached_token(a_token_cache* cache, a_cached_token* token);

// Per translation unit: nothing cached, nothing being cached.
void token_cache_reset();

#endif
