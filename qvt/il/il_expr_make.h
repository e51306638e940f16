// Building and reshaping expression nodes: operations made in place, comma expressions, the
// "result not used" mark, node copies and overwrites, address-of and indirection that cancel.
#ifndef VYQ_QVT_IL_IL_EXPR_MAKE_H
#define VYQ_QVT_IL_IL_EXPR_MAKE_H

#include "qvt/il/il_body.h"

// Operators known by number so far (the full enumeration with its tables is not laid out yet).
enum : unsigned char {
    eok_address_of = 0,
    eok_indirect = 3,
    eok_post_incr = 35,
    eok_post_decr = 36,
    eok_pre_incr = 37,
    eok_pre_decr = 38,
    eok_multiply = 41,
    eok_jmultiply = 44,        // imaginary times imaginary
    eok_jdivide = 45,          // real divided by imaginary
    eok_real_imag_add = 46,    // 46 to 49: real and imaginary added or subtracted
    eok_imag_real_subtract = 49,
    eok_assign = 73, // 74 to 85 the compound assignments, in the order of their binary operators
    eok_psubtract_assign = 85,
    eok_init_assign = 86,
    eok_land = 87,
    eok_lor = 88,
    eok_comma = 91,
    eok_conditional = 103,
    eok_call = 105,
};

// node becomes the operation op of type over the operand list (lvalue when asked); a comma's
// first operand is marked unused, and a node marked unused passes the mark on.
void set_node_operator(an_expr_node* node, unsigned char op, a_type* type, int lvalue, an_expr_node* operands);
// e and what carries its value on (void casts, void commas' second operands, void
// conditionals' branches, object-lifetime nodes) are evaluated for their effects only.
void set_expr_result_not_used(an_expr_node* e);
// (first, second) typed and valued like second.
an_expr_node* make_comma_node(an_expr_node* first, an_expr_node* second);
// The other one when one is null; both null is an internal error.
an_expr_node* make_comma_node_if_necessary(an_expr_node* first, an_expr_node* second);
// target takes source's contents but keeps its list link and its unused and controlling marks.
an_expr_node* overwrite_node(an_expr_node* target, an_expr_node* source);
// A new node of the same kind and contents: operands shared, the kind's own record copied.
an_expr_node* copy_node(an_expr_node* e);
// The address of an lvalue, cancelling a compiler-made indirection; the entity it designates
// counts as address-taken.
an_expr_node* add_address_of_to_node(an_expr_node* e);
// The object a pointer expression points to, cancelling an address-of of an lvalue.
an_expr_node* add_indirection_to_node(an_expr_node* e);
// A reference to the variable as an lvalue; read as an rvalue (a non-class type unqualified).
an_expr_node* var_lvalue_expr(a_variable* v);
an_expr_node* var_rvalue_expr(a_variable* v);
// The field of the object (or of what the object points to) as an lvalue, qualified like it.
an_expr_node* field_lvalue_selection_expr(an_expr_node* object, a_field* field);

#endif
