// C compatibility of types and the composite type of two compatible types: array bounds,
// prototypes against old-style declarations, qualifiers, enumerations and their integer type.
#ifndef VYQ_QVT_TYPES_TYPE_COMPAT_H
#define VYQ_QVT_TYPES_TYPE_COMPAT_H

#include "qvt/il/il_type.h"

// The option bit of f_types_are_compatible that asks for C compatibility (sets 1, 5, 13, ...).
constexpr int tcf_c_compatibility = 1;

// Whether two types are compatible in C: qualifiers alike, an enumeration with the integer
// type of its kind, arrays whose known bounds agree, routines whose prototypes (or promoted
// old-style parameters) agree.
int types_are_c_compatible(a_type* a, a_type* b);
// The composite of two compatible types: a's, completed by b's bounds and prototype.
a_type* composite_type(a_type* a, a_type* b);

#endif
