// Promotions of types: integral promotion under the standard and the K&R rules, and the
// default argument promotions of an argument passed without a prototype or through "...".
#ifndef VYQ_QVT_TYPES_TYPE_PROMOTION_H
#define VYQ_QVT_TYPES_TYPE_PROMOTION_H

#include "qvt/il/il_type.h"

// The type itself when integral promotion leaves it alone (not an integer, a scoped
// enumeration, int and wider kinds, an enumeration in C).
a_type* type_after_integral_promotion(a_type* type);
// Integral promotion, float to double, imaginary float to imaginary double; other types as
// they are.
a_type* default_argument_promotion(a_type* type);

#endif
