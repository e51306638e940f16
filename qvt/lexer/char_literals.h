// Character literals: the target value of a quoted character, its escapes and the combination
// of several characters, by prefix (none, L, u8, u, U) and the target's char layout.
#ifndef VYQ_QVT_LEXER_CHAR_LITERALS_H
#define VYQ_QVT_LEXER_CHAR_LITERALS_H

#include "qvt/control/fe_catalogue.h"

// Character kinds of literal constants, kept in the constant's top three flag bits.
enum a_literal_char_kind : unsigned {
    lck_plain = 0,
    lck_wide = 1,
    lck_utf8 = 2,
    lck_utf16 = 3,
    lck_utf32 = 4,
};

// Converts the character literal start_of_curr_token .. end_of_curr_token (prefix, quotes
// included) of unit_count code units into const_for_curr_token. An error is left in *err_code
// (ec_no_error when none) with its place; warnings are issued at once.
void conv_char_literal(long unit_count, an_error_code* err_code, char** err_place);

#endif
