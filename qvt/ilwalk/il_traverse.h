// The traversal of one expression tree, constant, dynamic initialisation or statement: the
// caller's call-backs see each entry entered before and after its sub-entries, and can stop.
#ifndef VYQ_QVT_ILWALK_IL_TRAVERSE_H
#define VYQ_QVT_ILWALK_IL_TRAVERSE_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"

struct an_expr_or_stmt_traversal_block;
using an_expr_traversal_func = void (*)(an_expr_node*, an_expr_or_stmt_traversal_block*);
using a_constant_traversal_func = void (*)(a_constant*, an_expr_or_stmt_traversal_block*);
using a_dynamic_init_traversal_func = void (*)(a_dynamic_init*, an_expr_or_stmt_traversal_block*);
using a_statement_traversal_func = void (*)(a_statement*, an_expr_or_stmt_traversal_block*);
using a_type_traversal_func = void (*)(a_type*, an_expr_or_stmt_traversal_block*);

// One question's walk. The walk reads the call-backs and the options and writes
// terminate_traversal and skip_children; the fields after the options belong to the clients.
struct an_expr_or_stmt_traversal_block {
    an_expr_traversal_func expr_node_func;
    an_expr_traversal_func expr_node_post_func;
    a_constant_traversal_func constant_func;
    a_constant_traversal_func constant_post_func;
    a_dynamic_init_traversal_func dynamic_init_func;
    a_dynamic_init_traversal_func dynamic_init_post_func;
    a_statement_traversal_func statement_func;
    a_statement_traversal_func statement_post_func;
    a_type_traversal_func type_func; // types met on the way; never entered
    int terminate_traversal;         // set by a call-back: stop the walk
    int skip_children;               // set by a pre call-back: not the entry's sub-entries
    int result;
    // Options.
    int enter_constants;
    int enter_constant_exprs;           // a constant's originating expression instead of it
    int enter_template_param_constants; // also when enter_constants is off
    int addressing_subtree_only;        // only the operands that designate the object
    int class_prvalue_as_glvalue;
    // Client fields.
    int eval_order_state;
    int eval_order_checks_active;
    a_dynamic_init* last_processed_dynamic_init;
    int secondary_result;
    int side_effect_option;
    a_type* found_type;
    int complete_object_option;
    int auto_object_indication;
    void* replaced_params;  // a list of variables
    void* replacement_args; // a list of expression nodes
    int (*type_predicate)(a_type*, int*);
    int type_predicate_flags;
};

an_expr_or_stmt_traversal_block* clear_expr_or_stmt_traversal_block(an_expr_or_stmt_traversal_block* block);
// Every walk keeps its pending work on a stack of its own (no recursion per level, so a chain
// of 200,000 operators walks like a short one) and may be started again from a call-back.
void traverse_expr(an_expr_node* e, an_expr_or_stmt_traversal_block* block);
// The nodes linked through their next-operand link, in order.
void traverse_expr_list(an_expr_node* first, an_expr_or_stmt_traversal_block* block);
void traverse_constant(a_constant* c, an_expr_or_stmt_traversal_block* block);
void traverse_dynamic_init(a_dynamic_init* d, an_expr_or_stmt_traversal_block* block);
void traverse_statement(a_statement* s, an_expr_or_stmt_traversal_block* block);
void traverse_statement_list(a_statement* first, an_expr_or_stmt_traversal_block* block);

// Hands f the head of every list of local types of the unit (scope given: the file scope), with
// the function scope that declared them as innermost_function_scope during each call: first
// the scope-orphaned lists; in C++ also the lists of scopes still open below the file scope.
void process_local_types(a_scope* scope, void (*f)(a_type*));

// Where the walk finds the sub-entries that the entries' allocators leave unnamed.
// Expression nodes: the throw supplement's words; the condition supplement's words.
enum : unsigned { throw_init_word = 1, throw_expr_word = 2 };
enum : unsigned { condition_init_word = 0, condition_expr_word = 1 };
// A sizeof-like node's first operand byte: 1 a type operand, 0 an expression.
// Statements: the for-loop supplement's init-statement and increment; the range-based for's
// four variables and two expressions; the try supplement's statement and handlers.
enum : unsigned { for_init_word = 0, for_increment_word = 1 };
enum : unsigned { range_for_first_variable_word = 0, range_for_first_expr_word = 4 };
enum : unsigned { try_statement_word = 0, try_handlers_word = 1 };

#endif
