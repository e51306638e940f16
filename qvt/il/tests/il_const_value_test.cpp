// Constant values: integers of the kinds' shared types, error constants, addresses of constants
// and temporaries, string lengths by character kind and aggregate elements in order.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_const_value.h"
#include "qvt/il/il_type.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

TEST_F(IlCore, IntegerAndErrorConstantsTakeTheSharedTypes)
{
    a_constant* c = alloc_constant(ck_string);
    set_integer_constant(c, -3L, ik_long);
    EXPECT_EQ(c->kind, ck_integer);
    EXPECT_EQ(c->type, integer_type(ik_long));
    int overflow = 0;
    EXPECT_EQ(value_of_integer_value(&c->variant.integer_value, 1, &overflow), -3);
    EXPECT_FALSE(is_zero_constant(c));
    set_unsigned_integer_constant(c, 0UL, ik_unsigned_int);
    EXPECT_TRUE(is_zero_constant(c));
    EXPECT_EQ(c->type, integer_type(ik_unsigned_int));
    a_constant* e = alloc_error_constant();
    EXPECT_EQ(e->kind, ck_error);
    EXPECT_EQ(e->type, error_type());
    enter_function_region();
    a_dynamic_init* d = make_error_constant_dynamic_init();
    EXPECT_EQ(dynamic_init_kind(d), dik_constant);
    EXPECT_EQ(static_cast<a_constant*>(d->value)->kind, ck_error);
    EXPECT_TRUE(il_entry_is_file_scope(d->value));
}

TEST_F(IlCore, AddressesOfConstantsAndTemporaries)
{
    a_constant* s = alloc_constant(ck_string);
    s->type = string_literal_type(0, 3);
    a_constant* addr = alloc_constant(ck_integer);
    set_constant_address_constant(s, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_constant);
    EXPECT_EQ(addr->type, make_pointer_type_full(s->type));
    set_temporary_address_constant(s, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_constant); // a string stays a constant
    a_constant* t = alloc_constant(ck_integer);
    t->type = integer_type(ik_int);
    set_temporary_address_constant(t, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_temporary);
    EXPECT_IL_ICE(set_constant_address_constant(t, addr), "set_constant_address_constant: bad target");
}

TEST_F(IlCore, StringLengthsCountCharactersOfTheirKind)
{
    a_constant* s = alloc_constant(ck_string);
    s->variant.string.length = 4 * targ_sizeof_wchar_t;
    s->flags = 1u << cf_string_char_kind_shift; // wide
    EXPECT_EQ(string_constant_length(s), 4u);
    s->flags = 0;
    EXPECT_EQ(string_constant_length(s), 4 * targ_sizeof_wchar_t);
}

TEST_F(IlCore, AggregateElementsAppendInOrderAndPassOnTheirMarks)
{
    a_constant* agg = alloc_constant(ck_aggregate);
    a_constant* a = alloc_constant(ck_integer);
    a_constant* d = alloc_constant(ck_designator);
    a->flags = 1u << 11;
    add_constant_to_aggregate(a, agg, nullptr, nullptr);
    add_constant_to_aggregate(d, agg, nullptr, nullptr);
    EXPECT_EQ(agg->variant.aggregate.first, a);
    EXPECT_EQ(a->next, d);
    EXPECT_EQ(agg->variant.aggregate.last, d);
    EXPECT_EQ(agg->flags, (1u << 11) | (1u << 15));
    EXPECT_IL_ICE(add_constant_to_aggregate(a, d, nullptr, nullptr), "add_constant_to_aggregate");
}

} // namespace
