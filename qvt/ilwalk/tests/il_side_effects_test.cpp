// Side effects as C sees them: increments, assignments and calls anywhere in the tree, volatile
// objects, unevaluated sizeof operands (except variably modified ones), constructor calls of
// dynamic initialisations, and a deep chain walked without recursion.
#include "qvt/il/tests/il_fixture.h"
#include "qvt/il/tests/il_expr_builders.h"

#include <functional>
#include <string>
#include <vector>

#include "qvt/il/il_decl.h"
#include "qvt/il/il_expr_make.h"
#include "qvt/il/il_util.h"
#include "qvt/ilwalk/il_side_effects.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class SideEffects : public IlFrontEnd {
protected:
    void SetUp() override
    {
        IlFrontEnd::SetUp();
        il_header.il_is_c_level = 1;
    }
    void TearDown() override
    {
        il_header.il_is_c_level = 0;
        IlFrontEnd::TearDown();
    }

    a_type* int_type() { return integer_type(ik_int); }
    an_expr_node* var(a_type* type = nullptr) { return variable_ref(type != nullptr ? type : int_type()); }
    an_expr_node* op(unsigned char o, std::vector<an_expr_node*> operands)
    {
        return operation(o, int_type(), std::move(operands));
    }
    an_expr_node* sizeof_of(an_expr_node* operand)
    {
        an_expr_node* e = alloc_expr_node(12);
        e->type = integer_type(ik_unsigned_long);
        e->operand.parts.byte_1 = 0; // an expression operand
        e->operand_2.pointer = operand;
        return e;
    }
};

constexpr unsigned char add = 39;
constexpr unsigned char add_assign = 74;

TEST_F(SideEffects, WhatCountsAsAnEffectInC)
{
    a_type* vol = f_make_qualified_type(int_type(), tq_volatile);
    a_type* vla = alloc_type(tk_array);
    vla->part.array.element_type = int_type();
    vla->part.array.flags |= atf_expression_bound;
    struct {
        const char* what;
        std::function<an_expr_node*()> make;
        int effects;
    } cases[] = {
        {"x", [&] { return var(); }, 0},
        {"x + 1", [&] { return op(add, {var(), constant_node(int_constant(1))}); }, 0},
        {"x++", [&] { return op(eok_post_incr, {var()}); }, 1},
        {"--x", [&] { return op(eok_pre_decr, {var()}); }, 1},
        {"x = 1", [&] { return op(eok_assign, {var(), constant_node(int_constant(1))}); }, 1},
        {"x += 1", [&] { return op(add_assign, {var(), constant_node(int_constant(1))}); }, 1},
        {"a + (b + f())", [&] { return op(add, {var(), op(add, {var(), op(eok_call, {var()})})}); }, 1},
        {"(x, 1)", [&] { return make_comma_node(var(), constant_node(int_constant(1))); }, 0},
        {"volatile v", [&] { return var(vol); }, 1},
        {"sizeof(x++)", [&] { return sizeof_of(op(eok_post_incr, {var()})); }, 0},
        {"sizeof(vla[i++])", [&] {
             an_expr_node* a = op(eok_post_incr, {var()});
             a->type = vla;
             return sizeof_of(a);
         }, 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(node_has_side_effects(c.make()), c.effects) << c.what;

    // A list has effects when one of its members has.
    an_expr_node* a = var();
    a->next = op(eok_call, {var()});
    EXPECT_EQ(expr_list_has_side_effects(a), 1);
    EXPECT_EQ(expr_list_has_side_effects(var()), 0);
    EXPECT_EQ(operator_has_side_effects(eok_init_assign), 1);
    EXPECT_EQ(operator_has_side_effects(eok_comma), 0);
}

TEST_F(SideEffects, DynamicInitialisationsAndTheNoWarningFlag)
{
    a_dynamic_init* ctor = alloc_dynamic_init(dik_constructor);
    EXPECT_EQ(dynamic_init_has_side_effects(ctor), 1);
    a_dynamic_init* quiet = alloc_dynamic_init(dik_expression);
    quiet->value = var();
    EXPECT_EQ(dynamic_init_has_side_effects(quiet), 0);
    a_dynamic_init* loud = alloc_dynamic_init(dik_expression);
    loud->value = op(eok_assign, {var(), var()});
    EXPECT_EQ(dynamic_init_has_side_effects(loud), 1);

    int no_warning = -1;
    an_expr_node* made = var();
    made->kind_and_flags |= enf_compiler_generated;
    EXPECT_EQ(node_has_side_effects(made, &no_warning), 0);
    EXPECT_EQ(no_warning, 1);
    EXPECT_EQ(node_has_side_effects(var(), &no_warning), 0);
    EXPECT_EQ(no_warning, 0);
}

TEST_F(SideEffects, AnEffectAtTheBottomOfADeepChainIsFound)
{
    constexpr int n = 200000;
    an_expr_node* tree = op(eok_call, {var()});
    for (int k = 0; k < n; ++k) {
        tree->next = var();
        tree = op(add, {tree});
    }
    EXPECT_EQ(node_has_side_effects(tree), 1);
}

} // namespace
