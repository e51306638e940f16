// The class of a binary operation on two operand types: the kind of arithmetic (or pointer,
// pointer-to-member, vector, nullptr) that evaluating and folding it performs.
#ifndef VYQ_QVT_TYPES_TYPE_OPERATION_CLASS_H
#define VYQ_QVT_TYPES_TYPE_OPERATION_CLASS_H

#include "qvt/il/il_type.h"

// Typedef layers of both types are skipped; tk_template_param stands for a dependent operation,
// tk_class for every class kind. Mixes no operation has are an internal error.
a_type_kind binary_operation_type_kind(unsigned char op, a_type* t1, a_type* t2);

#endif
