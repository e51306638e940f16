// Integer constants read with their type's signedness in both builds (VYQ_FRIMO32: 64-bit
// values): reading, comparing, range tests against the kinds, bits required and text.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/constfold/tests/int_constant_support.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_type.h"

namespace {

using namespace il_test;

class IntConstants : public IlCore {
protected:
    void SetUp() override
    {
        IlCore::SetUp();
        const_ints_init();
    }
    a_constant* integer(long value, an_integer_kind kind) { return integer_constant(value, kind); }
    // A typedef of the kind's type, so that every query must look through it.
    a_constant* typedef_integer(long value, an_integer_kind kind)
    {
        a_constant* c = integer(value, kind);
        a_type* t = alloc_type(tk_typeref);
        t->part.typeref.type = integer_type(kind);
        c->type = t;
        return c;
    }
};

TEST_F(IntConstants, SignednessAndAttributesComeFromTheTypeThroughTypedefs)
{
    struct a_case_r {
        an_integer_kind kind;
        int is_signed;
        int bits;
    } cases[] = {
        {ik_signed_char, 1, 8},   {ik_unsigned_char, 0, 8},        {ik_short, 1, 16},
        {ik_unsigned_int, 0, 32}, {ik_long_long, 1, 64},                {ik_unsigned_long_long, 0, 64},
    };
    for (const a_case_r& k : cases) {
        a_constant* c = typedef_integer(-1, k.kind);
        unsigned char kind;
        int is_signed, bits;
        get_integer_attributes(c, &kind, &is_signed, &bits);
        EXPECT_EQ(kind, k.kind);
        EXPECT_EQ(is_signed, k.is_signed) << int(k.kind);
        EXPECT_EQ(bits, k.bits) << int(k.kind);
        EXPECT_EQ(int_constant_is_signed(c), k.is_signed);
    }
    // A constant of another type reads as unsigned.
    a_constant* f = integer(1, ik_int);
    f->type = alloc_type(tk_float);
    EXPECT_EQ(int_constant_is_signed(f), 0);
}

TEST_F(IntConstants, ReadingAndComparingUseEachOperandsSignedness)
{
    a_constant* minus_one = integer(-1, ik_long_long);
    a_constant* all_ones = typedef_integer(-1, ik_unsigned_long_long);
    int overflow = 0;
    EXPECT_EQ(value_of_integer_constant(minus_one, &overflow), -1);
    EXPECT_EQ(overflow, 0);
    // The unsigned all-ones is 2^64 - 1: too big for a signed long, not for an unsigned one.
    value_of_integer_constant(all_ones, &overflow);
    EXPECT_EQ(overflow, 1);
    EXPECT_EQ(unsigned_value_of_integer_constant(all_ones, &overflow), ~0UL);
    EXPECT_EQ(overflow, 0);
    unsigned_value_of_integer_constant(minus_one, &overflow);
    EXPECT_EQ(overflow, 1);

    EXPECT_EQ(cmp_integer_constants(minus_one, all_ones), -1);
    EXPECT_EQ(cmp_integer_constants(all_ones, minus_one), 1);
    EXPECT_EQ(cmp_integer_constants(minus_one, integer(-1, ik_int)), 0);

    struct a_lit_case_r {
        a_constant* c;
        long literal;
        int signed_cmp;   // cmplit
        int unsigned_cmp; // cmpulit with the literal's bits
    } cases[] = {
        {minus_one, -1, 0, -1},           // a negative constant is below every unsigned literal
        {minus_one, 0, -1, -1},
        {integer(5, ik_unsigned_int), 5, 0, 0},
        {integer(5, ik_int), 7, -1, -1},
        {all_ones, -1, 1, 0},
        {integer(-1, ik_unsigned_int), -1, 1, -1},
        {integer(-7, ik_short), -8, 1, -1},
    };
    for (const a_lit_case_r& k : cases) {
        EXPECT_EQ(cmplit_integer_constant(k.c, k.literal), k.signed_cmp) << k.literal;
        EXPECT_EQ(cmpulit_integer_constant(k.c, (unsigned long)k.literal), k.unsigned_cmp) << k.literal;
    }
}

TEST_F(IntConstants, RangeOfKindsAtTheirLimits)
{
    struct a_case_r {
        long low;
        an_integer_kind low_kind;
        long high;
        an_integer_kind high_kind;
        an_integer_kind kind;
        int in_range;
    } cases[] = {
        {-128, ik_int, 127, ik_int, ik_signed_char, 1},
        {-129, ik_int, 127, ik_int, ik_signed_char, 0},
        {-128, ik_int, 128, ik_int, ik_signed_char, 0},
        {0, ik_int, 255, ik_int, ik_unsigned_char, 1},
        {-1, ik_int, 255, ik_int, ik_unsigned_char, 0},
        // An unsigned all-ones is far above int, whatever its bits read as int.
        {0, ik_int, -1, ik_unsigned_long_long, ik_int, 0},
        {0, ik_int, -1, ik_unsigned_long_long, ik_unsigned_long_long, 1},
        {-1, ik_long_long, -1, ik_long_long, ik_unsigned_long_long, 0},
        {long(1UL << 63), ik_long_long, long(~0UL >> 1), ik_long_long, ik_long_long, 1},
        {-32768, ik_short, 65535, ik_unsigned_short, ik_int, 1},
    };
    for (const a_case_r& k : cases)
        EXPECT_EQ(in_range_for_integer_kind(integer(k.low, k.low_kind), typedef_integer(k.high, k.high_kind), k.kind),
                  k.in_range)
            << k.low << ".." << k.high << " kind " << int(k.kind);

    EXPECT_TRUE(is_max_value_for_integer_kind(integer(127, ik_int), ik_signed_char));
    EXPECT_FALSE(is_max_value_for_integer_kind(integer(-1, ik_int), ik_unsigned_int));
    EXPECT_TRUE(is_max_value_for_integer_kind(integer(0xffffffffL, ik_long_long), ik_unsigned_int));
    EXPECT_TRUE(is_max_value_for_integer_kind(integer(-1, ik_unsigned_long_long), ik_unsigned_long_long));
    EXPECT_FALSE(is_max_value_for_integer_kind(integer(-1, ik_long_long), ik_unsigned_long_long));

    a_constant* f = alloc_constant(ck_float);
    EXPECT_IL_ICE(in_range_for_integer_kind(f, f, ik_int), "in_range_for_integer_kind");
    a_constant* c = integer(1, ik_int);
    c->type = alloc_type(tk_float);
    unsigned char kind;
    int is_signed, bits;
    EXPECT_IL_ICE(get_integer_attributes(c, &kind, &is_signed, &bits), "get_integer_attributes: not integral type");
}

TEST_F(IntConstants, BitsRequiredAndTextFollowTheType)
{
    struct a_bits_case_r {
        long value;
        an_integer_kind kind;
        int bits;
    } bits_cases[] = {
        {0, ik_int, 1}, {1, ik_int, 1},      {255, ik_int, 8},  {-1, ik_int, 1},
        {-128, ik_int, 8}, {-129, ik_int, 9}, {-1, ik_unsigned_long_long, 64},
    };
    for (const a_bits_case_r& k : bits_cases)
        EXPECT_EQ(bits_required_to_represent_integer_constant(typedef_integer(k.value, k.kind)), k.bits) << k.value;

    struct a_text_case_r {
        long value;
        an_integer_kind kind;
        bool non_decimal;
        const char* text;
        const char* decimal;
    } text_cases[] = {
        {-1, ik_int, false, "-1", "-1"},
        {-1, ik_int, true, "0xffffffff", "-1"},
        {-1, ik_unsigned_int, true, "0xffffffff", "4294967295"},
        {-1, ik_unsigned_long_long, false, "18446744073709551615", nullptr},
        {255, ik_unsigned_char, true, "0xff", "255"},
        {-2, ik_short, true, "0xfffe", "-2"},
        {0, ik_long_long, true, "0x0", "0"},
    };
    for (const a_text_case_r& k : text_cases) {
        a_constant* c = typedef_integer(k.value, k.kind);
        if (k.non_decimal)
            c->flags |= cf_non_decimal;
        an_integer_text text, decimal;
        const char* s = str_for_integer_constant(c, &text);
        const char* d = decimal_str_for_integer_constant(c, &decimal);
        EXPECT_STREQ(s, k.text) << k.value;
        EXPECT_STREQ(d, k.decimal ? k.decimal : k.text) << k.value;
    }
}

#ifndef VYQ_FRIMO32
TEST_F(IntConstants, The128BitKindsOfFrimo64)
{
    a_constant* top = typedef_integer(-1, ik_unsigned_int128);
    a_constant* minus_one = integer(-1, ik_int128);
    EXPECT_TRUE(is_max_value_for_integer_kind(top, ik_unsigned_int128));
    EXPECT_FALSE(in_range_for_integer_kind(top, top, ik_int128));
    EXPECT_TRUE(in_range_for_integer_kind(minus_one, minus_one, ik_int128));
    EXPECT_EQ(cmpulit_integer_constant(top, ~0UL), 1);
    EXPECT_EQ(bits_required_to_represent_integer_constant(top), 128);
    int overflow;
    unsigned_value_of_integer_constant(top, &overflow);
    EXPECT_EQ(overflow, 1);
    an_integer_text text;
    EXPECT_STREQ(decimal_str_for_integer_constant(top, &text), "340282366920938463463374607431768211455");
    minus_one->flags |= cf_non_decimal;
    EXPECT_STREQ(str_for_integer_constant(minus_one, &text), "0xffffffffffffffffffffffffffffffff");
}
#endif

} // namespace
