// Deep copies of expression trees and dynamic initialisations, and file-scope copies of
// template-parameter constants whose expressions stay in a function's memory.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"

namespace {

using namespace il_test;

class TreeCopy : public IlFrontEnd {
protected:
    a_routine* routine = nullptr;
    a_scope* body = nullptr;

    void SetUp() override
    {
        IlFrontEnd::SetUp();
        new_file_scope(0);
        routine = alloc_routine();
        body = new_function_scope(1, routine, 0); // its own region, now current
    }

    a_constant* integer(long value) { return int_constant(value); }
    // An expression template-parameter constant of the routine, in file-scope memory.
    a_constant* expression_constant(an_expr_node* e)
    {
        int saved;
        switch_to_file_scope_region(&saved);
        a_constant* c = alloc_constant(ck_template_param);
        set_template_param_constant_kind(c, 1);
        switch_back_to_original_region(saved);
        c->type = integer_type(ik_int);
        c->source_corresp.enclosing_routine = routine;
        c->variant.template_param.u.expr = e;
        return c;
    }
};

TEST_F(TreeCopy, ATreeIsCopiedNodeByNodeAndALocalConstantOnce)
{
    a_constant* local = integer(7); // in the function's memory
    int saved;
    switch_to_file_scope_region(&saved);
    a_constant* shared = integer(1);
    switch_back_to_original_region(saved);
    an_expr_node* inner = make_operator_node(26, integer_type(ik_int), constant_node(local));
    an_expr_node* a = constant_node(shared);
    a->next = inner;
    inner->next = constant_node(local);
    an_expr_node* tree = make_operator_node(27, integer_type(ik_int), a);

    a_constant* holder = alloc_constant(ck_dynamic_init);
    holder->type = integer_type(ik_int);
    a_dynamic_init* d = alloc_dynamic_init(dik_expression);
    d->value = tree;
    holder->variant.dynamic_init.dynamic_init = d;

    a_constant* copy = copy_constant_full(holder, nullptr, 0);
    a_dynamic_init* cd = copy->variant.dynamic_init.dynamic_init;
    ASSERT_NE(cd, d);
    auto* ct = static_cast<an_expr_node*>(cd->value);
    ASSERT_NE(ct, tree);
    EXPECT_TRUE(compare_expressions(ct, tree, 0));
    auto* ca = static_cast<an_expr_node*>(ct->operand_2.pointer);
    EXPECT_NE(ca, a);
    EXPECT_EQ(ca->operand.pointer, shared); // a shared file-scope constant stays shared
    an_expr_node* cinner = ca->next;
    an_expr_node* clast = cinner->next;
    EXPECT_NE(cinner, inner);
    EXPECT_EQ(clast->next, nullptr);
    auto* first_local = static_cast<an_expr_node*>(cinner->operand_2.pointer)->operand.pointer;
    EXPECT_NE(first_local, local);
    EXPECT_EQ(clast->operand.pointer, first_local); // the local constant copied once

    // A constructor call's arguments and a new expression's parts are copied too.
    a_dynamic_init* ctor = alloc_dynamic_init(dik_constructor);
    ctor->value = routine;
    ctor->next_word = reinterpret_cast<unsigned long>(constant_node(local));
    an_expr_node* new_expr = alloc_expr_node(7);
    auto* s = static_cast<a_new_delete_supplement*>(new_expr->operand.pointer);
    s->words[nds_init] = reinterpret_cast<unsigned long>(ctor);
    s->words[nds_count] = reinterpret_cast<unsigned long>(constant_node(integer(3)));
    d->value = new_expr;
    a_constant* copy2 = copy_constant_full(holder, nullptr, 0);
    auto* cnew = static_cast<an_expr_node*>(copy2->variant.dynamic_init.dynamic_init->value);
    auto* cs = static_cast<a_new_delete_supplement*>(cnew->operand.pointer);
    EXPECT_NE(cs, s);
    auto* cctor = reinterpret_cast<a_dynamic_init*>(cs->words[nds_init]);
    EXPECT_NE(cctor, ctor);
    EXPECT_EQ(cctor->value, routine);
    EXPECT_NE(cctor->next_word, ctor->next_word);
    EXPECT_NE(cs->words[nds_count], s->words[nds_count]);
    EXPECT_TRUE(compare_expressions(cnew, new_expr, 0));
}

TEST_F(TreeCopy, AFileScopeCopyReachesALocalExpressionThroughALocalReference)
{
    an_expr_node* e = constant_node(integer(5)); // in the function's memory
    a_constant* c = expression_constant(e);
    int saved;
    switch_to_file_scope_region(&saved);
    a_constant* copy = copy_constant_full(c, nullptr, 0);
    switch_back_to_original_region(saved);
    ASSERT_TRUE(il_entry_is_file_scope(copy));
    EXPECT_EQ(copy->variant.template_param.u.expr, nullptr);
    EXPECT_TRUE(copy->variant.template_param.kind_and_flags & tpck_expr_in_local_refs);
    EXPECT_EQ(expr_node_from_tpck_expression(copy), e);
    a_local_expr_node_ref* ref = body->local_expr_node_refs;
    ASSERT_NE(ref, nullptr);
    EXPECT_FALSE(il_entry_is_file_scope(ref));
    EXPECT_EQ(ref->entity, copy);
    EXPECT_EQ(ref->words[0], 3u);
    EXPECT_EQ(ref->words[1], 2u);
    EXPECT_FALSE(has_non_file_scope_ref(copy));

    // Copying the copy again inside the function copies its expression and needs no reference.
    a_constant* again = copy_constant_full(copy, nullptr, 0);
    EXPECT_FALSE(il_entry_is_file_scope(again));
    EXPECT_FALSE(again->variant.template_param.kind_and_flags & tpck_expr_in_local_refs);
    ASSERT_NE(again->variant.template_param.u.expr, nullptr);
    EXPECT_NE(again->variant.template_param.u.expr, e);
    EXPECT_TRUE(compare_expressions(again->variant.template_param.u.expr, e, 0));
}

TEST_F(TreeCopy, WithoutAFunctionScopeTheLocalExpressionIsDropped)
{
    an_expr_node* e = constant_node(integer(5));
    a_constant* c = expression_constant(e);
    c->source_corresp.enclosing_routine = nullptr; // and no function on the scope stack
    int saved;
    switch_to_file_scope_region(&saved);
    a_constant* copy = copy_constant_full(c, nullptr, 0);
    switch_back_to_original_region(saved);
    EXPECT_EQ(copy->variant.template_param.u.expr, nullptr);
    EXPECT_FALSE(copy->variant.template_param.kind_and_flags & tpck_expr_in_local_refs);
    EXPECT_EQ(body->local_expr_node_refs, nullptr);
}

TEST_F(TreeCopy, TheForceFlagCopiesFileScopeTreesAndMarksTheCopy)
{
    int saved;
    switch_to_file_scope_region(&saved);
    a_constant* shared = integer(1);
    an_expr_node* e = constant_node(shared);
    a_constant* c = alloc_constant(ck_template_param);
    set_template_param_constant_kind(c, 1);
    c->variant.template_param.u.expr = e;
    switch_back_to_original_region(saved);
    a_constant* copy = copy_constant_full(c, nullptr, ccpf_force);
    EXPECT_TRUE(copy->flags & cf_copied_with_trees);
    auto* ce = copy->variant.template_param.u.expr;
    ASSERT_NE(ce, e);
    EXPECT_NE(ce->operand.pointer, shared);
    EXPECT_TRUE(compare_expressions(ce, e, 0));
}

} // namespace
