// Type entries: the setup by kind, the supplements, resets that keep a class's identity, and
// based-type list members in their type's memory.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/constfold/int_kinds.h"
#include "qvt/il/il_type.h"

namespace {

using namespace il_test;

TEST_F(IlCore, ANewTypeIsIncompleteExactlyForVoidArraysAndClasses)
{
    for (unsigned k = 0; k < tk_last; ++k) {
        SCOPED_TRACE(k);
        a_type* t = alloc_type(static_cast<a_type_kind>(k));
        EXPECT_EQ(type_kind(t), k);
        bool incomplete = k == tk_void || (k >= tk_array && k <= tk_union);
        EXPECT_EQ((t->kind_and_flags & tf_incomplete) != 0, incomplete);
        // Bits 0-22 other than the incomplete bit start clear in a new type.
        EXPECT_EQ(t->kind_and_flags & 0x007fffffu, 0u);
        EXPECT_EQ(t->size, 0u);
        EXPECT_EQ(t->alignment, 1u);
        EXPECT_EQ(t->next, nullptr);
        EXPECT_EQ(t->based_types, nullptr);
        EXPECT_EQ(t->variable, nullptr);
        EXPECT_TRUE(il_entry_is_file_scope(t));
    }
    EXPECT_IL_ICE(alloc_type(tk_last), "set_type_kind: bad type kind");
}

TEST_F(IlCore, AnIntegerTypeIsIntWithAFreshSupplement)
{
    enter_function_region(); // types go to the file scope anyway
    a_type* t = alloc_type(tk_integer);
    EXPECT_TRUE(il_entry_is_file_scope(t));
    EXPECT_EQ(t->part.integer.word >> itf_kind_shift, unsigned(ik_int));
    EXPECT_EQ(t->part.integer.w2, nullptr);
    an_integer_type_supplement* s = t->part.integer.supplement;
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(il_entry_is_file_scope(s));
    EXPECT_EQ(s->position.seq, 0u);
    EXPECT_EQ(s->position.column, 0);
    EXPECT_EQ(s->type, nullptr);
    EXPECT_EQ(s->template_entity, nullptr);
    EXPECT_EQ(s->flags, 0u);
}

TEST_F(IlCore, ARoutineTypeTakesTheLanguagesNameLinkage)
{
    struct {
        unsigned dialect;
        unsigned linkage;
    } const cases[] = {{C_dialect_c, 3}, {C_dialect_cplusplus, 2}, {C_dialect_old_c, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialect);
        C_dialect = c.dialect;
        trans_unit_early_init();
        il_alloc_one_time_init();
        a_type* t = alloc_type(tk_routine);
        a_routine_type_supplement* s = t->part.routine.supplement;
        EXPECT_EQ(s->flags, c.linkage << rtsf_name_linkage_shift);
        EXPECT_EQ(s->flags2, 0xFFFFu);
        EXPECT_EQ(s->param_types, nullptr);
        EXPECT_EQ(s->exception_specification, nullptr);
    }
}

TEST_F(IlCore, AClassStartsIncompleteAndForgettingItsDefinitionKeepsItsIdentity)
{
    a_type* t = alloc_type(tk_struct);
    a_class_type_supplement* s = t->part.class_type.supplement;
    EXPECT_EQ(s->u32_5, 1u);
    EXPECT_EQ(s->u16_6, 0xFFFF);
    EXPECT_EQ(s->s64_7, -3);
    EXPECT_EQ(s->s32_28, -1);
    EXPECT_EQ(s->flags, 0u);
    EXPECT_EQ(s->scope, nullptr);

    // Define it.
    int marks[4];
    t->kind_and_flags &= ~tf_incomplete;
    t->size = 24;
    t->alignment = 8;
    t->part.class_type.fields = reinterpret_cast<a_field*>(&marks[0]);
    t->part.class_type.flags3a = 1u << 6 | 1u << 7 | 1u << 5 | 1u << 30;
    s->flags = 0xffffffffu;
    s->base_classes = reinterpret_cast<a_base_class*>(&marks[1]);
    s->class_list_15 = reinterpret_cast<a_class_list_entry*>(&marks[2]);
    s->template_entity = reinterpret_cast<a_template*>(&marks[3]);
    s->template_args = reinterpret_cast<a_template_arg*>(&marks[0]);
    s->template_args_21 = reinterpret_cast<a_template_arg*>(&marks[1]);
    s->s32_28 = 7;

    clear_class_type_definition_fields(t);
    EXPECT_NE(t->kind_and_flags & tf_incomplete, 0u);
    EXPECT_EQ(t->size, 0u);
    EXPECT_EQ(t->alignment, 1u);
    EXPECT_EQ(t->part.class_type.fields, nullptr);
    EXPECT_EQ(t->part.class_type.flags3a, 1u << 5);
    EXPECT_EQ(s->flags, 0x17f81f00u);
    EXPECT_EQ(s->base_classes, nullptr);
    EXPECT_EQ(s->template_args_21, nullptr);
    EXPECT_EQ(s->class_list_15, reinterpret_cast<a_class_list_entry*>(&marks[2]));
    EXPECT_EQ(s->template_entity, reinterpret_cast<a_template*>(&marks[3]));
    EXPECT_EQ(s->template_args, reinterpret_cast<a_template_arg*>(&marks[0]));
    EXPECT_EQ(s->s32_28, 7);
    EXPECT_EQ(s->u32_5, 1u);

    // Clearing the supplement alone resets every slot but flag bits 8-12.
    clear_class_type_supplement(s);
    EXPECT_EQ(s->flags, 0x1f00u);
    EXPECT_EQ(s->template_entity, nullptr);
    EXPECT_EQ(s->s32_28, -1);
}

TEST_F(IlCore, ResettingATypeKeepsOnlyTheBitsThePartsLeaveAlone)
{
    a_type* t = alloc_type(tk_typeref);
    EXPECT_EQ(t->part.typeref.supplement->s64, -1);
    t->part.typeref.flags4a = 0xffffffffu;
    t->size = 9;
    set_type_kind(t, tk_typeref);
    EXPECT_EQ(t->part.typeref.flags4a, 0xfu);
    EXPECT_EQ(t->size, 0u);

    t->kind_and_flags |= tf_cached_1 | tf_cached_2 | 0x1ffu;
    clear_type_cached_flags(t);
    EXPECT_EQ(t->kind_and_flags & (tf_cached_1 | tf_cached_2), 0u);
    clear_type(t, tk_pointer);
    EXPECT_EQ(type_kind(t), tk_pointer);
    EXPECT_EQ(t->kind_and_flags & 0x1ffu, 0x1ffu); // bits 0-8 are not the setup's
    EXPECT_EQ(t->part.pointer.type, nullptr);
}

TEST_F(IlCore, ABasedTypeListMemberLivesWithItsType)
{
    a_type* t = alloc_type(tk_integer);
    a_based_type_list_member* m = alloc_based_type_list_member(3, t);
    EXPECT_TRUE(last_in_region(m, sizeof(*m), file_scope_region_number));
    EXPECT_EQ(m->kind, 3);
    EXPECT_EQ(m->next, nullptr);
    EXPECT_EQ(m->based_type, nullptr);
    EXPECT_EQ(m->flags, 0);
}

} // namespace
