// Inserting text into the token stream. While the text is scanned the rescan list and the
// reusable caches are set aside, so that tokens waiting to be read again cannot be taken for
// the text's; the text's tokens are then put ahead of them with the current token.
#include "qvt/preproc/text_insert.h"

#include <cstring>

#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

int in_token_insertion_from_string = 0;
a_source_position token_insertion_position;

// The text with the line's end-of-line and end-of-buffer escapes after it; kept for the run.
static char* token_insertion_buffer = nullptr;
static size_t size_token_insertion_buffer = 0;
constexpr size_t initial_token_insertion_buffer_size = 1024;
// Bytes the scanner may look at beyond the end-of-buffer escape.
constexpr size_t token_insertion_slack = 8;

// Scans text into cache, each token at position. The current token is overwritten: callers
// keep it in a cache first.
static void scan_text_into_cache(const char* text, int macros, int unrecorded, a_token_cache* cache,
                                 const a_source_position& position)
{
    VYQ_CHECK(!in_token_insertion_from_string, "insert_string: nested insertion");
    size_t length = strlen(text);
    size_t needed = length + 4 + token_insertion_slack;
    if (needed > size_token_insertion_buffer) {
        size_t size = needed > initial_token_insertion_buffer_size ? needed : initial_token_insertion_buffer_size;
        token_insertion_buffer =
            static_cast<char*>(realloc_buffer(token_insertion_buffer, size_token_insertion_buffer, size));
        size_token_insertion_buffer = size;
    }
    memcpy(token_insertion_buffer, text, length);
    char* end = token_insertion_buffer + length;
    end[0] = '\0';
    end[1] = (char)lec_end_of_line;
    end[2] = '\0';
    end[3] = (char)lec_end_of_buffer;

    char* saved_loc = curr_char_loc;
    char* saved_line = curr_source_line;
    char* saved_after_end = after_end_of_curr_source_line;
    int saved_no_modifs = no_modifs_to_curr_source_line;
    int saved_any_tokens = any_tokens_gotten_from_curr_source_line;
    int saved_newline = treat_newline_as_token;
    int saved_caching = caching_tokens;
    int saved_expand = expand_macros;
    a_cached_token* saved_rescan_list = cached_token_rescan_list;
    a_reusable_cache_stack_entry* saved_reusable = reusable_cache_stack;
    int saved_tests = any_initial_get_token_tests_needed;
    a_lexical_state_stack_entry* state = curr_lexical_state_stack_entry;
    unsigned char saved_no_recording = state != nullptr ? state->no_recording : 0;

    if (state != nullptr) {
        state->no_recording = (unsigned char)unrecorded;
    }
    treat_newline_as_token = 1;
    in_token_insertion_from_string = 1;
    token_insertion_position = position;
    curr_source_line = token_insertion_buffer;
    after_end_of_curr_source_line = token_insertion_buffer + size_token_insertion_buffer;
    curr_char_loc = token_insertion_buffer;
    any_tokens_gotten_from_curr_source_line = 0;
    caching_tokens = 1;
    expand_macros = macros;
    no_modifs_to_curr_source_line = 0;
    cached_token_rescan_list = nullptr;
    reusable_cache_stack = nullptr;
    any_initial_get_token_tests_needed = 0;

    for (;;) {
        pos_curr_token = position;
        get_token();
        if (curr_token == tok_newline || curr_token == tok_end_of_source) {
            break;
        }
        pos_curr_token = position;
        cache_curr_token(cache);
    }

    in_token_insertion_from_string = 0;
    curr_char_loc = saved_loc;
    curr_source_line = saved_line;
    after_end_of_curr_source_line = saved_after_end;
    no_modifs_to_curr_source_line = saved_no_modifs;
    any_tokens_gotten_from_curr_source_line = saved_any_tokens;
    treat_newline_as_token = saved_newline;
    caching_tokens = saved_caching;
    expand_macros = saved_expand;
    VYQ_CHECK(cached_token_rescan_list == nullptr && reusable_cache_stack == nullptr,
              "pop_string_insert_cache_entry");
    cached_token_rescan_list = saved_rescan_list;
    reusable_cache_stack = saved_reusable;
    any_initial_get_token_tests_needed = saved_tests;
    if (state != nullptr) {
        state->no_recording = saved_no_recording;
    }
}

void insert_string_into_token_stream(const char* text, int after, int macros, int unrecorded,
                                     a_source_position position)
{
    a_token_cache current;
    clear_token_cache(&current, 0);
    cache_curr_token(&current);
    a_token_cache inserted;
    clear_token_cache(&inserted, 0);
    if (after) {
        // The current token heads the tokens of the text.
        copy_tokens_from_cache(&current, 0, 0, 1, &inserted);
    }
    scan_text_into_cache(text, macros, unrecorded, &inserted, position);
    if (!after && inserted.first != nullptr) {
        // The current token follows the text's tokens.
        append_cached_token(&inserted, current.first);
        current.first = current.last = nullptr;
    }
    if (inserted.first == nullptr || (after && inserted.first == inserted.last)) {
        discard_token_cache(&inserted);
        f_rescan_cached_tokens(&current, 1);
    } else {
        discard_token_cache(&current);
        f_rescan_cached_tokens(&inserted, 1);
    }
}

void cache_tokens_from_string(const char* text, a_token_cache* cache, a_source_position position)
{
    a_token_cache current;
    clear_token_cache(&current, 0);
    cache_curr_token(&current);
    scan_text_into_cache(text, 0, 0, cache, position);
    f_rescan_cached_tokens(&current, 1);
}

void text_insert_init()
{
    // The buffer's memory goes with the compilation's heap: a new compilation makes its own.
    token_insertion_buffer = nullptr;
    size_token_insertion_buffer = 0;
    in_token_insertion_from_string = 0;
}
