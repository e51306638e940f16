// Comparing expressions and template-parameter constants under the comparison flags, and the
// questions on non-type template arguments.
#include "qvt/il/tests/il_fixture.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class ConstCompare : public IlFrontEnd {
protected:
    void SetUp() override
    {
        IlFrontEnd::SetUp();
        enter_function_region();
    }
    void TearDown() override
    {
        generalized_nontype_arguments = local_types_as_template_args_enabled = 0;
        IlFrontEnd::TearDown();
    }

    a_constant* integer(long value) { return int_constant(value); }
    an_expr_node* int_node(long value) { return constant_node(integer(value)); }
    // A const int variable standing for its initialiser.
    a_variable* constant_variable(const char* name, long value, bool flagged = true)
    {
        a_variable* v = alloc_variable(2);
        v->source_corresp.name = name;
        v->type = integer_type(ik_int);
        v->init_kind = vik_constant;
        v->initializer = integer(value);
        if (flagged)
            v->flags2 |= vf2_constant_value;
        return v;
    }
    an_expr_node* variable_node(a_variable* v, unsigned node_flags = 0)
    {
        an_expr_node* e = alloc_expr_node(enk_variable);
        e->type = v->type;
        e->operand.pointer = v;
        e->kind_and_flags |= node_flags;
        return e;
    }
    an_expr_node* list(std::initializer_list<an_expr_node*> nodes)
    {
        an_expr_node* head = nullptr;
        an_expr_node** tail = &head;
        for (an_expr_node* n : nodes) {
            *tail = n;
            tail = &n->next;
        }
        return head;
    }
    a_constant* template_param(unsigned sub_kind)
    {
        a_constant* c = alloc_constant(ck_template_param);
        set_template_param_constant_kind(c, sub_kind);
        c->type = integer_type(ik_int);
        return c;
    }
};

TEST_F(ConstCompare, VariablesWithConstantValuesUnderFlag0x20)
{
    a_variable* n1 = constant_variable("n", 3);
    a_variable* n2 = constant_variable("n", 3);
    struct {
        a_variable* other;
        unsigned node_flags;
        int flags;
        bool equal;
    } cases[] = {
        {n2, 0, 0, false},                                 // different variables
        {n2, 0, ccf_constant_variables, true},             // the same name and value
        {n2, enf_lvalue, ccf_constant_variables, false},   // an lvalue is the variable itself
        {constant_variable("m", 3), 0, ccf_constant_variables, false},
        {constant_variable("n", 4), 0, ccf_constant_variables, false},
        {constant_variable("n", 3, false), 0, ccf_constant_variables, false},
        {n1, enf_lvalue, 0, true}, // the same variable
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.other->source_corresp.name);
        EXPECT_EQ(compare_expressions(variable_node(n1, k.node_flags), variable_node(k.other, k.node_flags), k.flags),
                  k.equal);
    }
    // An array lvalue still compares by value.
    a_variable* a1 = constant_variable("a", 3);
    a_variable* a2 = constant_variable("a", 3);
    a1->type = a2->type = string_literal_type(0, 4);
    EXPECT_TRUE(compare_expressions(variable_node(a1, enf_lvalue), variable_node(a2, enf_lvalue),
                                    ccf_constant_variables));
}

TEST_F(ConstCompare, ACallsFirstOperandMayBeAnotherVariableOfTheSameNameUnderTheLooseFlag)
{
    auto call = [&](a_variable* first, long arg) {
        return make_operator_node(105, integer_type(ik_int), list({variable_node(first), int_node(arg)}));
    };
    a_variable* p1 = constant_variable("p", 1, false);
    a_variable* p2 = constant_variable("p", 2, false);
    a_variable* q = constant_variable("q", 1, false);
    EXPECT_FALSE(compare_expressions(call(p1, 7), call(p2, 7), 0));
    EXPECT_TRUE(compare_expressions(call(p1, 7), call(p2, 7), ccf_loose_types));
    EXPECT_FALSE(compare_expressions(call(p1, 7), call(p2, 8), ccf_loose_types)); // the rest still counts
    EXPECT_FALSE(compare_expressions(call(p1, 7), call(q, 7), ccf_loose_types));
    p2->type = integer_type(ik_long);
    EXPECT_FALSE(compare_expressions(call(p1, 7), call(p2, 7), ccf_loose_types));
    // Another operator does not skip.
    an_expr_node* x = make_operator_node(26, integer_type(ik_int), list({variable_node(p1), int_node(7)}));
    an_expr_node* y = make_operator_node(26, integer_type(ik_int), list({variable_node(constant_variable("p", 1, false)), int_node(7)}));
    EXPECT_FALSE(compare_expressions(x, y, ccf_loose_types));
}

