// Parameter, routine and vector types: parameter entries and their argument-transfer checks,
// routine types built from parameter types, vector types, and the routine a call designates.
#ifndef VYQ_QVT_IL_IL_ROUTINE_TYPE_H
#define VYQ_QVT_IL_IL_ROUTINE_TYPE_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_type.h"

// The parameter's flag: its class-type checks have been made (C++).
constexpr unsigned ptf_arg_transfer_checked = 1u << 31;
// The parameter's flags: the top-level qualifiers removed from its declared type (bits 15-21).
constexpr unsigned ptf_removed_qualifiers_shift = 15;
constexpr unsigned ptf_removed_qualifiers = 0x7fu << ptf_removed_qualifiers_shift;
// The routine type supplement's flags: declared with a prototype; return type examined (C++).
constexpr unsigned rtsf_prototyped = 1u << 30;
constexpr unsigned rtsf_has_ellipsis = 1u << 31; // the parameter list ends in "..."
constexpr unsigned rtsf_return_type_examined = 1u << 26;

// A new parameter entry for the type; in C++ a class type is checked for argument transfer.
a_param_type* make_param_type(a_type* type, const a_source_position* position);
void set_arg_transfer_method_flag(a_param_type* param, const a_source_position* position);
// C++ with remove_qualifiers_from_param_types: a typedef or array parameter type loses its
// top-level qualifiers (restrict stays with keep_restrict_in_signatures); the bits removed are
// kept in the parameter's flags.
void update_param_top_level_qualifiers(a_param_type* param);
// A prototyped routine type; the parameter types up to the first null, at most seven.
a_type* make_routine_type(a_type* return_type, a_type* p1 = nullptr, a_type* p2 = nullptr, a_type* p3 = nullptr,
                          a_type* p4 = nullptr, a_type* p5 = nullptr, a_type* p6 = nullptr, a_type* p7 = nullptr);
// Appends a parameter of the type, numbered after the others; returns routine_type.
a_type* add_param_type(a_type* routine_type, a_type* type);
// The routine a function-designating expression names, or null; *node (when given) is the
// routine node that names it, null for a routine address constant.
a_routine* routine_and_node_from_function_expr(an_expr_node* e, an_expr_node** node);
// count elements of the type; aligned to its size as far as the target aligns anything.
a_type* make_vector_type(a_type* element_type, unsigned long count);
// The placeholder type of a class template whose arguments are deduced, with a new type symbol
// of the name at the position (the template found from the symbol given).
a_type* make_class_template_placeholder(a_symbol* symbol, const a_source_position* position);
// The placeholder auto (decltype(auto) with the form flag), with an unnamed type symbol.
a_type* make_auto_type(const a_source_position* position, int second_form);
// A typedef layer over t marked as a placeholder (of the second form with the flag).
a_type* add_placeholder_typeref(a_type* t, int second_form);
// C++: the derivation of a virtual base marked preferred, and the last step of its first path.
a_base_class_derivation* preferred_virtual_derivation_of(a_base_class* base);
a_derivation_step* cast_virtual_derivation_path_of(a_base_class* base);

#endif
