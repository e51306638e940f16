// Target integer values in both builds (VYQ_FRIMO32: 64-bit values): the overflow rules of the
// arithmetic, shifts, text, bytes, and the kinds with their smallest and largest values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_settings.h"
#include "qvt/types/target_config.h"

namespace {

#ifdef VYQ_FRIMO32
constexpr int W = 64;
#else
constexpr int W = 128;
#endif
typedef unsigned __int128 u128;
typedef __int128 s128;

// The width's extremes, held in host 128-bit integers.
const u128 UMAX = W == 128 ? ~u128(0) : u128(~0UL);
const s128 SMIN = W == 128 ? s128(u128(1) << 127) : s128(long(1UL << 63));
const s128 SMAX = W == 128 ? s128(~u128(0) >> 1) : s128(long(~0UL >> 1));

// Built digit by digit, independently of the module: frimo's value lives in digits 4 to 7.
an_integer_value iv(u128 x)
{
    if (W == 64)
        x &= u128(~0UL);
    an_integer_value v;
    for (int i = 7; i >= 0; --i) {
        v.digit[i] = (unsigned short)x;
        x >>= 16;
    }
    return v;
}

u128 bits_of(const an_integer_value& v)
{
    u128 x = 0;
    for (unsigned short d : v.digit)
        x = (x << 16) | d;
    return x;
}

void init_target()
{
    target_early_init();
    types_early_init();
    set_target_configuration(-1);
    target_init();
    const_ints_init();
}

enum an_op_t : unsigned { op_add, op_sub, op_mul, op_div, op_rem };

struct a_binary_case_r {
    const char* what;
    an_op_t op;
    u128 a, b;
    int is_signed;
    u128 result;
    int overflow;
};

TEST(ConstIntsTest, ArithmeticFollowsTheOverflowRules)
{
    const u128 MIN = u128(SMIN), M1 = UMAX;
    const a_binary_case_r cases[] = {
        {"signed max + 1", op_add, u128(SMAX), 1, 1, MIN, 1},
        {"unsigned max + 1", op_add, UMAX, 1, 0, 0, 1},
        {"signed -1 + 1", op_add, M1, 1, 1, 0, 0},
        {"signed min - 1", op_sub, MIN, 1, 1, u128(SMAX), 1},
        {"unsigned 0 - 1", op_sub, 0, 1, 0, UMAX, 1},
        {"signed 0 - min", op_sub, 0, MIN, 1, MIN, 1},
        {"signed -3 * 5", op_mul, u128(s128(-3)), 5, 1, u128(s128(-15)), 0},
        {"signed min * 1", op_mul, MIN, 1, 1, MIN, 0},
        {"signed min * -1", op_mul, MIN, M1, 1, MIN, 1},
        {"signed (min/2) * -2 overflows", op_mul, u128(SMIN / 2), u128(s128(-2)), 1, MIN, 1},
        {"signed (min/2) * 2 is min", op_mul, u128(SMIN / 2), 2, 1, MIN, 0},
        {"signed -(min/2) * 2 overflows", op_mul, u128(-(SMIN / 2)), 2, 1, MIN, 1},
        {"unsigned 2^(W-1) * 2", op_mul, MIN, 2, 0, 0, 1},
        {"unsigned 2^(W-1) * 1", op_mul, MIN, 1, 0, MIN, 0},
        {"signed min / -1", op_div, MIN, M1, 1, MIN, 1},
        {"signed min % -1", op_rem, MIN, M1, 1, 0, 0},
        {"signed 7 / 0", op_div, 7, 0, 1, 0, 1},
        {"unsigned 7 % 0", op_rem, 7, 0, 0, 0, 1},
        {"signed 0 / 5", op_div, 0, 5, 1, 0, 0},
        {"signed -7 / 2", op_div, u128(s128(-7)), 2, 1, u128(s128(-3)), 0},
        {"signed -7 % 2", op_rem, u128(s128(-7)), 2, 1, u128(s128(-1)), 0},
        {"signed 7 / -2", op_div, 7, u128(s128(-2)), 1, u128(s128(-3)), 0},
        {"signed 7 % -2", op_rem, 7, u128(s128(-2)), 1, 1, 0},
        {"signed -3 % 10 keeps the dividend", op_rem, u128(s128(-3)), 10, 1, u128(s128(-3)), 0},
        {"unsigned max / 3", op_div, UMAX, 3, 0, UMAX / 3, 0},
        {"unsigned -1 % 10 (no sign)", op_rem, M1, 10, 0, UMAX % 10, 0},
    };
    for (const a_binary_case_r& c : cases) {
        an_integer_value a = iv(c.a), b = iv(c.b);
        int overflow = -1;
        switch (c.op) {
        case op_add: add_integer_values(&a, &b, c.is_signed, &overflow); break;
        case op_sub: subtract_integer_values(&a, &b, c.is_signed, &overflow); break;
        case op_mul: multiply_integer_values(&a, &b, c.is_signed, &overflow); break;
        case op_div: divide_integer_values(&a, &b, c.is_signed, &overflow); break;
        case op_rem: remainder_integer_values(&a, &b, c.is_signed, &overflow); break;
        }
        EXPECT_TRUE(bits_of(a) == bits_of(iv(c.result))) << c.what;
        EXPECT_EQ(overflow, c.overflow) << c.what;
    }
}

#ifndef VYQ_FRIMO32
TEST(ConstIntsTest, WideProductsAndQuotientsAreExact)
{
    // Operands across many 16-bit digits exercise the carries of every digit.
    const u128 a = (u128(0x0123456789abcdefULL) << 64) | 0xfedcba9876543210ULL;
    const u128 b = 0x00000001ffffffffULL;
    an_integer_value q = iv(a), r = iv(a), b_value = iv(b);
    int overflow;
    divide_integer_values(&q, &b_value, 0, &overflow);
    remainder_integer_values(&r, &b_value, 0, &overflow);
    EXPECT_TRUE(bits_of(q) == a / b);
    EXPECT_TRUE(bits_of(r) == a % b);
    an_integer_value p = iv(a / b);
    multiply_integer_values(&p, &b_value, 0, &overflow);
    add_integer_values(&p, &r, 0, &overflow);
    EXPECT_TRUE(bits_of(p) == a);
    EXPECT_EQ(overflow, 0);
}
#endif

TEST(ConstIntsTest, MixedSignednessAndNegation)
{
    int overflow = -1;
    an_integer_value a = iv(1), b = iv(u128(s128(-5)));
    add_mixed_signed_integer_values(&a, 0, &b, 1, &overflow);
    EXPECT_TRUE(bits_of(a) == (UMAX - 3)) << "unsigned 1 + signed -5";
    EXPECT_EQ(overflow, 0);

    a = iv(u128(SMAX));
    b = iv(1);
    add_mixed_signed_integer_values(&a, 1, &b, 0, &overflow);
    EXPECT_TRUE(bits_of(a) == bits_of(iv(u128(SMIN))));
    EXPECT_EQ(overflow, 1);

    for (int a_signed = 0; a_signed < 2; ++a_signed) {
        a = iv(u128(s128(-9)));
        b = iv(0);
        subtract_mixed_signed_integer_values(&a, a_signed, &b, !a_signed, &overflow);
        EXPECT_TRUE(bits_of(a) == bits_of(iv(u128(s128(-9)))));
        EXPECT_EQ(overflow, 0);
    }
    // Unsigned 3 minus signed 5 goes below zero; minus signed -5 it grows.
    a = iv(3);
    b = iv(5);
    subtract_mixed_signed_integer_values(&a, 0, &b, 1, &overflow);
    EXPECT_EQ(overflow, 1);
    a = iv(3);
    b = iv(u128(s128(-5)));
    subtract_mixed_signed_integer_values(&a, 0, &b, 1, &overflow);
    EXPECT_TRUE(bits_of(a) == 8);
    EXPECT_EQ(overflow, 0);

    a = iv(u128(SMIN));
    negate_integer_value(&a, &overflow);
    EXPECT_TRUE(bits_of(a) == bits_of(iv(u128(SMIN))));
    EXPECT_EQ(overflow, 1);
    a = iv(0);
    negate_integer_value(&a, &overflow);
    EXPECT_TRUE(bits_of(a) == 0);
    EXPECT_EQ(overflow, 0);
    a = iv(UMAX);
    incr_integer_value(&a);
    EXPECT_TRUE(bits_of(a) == 0);
    complement_integer_value(&a);
    EXPECT_TRUE(bits_of(a) == bits_of(iv(UMAX)));
}

TEST(ConstIntsTest, ShiftsMasksAndBits)
{
    struct a_shift_case_r {
        u128 value;
        int count;
        u128 result;
        int overflow;
    } left[] = {
        {5, 0, 5, 0},
        {UMAX, 0, UMAX, 0},
        {UMAX, 1, UMAX - 1, 1},
        {1, W - 1, u128(1) << (W - 1), 0},
        {1, W, 0, 1},
        {0, W, 0, 0},
        {3, W - 1, u128(1) << (W - 1), 1},
    };
    for (const a_shift_case_r& c : left) {
        an_integer_value v = iv(c.value);
        int overflow = -1;
        shift_left_integer_value(&v, c.count, &overflow);
        EXPECT_TRUE(bits_of(v) == bits_of(iv(c.result))) << c.count;
        EXPECT_EQ(overflow, c.overflow) << c.count;
    }
    struct a_right_case_r {
        u128 value;
        int count, is_signed, arithmetic;
        u128 result;
    } right[] = {
        {u128(SMIN), 0, 1, 1, u128(SMIN)},
        {u128(SMIN), W - 1, 1, 1, UMAX},
        {u128(SMIN), W - 1, 0, 1, 1},
        {u128(SMIN), W - 1, 1, 0, 1},
        {u128(SMIN), W, 1, 1, UMAX},
        {u128(SMIN), W, 0, 1, 0},
        {u128(s128(-16)), 2, 1, 1, u128(s128(-4))},
    };
    for (const a_right_case_r& c : right) {
        an_integer_value v = iv(c.value);
        shift_right_integer_value(&v, c.count, c.is_signed, c.arithmetic);
        EXPECT_TRUE(bits_of(v) == bits_of(iv(c.result))) << c.count;
    }
    an_integer_value v;
    make_integer_value_mask(&v, 0);
    EXPECT_TRUE(bits_of(v) == 0);
    make_integer_value_mask(&v, 12);
    EXPECT_TRUE(bits_of(v) == 0xfff);
    make_integer_value_mask(&v, W);
    EXPECT_TRUE(bits_of(v) == bits_of(iv(UMAX)));
    v = iv(0x80);
    sign_extend_integer_value(&v, 8);
    EXPECT_TRUE(bits_of(v) == bits_of(iv(u128(s128(-128)))));
    v = iv(0x17f);
    sign_extend_integer_value(&v, 8);
    EXPECT_TRUE(bits_of(v) == 0x7f);

    struct a_bits_case_r {
        s128 value;
        int is_signed, bits;
    } required[] = {{0, 1, 1}, {1, 1, 1}, {2, 0, 2}, {3, 1, 2}, {255, 0, 8}, {-1, 1, 1}, {-2, 1, 2},
                    {-3, 1, 3}, {-4, 1, 3}, {-128, 1, 8}, {-129, 1, 9}, {-1, 0, W}};
    for (const a_bits_case_r& c : required) {
        an_integer_value x = iv(u128(c.value));
        EXPECT_EQ(bits_required_to_represent_integer_value(&x, c.is_signed), c.bits) << (long)c.value;
    }
}

TEST(ConstIntsTest, ComparisonsAndHostReadings)
{
    an_integer_value minus_one = iv(UMAX), one = iv(1);
    EXPECT_EQ(cmp_integer_values(&minus_one, 1, &one, 1), -1);
    EXPECT_EQ(cmp_integer_values(&minus_one, 0, &one, 1), 1);
    EXPECT_EQ(cmp_integer_values(&minus_one, 1, &minus_one, 0), -1);
    EXPECT_EQ(cmp_integer_values(&one, 0, &one, 1), 0);

    int overflow = -1;
    an_integer_value two_63 = iv(u128(1) << 63);
    value_of_integer_value(&two_63, 1, &overflow);
    EXPECT_EQ(overflow, W == 128);
    value_of_integer_value(&two_63, 0, &overflow);
    EXPECT_EQ(overflow, 1);
    unsigned_value_of_integer_value(&two_63, 1, &overflow);
    EXPECT_EQ(overflow, 1);
    EXPECT_EQ(unsigned_value_of_integer_value(&two_63, 0, &overflow), 1UL << 63);
    EXPECT_EQ(overflow, 0);
    EXPECT_EQ(value_of_integer_value(&minus_one, 1, &overflow), -1L);
    EXPECT_EQ(overflow, 0);
    unsigned_value_of_integer_value(&minus_one, 1, &overflow);
    EXPECT_EQ(overflow, 1);
    set_integer_value(&one, -7L);
    EXPECT_TRUE(bits_of(one) == bits_of(iv(u128(s128(-7)))));
    set_unsigned_integer_value(&one, ~0UL);
    EXPECT_TRUE(bits_of(one) == u128(~0UL));
}

TEST(ConstIntsTest, DecimalAndHexadecimalText)
{
    init_target();
    struct a_text_case_r {
        u128 value;
        int is_signed, hex;
        unsigned long size;
        const char* text;
    } cases[] = {
        {0, 1, 0, 16, "0"},
        {1000000000000000000ULL, 0, 0, 16, "1000000000000000000"},
        {999999999999999999ULL, 0, 0, 16, "999999999999999999"},
        {u128(1000000000000000000ULL) * 10 + 7, 0, 0, 16, "10000000000000000007"},
        {0, 0, 1, 4, "0x0"},
        {255, 0, 1, 4, "0xff"},
        {0x10000, 0, 1, 4, "0x10000"},
        {UMAX, 1, 1, 4, "0xffffffff"},
        {UMAX, 1, 1, 1, "0xff"},
        {UMAX, 1, 0, 8, "-1"},
#ifdef VYQ_FRIMO32
        {UMAX, 0, 0, 8, "18446744073709551615"},
        {u128(SMIN), 1, 0, 8, "-9223372036854775808"},
        {UMAX, 0, 1, 8, "0xffffffffffffffff"},
#else
        {UMAX, 0, 0, 16, "340282366920938463463374607431768211455"},
        {u128(SMIN), 1, 0, 16, "-170141183460469231731687303715884105728"},
        {UMAX, 0, 1, 16, "0xffffffffffffffffffffffffffffffff"},
        {u128(1) << 64, 0, 1, 16, "0x10000000000000000"},
#endif
    };
    for (const a_text_case_r& c : cases) {
        an_integer_value v = iv(c.value);
        an_integer_text text;
        EXPECT_STREQ(str_for_integer_value(&v, c.is_signed, c.hex, c.size, &text), c.text);
    }
    // Two texts at once stay apart: each lives in its caller's record.
    an_integer_value a = iv(12), b = iv(UMAX);
    an_integer_text ta, tb;
    const char* first = str_for_integer_value(&a, &ta);
    const char* second = str_for_integer_value(&b, &tb);
    EXPECT_STREQ(first, "12");
    EXPECT_STREQ(second, "-1");

    char buffer[24];
    EXPECT_EQ(f_unsigned_to_string_buf(0, buffer), 1);
    EXPECT_STREQ(buffer, "0");
    EXPECT_EQ(f_unsigned_to_string_buf(~0UL, buffer), 20);
    EXPECT_STREQ(buffer, "18446744073709551615");
}

#ifndef VYQ_FRIMO32
TEST(ConstIntsTest, IntegerPartOfFloatingText)
{
    struct a_case_r {
        const char* text;
        int is_signed;
        s128 value;
        int overflow;
    } cases[] = {
        {"1.9E1", 1, 19, 0},
        {"-2.5", 1, -2, 0},
        {"1E-5", 1, 0, 0},
        {"-1", 0, 1, 1},
        {"3.4E38", 0, s128(u128(34) * u128(10000000000000000000ULL) * u128(1000000000000000000ULL)), 0},
        {"3.4E38", 1, 0, 1},
        {"-1.701411834604692317316873037158841057280e+38", 1, SMIN, 0},
        {"1.000000000000000000000000000000000000000e+00", 1, 1, 0},
        {"+7.5e+0", 0, 7, 0},
    };
    for (const a_case_r& c : cases) {
        an_integer_value v;
        int overflow = -1;
        conv_float_string_to_integer_value(c.text, &v, c.is_signed, &overflow);
        EXPECT_EQ(overflow, c.overflow) << c.text;
        if (!c.overflow)
            EXPECT_TRUE(bits_of(v) == u128(c.value)) << c.text;
    }
}
#endif

TEST(ConstIntsTest, Bytes)
{
    an_integer_value v = iv(99);
    char bytes[17] = {0x12, 0x34};
    EXPECT_EQ(conv_bytes_to_integer_value(&v, bytes, W / 8 + 1), 0);
    EXPECT_TRUE(bits_of(v) == 99);
    EXPECT_EQ(conv_bytes_to_integer_value(&v, bytes, 2), 1);
    EXPECT_TRUE(bits_of(v) == 0x1234);
    char high[2] = {char(0xff), char(0x80)};
    EXPECT_EQ(conv_bytes_to_integer_value(&v, high, 2), 1);
    EXPECT_TRUE(bits_of(v) == 0xff80);

    init_target();
    an_integer_value out = iv(5);
    EXPECT_EQ(swap_bytes_in_unsigned_integer(2, &v, &out), 1);
    EXPECT_TRUE(bits_of(out) == 0x80ff);
    v = iv(0x1122334455667788ULL);
    EXPECT_EQ(swap_bytes_in_unsigned_integer(4, &v, &out), 1);
    EXPECT_TRUE(bits_of(out) == 0x88776655);
    EXPECT_EQ(swap_bytes_in_unsigned_integer(W / 8 + 1, &v, &out), 0);
    EXPECT_TRUE(bits_of(out) == 0x88776655);
}

TEST(ConstIntsTest, KindsAndTheirLimits)
{
    init_target();
    EXPECT_EQ(int(ik_none), num_integer_kinds);
    EXPECT_EQ(unsigned_int_kind_of[num_integer_kinds], int_kind_table_end);
    const struct {
        an_integer_kind kind;
        s128 smallest;
        u128 largest;
    } limits[] = {
        {ik_signed_char, -128, 127},
        {ik_unsigned_char, 0, 255},
        {ik_short, -32768, 32767},
        {ik_unsigned_int, 0, 0xffffffffu},
        {ik_int, -2147483647 - 1, 2147483647},
        {ik_long_long, SMIN < -(s128(1) << 62) ? -(s128(1) << 63) : 0, (u128(1) << 63) - 1},
        {ik_unsigned_long_long, 0, ~0ULL},
#ifndef VYQ_FRIMO32
        {ik_int128, SMIN, u128(SMAX)},
        {ik_unsigned_int128, 0, UMAX},
#endif
    };
    for (const auto& l : limits) {
        EXPECT_TRUE(bits_of(min_integer_value_of_kind[l.kind]) == bits_of(iv(u128(l.smallest)))) << int(l.kind);
        EXPECT_TRUE(bits_of(max_integer_value_of_kind[l.kind]) == l.largest) << int(l.kind);
        an_integer_value above = max_integer_value_of_kind[l.kind];
        EXPECT_TRUE(le_max_integer_value_of_kind(&above, int_kind_is_signed[l.kind], l.kind));
        incr_integer_value(&above);
        if (bits_of(above) != 0)
            EXPECT_FALSE(le_max_integer_value_of_kind(&above, 0, l.kind)) << int(l.kind);
    }
    unsigned long size;
    unsigned int alignment;
    get_integer_size_and_alignment(ik_long, &size, &alignment);
    EXPECT_EQ(size, W == 128 ? 8UL : 4UL);
    EXPECT_DEATH(get_integer_size_and_alignment(ik_none, &size, &alignment),
                 "bad integer kind");

    EXPECT_EQ(int_kind_for_size_and_alignment(1, 1, 1), targ_has_signed_chars ? ik_char : ik_signed_char);
    EXPECT_EQ(int_kind_for_size_and_alignment(8, 8, 0), W == 128 ? ik_unsigned_long : ik_unsigned_long_long);
    EXPECT_DEATH(int_kind_for_size_and_alignment(3, 1, 1), "no integer kind of that size/alignment");
    EXPECT_EQ(int_kind_for_bit_size(12, 1), ik_none);
    EXPECT_EQ(int_kind_for_bit_size(8, targ_has_signed_chars), ik_char);
    EXPECT_EQ(int_kind_for_bit_size(32, 0), ik_unsigned_int);
    EXPECT_EQ(int_kind_for_bit_size(W, 1), W == 128 ? ik_int128 : ik_long_long);
    gnu_mode = 1;
    EXPECT_EQ(int_kind_for_bit_size(32, 0), ik_unsigned_int);
    EXPECT_EQ(int_kind_for_bit_size(8, targ_has_signed_chars), targ_has_signed_chars ? ik_signed_char : ik_unsigned_char);
    gnu_mode = 0;
}

} // namespace