// Each kind: two nodes built alike compare equal, and changing one part makes them unequal.
TEST_F(ConstCompare, ExpressionKindsCompareTheirParts)
{
    a_type* int_t = integer_type(ik_int);
    a_type* long_t = integer_type(ik_long);
    a_template* templates[2] = {alloc_template(), alloc_template()};
    a_routine* op_new = alloc_routine();
    a_routine* ctor = alloc_routine();
    struct a_case {
        const char* name;
        std::function<an_expr_node*(bool changed)> make;
    };
    std::vector<a_case> cases = {
        {"type and operand (11)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(enk_typeid);
             e->operand.pointer = changed ? long_t : int_t;
             e->operand_2.pointer = int_node(1);
             return e;
         }},
        {"type or expression (12)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(12);
             e->operand.parts.byte_1 = 0;
             e->operand_2.pointer = int_node(changed ? 2 : 1);
             return e;
         }},
        {"sub-kind of 14",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(14);
             e->operand.parts.byte_1 = changed ? 2 : 1;
             e->operand_2.pointer = int_t;
             return e;
         }},
        {"entry of 13",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(13);
             e->operand.parts.byte_2 = 1;
             e->operand_2.pointer = templates[changed];
             return e;
         }},
        {"operand list of 24",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(24);
             e->operand_2.pointer = changed ? list({int_node(1)}) : list({int_node(1), int_node(2)});
             return e;
         }},
        {"operand list of 26",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(26);
             e->operand.pointer = list({int_node(1), int_node(changed ? 3 : 2)});
             return e;
         }},
        {"operand chosen by the sign (28)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(28);
             e->operand.pointer = list({int_node(1), int_node(2)});
             e->operand_2.halves.first = changed ? 0 : 1u << 31; // the second operand
             return e;
         }},
        {"word and following operand (31)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(31);
             e->operand.pointer = changed ? list({int_node(1)}) : list({int_node(1), int_node(2)});
             e->operand_2.halves.first = 5;
             return e;
         }},
        {"sign of 35",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(35);
             e->operand.pointer = list({int_node(1)});
             e->operand_2.halves.first = changed ? 1u << 31 : 0;
             return e;
         }},
        {"requires-expression parameters (34)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(34);
             e->operand.pointer = list({int_node(1)});
             a_param_type* p = alloc_param_type(nullptr);
             p->type = changed ? long_t : int_t;
             e->operand_2.pointer = p;
             return e;
         }},
        {"template arguments (33)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(33);
             e->operand.pointer = templates[0];
             a_template_arg* arg = alloc_template_arg(tak_type);
             arg->value.type = changed ? long_t : int_t;
             e->operand_2.pointer = arg;
             return e;
         }},
        {"new expression (7)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(7);
             auto* s = static_cast<a_new_delete_supplement*>(e->operand.pointer);
             s->words[nds_type] = reinterpret_cast<unsigned long>(int_t);
             s->words[nds_routine] = reinterpret_cast<unsigned long>(op_new);
             s->words[nds_args] = reinterpret_cast<unsigned long>(int_node(8));
             s->words[nds_count] = reinterpret_cast<unsigned long>(changed ? int_node(4) : nullptr);
             return e;
         }},
        {"placement form of 7",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(7);
             auto* s = static_cast<a_new_delete_supplement*>(e->operand.pointer);
             if (changed)
                 s->flags |= 1u << 30;
             return e;
         }},
        {"constructor call (5)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(5);
             a_dynamic_init* d = alloc_dynamic_init(dik_constructor);
             d->value = ctor;
             d->next_word = reinterpret_cast<unsigned long>(list({int_node(1), int_node(changed ? 0 : 2)}));
             e->operand.pointer = d;
             return e;
         }},
        {"initialisation expression (8)",
         [&](bool changed) {
             an_expr_node* e = alloc_expr_node(8);
             auto* s = static_cast<an_init_expr_supplement*>(e->operand.pointer);
             a_dynamic_init* d = alloc_dynamic_init(dik_constant);
             d->value = integer(changed ? 6 : 5);
             s->words[0] = int_t;
             s->words[1] = d;
             return e;
         }},
    };
    for (const a_case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(compare_expressions(k.make(false), k.make(false), 0));
        EXPECT_FALSE(compare_expressions(k.make(false), k.make(true), 0));
    }
}

