// Hashing and comparing constants and expressions: the hash the table of shareable constants
// chains by, and equality under the comparison flags below.
#ifndef VYQ_QVT_IL_IL_CONST_COMPARE_H
#define VYQ_QVT_IL_IL_CONST_COMPARE_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_constant.h"

// Comparison flags.
enum : int {
    ccf_strict = 1,             // the same type entries; integer flag bits agree
    ccf_template_identity = 2,  // plain template-parameter constants by identity
    ccf_loose_types = 4,
    ccf_any_type_param = 8,     // a plain type template parameter matches any type
    ccf_addressed_constants = 0x10,
    ccf_constant_variables = 0x20,
};

// h = h * 33 + c over the name's (signed) characters; null and "" hash to 0.
unsigned hash_name(const char* name);
unsigned hash_constant(const a_constant* c);
unsigned hash_template_arg_list(const a_template_arg* list);
// 1 when equal.
int compare_constants(const a_constant* a, const a_constant* b, int flags);
int eq_constants(const a_constant* a, const a_constant* b);
int compare_expressions(an_expr_node* a, an_expr_node* b, int flags);
int equiv_requires_clauses(const a_requires_clause* a, const a_requires_clause* b);
// A constant node of an expression-kind template-parameter constant stands for its expression.
an_expr_node* unwrap_if_tpck_expression(an_expr_node* e);
// With c (a plain template-parameter constant): e is a constant node equal to c. Without: e
// holds a template-parameter constant, itself or in an operand of its operations.
int expr_tree_contains_template_param_constant(const an_expr_node* e, const a_constant* c);
// The entity an address constant designates (none for a type_info object), or null.
void* nontype_templ_arg_constant_corresp(const a_constant* c);
// Whether the entity an address constant designates lacks the linkage a template argument needs.
int nontype_templ_arg_constant_involves_invalid_linkage(const a_constant* c);

#endif
