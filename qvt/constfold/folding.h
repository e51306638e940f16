// Constant conversions and folding: the arithmetic conversions of a constant between integer,
// floating, imaginary and complex types. The entry points by type pair come later.
#ifndef VYQ_QVT_CONSTFOLD_FOLDING_H
#define VYQ_QVT_CONSTFOLD_FOLDING_H

#include "qvt/constfold/float_pt.h"
#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag.h"

struct a_constant;

// The floating value truncated toward zero into result, read with is_signed; 1 when it fits.
// frimo64 reaches past 64 bits through the value's decimal text. *second_status is cleared.
int conv_float_value_to_int_value(const an_internal_float_value* value, a_float_kind kind, an_integer_value* result,
                                  int is_signed, int* second_status);


// The arithmetic conversions of source into result, whose type is already the target type. Each
// reports the diagnostic it found in *code and *severity (0 and warning when none) and issues
// nothing; the caller decides.
// The value made an integer constant of the constant's type: out of its kind's range it
// saturates or wraps to the width, and with diagnose sets integer_overflow unless a code is set.
void trunc_and_set_integer(const an_integer_value* value, a_constant* constant, int diagnose, int saturate,
                           an_error_code* code, an_error_severity* severity);
// Wraps to the target's width; with diagnose a changed value is integer_truncated or, when only
// its sign changed, integer_sign_change (not for a constant written in another radix).
void conv_integer_to_integer(const a_constant* source, a_constant* result, int diagnose, an_error_code* code,
                             an_error_severity* severity);
void conv_integer_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity);
// A value beyond the target saturates in GNU mode (GCC 3.4 on); float_to_integer_conversion is
// a warning there when a constant is required, an error otherwise.
void conv_float_to_integer(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity, int* second_status, int constant_required);
// Between floating, imaginary and complex: a part the target lacks is dropped, a part the
// source lacks is zero.
void conv_float_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                         an_error_severity* severity, int* second_status);

#endif
