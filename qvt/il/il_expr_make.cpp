// Building and reshaping expression nodes.
#include "qvt/il/il_expr_make.h"

#include "qvt/il/il_const_value.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/ilwalk/il_traverse.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

constexpr unsigned char eok_cast_op = 5;
constexpr unsigned enf_value_category = enf_lvalue | enf_xvalue;

static an_expr_node* first_operand(const an_expr_node* e)
{
    return static_cast<an_expr_node*>(e->operand_2.pointer);
}

static unsigned char operator_of(const an_expr_node* e)
{
    return expr_node_kind(e) == enk_operation ? e->operand.parts.byte_1 : 0xff;
}

static bool is_void(a_type* t)
{
    return t != nullptr && type_kind(skip_typerefs_not_dependent_decltypes(t)) == tk_void;
}

void set_expr_result_not_used(an_expr_node* e)
{
    while (e != nullptr) {
        e->kind_and_flags |= enf_result_not_used;
        if (expr_node_kind(e) == enk_object_lifetime) {
            e = static_cast<an_expr_node*>(e->operand.pointer);
            continue;
        }
        if (!is_void(e->type))
            return;
        an_expr_node* op1 = first_operand(e);
        switch (operator_of(e)) {
        case eok_cast_op:
            e = op1;
            break;
        case eok_comma:
            e = op1 != nullptr ? op1->next : nullptr;
            break;
        case eok_conditional:
            // Both branches; the first by a nested call, the second by the loop.
            if (op1 != nullptr && op1->next != nullptr) {
                set_expr_result_not_used(op1->next);
                e = op1->next->next;
            } else {
                e = nullptr;
            }
            break;
        default:
            return;
        }
    }
}

void set_node_operator(an_expr_node* node, unsigned char op, a_type* type, int lvalue, an_expr_node* operands)
{
    int unused = (node->kind_and_flags & enf_result_not_used) != 0;
    set_expr_node_kind(node, enk_operation);
    node->kind_and_flags &= ~(enf_value_category | enf_result_not_used);
    if (lvalue)
        node->kind_and_flags |= enf_lvalue;
    node->operand.parts.byte_1 = op;
    node->type = type;
    node->operand_2.pointer = operands;
    // The kind of the operands' type, by the first operand (tk_unknown without one).
    a_type* operand_type = operands != nullptr && operands->type != nullptr
                               ? skip_typerefs_not_dependent_decltypes(operands->type)
                               : nullptr;
    node->operand.parts.byte_2 = operand_type != nullptr ? type_kind(operand_type) : tk_unknown;
    if (op == eok_comma && operands != nullptr)
        set_expr_result_not_used(operands);
    if (unused)
        set_expr_result_not_used(node);
}

an_expr_node* make_comma_node(an_expr_node* first, an_expr_node* second)
{
    first->next = second;
    second->next = nullptr;
    an_expr_node* comma = alloc_expr_node(enk_operation);
    set_node_operator(comma, eok_comma, second->type, 0, first);
    comma->kind_and_flags |= second->kind_and_flags & enf_value_category;
    return comma;
}

an_expr_node* make_comma_node_if_necessary(an_expr_node* first, an_expr_node* second)
{
    VYQ_CHECK(first != nullptr || second != nullptr, "make_comma_node_if_necessary: both null");
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    return make_comma_node(first, second);
}

an_expr_node* overwrite_node(an_expr_node* target, an_expr_node* source)
{
    if (target == source)
        return target;
    an_expr_node* next = target->next;
    unsigned kept = target->kind_and_flags & (enf_result_not_used | enf_controlling_expr);
    *target = *source;
    target->next = next;
    target->kind_and_flags = (target->kind_and_flags & ~(enf_result_not_used | enf_controlling_expr)) | kept;
    if (kept & enf_result_not_used)
        set_expr_result_not_used(target);
    return target;
}

// The kinds whose operand word is a record of their own, which a copy must not share.
constexpr unsigned char enk_new_delete_kind = 7;
constexpr unsigned char enk_init_expr_kind = 8;
constexpr unsigned char enk_scoped_expr_kind = 9;
constexpr unsigned char lowered_eh_with_supplement = 4;

