// The truth and null-pointer tests on constants, whether two addresses share their base, and
// the template-parameter constants that stand for a value-dependent expression or cast.
#ifndef VYQ_QVT_CONSTFOLD_CONST_TRUTH_H
#define VYQ_QVT_CONSTFOLD_CONST_TRUTH_H

#include "qvt/il/il_entry.h"

struct a_constant;

// Not for an extern declaration or a weak entity: their addresses may be null at link time.
int variable_has_non_null_address(const a_variable* v);
int routine_has_non_null_address(const a_routine* r);
// Whether the value as a truth value is known now (not for an address that may be null, a
// difference of two labels, or a value-dependent constant).
int constant_bool_value_known_at_compile_time(const a_constant* c);
// Zero, a null pointer or member pointer, a converted nullptr; only for a known value.
int is_false_constant(const a_constant* c);
// A pointer-typed integer constant 0.
int is_null_pointer_value(const a_constant* c);
int is_null_pointer_constant(const a_constant* c);
// As is_null_pointer_constant, and 1 for a value-dependent integer that may turn out 0.
int is_or_might_be_null_pointer_constant(const a_constant* c);
// Whether two integer or address constants have the same base; an address that may be null
// sets *may_be_null and answers 0.
int same_address_base(const a_constant* a, const a_constant* b, int* may_be_null);

// c becomes a value-dependent constant holding the expression, with its type.
void make_template_param_expr_constant(an_expr_node* node, a_constant* c);
// result becomes a value-dependent constant holding source cast to type (marked implicit unless
// explicit_cast).
void make_template_param_cast_constant(const a_constant* source, a_constant* result, a_type* type,
                                       int explicit_cast);

#endif
