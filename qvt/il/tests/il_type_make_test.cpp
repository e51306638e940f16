// Shared types: one entry per builtin type, pointer and qualified variants found again on the
// based-type list, and the base-class search in both argument orders.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_companion.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

TEST_F(IlCore, EachBuiltinTypeIsMadeOnceSizedAndOrphaned)
{
    enter_function_region();
    for (int k = ik_char; k <= ik_unsigned_long_long; ++k) {
        SCOPED_TRACE(k);
        auto kind = static_cast<an_integer_kind>(k);
        a_type* t = integer_type(kind);
        EXPECT_EQ(integer_type(kind), t);
        EXPECT_TRUE(il_entry_is_file_scope(t));
        EXPECT_EQ(t->part.integer.word >> itf_kind_shift, unsigned(k));
        unsigned long size;
        unsigned alignment;
        get_integer_size_and_alignment(kind, &size, &alignment);
        EXPECT_EQ(t->size, size);
        EXPECT_EQ(t->alignment, alignment);
    }
    EXPECT_EQ(void_type(), void_type());
    EXPECT_EQ(error_type(), error_type());
    EXPECT_EQ(bool_type(), bool_type());
    EXPECT_FALSE(f_identical_types(bool_type(), integer_type(ik_unsigned_char), 0));
    // The builtin types are on the type kind's orphan list, reachable by walks.
    int listed = 0;
    for (void* e = orphaned_file_scope_il_entries[iek_type].head; e != nullptr; e = *il_entry_orphan_link(e))
        listed += e == void_type() || e == bool_type() || e == integer_type(ik_int);
    EXPECT_EQ(listed, 3);
    // A new unit makes its own.
    a_type* before = integer_type(ik_int);
    il_trans_unit_init();
    EXPECT_NE(integer_type(ik_int), before);
}

TEST_F(IlCore, APointerTypeIsFoundAgainAndMovedToTheFront)
{
    a_type* i = integer_type(ik_int);
    a_type* p = make_pointer_type_full(i, 7);
    EXPECT_EQ(type_kind(p), tk_pointer);
    EXPECT_EQ(p->part.pointer.type, i);
    EXPECT_EQ(p->size, targ_sizeof_pointer);
    a_type* c = f_make_qualified_type(i, tq_const);
    ASSERT_EQ(i->based_types->based_type, c); // the newest is first
    EXPECT_EQ(make_pointer_type_full(i), p);
    EXPECT_EQ(i->based_types->based_type, p); // moved to the front
    EXPECT_EQ(i->based_types->next->based_type, c);
    EXPECT_EQ(i->based_types->next->next, nullptr); // no second pointer type
    EXPECT_EQ(type_after_array_to_pointer_transformation(string_literal_type(0, 4)),
              make_pointer_type_full(integer_type(ik_char)));
}

TEST_F(IlCore, QualifiedAndUnqualifiedTypesRoundTrip)
{
    a_type* i = integer_type(ik_long);
    a_type* c = f_make_qualified_type(i, tq_const);
    EXPECT_EQ(f_get_type_qualifiers(c, 0), tq_const);
    EXPECT_EQ(f_make_qualified_type(i, tq_const), c);
    EXPECT_EQ(f_make_qualified_type(c, tq_const), c); // nothing to add
    a_type* cv = f_make_qualified_type(c, tq_volatile);
    EXPECT_EQ(f_get_type_qualifiers(cv, 0), tq_const | tq_volatile);
    EXPECT_EQ(f_make_qualified_type(i, tq_const | tq_volatile), cv); // one layer, found again
    EXPECT_EQ(cv->size, i->size);
    EXPECT_EQ(make_unqualified_type(cv), i);
    EXPECT_EQ(make_unqualified_type(i), i);
    EXPECT_FALSE(f_identical_types(c, i, 0));
    EXPECT_TRUE(f_identical_types(c, f_make_qualified_type(i, tq_const), 0));

    // An array of const elements loses the element's qualifiers.
    a_type* arr = string_literal_type(0, 3);
    EXPECT_EQ(string_literal_type(0, 3), arr);
    EXPECT_EQ(arr->size, 3u);
    EXPECT_EQ(array_element_count(arr), 3u);
    a_type* const_char = f_make_qualified_type(integer_type(ik_char), tq_const);
    a_type* const_arr = f_make_qualified_type(arr, tq_const);
    EXPECT_EQ(f_get_type_qualifiers(const_arr, 0), tq_const);
    EXPECT_EQ(make_unqualified_type(const_arr), arr);
    (void)const_char;
    // A long string is not kept in the table but still shared through its element type.
    EXPECT_EQ(string_literal_type(1, 200), string_literal_type(1, 200));
    EXPECT_EQ(string_literal_type(1, 200)->size, 200 * targ_sizeof_wchar_t);
}

TEST_F(IlCore, APointerToMemberIsSharedPerClass)
{
    a_type* i = integer_type(ik_int);
    a_type* k1 = alloc_type(tk_class);
    a_type* k2 = alloc_type(tk_class);
    a_type* p1 = ptr_to_member_type_full(i, k1, 0);
    EXPECT_EQ(ptr_to_member_type_full(i, k1, 0), p1);
    EXPECT_NE(ptr_to_member_type_full(i, k2, 0), p1);
    EXPECT_EQ(f_get_type_qualifiers(ptr_to_member_type_full(i, k1, tq_const), 0), tq_const);
}

TEST_F(IlCore, TheBaseClassSearchTakesTheDerivedClassFirst)
{
    // c derives from b, b from a.
    a_type* a = alloc_type(tk_class);
    a_type* b = alloc_type(tk_class);
    a_type* c = alloc_type(tk_class);
    a_base_class* b_of_c = alloc_base_class();
    b_of_c->type = b;
    b_of_c->derived_class = c;
    c->part.class_type.supplement->base_classes = b_of_c;
    a_base_class* a_of_b = alloc_base_class();
    a_of_b->type = a;
    a_of_b->derived_class = b;
    b->part.class_type.supplement->base_classes = a_of_b;
    struct {
        a_type* derived;
        a_type* base;
        a_base_class* through;
    } const cases[] = {
        {c, b, b_of_c}, {b, c, nullptr}, // the swapped order finds nothing
        {b, a, a_of_b}, {a, b, nullptr},
        {c, a, b_of_c}, {a, c, nullptr}, // through the direct base
        {c, c, nullptr},
    };
    for (const auto& k : cases)
        EXPECT_EQ(find_base_class_of(k.derived, k.base), k.through);
}

} // namespace
