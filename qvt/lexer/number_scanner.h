// Finding where a number ends and what kind of number it is: radix, fraction, exponent,
// suffix, digit separators and the preprocessing-number tail.
#ifndef VYQ_QVT_LEXER_NUMBER_SCANNER_H
#define VYQ_QVT_LEXER_NUMBER_SCANNER_H

#include "qvt/lexer/token_kinds.h"

// Scans the number at curr_char_loc, leaving curr_char_loc after it: an integer constant, a
// floating constant, a preprocessing number (while preprocessing tokens are fetched) or, after
// an error, the token with the error constant.
a_token_kind scan_number();

#endif
