// Companion entries of declarations: the free lists' order, template-argument kinds, base
// classes, lists in their entity's memory and the one GNU supplement of a routine.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_type.h"

namespace {

using namespace il_test;

TEST_F(IlCore, FreedTemplateArgumentsAndParameterTypesComeBackLastFirst)
{
    a_template_arg* a[3];
    for (auto& x : a)
        x = alloc_template_arg(tak_type);
    a[0]->next = a[1];
    a[1]->next = a[2];
    free_template_arg_list(a[0]);
    EXPECT_EQ(alloc_template_arg(tak_type), a[2]);
    EXPECT_EQ(alloc_template_arg(tak_constant), a[1]);
    a_template_arg* last = alloc_template_arg(tak_template);
    EXPECT_EQ(last, a[0]);
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(last->kind, tak_template);

    a_param_type* p[2];
    for (auto& x : p)
        x = alloc_param_type(nullptr);
    p[0]->next = p[1];
    p[0]->flags = 0xff;
    free_param_type_list(p[0]);
    a_type* t = alloc_type(tk_integer);
    a_param_type* again = alloc_param_type(t);
    EXPECT_EQ(again, p[1]);
    EXPECT_EQ(alloc_param_type(t), p[0]);
    EXPECT_EQ(p[0]->type, t);
    EXPECT_EQ(p[0]->flags, 0u);
    EXPECT_EQ(p[0]->next, nullptr);
    free_param_type_list(nullptr);
}

TEST_F(IlCore, ATemplateArgumentClearsTheValueWordsOfItsKind)
{
    struct {
        unsigned char kind;
        unsigned long value, value_2; // after reuse of an entry holding 7 and 9
    } const cases[] = {
        {tak_type, 0, 9}, {tak_constant, 0, 9}, {tak_template, 0, 0}, {tak_start_of_pack, 7, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        a_template_arg* a = alloc_template_arg(tak_type);
        a->value.word = 7;
        a->value_2 = 9;
        free_template_arg_list(a);
        a_template_arg* b = alloc_template_arg(c.kind);
        ASSERT_EQ(b, a);
        EXPECT_EQ(b->value.word, c.value);
        EXPECT_EQ(b->value_2, c.value_2);
    }
    EXPECT_IL_ICE(alloc_template_arg(4), "alloc_template_arg: bad kind");
}

TEST_F(IlCore, ConstantListEntriesReleasedEarlierAreReusedFirst)
{
    a_constant_list_entry* e[3];
    for (auto& x : e)
        x = alloc_list_entry_for_constant();
    free_list_of_constant_list_entries(e[1]);
    e[2]->next = e[0];
    free_list_of_constant_list_entries(e[2]);
    EXPECT_EQ(alloc_list_entry_for_constant(), e[1]);
    EXPECT_EQ(alloc_list_entry_for_constant(), e[2]);
    a_constant_list_entry* third = alloc_list_entry_for_constant();
    EXPECT_EQ(third, e[0]);
    EXPECT_EQ(third->next, nullptr);
    EXPECT_EQ(avail_constant_list_entries, nullptr);
}

TEST_F(IlCore, CompanionsStartWithThePartsValuesInTheirRegions)
{
    a_base_class* b = alloc_base_class();
    EXPECT_EQ(b->s64, -1);
    EXPECT_EQ(b->position.seq, 0u);
    EXPECT_EQ(b->flags, 0u);
    EXPECT_TRUE(il_entry_is_file_scope(b));
    enter_function_region();
    an_asm_entry* asm_entry = alloc_asm_entry();
    EXPECT_FALSE(il_entry_is_file_scope(asm_entry));
    EXPECT_EQ(asm_entry->source_corresp.flags, scf_referenced);
    EXPECT_EQ(alloc_asm_operand_constraint(61)->code, 61u);
    EXPECT_FALSE(il_entry_is_file_scope(alloc_label_list()));
    EXPECT_TRUE(il_entry_is_file_scope(alloc_exception_specification()));
    a_macro_invocation_record_block* block = alloc_macro_invocation_record_block();
    EXPECT_TRUE(il_entry_is_file_scope(block));
    EXPECT_EQ(block->records[127].seq, 0u);
    // A class list entry for a function-region entity stays with it.
    a_label* l = alloc_label();
    EXPECT_FALSE(il_entry_is_file_scope(alloc_list_entry_for_class_full(&l->source_corresp)));
    EXPECT_TRUE(il_entry_is_file_scope(alloc_list_entry_for_class()));

    a_routine* r = alloc_routine();
    a_gnu_routine_supplement* g = alloc_gnu_supplement_for_routine(r);
    EXPECT_EQ(r->gnu_supplement, g);
    EXPECT_EQ(g->text_1, nullptr);
    EXPECT_IL_ICE(alloc_gnu_supplement_for_routine(r), "routine has a GNU supplement already");
}

} // namespace