TEST_F(ConstCompare, AnExpressionTemplateParameterConstantStandsForItsExpression)
{
    a_constant* c = template_param(1);
    c->variant.template_param.u.expr = int_node(9);
    EXPECT_TRUE(compare_expressions(constant_node(c), int_node(9), 0));
    EXPECT_FALSE(compare_expressions(constant_node(c), int_node(8), 0));
    c->flags |= cf_declared_constant; // a declared constant is itself
    EXPECT_FALSE(compare_expressions(constant_node(c), int_node(9), 0));
}

TEST_F(ConstCompare, TemplateParameterConstantsOfTheOtherKinds)
{
    // 5 to 9: the type and the argument expression, both or neither present.
    auto sizeof_like = [&](a_type* t, an_expr_node* e) {
        a_constant* c = template_param(6);
        c->variant.template_param.u.sizeof_like.type = t;
        c->variant.template_param.u.sizeof_like.expr = e;
        return c;
    };
    a_type* int_t = integer_type(ik_int);
    EXPECT_TRUE(eq_constants(sizeof_like(int_t, int_node(1)), sizeof_like(int_t, int_node(1))));
    EXPECT_FALSE(eq_constants(sizeof_like(int_t, int_node(1)), sizeof_like(int_t, nullptr)));
    EXPECT_FALSE(eq_constants(sizeof_like(int_t, int_node(1)), sizeof_like(int_t, int_node(2))));
    EXPECT_FALSE(eq_constants(sizeof_like(int_t, nullptr), sizeof_like(integer_type(ik_long), nullptr)));

    // 10: the operand constant and the argument list.
    auto function = [&](long value, a_type* arg_type) {
        a_constant* c = template_param(10);
        c->variant.template_param.u.function.constant = integer(value);
        a_template_arg* arg = alloc_template_arg(tak_type);
        arg->value.type = arg_type;
        c->variant.template_param.u.function.args = arg;
        return c;
    };
    EXPECT_TRUE(eq_constants(function(1, int_t), function(1, int_t)));
    EXPECT_FALSE(eq_constants(function(1, int_t), function(2, int_t)));
    EXPECT_FALSE(eq_constants(function(1, int_t), function(1, integer_type(ik_char))));

    // 2 and 3: the same name in the same namespace.
    a_namespace* ns[2] = {alloc_namespace(0), alloc_namespace(0)};
    a_scope* scopes[2];
    for (int i = 0; i < 2; ++i) {
        scopes[i] = alloc_scope(sck_namespace, 10 + i, nullptr);
        scopes[i]->assoc = ns[i];
    }
    auto entity = [&](unsigned sub_kind, const char* name, int scope) {
        a_constant* c = template_param(sub_kind);
        c->source_corresp.name = name;
        c->source_corresp.parent_scope = scopes[scope];
        if (sub_kind == 3)
            c->variant.template_param.kind_and_flags |= 1u << 23; // compared by scope
        return c;
    };
    const char* f = "f";
    for (unsigned k : {2u, 3u}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(eq_constants(entity(k, f, 0), entity(k, f, 0)));
        EXPECT_FALSE(eq_constants(entity(k, f, 0), entity(k, f, 1)));
        EXPECT_FALSE(eq_constants(entity(k, f, 0), entity(k, "g", 0)));
    }
    a_constant* loose = entity(3, f, 0);
    loose->variant.template_param.kind_and_flags &= ~(1u << 23); // the name alone decides
    a_constant* elsewhere = entity(3, f, 1);
    elsewhere->variant.template_param.kind_and_flags &= ~(1u << 23);
    EXPECT_TRUE(eq_constants(loose, elsewhere));
    EXPECT_FALSE(eq_constants(loose, entity(3, f, 1))); // bit 23 differs

    // Under identity, expressions held in local references must agree in being so.
    a_constant* x = entity(2, f, 0);
    a_constant* y = entity(2, f, 0);
    EXPECT_TRUE(compare_constants(x, y, ccf_template_identity));
    y->variant.template_param.kind_and_flags |= tpck_expr_in_local_refs;
    EXPECT_FALSE(compare_constants(x, y, ccf_template_identity));
    EXPECT_TRUE(compare_constants(x, y, 0));
}

