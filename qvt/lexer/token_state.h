// The current token's state that the scanner, the literal converters and the parsers share, and
// the small token-level tests on spellings (those on kinds are with the kinds).
#ifndef VYQ_QVT_LEXER_TOKEN_STATE_H
#define VYQ_QVT_LEXER_TOKEN_STATE_H

#include <cstddef>

#include "qvt/il/il_constant.h"
#include "qvt/il/il_seq.h"

// First and last character of the token's spelling in the line buffer (null for cached tokens).
extern char* start_of_curr_token;
extern char* end_of_curr_token;
extern long long len_of_curr_token;
extern a_source_position pos_curr_token;
// The value of a literal token; its position is the token's.
extern a_constant const_for_curr_token;
extern unsigned curr_token_sequence_number;
extern unsigned last_token_sequence_number_of_token;
extern unsigned last_token_sequence_number_used;
extern int treat_newline_as_token;
extern int any_initial_get_token_tests_needed;
// The literal held an accepted digit separator: the converters skip the apostrophes.
extern int number_contains_digit_separator;

// The spelling is the name, or the name with two underscores before and after it.
int same_string_ignoring_underscores(const char* name, const char* spelling);

#endif
