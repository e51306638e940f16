// Punctuators at the scanning position: the longest spelling, the digraphs, and the C++ rules
// for "<::" and "%:" that keep an unintended alternative token from changing the meaning.
#ifndef VYQ_QVT_LEXER_PUNCTUATORS_H
#define VYQ_QVT_LEXER_PUNCTUATORS_H

#include "qvt/lexer/token_kinds.h"

// Scans the punctuator at curr_char_loc (after white space), leaving curr_char_loc after it and
// setting the token's start and end; "%:" gives "#". tok_error when no punctuator begins there.
// A "." before a digit is the start of a number: tok_error, with nothing consumed.
a_token_kind scan_punctuator();

#endif
