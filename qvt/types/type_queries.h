// The type system's queries as far as the IL core needs them: sizes, typedef layers and
// qualifiers, the usual predicates and the identity and compatibility of types. The full C and
// C++ rules (the comparison options in particular) come with the type system itself.
#ifndef VYQ_QVT_TYPES_TYPE_QUERIES_H
#define VYQ_QVT_TYPES_TYPE_QUERIES_H

#include "qvt/il/il_type.h"

struct a_base_class;

// cv-qualifier bits, kept by a typeref layer in the low bits of its fourth part word.
enum : unsigned {
    tq_const = 1,
    tq_volatile = 2,
    tq_restrict = 4,
    tq_atomic = 8,
    tq_nullability = 0x70,
    tq_all = 0x7f,
};
// Pointer flags: a reference, an rvalue reference.
enum : unsigned {
    ptf_reference = 1u << 31,
    ptf_rvalue_reference = 1u << 30,
};
// Array flags: the bound is an expression (a variable-length array), the bound is not known;
// with neither, the bound is an integer constant.
enum : unsigned {
    atf_expression_bound = 1u << 23,
    atf_unknown_bound = 1u << 24,
};
// The class flags word (the first 32 bits of part word 3).
enum : unsigned {
    ctf_template_class = 1u << 19,
    ctf_template_instance = 1u << 18,
    ctf_force_external_linkage = 1u << 20,
};

// Sizes and aligns the type by its kind once (a type with a size keeps it).
void set_type_size(a_type* t);
unsigned f_get_type_qualifiers(const a_type* t, int not_through_arrays);
// Skips typedef and qualifier layers; decltype layers do not exist yet.
a_type* skip_typerefs_not_dependent_decltypes(a_type* t);
// The type under its typedef layers, stopping at a layer that adds qualifiers (they would be
// lost); skip_typerefs_not_dependent_decltypes strips those too.
a_type* skip_typedefs(a_type* t);
// The element count of an array with a constant bound, else 0.
unsigned long array_element_count(const a_type* t);
// The elements of all the nested array levels of t (typedef layers skipped); 1 for a
// non-array. A level with an unknown or variable bound is an internal error.
unsigned long num_array_elements(a_type* t);

int is_pointer_type(a_type* t);
a_type* type_pointed_to(a_type* t);
int is_array_type(a_type* t);
a_type* underlying_array_element_type(a_type* t);
a_type* type_after_array_to_pointer_transformation(a_type* t);
int is_class_struct_union_type(a_type* t);
int is_incomplete_type(a_type* t);
int is_scalar_type(a_type* t);
int is_aggregate_type(a_type* t);
int is_vector_type(a_type* t);
int is_any_reference_type(a_type* t);
int is_or_contains_error_type(a_type* t);
int is_template_param_type(a_type* t);
int is_floating_type(a_type* t);
int is_enum_type(a_type* t);
int is_scoped_enum_type(a_type* t);
int is_template_dependent_type(a_type* t);
// Nonzero when the type cannot be a template argument; the out-flags tell why.
int is_invalid_template_arg_type(a_type* t, int* unnamed, int* local, int* vla, int* no_linkage);
// The class template's signed minimum count of template arguments (-1 none).
int* min_template_arguments_for_type(a_type* t);

// The start every comparison of two types shares: 1 the same entry (after typedef layers), 0
// different qualifiers or kinds, -1 undecided with both made their bare types.
int compare_type_heads(a_type** a, a_type** b);
int f_identical_types(a_type* a, a_type* b, int flags);
int f_types_are_compatible(a_type* a, a_type* b, int option);
int check_gpp_template_redecl_match(a_type* a, a_type* b);
// The entry of derived's base-class list through which derived derives from base, or null.
a_base_class* find_base_class_of(a_type* derived, a_type* base);
void set_force_external_linkage_flag(a_type* class_type);

// ---- Needed by constant conversions -------------------------------------------------------
// Whether the constant-expression interpreter can follow a conversion between the types (the
// same representation and meaning); typedefs are skipped.
int types_are_interpreter_compatible(a_type* a, a_type* b);
// Both are pointers (or references) to distinct classes, one derived from the other.
int f_related_class_pointers(a_type* a, a_type* b);

#endif