TEST_F(ConstCompare, ExpressionTreesContainingTemplateParameterConstants)
{
    a_constant* p = template_param(0);
    p->variant.template_param.u.coordinate = {1, 2};
    a_constant* other = template_param(0);
    other->variant.template_param.u.coordinate = {1, 3};
    an_expr_node* nested =
        make_operator_node(26, integer_type(ik_int),
                           list({int_node(1), make_operator_node(27, integer_type(ik_int), list({constant_node(p)}))}));
    EXPECT_TRUE(expr_tree_contains_template_param_constant(nested, nullptr));
    EXPECT_FALSE(expr_tree_contains_template_param_constant(
        make_operator_node(26, integer_type(ik_int), list({int_node(1), int_node(2)})), nullptr));
    EXPECT_TRUE(expr_tree_contains_template_param_constant(constant_node(p), p));
    EXPECT_FALSE(expr_tree_contains_template_param_constant(constant_node(other), p));
    EXPECT_IL_ICE(expr_tree_contains_template_param_constant(nested, integer(1)),
                  "expr_tree_contains_template_param_constant: bad");
}

TEST_F(ConstCompare, NonTypeTemplateArgumentsAndTheLinkageTheyNeed)
{
    curr_il_region_number = file_scope_region_number;
    auto address_of = [&](an_address_base_kind kind, void* base) {
        a_constant* c = alloc_constant(ck_address);
        c->variant.address.base_kind = kind;
        c->variant.address.base = base;
        return c;
    };
    auto variable = [&](unsigned linkage, unsigned seq) {
        a_variable* v = alloc_variable(2);
        v->source_corresp.flags = linkage << scf_linkage_shift;
        v->source_corresp.position.seq = seq;
        return v;
    };
    a_variable* v = variable(2, 1);
    EXPECT_EQ(nontype_templ_arg_constant_corresp(address_of(abk_variable, v)), v);
    EXPECT_EQ(nontype_templ_arg_constant_corresp(address_of(abk_typeid, integer_type(ik_int))), nullptr);
    EXPECT_EQ(nontype_templ_arg_constant_corresp(integer(3)), nullptr);
    EXPECT_IL_ICE(nontype_templ_arg_constant_corresp(address_of(an_address_base_kind(7), v)),
                  "nontype_templ_arg_constant_corresp: bad");

    struct {
        unsigned linkage, seq;
        int generalized, local_types;
        int invalid;
    } cases[] = {
        {2, 1, 0, 0, 0}, {3, 1, 0, 0, 0},                   // external
        {1, 1, 0, 0, 1}, {1, 1, 0, 1, 0},                   // internal
        {0, 1, 0, 0, 1}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 1}, // none: generalised, a positioned one
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.linkage << " " << k.seq << " " << k.generalized << k.local_types);
        generalized_nontype_arguments = k.generalized;
        local_types_as_template_args_enabled = k.local_types;
        EXPECT_EQ(nontype_templ_arg_constant_involves_invalid_linkage(
                      address_of(abk_variable, variable(k.linkage, k.seq))),
                  k.invalid);
    }
    generalized_nontype_arguments = 0;
    EXPECT_FALSE(nontype_templ_arg_constant_involves_invalid_linkage(integer(1)));

    // A class member: invalid in a local class, else its class gets external linkage.
    a_type* cls = alloc_type(tk_struct);
    a_scope* class_scope = alloc_scope(sck_class, 3, nullptr);
    class_scope->assoc = cls;
    a_variable* member = variable(0, 1);
    member->source_corresp.flags |= scf_class_member;
    member->source_corresp.parent_scope = class_scope;
    EXPECT_FALSE(nontype_templ_arg_constant_involves_invalid_linkage(address_of(abk_variable, member)));
    EXPECT_TRUE(cls->part.class_type.flags3a & ctf_force_external_linkage);
    cls->source_corresp.flags |= scf_function_scope;
    EXPECT_TRUE(nontype_templ_arg_constant_involves_invalid_linkage(address_of(abk_variable, member)));
}

