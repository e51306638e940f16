// Hexadecimal floating literals: the digits read exactly into a 128-bit binary fraction and an
// exponent, rounded to the kind's digits (ties to even), range-checked and packed.
#ifndef VYQ_QVT_CONSTFOLD_FP_HEX_H
#define VYQ_QVT_CONSTFOLD_FP_HEX_H

#include "qvt/constfold/float_pt.h"

// words[0] bit 31 weighs 1/2; lost_bits says non-zero bits were dropped below the 128.
struct a_mantissa {
    unsigned int words[4];
    int lost_bits;
};

// The whole conversion of a literal such as 0x1.8p3 (no sign). Out of range outside GNU mode
// leaves result as it was, so callers pass a cleared one. In GNU mode a literal above the
// range is +infinity and one below it the nearest denormal or zero, as GCC makes them.
void fp_hex_string_to_float(a_float_kind kind, const char* text, an_internal_float_value* result, int* out_of_range,
                            int* inexact);
void conv_hex_string_to_mantissa_and_exponent(const char* text, a_mantissa* m, long* exponent, int* exponent_overflow);
void conv_mantissa_to_floating_point(a_mantissa* m, long exponent, int negative, a_float_kind kind,
                                     an_internal_float_value* result, int exponent_overflow, int* out_of_range,
                                     int* inexact);
// Keeps bits bits of the normalised mantissa, rounding to nearest (ties to even unless ties_up).
void round_hex_fp_value(a_mantissa* m, long* exponent, int bits, int ties_up, int lower_top_bit, int* inexact);

void init_mantissa(a_mantissa* m);
// By 1 to 31 bits; lost_bits is not touched.
void shift_left_mantissa(a_mantissa* m, int count);
// By any count; bits that fall out set lost_bits.
void shift_right_mantissa(a_mantissa* m, int count);
// The bits from the top (or, with trim, from the highest set bit) down to the lowest set bit.
int number_of_bits_in_mantissa(const a_mantissa* m, int trim);

#endif
