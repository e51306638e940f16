// Lexical states and error recovery: the stop-token sets of the constructs being parsed, the
// nested lexical states with their recorders of fetched tokens, and the flushes and
// required-token checks that report a syntax error and find a place to go on.
#ifndef VYQ_QVT_LEXER_LEXICAL_STATES_H
#define VYQ_QVT_LEXER_LEXICAL_STATES_H

#include "qvt/control/fe_catalogue.h"
#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_kinds.h"

// A counter per token kind: the kind stops a flush while its counter is non-zero.
typedef unsigned char a_stop_token_set[tok_last];

struct a_stop_token_stack_entry {
    a_stop_token_stack_entry* next;
    a_stop_token_set stop;
};
extern a_stop_token_stack_entry* curr_stop_token_stack_entry;

struct a_lexical_state_stack_entry {
    a_lexical_state_stack_entry* next;
    unsigned recording_count;
    unsigned last_recorded_seq;
    a_source_position saved_error_position;
    a_token_cache fetched_tokens;
    unsigned char saved_caching_tokens;
    unsigned char no_recording;
    unsigned char suppress_pragmas;
};
extern a_lexical_state_stack_entry* curr_lexical_state_stack_entry;

void push_stop_token_stack();
void pop_stop_token_stack();
void check_all_stop_token_entries_are_reset(const a_stop_token_set stop);

void push_lexical_state_stack();
void pop_lexical_state_stack();
// expect_bottom: the popped state must be the bottom one.
void pop_lexical_state_stack_full(int expect_bottom);
void begin_caching_fetched_tokens(int include_current);
void end_caching_fetched_tokens();
// For get_token: records the current token in the current state when it is recording.
void record_fetched_token();

void flush_until_matching_token_full(int line_limit);
void flush_until_matching_token();
void flush_tokens_with_stop_tokens_and_warning_flag(const a_stop_token_set stop, int no_warning);
// flush_tokens (the set in force, with the warning) is declared with the diagnostics' services.
void flush_tokens_without_warning();
void flush_to_closing_paren();
void flush_if_or_else_statement();

void report_missing_closing_delimiter(an_error_code code, an_error_code note, const a_source_position* opening);
// The current token when it has the kind (consumed: 1); else the error, a flush, and a second look.
int required_token(a_token_kind kind, an_error_code code, an_error_code note, const a_source_position* opening);
int required_token_no_advance(a_token_kind kind, an_error_code code, an_error_code note,
                              const a_source_position* opening);
int loop_token(a_token_kind kind);

// Per translation unit: the bottom state and its stop-token set.
void lexical_states_trans_unit_init();
void lexical_states_trans_unit_wrapup();

#endif