// Equal lists hash equally; an unresolved (operand-form) non-type argument has no value to hash,
// so it is hashed by its own address and two of them stay apart.
TEST_F(ConstCompare, TemplateArgumentListHashes)
{
    curr_il_region_number = file_scope_region_number;
    auto args = [](std::initializer_list<a_template_arg*> items) {
        a_template_arg* head = nullptr;
        a_template_arg** tail = &head;
        for (a_template_arg* a : items) {
            *tail = a;
            tail = &a->next;
        }
        return head;
    };
    auto type_arg = [](a_type* t) {
        a_template_arg* a = alloc_template_arg(tak_type);
        a->value.type = t;
        return a;
    };
    auto value_arg = [&](long value) {
        a_template_arg* a = alloc_template_arg(tak_constant);
        a->value.constant = integer(value);
        return a;
    };
    auto unresolved_arg = [] {
        a_template_arg* a = alloc_template_arg(tak_constant);
        a->flags |= taf_operand_form;
        return a;
    };
    auto pack_start = [] { return alloc_template_arg(tak_start_of_pack); };
    a_type* int_t = integer_type(ik_int);
    a_type* char_t = integer_type(ik_char);

    EXPECT_EQ(hash_template_arg_list(nullptr), 0u);
    EXPECT_EQ(hash_template_arg_list(args({type_arg(int_t), value_arg(3)})),
              hash_template_arg_list(args({type_arg(int_t), value_arg(3)})));
    EXPECT_NE(hash_template_arg_list(args({type_arg(int_t), value_arg(3)})),
              hash_template_arg_list(args({type_arg(char_t), value_arg(3)})));
    EXPECT_NE(hash_template_arg_list(args({value_arg(3), type_arg(int_t)})),
              hash_template_arg_list(args({type_arg(int_t), value_arg(3)})));
    // A pack start neither adds nor moves the position; an absent value moves it only.
    EXPECT_EQ(hash_template_arg_list(args({pack_start(), value_arg(3)})),
              hash_template_arg_list(args({value_arg(3)})));
    EXPECT_NE(hash_template_arg_list(args({alloc_template_arg(tak_constant), value_arg(3)})),
              hash_template_arg_list(args({value_arg(3)})));

    a_template_arg* u1 = unresolved_arg();
    a_template_arg* u2 = unresolved_arg();
    unsigned low = unsigned(reinterpret_cast<uintptr_t>(u1));
    EXPECT_EQ(hash_template_arg_list(u1), (low + 1) << 3);
    EXPECT_NE(hash_template_arg_list(u1), hash_template_arg_list(u2));
    EXPECT_NE(hash_template_arg_list(u1), hash_template_arg_list(args({alloc_template_arg(tak_constant)})));

    a_template_arg* bad = type_arg(int_t);
    bad->kind = a_template_arg_kind(4);
    EXPECT_IL_ICE(hash_template_arg_list(bad), "hash_template_arg_list: bad argument kind");
}

} // namespace
