// Text made by the front end read as if it had been written: a string is scanned as one
// logical line by the ordinary scanner, and its tokens go into the token stream next to the
// current token or into a token cache.
#ifndef VYQ_QVT_PREPROC_TEXT_INSERT_H
#define VYQ_QVT_PREPROC_TEXT_INSERT_H

#include "qvt/il/il_seq.h"

struct a_token_cache;

// Set while such a text is scanned: every place in it has token_insertion_position.
extern int in_token_insertion_from_string;
extern a_source_position token_insertion_position;

// The tokens of text (macros expanded when macros is set), each at position, come after the
// current token, which stays current (after set), or before it, the first of them current.
// unrecorded keeps them from the current lexical state's recording of fetched tokens.
void insert_string_into_token_stream(const char* text, int after, int macros, int unrecorded,
                                     a_source_position position);
// Appends the tokens of text (macros not expanded), each at position, to cache; the token
// stream and the current token stay as they were.
void cache_tokens_from_string(const char* text, a_token_cache* cache, a_source_position position);

void text_insert_init();

#endif
