// Field filters, routines defined once, local static initialisations found through enclosing
// scopes, and the variable and field references the lowering builds.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_decl_util.h"
#include "qvt/il/il_expr_make.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

TEST_F(IlCore, FieldFiltersPassOverWhatTheyName)
{
    a_field* named = alloc_field();
    named->source_corresp.name = "a";
    a_field* padding = alloc_field();
    padding->flags |= 1u << 29;
    a_field* unnamed_member = alloc_field();
    unnamed_member->flags |= 1u << 29 | 1u << 27;
    a_field* flagged = alloc_field();
    flagged->source_corresp.name = "f";
    flagged->flags |= 1u << 13;
    padding->next = unnamed_member;
    unnamed_member->next = flagged;
    flagged->next = named;
    struct {
        int filter;
        a_field* first;
    } cases[] = {
        {0, padding},
        {naf_skip_padding, unnamed_member},
        {naf_skip_unnamed, flagged},
        {naf_skip_padding | naf_skip_flagged, unnamed_member},
        {naf_skip_unnamed | naf_skip_flagged, named}, // filter 12
        {naf_skip_padding | naf_skip_flagged | naf_skip_unnamed, named},
    };
    for (const auto& k : cases)
        EXPECT_EQ(next_applicable_field(padding, k.filter), k.first) << k.filter;
    EXPECT_EQ(next_applicable_field(nullptr, 0), nullptr);
}

TEST_F(IlCore, LocalStaticInitialisationsAreFoundThroughEnclosingScopes)
{
    enter_function_region();
    a_scope* function = alloc_scope(sck_function, 1, nullptr);
    a_scope* block = alloc_scope(sck_block, 2, nullptr);
    block->parent = function;
    a_variable* outer = alloc_variable(1);
    a_variable* inner = alloc_variable(1);
    a_constant* value = alloc_constant(ck_integer);
    make_local_static_variable_init(outer, function, vik_constant, value, nullptr);
    make_local_static_variable_init(inner, block, vik_dynamic_init, nullptr, alloc_dynamic_init(dik_zero));
    EXPECT_EQ(outer->init_kind, vik_local_static);
    a_local_static_variable_init* found = find_local_static_variable_init(outer, block);
    EXPECT_EQ(found->variable, outer);
    EXPECT_EQ(found->word_4, reinterpret_cast<unsigned long>(value));
    EXPECT_EQ(find_local_static_variable_init(inner, block)->variable, inner);
    EXPECT_IL_ICE(find_local_static_variable_init(inner, function),
                  "find_local_static_variable_init: none found for specified variable and scope");
    EXPECT_IL_ICE(make_local_static_variable_init(inner, block, 5, nullptr, nullptr),
                  "make_local_static_variable_init: bad init kind");
    curr_il_region_number = file_scope_region_number;
    EXPECT_IL_ICE(make_local_static_variable_init(inner, block, vik_constant, value, nullptr),
                  "make_local_static_variable_init: file scope");
}

TEST_F(IlCore, ARoutineIsDefinedOnce)
{
    a_routine* r = alloc_routine();
    set_routine_defined(r);
    set_routine_defined(r);
    EXPECT_TRUE(r->flags[0] & rf_defined);
}

TEST_F(IlCore, VariableAndFieldReferences)
{
    a_type* ci = f_make_qualified_type(integer_type(ik_int), tq_const);
    a_variable* v = alloc_variable(2);
    v->type = ci;
    an_expr_node* l = var_lvalue_expr(v);
    EXPECT_TRUE(l->kind_and_flags & enf_lvalue);
    EXPECT_EQ(l->type, ci);
    an_expr_node* r = var_rvalue_expr(v);
    EXPECT_FALSE(r->kind_and_flags & enf_lvalue);
    EXPECT_EQ(r->type, integer_type(ik_int));

    a_type* s = alloc_type(tk_struct);
    s->size = 8; // laid out (class layout comes with the declarations)
    s->alignment = 8;
    a_field* f = alloc_field();
    f->type = integer_type(ik_long);
    a_variable* object = alloc_variable(2);
    object->type = f_make_qualified_type(s, tq_volatile);
    an_expr_node* dot = field_lvalue_selection_expr(var_lvalue_expr(object), f);
    EXPECT_EQ(dot->operand.parts.byte_1, 94);
    EXPECT_TRUE(dot->kind_and_flags & enf_lvalue);
    EXPECT_EQ(f_get_type_qualifiers(dot->type, 1), unsigned(tq_volatile));
    a_variable* p = alloc_variable(2);
    p->type = make_pointer_type_full(s);
    an_expr_node* arrow = field_lvalue_selection_expr(var_rvalue_expr(p), f);
    EXPECT_EQ(arrow->operand.parts.byte_1, 95);
    EXPECT_EQ(arrow->type, f->type);
}

} // namespace
