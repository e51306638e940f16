// Constant values: integer and error constants, addresses of constants and temporaries, and
// the elements of aggregate initialisers.
#ifndef VYQ_QVT_IL_IL_CONST_VALUE_H
#define VYQ_QVT_IL_IL_CONST_VALUE_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"

// c becomes an integer constant of the kind's shared type.
void set_integer_constant(a_constant* c, long value, an_integer_kind kind);
void set_integer_constant(a_constant* c, const an_integer_value& value, an_integer_kind kind);
void set_unsigned_integer_constant(a_constant* c, unsigned long value, an_integer_kind kind);
void set_unsigned_integer_constant(a_constant* c, const an_integer_value& value, an_integer_kind kind);
// c becomes 0 or 1 of int converted to the type (a null pointer for a pointer type).
void make_zero_of_proper_type(a_type* type, a_constant* c);
void make_one_of_proper_type(a_type* type, a_constant* c);
// An expression node holding 0 or 1 of the type.
an_expr_node* make_zero_expr(a_type* type);
an_expr_node* make_one_expr(a_type* type);
// c becomes the value-initialised value of the type: 1, or 0 when the type has none as a
// constant (a reference, a class that must run a constructor); the caller diagnoses.
int make_value_initialized_constant(a_type* type, a_constant* c);
void set_error_constant(a_constant* c);
a_constant* alloc_error_constant();
a_dynamic_init* make_error_constant_dynamic_init();
// c becomes the address of the constant (an error, string or aggregate constant) or of the
// temporary.
void set_constant_address_constant(a_constant* target, a_constant* c);
void set_temporary_address_constant(a_constant* target, a_constant* c);
int is_zero_constant(const a_constant* c);
int is_enum_constant(const a_constant* c);
int is_ordinary_string_constant(const a_constant* c);
int is_wide_string_constant(const a_constant* c);
// 1 when c is an expression template-parameter constant that casts a constant: *operand is
// that constant, *implicit 1 for an implicit conversion.
int is_template_param_cast_constant(const a_constant* c, const a_constant** operand, int* implicit);
// 1 when c is exactly the address of a whole variable (allow_array: of its first element too).
int con_is_exact_addr_of_variable(const a_constant* c, a_variable** variable, int allow_array);
// c becomes the boolean value of the language's bool type.
void make_bool_constant_value(int value, a_constant* c);
// c becomes the address; with mark the entity's address counts as taken.
void set_routine_address_constant(a_routine* r, a_constant* c, int mark);
void set_variable_address_taken(a_variable* v);
void set_variable_address_constant(a_variable* v, a_constant* c, int mark);
// The same, keeping c's list link, byte offset and implicit cast to its former type.
void set_variable_address_constant_preserving_implicit_cast(a_variable* v, a_constant* c, int mark);
void set_label_address_constant(a_label* label, a_constant* c);
// c becomes the pointer to the member (of the class of the member's symbol), typed with the
// shared pointer-to-member type.
void set_ptr_to_member_function_constant(a_routine* r, a_constant* c);
void set_ptr_to_data_member_constant(a_field* field, a_constant* c);
// Pointer to const type_info (types_of_type_info[0], which must be declared); the int is not used.
a_type* typeid_constant_type(int unused);
// c becomes the address of the type_info object of the type.
void make_typeid_constant(a_type* type, int unused, a_constant* c);
// A string literal becomes the aggregate of its characters, the terminator included.
void explode_string_initializer(a_constant* c);
// The slot of the expression of c's first scalar initialiser, where an expression can be put
// in front of it; a plain value becomes an expression of a dynamic initialisation for that.
an_expr_node** find_expression_in_initializer(a_constant* c);
// The side effects of the first initialiser (c1, or the expression initialisation d1) go in
// front of the second's expression (c2, or d2) when the second replaces the first.
void combine_initializers(a_constant* c1, a_dynamic_init* d1, a_constant* c2, a_dynamic_init* d2);
void combine_initializer_constants(a_constant* c1, a_constant* c2);
// Bytes of one character of the literal character kind.
unsigned long character_size(int char_kind);
// The characters of a string constant, its terminator included.
unsigned long string_constant_length(const a_constant* c);
// Appends element to the aggregate, recording the base class or field it initialises.
void add_constant_to_aggregate(a_constant* element, a_constant* aggregate, a_base_class* base, a_field* field);
void copy_template(const a_template* src, a_template* dst);

#endif
