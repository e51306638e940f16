// Floating and complex arithmetic on constants in binary128 (support/arith/qp.h).
#include "qvt/constfold/fp_arith.h"

#include "qvt/control/fe_settings.h"

#include <cstring>

enum a_binary_fp_op_t : unsigned { bfo_add, bfo_subtract, bfo_multiply, bfo_divide };

static bool host_is_zero(a_host_fp_value x) {
    a_host_fp_value zero;
    _Qp_xtoq(&zero, 0);
    return _Qp_feq(&x, &zero);
}

static void binary_fp_operation(a_binary_fp_op_t op, a_float_kind kind, const an_internal_float_value* a,
                                const an_internal_float_value* b, an_internal_float_value* result, int* range_error,
                                int* not_foldable) {
    *range_error = *not_foldable = 0;
    a_host_fp_value x = fetch_host_fp_value(kind, a), y = fetch_host_fp_value(kind, b), r;
    switch (op) {
    case bfo_add: _Qp_add(&r, &x, &y); break;
    case bfo_subtract: _Qp_sub(&r, &x, &y); break;
    case bfo_multiply: _Qp_mul(&r, &x, &y); break;
    case bfo_divide: _Qp_div(&r, &x, &y); break;
    }
    store_host_fp_value(r, kind, result, range_error);
    if (!host_fp_value_is_finite(x) || !host_fp_value_is_finite(y) || (op == bfo_divide && host_is_zero(y)))
        *not_foldable = 1;
    if (tuvo_forbid_fp_folding)
        *not_foldable = 1;
}

void fp_add(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
            an_internal_float_value* result, int* range_error, int* not_foldable) {
    binary_fp_operation(bfo_add, kind, a, b, result, range_error, not_foldable);
}

void fp_subtract(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
                 an_internal_float_value* result, int* range_error, int* not_foldable) {
    binary_fp_operation(bfo_subtract, kind, a, b, result, range_error, not_foldable);
}

void fp_multiply(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
                 an_internal_float_value* result, int* range_error, int* not_foldable) {
    binary_fp_operation(bfo_multiply, kind, a, b, result, range_error, not_foldable);
}

void fp_divide(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
               an_internal_float_value* result, int* range_error, int* not_foldable) {
    binary_fp_operation(bfo_divide, kind, a, b, result, range_error, not_foldable);
}

// The sign flipped exactly, NaNs and zeros included.
static a_host_fp_value host_negated(a_host_fp_value x) {
    unsigned char bytes[16];
    memcpy(bytes, &x, 16);
    bytes[host_little_endian ? 15 : 0] ^= 0x80;
    memcpy(&x, bytes, 16);
    return x;
}

void fp_negate(a_float_kind kind, const an_internal_float_value* a, an_internal_float_value* result, int* range_error,
               int* not_foldable) {
    *range_error = *not_foldable = 0;
    a_host_fp_value x = fetch_host_fp_value(kind, a);
    store_host_fp_value(host_negated(x), kind, result, range_error);
    *not_foldable = !host_fp_value_is_finite(x);
}

int fp_compare(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b, int* unordered) {
    a_host_fp_value x = fetch_host_fp_value(kind, a), y = fetch_host_fp_value(kind, b);
    *unordered = 0;
    if (fp_is_nan(a, kind) || fp_is_nan(b, kind)) {
        *unordered = 1;
        return 0;
    }
    return _Qp_flt(&y, &x) ? 1 : _Qp_flt(&x, &y) ? -1 : 0;
}

void cx_add(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
            an_internal_complex_value* result, int* range_error, int* not_foldable) {
    int real_range, real_not_foldable, imag_range, imag_not_foldable;
    fp_add(kind, &a->real_part, &b->real_part, &result->real_part, &real_range, &real_not_foldable);
    fp_add(kind, &a->imag_part, &b->imag_part, &result->imag_part, &imag_range, &imag_not_foldable);
    *range_error = real_range | imag_range;
    *not_foldable = real_not_foldable | imag_not_foldable;
}

