// Predicates on a type's kind as C code asks them: integral, character, void, function,
// reference, member pointer, union, variable-length array. Typedef layers are skipped.
#ifndef VYQ_QVT_TYPES_TYPE_PREDICATES_H
#define VYQ_QVT_TYPES_TYPE_PREDICATES_H

#include "qvt/il/il_type.h"

int is_void_type(a_type* t);
int is_bool_type(a_type* t);
// An integer type; an enumeration only while enum_type_is_integral is set.
int is_integral_type(a_type* t);
int is_integral_or_enum_type(a_type* t);
int is_integral_or_unscoped_enum_type(a_type* t);
int is_signed_integral_type(a_type* t);
// Plain, signed or unsigned char.
int is_character_type(a_type* t);
int is_nonreal_floating_type(a_type* t); // complex
int is_function_type(a_type* t);
int is_ptr_or_ref_type(a_type* t);
int is_reference_type(a_type* t);
int is_lvalue_reference_type(a_type* t);
int is_ptr_to_member_type(a_type* t);
int is_pointer_to_void_type(a_type* t);
int is_class_struct_type(a_type* t);
int is_union_type(a_type* t);
// An array whose bound is computed at run time; anything built on one.
int is_vla_type(a_type* t);
int is_variably_modified_type(a_type* t);

#endif