an_expr_node* copy_node(an_expr_node* e)
{
    unsigned char kind = expr_node_kind(e);
    an_expr_node* c = kind == enk_lowered_eh_construct ? alloc_lowered_eh_construct_node(e->operand.parts.byte_1)
                                                       : alloc_expr_node(kind);
    an_il_word own = c->operand;
    an_il_word own_2 = c->operand_2;
    an_expr_node* fe_only = c->fe_only;
    *c = *e;
    c->next = nullptr;
    c->fe_only = fe_only;
    c->kind_and_flags &= ~enf_result_not_used;
    switch (kind) {
    case enk_new_delete_kind:
        *static_cast<a_new_delete_supplement*>(own.pointer) = *static_cast<a_new_delete_supplement*>(e->operand.pointer);
        c->operand = own;
        break;
    case enk_init_expr_kind:
        *static_cast<an_init_expr_supplement*>(own.pointer) = *static_cast<an_init_expr_supplement*>(e->operand.pointer);
        c->operand = own;
        break;
    case enk_scoped_expr_kind:
        *static_cast<a_scoped_expr_supplement*>(own.pointer) =
            *static_cast<a_scoped_expr_supplement*>(e->operand.pointer);
        c->operand = own;
        break;
    case enk_lowered_eh_construct:
        if (e->operand.parts.byte_1 == lowered_eh_with_supplement) {
            *static_cast<a_lowered_eh_supplement*>(own_2.pointer) =
                *static_cast<a_lowered_eh_supplement*>(e->operand_2.pointer);
            c->operand_2 = own_2;
        }
        break;
    default:
        break;
    }
    return c;
}

constexpr unsigned char enk_routine_kind = 20;

// The variable or routine the addressing descent ends on has its address taken.
static void mark_address_taken(an_expr_node* e, an_expr_or_stmt_traversal_block*)
{
    if (expr_node_kind(e) == enk_variable)
        set_variable_address_taken(static_cast<a_variable*>(e->operand.pointer));
    else if (expr_node_kind(e) == enk_routine_kind)
        static_cast<a_routine*>(e->operand.pointer)->flags[1] |= rf2_address_taken;
}

an_expr_node* add_address_of_to_node(an_expr_node* e)
{
    VYQ_CHECK(e->kind_and_flags & enf_value_category, "add_address_of_to_node: not an lvalue");
    if (operator_of(e) == eok_indirect && (e->kind_and_flags & enf_compiler_generated)) {
        an_expr_node* pointer = first_operand(e);
        pointer->next = e->next;
        return pointer;
    }
    an_expr_or_stmt_traversal_block block;
    clear_expr_or_stmt_traversal_block(&block);
    block.addressing_subtree_only = 1;
    block.expr_node_func = mark_address_taken;
    traverse_expr(e, &block);
    an_expr_node* next = e->next;
    e->next = nullptr;
    an_expr_node* address = make_operator_node(eok_address_of, make_pointer_type_full(e->type), e);
    address->kind_and_flags |= enf_implicit_cast;
    address->next = next;
    return address;
}

an_expr_node* add_indirection_to_node(an_expr_node* e)
{
    VYQ_CHECK(!(e->kind_and_flags & enf_value_category), "add_indirection_to_node: an lvalue");
    an_expr_node* op1 = first_operand(e);
    if (operator_of(e) == eok_address_of && op1 != nullptr && (op1->kind_and_flags & enf_value_category)) {
        op1->next = e->next;
        return op1;
    }
    VYQ_CHECK(e->type != nullptr && is_pointer_type(e->type), "add_indirection_to_node: not a pointer");
    an_expr_node* next = e->next;
    e->next = nullptr;
    an_expr_node* object = make_operator_node(eok_indirect, type_pointed_to(skip_typerefs_not_dependent_decltypes(e->type)), e);
    object->kind_and_flags |= enf_lvalue | enf_compiler_generated;
    object->next = next;
    return object;
}

static an_expr_node* variable_reference(a_variable* v, a_type* type)
{
    an_expr_node* e = alloc_expr_node(enk_variable);
    e->type = type;
    e->operand.pointer = v;
    return e;
}

an_expr_node* var_lvalue_expr(a_variable* v)
{
    an_expr_node* e = variable_reference(v, v->type);
    e->kind_and_flags |= enf_lvalue;
    return e;
}

an_expr_node* var_rvalue_expr(a_variable* v)
{
    return variable_reference(v, is_class_struct_union_type(v->type) ? v->type : make_unqualified_type(v->type));
}

constexpr unsigned char eok_dot_field = 94;
constexpr unsigned char eok_arrow_field = 95;

an_expr_node* field_lvalue_selection_expr(an_expr_node* object, a_field* field)
{
    bool through_pointer = object->type != nullptr && is_pointer_type(object->type);
    a_type* object_type = through_pointer ? type_pointed_to(skip_typerefs_not_dependent_decltypes(object->type))
                                          : object->type;
    unsigned qualifiers = f_get_type_qualifiers(object_type, 1) & (tq_const | tq_volatile);
    a_type* type = qualifiers != 0 ? f_make_qualified_type(field->type, qualifiers) : field->type;
    an_expr_node* member = alloc_expr_node(enk_field);
    member->type = field->type;
    member->operand.pointer = field;
    object->next = member;
    an_expr_node* e = make_operator_node(through_pointer ? eok_arrow_field : eok_dot_field, type, object);
    e->kind_and_flags |= enf_lvalue | enf_implicit_cast;
    return e;
}
