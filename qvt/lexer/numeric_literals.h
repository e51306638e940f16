// Numeric literals: the value of the current token's digits in their radix and the type that
// the suffix, the radix and the language give it.
#ifndef VYQ_QVT_LEXER_NUMERIC_LITERALS_H
#define VYQ_QVT_LEXER_NUMERIC_LITERALS_H

#include "qvt/control/fe_catalogue.h"

// Converts start_of_curr_token .. end_of_curr_token (digits and suffix, radix 10, 8, 16 or 2)
// into const_for_curr_token. A problem is left in *err_code (ec_no_error when none) with its
// place; warnings are issued at once.
void conv_integer_literal(int radix, an_error_code* err_code, char** err_place);

// Converts start_of_curr_token .. end_of_curr_token as a floating literal (decimal, or
// hexadecimal with is_hexadecimal) of the kind its suffix names, imaginary with a GNU "i" or
// "j", into const_for_curr_token; a value out of range is left in *err_code (error constant).
void conv_float_literal(int is_hexadecimal, an_error_code* err_code, char** err_place);

// A GNU imaginary integer (7i): the digits start_of_curr_token .. digits_end (exclusive) in
// their radix as an imaginary double, whatever suffix follows them.
void conv_imaginary_integer_literal(int radix, char* digits_end, an_error_code* err_code, char** err_place);

#endif
