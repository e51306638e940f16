// Floating and complex arithmetic on constants: binary128 operations stored in the kind's form,
// with a range-error flag and a not-foldable flag (infinite or NaN operands, -frounding-math).
#ifndef VYQ_QVT_CONSTFOLD_FP_ARITH_H
#define VYQ_QVT_CONSTFOLD_FP_ARITH_H

#include "qvt/constfold/float_pt.h"

// A real and an imaginary part of one float kind.
struct an_internal_complex_value {
    an_internal_float_value real_part;
    an_internal_float_value imag_part;
};

// result may be an operand, except for cx_multiply and cx_divide.
void fp_add(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
            an_internal_float_value* result, int* range_error, int* not_foldable);
void fp_subtract(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
                 an_internal_float_value* result, int* range_error, int* not_foldable);
void fp_multiply(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
                 an_internal_float_value* result, int* range_error, int* not_foldable);
void fp_divide(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b,
               an_internal_float_value* result, int* range_error, int* not_foldable);
void fp_negate(a_float_kind kind, const an_internal_float_value* a, an_internal_float_value* result, int* range_error,
               int* not_foldable);
// 1, -1 or 0 as a is above, below or equal to b; 0 with *unordered for a NaN.
int fp_compare(a_float_kind kind, const an_internal_float_value* a, const an_internal_float_value* b, int* unordered);

void cx_add(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
            an_internal_complex_value* result, int* range_error, int* not_foldable);
void cx_subtract(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
                 an_internal_complex_value* result, int* range_error, int* not_foldable);
void cx_multiply(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
                 an_internal_complex_value* result, int* range_error, int* not_foldable);
void cx_divide(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b,
               an_internal_complex_value* result, int* range_error, int* not_foldable);
void cx_negate(a_float_kind kind, const an_internal_complex_value* a, an_internal_complex_value* result,
               int* range_error, int* not_foldable);
int cx_equal(a_float_kind kind, const an_internal_complex_value* a, const an_internal_complex_value* b);

#endif
