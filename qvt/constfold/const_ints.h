// The front end's target integer values: 128-bit two's-complement numbers (64-bit in frimo)
// that do not know their signedness, with overflow-flagged arithmetic, text and kind limits.
#ifndef VYQ_QVT_CONSTFOLD_CONST_INTS_H
#define VYQ_QVT_CONSTFOLD_CONST_INTS_H

#include "qvt/constfold/int_kinds.h"

// Eight 16-bit digits, most significant first. The record is the same in both builds; frimo's
// values are 64 bits wide and live in digits 4 to 7, digits 0 to 3 staying zero.
struct an_integer_value {
    unsigned short digit[8];
};

// A text made by a conversion below, owned by the caller (a sign, "0x" and 39 digits fit).
struct an_integer_text {
    char chars[50];
};

struct an_internal_float_value;

// Setting and reading. The value_of operations set *overflow when the value does not fit the
// host's signed (or unsigned) 64-bit integer read with is_signed.
void set_integer_value(an_integer_value* v, long n);
void set_integer_value(an_integer_value* v, const an_integer_value& from);
void set_unsigned_integer_value(an_integer_value* v, unsigned long n);
void set_unsigned_integer_value(an_integer_value* v, const an_integer_value& from);
long value_of_integer_value(const an_integer_value* v, int is_signed, int* overflow);
void conv_integer_value_to_host_large_integer(const an_integer_value* v, int is_signed, long* result, int* overflow);
unsigned long unsigned_value_of_integer_value(const an_integer_value* v, int is_signed, int* overflow);
// To a floating value of float_kind (an a_float_kind); *failed when it does not fit.
void conv_integer_value_to_float(const an_integer_value* v, int is_signed, an_internal_float_value* result,
                                 unsigned char float_kind, int* failed);

// -1, 0 or 1 as a is below, equal to or above b, each read with its own signedness.
int cmp_integer_values(const an_integer_value* a, int a_signed, const an_integer_value* b, int b_signed);
int le_max_integer_value_of_kind(const an_integer_value* v, int is_signed, unsigned char kind);

// Arithmetic in place on a, wrapping; *overflow when the exact result does not fit.
void add_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow);
void subtract_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow);
void add_mixed_signed_integer_values(an_integer_value* a, int a_signed, const an_integer_value* b, int b_signed,
                                     int* overflow);
void subtract_mixed_signed_integer_values(an_integer_value* a, int a_signed, const an_integer_value* b,
                                          int b_signed, int* overflow);
void negate_integer_value(an_integer_value* v, int* overflow);
void complement_integer_value(an_integer_value* v);
void incr_integer_value(an_integer_value* v);
void multiply_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow);
// Truncating toward zero; a zero divisor gives 0 with overflow.
void divide_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow);
void remainder_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow);

// Bits and shifts.
void or_integer_values(an_integer_value* a, const an_integer_value* b);
void and_integer_values(an_integer_value* a, const an_integer_value* b);
void xor_integer_values(an_integer_value* a, const an_integer_value* b);
void make_integer_value_mask(an_integer_value* v, int bits);
void shift_left_integer_value(an_integer_value* v, int count, int* overflow);
void shift_right_integer_value(an_integer_value* v, int count, int is_signed, int arithmetic);
void sign_extend_integer_value(an_integer_value* v, int bits);
// The width a bit-field needs for the value, a sign bit included when it is negative.
int bits_required_to_represent_integer_value(const an_integer_value* v, int is_signed);

// Text, into the caller's record; the result points into it. Hexadecimal text is cut to the
// type's width (size_in_bytes). The short form is signed decimal.
const char* str_for_integer_value(const an_integer_value* v, int is_signed, int hex, unsigned long size_in_bytes,
                                  an_integer_text* text);
const char* str_for_integer_value(const an_integer_value* v, an_integer_text* text);
// The decimal digits of n and a NUL into buffer (21 bytes suffice); returns the digit count.
int f_unsigned_to_string_buf(unsigned long n, char* buffer);
#ifndef VYQ_FRIMO32
// The integer part of a decimal floating text as fp_to_string writes it (frimo64 only).
void conv_float_string_to_integer_value(const char* text, an_integer_value* result, int is_signed, int* overflow);
#endif

// The same on an integer constant, read with the signedness of its type (typedefs skipped):
// signed when that is an integer type of a signed kind.
struct a_constant;
int int_constant_is_signed(const a_constant* c);
// The kind, signedness and width in bits of an integer constant's type.
void get_integer_attributes(const a_constant* c, unsigned char* kind, int* is_signed, int* bit_width);
long value_of_integer_constant(const a_constant* c, int* overflow);
unsigned long unsigned_value_of_integer_constant(const a_constant* c, int* overflow);
int cmp_integer_constants(const a_constant* a, const a_constant* b);
// Against a 64-bit literal, sign-extended (cmplit) or zero-extended (cmpulit).
int cmplit_integer_constant(const a_constant* c, long literal);
int cmpulit_integer_constant(const a_constant* c, unsigned long literal);
// Whether low is not below the kind's smallest value and high not above its largest.
int in_range_for_integer_kind(const a_constant* low, const a_constant* high, unsigned char kind);
int is_max_value_for_integer_kind(const a_constant* c, unsigned char kind);
int bits_required_to_represent_integer_constant(const a_constant* c);
// Hexadecimal when the constant was written in another radix (cf_non_decimal), cut to its
// type's width; the decimal form always decimal.
const char* str_for_integer_constant(const a_constant* c, an_integer_text* text);
const char* decimal_str_for_integer_constant(const a_constant* c, an_integer_text* text);

// Bytes: count bytes, most significant first, into v (0 when count exceeds the value's size);
// the low count bytes of in reversed into out.
int conv_bytes_to_integer_value(an_integer_value* v, const char* bytes, unsigned long count);
int swap_bytes_in_unsigned_integer(unsigned int count, const an_integer_value* in, an_integer_value* out);

// The smallest and largest value of every kind, filled by const_ints_init.
extern an_integer_value min_integer_value_of_kind[];
extern an_integer_value max_integer_value_of_kind[];
void const_ints_init();

#endif
