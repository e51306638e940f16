// Constant conversions and folding. For now the value-level conversion of a floating value to
// an integer value; the conversions of constants come with the front end's constants.
#ifndef VYQ_QVT_CONSTFOLD_FOLDING_H
#define VYQ_QVT_CONSTFOLD_FOLDING_H

#include "qvt/constfold/float_pt.h"

// The floating value truncated toward zero into result, read with is_signed; 1 when it fits.
// frimo64 reaches past 64 bits through the value's decimal text. *second_status is cleared.
int conv_float_value_to_int_value(const an_internal_float_value* value, a_float_kind kind, an_integer_value* result,
                                  int is_signed, int* second_status);

#endif
