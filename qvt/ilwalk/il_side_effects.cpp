// Whether evaluating an expression, a list of them or a dynamic initialisation may have side
// effects.
//
// The C rules: an increment, decrement, assignment or call has an effect; so has reading or
// writing a volatile object, which must not be dropped; the operand of sizeof and its relatives
// is not evaluated unless its type is variably modified. What the walk cannot see into is taken
// to have effects: statement expressions, new, delete and throw, constructor calls.
#include "qvt/ilwalk/il_side_effects.h"

#include "qvt/il/il_expr_make.h"
#include "qvt/ilwalk/il_traverse.h"
#include "qvt/types/type_predicates.h"
#include "qvt/types/type_queries.h"

namespace {

constexpr unsigned char enk_new_delete = 7;
constexpr unsigned char enk_throw = 8;
constexpr unsigned char enk_sizeof_first = 12; // 12 to 14: operands that are not evaluated
constexpr unsigned char enk_sizeof_last = 14;
constexpr unsigned char enk_statement_expr = 16;

void found(an_expr_or_stmt_traversal_block* b)
{
    b->result = 1;
    b->terminate_traversal = 1;
}

bool is_volatile_object(const an_expr_node* e)
{
    return (e->kind_and_flags & enf_lvalue) != 0 && e->type != nullptr &&
           (f_get_type_qualifiers(e->type, 0) & tq_volatile) != 0;
}

void expr_side_effects(an_expr_node* e, an_expr_or_stmt_traversal_block* b)
{
    unsigned char kind = expr_node_kind(e);
    switch (kind) {
    case enk_operation:
        if (operator_has_side_effects(e->operand.parts.byte_1) ||
            (e->operand.parts.byte_1 == eok_indirect && is_volatile_object(e)))
            found(b);
        return;
    case enk_variable:
    case enk_field:
        if (is_volatile_object(e))
            found(b);
        return;
    case enk_new_delete:
    case enk_throw:
    case enk_statement_expr:
        found(b);
        return;
    default:
        if (kind >= enk_sizeof_first && kind <= enk_sizeof_last) {
            // A type operand has no sub-entries to enter; an expression operand counts only
            // when its type is variably modified (its size is computed at run time).
            auto* operand = static_cast<an_expr_node*>(e->operand_2.pointer);
            if (e->operand.parts.byte_1 != 0 || operand == nullptr || operand->type == nullptr ||
                !is_variably_modified_type(operand->type))
                b->skip_children = 1;
        }
        return;
    }
}

void dynamic_init_side_effects(a_dynamic_init* d, an_expr_or_stmt_traversal_block* b)
{
    unsigned char kind = static_cast<unsigned char>(d->kind_and_flags >> 24);
    if (kind == dik_constructor || kind == dik_class_result_via_ctor)
        found(b);
}

void statement_side_effects(a_statement*, an_expr_or_stmt_traversal_block* b)
{
    found(b);
}

an_expr_or_stmt_traversal_block side_effects_block()
{
    an_expr_or_stmt_traversal_block b;
    clear_expr_or_stmt_traversal_block(&b);
    b.expr_node_func = expr_side_effects;
    b.dynamic_init_func = dynamic_init_side_effects;
    b.statement_func = statement_side_effects;
    // A template-parameter constant may stand for an expression with effects.
    b.enter_template_param_constants = 1;
    return b;
}

int answer(const an_expr_or_stmt_traversal_block& b, const an_expr_node* top, int* no_warning)
{
    if (no_warning != nullptr)
        *no_warning = !b.result && top != nullptr && (top->kind_and_flags & enf_compiler_generated) != 0;
    return b.result;
}

} // namespace

int operator_has_side_effects(unsigned char op)
{
    switch (op) {
    case eok_post_incr:
    case eok_post_decr:
    case eok_pre_incr:
    case eok_pre_decr:
    case eok_init_assign:
    case eok_call:
        return 1;
    default:
        return op >= eok_assign && op <= eok_psubtract_assign;
    }
}

int node_has_side_effects(an_expr_node* e, int* no_warning)
{
    an_expr_or_stmt_traversal_block b = side_effects_block();
    traverse_expr(e, &b);
    return answer(b, e, no_warning);
}

int expr_list_has_side_effects(an_expr_node* first, int* no_warning)
{
    an_expr_or_stmt_traversal_block b = side_effects_block();
    traverse_expr_list(first, &b);
    return answer(b, nullptr, no_warning);
}

int dynamic_init_has_side_effects(a_dynamic_init* d, int* no_warning)
{
    an_expr_or_stmt_traversal_block b = side_effects_block();
    traverse_dynamic_init(d, &b);
    return answer(b, nullptr, no_warning);
}
