// The front end's target floating values: each held in the form of its float kind, read and
// computed as IEEE binary128 with correct rounding, with narrowing range checks and text.
#ifndef VYQ_QVT_CONSTFOLD_FLOAT_PT_H
#define VYQ_QVT_CONSTFOLD_FLOAT_PT_H

#include "qvt/constfold/const_ints.h"
#include "qvt/types/target_config.h"
#include "support/arith/qp.h"

// 16 bytes in the form of a kind the record does not name: a float's or a double's pattern
// in host byte order from byte 0 (the rest zero), or the binary128 host value.
struct an_internal_float_value {
    unsigned char bytes[16];
};

// The host value every computation passes through.
typedef qp_LongDouble_t a_host_fp_value;

// A text made by fp_to_string or fp_to_hex_string, owned by the caller.
struct a_float_text {
    char chars[60];
};

// The target long double is a double (53 digits), or 80-bit with an explicit integer bit.
extern int long_double_is_double;
extern int long_double_has_no_implicit_bit;
extern unsigned long data_size_of_host_fp_value;
extern an_internal_float_value fp_zero;

// The target's format of a kind: mantissa digits, exponent range and size; 0 for no kind.
int get_float_kind_format(a_float_kind kind, int* digits, int* min_exp, int* max_exp, unsigned long* size);

// Reading and storing. The store narrows to float or double; a range error (outside GNU
// mode) leaves dst +0. With *error already set it leaves dst untouched; it never clears *error.
a_host_fp_value fetch_host_fp_value(a_float_kind kind, const an_internal_float_value* v);
void store_host_fp_value(a_host_fp_value value, a_float_kind kind, an_internal_float_value* dst, int* error);
int host_fp_value_is_finite(a_host_fp_value value);

// Conversions. *error is set on a range error; *lost and *spare are cleared and never set.
// A text that scans as an infinity or a NaN, or a non-zero text that scans as zero, leaves the
// result untouched (outside GNU mode), so callers pass a cleared one.
void fp_string_to_float(a_float_kind kind, const char* text, an_internal_float_value* result, int* error);
void fp_change_kind(const an_internal_float_value* v, a_float_kind from, an_internal_float_value* result,
                    a_float_kind to, int* error, int* lost);
void fp_host_large_integer_to_float(a_float_kind kind, long n, an_internal_float_value* result, int* error);
void fp_host_large_unsigned_to_float(a_float_kind kind, unsigned long n, an_internal_float_value* result,
                                     int* error);
void fp_to_host_large_integer(a_float_kind kind, const an_internal_float_value* v, long* result, int* error,
                              int* spare);
void fp_to_host_large_unsigned(a_float_kind kind, const an_internal_float_value* v, unsigned long* result,
                               int* error, int* spare);
// The smallest (v < 0) or largest value of the integer kind: a floating value out of its range.
void make_saturated_integer_for_float(a_float_kind kind, const an_internal_float_value* v, an_integer_value* result,
                                      an_integer_kind target_kind);

// Special values (1 on success) and predicates.
int make_fp_nan(an_internal_float_value* v, a_float_kind kind, int signalling, unsigned long payload);
int make_fp_infinity(an_internal_float_value* v, a_float_kind kind);
int make_huge_fp_val(an_internal_float_value* v, a_float_kind kind);
int fp_is_nan(const an_internal_float_value* v, a_float_kind kind);
int fp_is_infinity(const an_internal_float_value* v, a_float_kind kind);
int fp_is_normalized(const an_internal_float_value* v, a_float_kind kind, int* cannot_tell);
int fp_signbit(a_float_kind kind, const an_internal_float_value* v);
int fp_is_negative(a_float_kind kind, const an_internal_float_value* v);
int fp_is_zero_constant(a_float_kind kind, const an_internal_float_value* v);

// Text into the caller's record: decimal ("NaN", "+Infinity", "-0.0" or the digits) and the
// stored bytes in hexadecimal, most significant first.
const char* fp_to_string(a_float_kind kind, const an_internal_float_value* v, int* pos_inf, int* neg_inf,
                         int* is_nan, a_float_text* text);
const char* fp_to_hex_string(a_float_kind kind, const an_internal_float_value* v, a_float_text* text);

int fp_same_representation(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b);
unsigned int fp_hash(const an_internal_float_value* v);

void float_pt_init();

#endif
