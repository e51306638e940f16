// Questions asked of symbols made by hand with the records other Parts would give them: whether
// a name may denote a non-static member function, proxy members, packs, closure members.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

using namespace il_test;

class SymQueries : public IlCore {
protected:
    unsigned saved_dialect = C_dialect;

    void TearDown() override
    {
        C_dialect = saved_dialect;
        IlCore::TearDown();
    }

    a_symbol* symbol(a_symbol_kind_t kind, void* entity)
    {
        auto* s = new_fs_entry<a_symbol>();
        s->kind = kind;
        s->entity = entity;
        return s;
    }
    a_symbol* member_function(a_type* this_class)
    {
        a_routine* r = alloc_routine();
        r->type = make_routine_type(integer_type(ik_int));
        r->type->part.routine.supplement->this_class = this_class;
        return symbol(sk_member_function, r);
    }
    a_symbol* template_param_constant(unsigned sub_kind)
    {
        a_constant* c = alloc_constant(ck_template_param);
        set_template_param_constant_kind(c, sub_kind);
        return symbol(sk_constant, c);
    }
    a_symbol* projection_of(a_symbol* s)
    {
        auto* p = new_fs_entry<a_projection_record>();
        p->projected = s;
        return symbol(sk_projection, p);
    }
};

TEST_F(SymQueries, WhatMayDenoteANonStaticMemberFunction)
{
    a_type* cls = alloc_type(tk_class);
    a_symbol* non_static = member_function(cls);
    a_symbol* static_member = member_function(nullptr);
    EXPECT_TRUE(sym_may_include_nonstatic_member_function(non_static));
    EXPECT_FALSE(sym_may_include_nonstatic_member_function(static_member));
    EXPECT_TRUE(sym_may_include_nonstatic_member_function(projection_of(projection_of(non_static))));
    EXPECT_TRUE(sym_may_include_nonstatic_member_function(symbol(sk_namespace_projection, non_static)));

    // An overload set: any member, seen through its projection.
    a_symbol* other_static = member_function(nullptr);
    static_member->next = other_static;
    a_symbol* set = symbol(sk_overloaded_function, static_member);
    EXPECT_FALSE(sym_may_include_nonstatic_member_function(set));
    other_static->next = projection_of(non_static);
    EXPECT_TRUE(sym_may_include_nonstatic_member_function(set));

    // Template-parameter constants: the kinds of nonreal members, also behind kind 4.
    const struct {
        unsigned sub_kind;
        int may;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {5, 0}, {10, 1}, {11, 0}, {12, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sub_kind);
        a_symbol* s = template_param_constant(k.sub_kind);
        EXPECT_EQ(sym_may_include_nonstatic_member_function(s), k.may);
        a_symbol* referring = template_param_constant(4);
        static_cast<a_constant*>(referring->entity)->variant.template_param.u.constant =
            static_cast<a_constant*>(s->entity);
        EXPECT_EQ(sym_may_include_nonstatic_member_function(referring), k.may);
        EXPECT_EQ(is_proxy_member_symbol(s), int(k.sub_kind == 2 || k.sub_kind == 12));
    }
    a_constant* plain = alloc_constant(ck_integer);
    EXPECT_FALSE(sym_may_include_nonstatic_member_function(symbol(sk_constant, plain)));
    EXPECT_FALSE(is_proxy_member_symbol(symbol(sk_constant, plain)));
    a_field* f = alloc_field();
    EXPECT_FALSE(sym_may_include_nonstatic_member_function(symbol(sk_field, f)));
    // A type symbol is no proxy member, whatever it names.
    EXPECT_FALSE(is_proxy_member_symbol(symbol(sk_type, template_param_constant(2)->entity)));
}

TEST_F(SymQueries, OnlyTemplateEntitiesArePacks)
{
    a_symbol* param_constant = template_param_constant(0);
    a_symbol* int_type = symbol(sk_type, integer_type(ik_int));
    a_symbol* variable = symbol(sk_variable, alloc_variable(2));
    C_dialect = C_dialect_c;
    for (a_symbol* s : {param_constant, int_type, variable})
        EXPECT_FALSE(f_symbol_is_pack(s));
    C_dialect = C_dialect_cplusplus;
    EXPECT_FALSE(f_symbol_is_pack(int_type));
    EXPECT_FALSE(f_symbol_is_pack(symbol(sk_constant, alloc_constant(ck_integer))));
    EXPECT_FALSE(f_symbol_is_pack(symbol(sk_routine, alloc_routine())));
    EXPECT_IL_ICE(f_symbol_is_pack(param_constant),
                  "service 'pack flag of template-parameter constants' is not available yet");
    EXPECT_IL_ICE(f_symbol_is_pack(variable), "service 'pack flag of variables' is not available yet");
}

TEST_F(SymQueries, AMemberOfAClosureClassHasALambdaParent)
{
    a_class_symbol_supplement closure_info{}, class_info{};
    closure_info.flags_2 = csf2_closure_type;
    a_symbol closure_sym{}, class_sym{};
    closure_sym.supplement = &closure_info;
    class_sym.supplement = &class_info;
    a_type* closure = alloc_type(tk_class);
    closure->source_corresp.symbol = &closure_sym;
    a_type* cls = alloc_type(tk_class);
    cls->source_corresp.symbol = &class_sym;
    auto member_of = [](a_type* c) {
        a_scope* scope = alloc_scope(sck_class, 5, nullptr);
        scope->assoc = c;
        a_routine* r = alloc_routine();
        r->source_corresp.flags |= scf_class_member;
        r->source_corresp.parent_scope = scope;
        return r;
    };
    a_type* found = cls;
    EXPECT_TRUE(parent_is_lambda_closure(member_of(closure), &found));
    EXPECT_EQ(found, closure);
    EXPECT_TRUE(parent_is_lambda_closure(member_of(closure), nullptr));
    EXPECT_FALSE(parent_is_lambda_closure(member_of(cls), &found));
    EXPECT_EQ(found, nullptr);
    found = cls;
    EXPECT_FALSE(parent_is_lambda_closure(alloc_routine(), &found));
    EXPECT_EQ(found, nullptr);
}

} // namespace
