// Character and string literals: the target value of a quoted character, its escapes and the
// combination of several characters, and the target bytes of a string, by prefix (none, L, u8,
// u, U) and the target's char layout and byte order.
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

// Encoding flags of a literal: the prefix in bits 0-2, raw and string bits.
enum : int {
    lef_plain = 1,
    lef_u8 = 2,
    lef_u = 3,
    lef_U = 4,
    lef_L = 5,
    lef_prefix_mask = 7,
    lef_raw = 8,
    lef_string = 16,
};

// Converts the contents start .. end (exclusive) of a string literal of at most unit_count code
// units into a string constant in const_for_curr_token. A raw string takes no escapes and gets
// back the source text its line's changes replaced; bytes_as_they_are takes text already
// converted.
void conv_string_literal(char* start, char* end, int encoding_flags, long unit_count, an_error_code* err_code,
                         char** err_place, int bytes_as_they_are);

struct a_token_cache;
// Joins the string literals cached in order into const_for_curr_token, of the kind of the
// prefix (lef_*): parts of that kind as they are, plain parts converted again. An error part
// or a part of another prefixed kind makes the error constant.
void concat_string_literals(a_token_cache* cache, int prefix);

// An unconvertible literal: the error constant.
void set_literal_error_constant();

#endif
