// Expression builders: address-of and indirection cancel each other and mark what they reach,
// the "result not used" mark travels through what carries a value on, comma nodes, in-place
// operations, overwrites that keep a node's place and copies that share only operands.
#include "qvt/il/tests/il_fixture.h"
#include "qvt/il/tests/il_expr_builders.h"

#include <vector>

#include "qvt/il/il_const_value.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_expr_make.h"
#include "qvt/il/il_util.h"

namespace {

using namespace il_test;

class ExprMake : public IlFrontEnd {
protected:
    a_variable* last_variable = nullptr;
    an_expr_node* var(a_type* type = integer_type(ik_int)) { return variable_ref(type, &last_variable); }
    an_expr_node* op(unsigned char o, a_type* type, std::vector<an_expr_node*> operands)
    {
        return operation(o, type, std::move(operands));
    }
    static bool unused(const an_expr_node* e) { return (e->kind_and_flags & enf_result_not_used) != 0; }
};

TEST_F(ExprMake, AddressOfAndIndirectionCancelEachOther)
{
    an_expr_node* x = var();
    a_variable* v = last_variable;
    an_expr_node* after = var();
    x->next = after;
    an_expr_node* address = add_address_of_to_node(x);
    EXPECT_EQ(address->operand.parts.byte_1, eok_address_of);
    EXPECT_EQ(address->type, make_pointer_type_full(integer_type(ik_int)));
    EXPECT_EQ(address->next, after); // takes the operand's place in its list
    EXPECT_TRUE(v->flags & vf_address_taken);
    EXPECT_EQ(add_indirection_to_node(address), x);
    EXPECT_EQ(x->next, after);

    a_constant* c = alloc_constant(ck_error);
    a_variable* w = alloc_variable(2);
    w->type = integer_type(ik_long);
    set_variable_address_constant(w, c, 0);
    an_expr_node* pointer = constant_node(c);
    an_expr_node* object = add_indirection_to_node(pointer);
    EXPECT_EQ(object->operand.parts.byte_1, eok_indirect);
    EXPECT_EQ(object->type, integer_type(ik_long));
    EXPECT_TRUE(object->kind_and_flags & enf_lvalue);
    EXPECT_EQ(add_address_of_to_node(object), pointer);

    // The entity the address designates counts as address-taken: s of &s.f.
    an_expr_node* s = var();
    a_variable* sv = last_variable;
    an_expr_node* field = alloc_expr_node(enk_field);
    an_expr_node* dot = op(94, integer_type(ik_int), {s, field});
    dot->kind_and_flags |= enf_lvalue;
    add_address_of_to_node(dot);
    EXPECT_TRUE(sv->flags & vf_address_taken);

    EXPECT_IL_ICE(add_address_of_to_node(pointer), "add_address_of_to_node: not an lvalue");
    EXPECT_IL_ICE(add_indirection_to_node(var()), "add_indirection_to_node: an lvalue");
}

TEST_F(ExprMake, TheUnusedMarkTravelsWhereTheValueWouldHaveGone)
{
    a_type* v = void_type();
    a_type* i = integer_type(ik_int);
    an_expr_node* x = var();
    set_expr_result_not_used(op(5, v, {x}));
    EXPECT_TRUE(unused(x)); // (void)x
    an_expr_node* a = var();
    an_expr_node* b = var();
    an_expr_node* c = var();
    set_expr_result_not_used(op(103, v, {c, a, b}));
    EXPECT_TRUE(unused(a) && unused(b));
    EXPECT_FALSE(unused(c)); // the condition is used
    an_expr_node* left = var();
    an_expr_node* right = var();
    an_expr_node* comma = op(eok_comma, i, {left, right});
    set_expr_result_not_used(comma);
    EXPECT_TRUE(unused(comma));
    EXPECT_FALSE(unused(right)); // a comma with a value does not pass the mark on
    an_expr_node* owned = var();
    an_expr_node* lifetime = alloc_expr_node(enk_object_lifetime);
    lifetime->operand.pointer = owned;
    set_expr_result_not_used(lifetime);
    EXPECT_TRUE(unused(owned));
}

TEST_F(ExprMake, CommaNodesAndOperationsMadeInPlace)
{
    an_expr_node* first = var();
    an_expr_node* second = var(integer_type(ik_long));
    an_expr_node* comma = make_comma_node(first, second);
    EXPECT_EQ(comma->operand.parts.byte_1, eok_comma);
    EXPECT_EQ(comma->type, second->type);
    EXPECT_TRUE(comma->kind_and_flags & enf_lvalue);
    EXPECT_TRUE(unused(first));
    EXPECT_FALSE(unused(second));
    EXPECT_EQ(make_comma_node_if_necessary(nullptr, second), second);
    EXPECT_EQ(make_comma_node_if_necessary(first, nullptr), first);
    EXPECT_IL_ICE(make_comma_node_if_necessary(nullptr, nullptr), "make_comma_node_if_necessary: both null");

    // A node already evaluated for its effects only passes the mark to what it becomes.
    an_expr_node* node = var();
    node->kind_and_flags |= enf_result_not_used;
    an_expr_node* a = var();
    an_expr_node* b = var();
    a->next = b;
    set_node_operator(node, eok_comma, void_type(), 0, a);
    EXPECT_EQ(expr_node_kind(node), enk_operation);
    EXPECT_FALSE(node->kind_and_flags & enf_lvalue);
    EXPECT_EQ(node->operand.parts.byte_2, tk_integer);
    EXPECT_TRUE(unused(node) && unused(a) && unused(b));
    an_expr_node* sum = var();
    set_node_operator(sum, 40, integer_type(ik_int), 1, nullptr);
    EXPECT_TRUE(sum->kind_and_flags & enf_lvalue);
    EXPECT_EQ(sum->operand.parts.byte_2, tk_unknown);
}

TEST_F(ExprMake, OverwritesKeepTheNodesPlaceAndCopiesShareOnlyOperands)
{
    an_expr_node* target = var();
    an_expr_node* next = var();
    target->next = next;
    target->kind_and_flags |= enf_controlling_expr | enf_result_not_used;
    an_expr_node* operand = var();
    an_expr_node* source = op(5, void_type(), {operand});
    EXPECT_EQ(overwrite_node(target, source), target);
    EXPECT_EQ(expr_node_kind(target), enk_operation);
    EXPECT_EQ(target->next, next);
    EXPECT_TRUE(target->kind_and_flags & enf_controlling_expr);
    EXPECT_TRUE(unused(operand)); // passed on through the void cast
    EXPECT_EQ(overwrite_node(target, target), target);

    target->kind_and_flags |= enf_result_not_used;
    an_expr_node* copy = copy_node(target);
    EXPECT_NE(copy, target);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_FALSE(unused(copy));
    EXPECT_EQ(copy->operand_2.pointer, target->operand_2.pointer); // operands shared
    an_expr_node* news = alloc_expr_node(7);
    auto* s = static_cast<a_new_delete_supplement*>(news->operand.pointer);
    s->words[nds_count] = 42;
    an_expr_node* new_copy = copy_node(news);
    auto* cs = static_cast<a_new_delete_supplement*>(new_copy->operand.pointer);
    EXPECT_NE(cs, s);
    EXPECT_EQ(cs->words[nds_count], 42u);
}

} // namespace