void cx_subtract(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
                 an_internal_complex_value* result, int* range_error, int* not_foldable) {
    int real_range, real_not_foldable, imag_range, imag_not_foldable;
    fp_subtract(kind, &a->real_part, &b->real_part, &result->real_part, &real_range, &real_not_foldable);
    fp_subtract(kind, &a->imag_part, &b->imag_part, &result->imag_part, &imag_range, &imag_not_foldable);
    *range_error = real_range | imag_range;
    *not_foldable = real_not_foldable | imag_not_foldable;
}

void cx_negate(a_float_kind kind, const an_internal_complex_value* a, an_internal_complex_value* result,
               int* range_error, int* not_foldable) {
    int real_range, real_not_foldable, imag_range, imag_not_foldable;
    fp_negate(kind, &a->real_part, &result->real_part, &real_range, &real_not_foldable);
    fp_negate(kind, &a->imag_part, &result->imag_part, &imag_range, &imag_not_foldable);
    *range_error = real_range | imag_range;
    *not_foldable = real_not_foldable | imag_not_foldable;
}

// Every step of the complex operations is rounded to the kind and its flags accumulate.
struct a_flag_sum_r {
    int range_error = 0;
    int not_foldable = 0;
};

static void accumulate(a_binary_fp_op_t op, a_float_kind kind, const an_internal_float_value* a,
                       const an_internal_float_value* b, an_internal_float_value* result, a_flag_sum_r* sum) {
    int range_error, not_foldable;
    binary_fp_operation(op, kind, a, b, result, &range_error, &not_foldable);
    sum->range_error |= range_error;
    sum->not_foldable |= not_foldable;
}

void cx_multiply(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
                 an_internal_complex_value* result, int* range_error, int* not_foldable) {
    a_flag_sum_r sum;
    an_internal_float_value t;
    accumulate(bfo_multiply, kind, &a->real_part, &b->real_part, &result->real_part, &sum);
    accumulate(bfo_multiply, kind, &a->imag_part, &b->imag_part, &t, &sum);
    accumulate(bfo_subtract, kind, &result->real_part, &t, &result->real_part, &sum);
    accumulate(bfo_multiply, kind, &a->real_part, &b->imag_part, &result->imag_part, &sum);
    accumulate(bfo_multiply, kind, &a->imag_part, &b->real_part, &t, &sum);
    accumulate(bfo_add, kind, &result->imag_part, &t, &result->imag_part, &sum);
    *range_error = sum.range_error;
    *not_foldable = sum.not_foldable;
}

void cx_divide(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
               an_internal_complex_value* result, int* range_error, int* not_foldable) {
    a_flag_sum_r sum;
    an_internal_float_value d, t;
    accumulate(bfo_multiply, kind, &b->real_part, &b->real_part, &d, &sum);
    accumulate(bfo_multiply, kind, &b->imag_part, &b->imag_part, &t, &sum);
    accumulate(bfo_add, kind, &d, &t, &d, &sum);
    if (!IEEE_handling_on_float_operation_exceptions && fp_is_zero_constant(kind, &d)) {
        *range_error = 1;
        *not_foldable = sum.not_foldable;
        return;
    }
    accumulate(bfo_multiply, kind, &a->real_part, &b->real_part, &result->real_part, &sum);
    accumulate(bfo_multiply, kind, &a->imag_part, &b->imag_part, &t, &sum);
    accumulate(bfo_add, kind, &result->real_part, &t, &result->real_part, &sum);
    accumulate(bfo_divide, kind, &result->real_part, &d, &result->real_part, &sum);
    accumulate(bfo_multiply, kind, &a->real_part, &b->imag_part, &result->imag_part, &sum);
    accumulate(bfo_multiply, kind, &a->imag_part, &b->real_part, &t, &sum);
    accumulate(bfo_subtract, kind, &t, &result->imag_part, &result->imag_part, &sum);
    accumulate(bfo_divide, kind, &result->imag_part, &d, &result->imag_part, &sum);
    *range_error = sum.range_error;
    *not_foldable = sum.not_foldable;
}

int cx_equal(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b) {
    int real_unordered, imag_unordered;
    int real = fp_compare(kind, &a->real_part, &b->real_part, &real_unordered);
    int imag = fp_compare(kind, &a->imag_part, &b->imag_part, &imag_unordered);
    return real == 0 && imag == 0 && !real_unordered && !imag_unordered;
}
