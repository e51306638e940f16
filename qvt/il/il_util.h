// IL utilities the lexer, the preprocessor and the constant code call: lists of macros and
// pragmas, expression nodes for constants and operations, references to local expressions and
// the template-argument helpers.
#ifndef VYQ_QVT_IL_IL_UTIL_H
#define VYQ_QVT_IL_IL_UTIL_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"

void add_to_macros_list(a_macro* m);
// To the pragmas of the scope at the scope-stack depth, or (depth -1) of the entity's scope.
void add_to_pragma_list(a_pragma* p, int depth, a_source_correspondence* entity);
// A function body being discarded: drops the file scope's pragmas about the variables
// (parameters included) and types declared in the function scope or the blocks inside it.
void eliminate_pragmas_for_file_scope_entities(a_scope* function_scope);
void mark_routine_referenced(a_routine* r);

// A constant node for c: the shared constant when c may be shared, else an unshared copy.
an_expr_node* alloc_node_for_constant(const a_constant* c);
an_expr_node* make_operator_node(unsigned char op, a_type* result_type, an_expr_node* operands);
// The expression of the entity's routine's local references with that operand code, or null.
an_expr_node* find_local_expr_node(const a_constant* entity, unsigned operand_code);
an_expr_node* expr_node_from_tpck_expression(const a_constant* c);
an_expr_node* generic_sizeof_arg_expr(const a_constant* c);

a_template_arg* copy_template_arg_list(const a_template_arg* list);
void skip_start_of_pack_placeholders_simple(a_template_arg** arg);
a_namespace* f_skip_namespace_aliases(a_namespace* ns);

// Deep copies of expression trees and dynamic initialisations in the current region, with the
// copy flags and the memory of one deep copy of constants (il_const_copy.cpp).
struct a_tree_copy_control_block;
an_expr_node* i_copy_expr_tree(an_expr_node* e, unsigned copy_flags, a_tree_copy_control_block* block);
a_dynamic_init* i_copy_dynamic_init(a_dynamic_init* d, unsigned copy_flags, a_tree_copy_control_block* block);

#endif
