// Target floating values: the decimal scan and narrowing against GCC's recorded values and at the
// float and double limits in and out of GNU mode, NaNs, predicates, conversions and text.
#include <cstring>

#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/control/fe_settings.h"

namespace {

const struct {
    const char* what;
    a_float_kind kind;
} literal_kinds[] = {{"float", fk_float}, {"double", fk_double}, {"long_double", fk_long_double}};

TEST_F(FloatTest, DecimalLiteralsAreGccsInGnuMode)
{
    // Halfway and near-halfway texts at every width, denormals and overflow included.
    gnu_mode = 1;
    for (const auto& k : literal_kinds) {
        for (const a_reference_r& r : reference_values(k.what)) {
            if (r.text.compare(0, 2, "0x") == 0)
                continue;
            an_internal_float_value v = {};
            int error = -1;
            fp_string_to_float(k.kind, r.text.c_str(), &v, &error);
            EXPECT_EQ(hex_of(k.kind, v), r.value) << k.what << " " << r.text;
            EXPECT_EQ(error, 0) << r.text;
        }
    }
}

TEST_F(FloatTest, RangeErrorsOutsideGnuMode)
{
    const struct {
        a_float_kind kind;
        const char* text;
        int error;
        const char* hex; // null: the destination is left as it was
    } cases[] = {
        {fk_float, "1e39", 1, "00000000"},
        {fk_float, "1e5000", 1, nullptr},
        {fk_float, "3.4028235e38", 0, "7f7fffff"},
        {fk_float, "3.4028236e38", 1, "00000000"},
        {fk_float, "1e-50", 1, "00000000"},
        {fk_float, "1e-40", 0, "000116c2"},
        {fk_float, "0.0e5", 0, "00000000"},
        {fk_float, "-0", 0, "80000000"},
        {fk_double, "1.7976931348623157e308", 0, "7fefffffffffffff"},
        {fk_double, "1.7976931348623159e308", 1, "0000000000000000"},
        {fk_double, "1e-400", 1, "0000000000000000"},
        {fk_long_double, "1e-5000", 1, nullptr},
        {fk_long_double, "1e4933", 1, nullptr},
    };
    for (const auto& c : cases) {
        an_internal_float_value v;
        memset(v.bytes, 0x5a, sizeof v.bytes);
        int error = -1;
        fp_string_to_float(c.kind, c.text, &v, &error);
        EXPECT_EQ(error, c.error) << c.text;
        if (c.hex)
            EXPECT_EQ(hex_of(c.kind, v), c.hex) << c.text;
        else
            EXPECT_EQ(v.bytes[0], 0x5a) << c.text;
    }
    gnu_mode = 1;
    an_internal_float_value v = {};
    int error = -1;
    fp_string_to_float(fk_float, "1e39", &v, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(hex_of(fk_float, v), "7f800000");
}

TEST_F(FloatTest, NarrowingAtTheLimits)
{
    // long double to float and double as the SPARC run-time narrows them.
    for (const char* what : {"narrow_float", "narrow_double"}) {
        a_float_kind to = what[7] == 'f' ? fk_float : fk_double;
        for (const a_reference_r& r : reference_values(what)) {
            an_internal_float_value q = float_value(fk_long_double, r.text.c_str()), v;
            int error, lost;
            gnu_mode = 1;
            fp_change_kind(&q, fk_long_double, &v, to, &error, &lost);
            EXPECT_EQ(hex_of(to, v), r.value) << what << " " << r.text;
            gnu_mode = 0;
            fp_change_kind(&q, fk_long_double, &v, to, &error, &lost);
            bool finite = r.value.compare(0, 3, to == fk_float ? "7f8" : "7ff") != 0 &&
                          r.value.compare(0, 3, to == fk_float ? "ff8" : "fff") != 0;
            bool flushed = r.value.find_first_not_of("08") == std::string::npos && !fp_is_zero_constant(fk_long_double, &q);
            EXPECT_EQ(error, !finite || flushed) << what << " " << r.text;
            if (error) {
                EXPECT_TRUE(all_zero(v)) << r.text;
            }
        }
    }
    an_internal_float_value big = float_value(fk_double, "1e300"), v;
    int error, lost;
    fp_change_kind(&big, fk_double, &v, fk_float, &error, &lost);
    EXPECT_EQ(error, 1);
    EXPECT_TRUE(all_zero(v));
    gnu_mode = 1;
    fp_change_kind(&big, fk_double, &v, fk_float, &error, &lost);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(fp_is_infinity(&v, fk_float));
}

TEST_F(FloatTest, NansAndInfinities)
{
    const struct {
        a_float_kind kind;
        int signalling;
        unsigned long payload;
        const char* hex;
    } nans[] = {
        {fk_float, 0, 0, "7fc00000"},
        {fk_float, 1, 0, "7fa00000"},
        {fk_float, 0, 0xffffffff, "7fffffff"},
        {fk_float, 1, 0x400000, "7fa00000"}, // masked to nothing, the payload is the default one
        {fk_double, 0, 0, "7ff8000000000000"},
        {fk_double, 1, 0, "7ff4000000000000"},
        {fk_double, 0, 5, "7ff8000000000005"},
        {fk_long_double, 0, 0, "7fff8000000000000000000000000000"},
        {fk_long_double, 1, 0, "7fff0000000000008000000000000000"},
        {fk_long_double, 0, ~0UL, "7fff800000000000ffffffffffffffff"},
    };
    for (const auto& n : nans) {
        an_internal_float_value v;
        EXPECT_EQ(make_fp_nan(&v, n.kind, n.signalling, n.payload), 1);
        EXPECT_EQ(hex_of(n.kind, v), n.hex);
    }
    an_internal_float_value v;
    make_fp_nan(&v, fk_float, 1, 0);
    EXPECT_TRUE(fp_is_nan(&v, fk_float));
    EXPECT_FALSE(fp_is_infinity(&v, fk_float));
    make_fp_nan(&v, fk_long_double, 1, 0);
    EXPECT_TRUE(fp_is_nan(&v, fk_long_double));
    EXPECT_DEATH(make_fp_nan(&v, fk_none, 0, 0), "make_fp_nan: invalid float kind");
    for (const auto& k : literal_kinds) {
        EXPECT_EQ(make_huge_fp_val(&v, k.kind), 1);
        EXPECT_TRUE(fp_is_infinity(&v, k.kind));
        EXPECT_FALSE(fp_is_nan(&v, k.kind));
    }
}

TEST_F(FloatTest, PredicatesOnZerosDenormalsAndSigns)
{
    for (const auto& k : literal_kinds) {
        an_internal_float_value minus_zero = float_value(k.kind, "-0.0"), plus_zero = float_value(k.kind, "0");
        EXPECT_EQ(fp_signbit(k.kind, &minus_zero), 1) << k.what;
        EXPECT_EQ(fp_is_negative(k.kind, &minus_zero), 0);
        EXPECT_EQ(fp_is_zero_constant(k.kind, &minus_zero), 1);
        EXPECT_EQ(fp_same_representation(k.kind, &minus_zero, &plus_zero), 0);
        an_internal_float_value one = float_value(k.kind, "1"), tiny = float_value(k.kind, "1e-4940"), nan;
        make_fp_nan(&nan, k.kind, 0, 0);
        int cannot_tell = -1;
        EXPECT_EQ(fp_is_normalized(&one, k.kind, &cannot_tell), 1) << k.what;
        EXPECT_EQ(cannot_tell, 0);
        EXPECT_EQ(fp_is_normalized(&plus_zero, k.kind, &cannot_tell), 0);
        EXPECT_EQ(fp_is_normalized(&nan, k.kind, &cannot_tell), 0);
        EXPECT_EQ(fp_is_negative(k.kind, &nan), 0);
        EXPECT_EQ(fp_is_zero_constant(k.kind, &nan), 0);
        if (k.kind == fk_long_double) {
            EXPECT_EQ(fp_is_normalized(&tiny, k.kind, &cannot_tell), 0) << "a binary128 denormal";
        }
    }
    an_internal_float_value denormal = float_value(fk_float, "1e-40");
    int cannot_tell;
    EXPECT_EQ(fp_is_normalized(&denormal, fk_float, &cannot_tell), 0);
    an_internal_float_value one = float_value(fk_float, "1");
    EXPECT_EQ(fp_hash(&one), 191u);
}

TEST_F(FloatTest, TextOfValues)
{
    int pos_inf, neg_inf, is_nan;
    a_float_text text;
    an_internal_float_value v = float_value(fk_long_double, "1");
    EXPECT_EQ(hex_of(fk_long_double, v), "3fff0000000000000000000000000000");
    EXPECT_EQ(hex_of(fk_float, float_value(fk_float, "1")), "3f800000");
    EXPECT_EQ(hex_of(fk_double, float_value(fk_double, "1")), "3ff0000000000000");
#ifdef VYQ_FRIMO32
    EXPECT_STREQ(fp_to_string(fk_long_double, &v, &pos_inf, &neg_inf, &is_nan, &text), "1.0");
    v = float_value(fk_float, "0.1");
    EXPECT_STREQ(fp_to_string(fk_float, &v, nullptr, nullptr, nullptr, &text), "0.1000000015");
    v = float_value(fk_double, "1e300");
    EXPECT_STREQ(fp_to_string(fk_double, &v, nullptr, nullptr, nullptr, &text), "1.000000000000000053e+300");
#else
    EXPECT_STREQ(fp_to_string(fk_long_double, &v, &pos_inf, &neg_inf, &is_nan, &text),
                 "1.000000000000000000000000000000000000000e+00");
    v = float_value(fk_long_double, "0");
    EXPECT_STREQ(fp_to_string(fk_long_double, &v, nullptr, nullptr, nullptr, &text),
                 "0.000000000000000000000000000000000000000e+00");
    v = float_value(fk_float, "0.1");
    EXPECT_STREQ(fp_to_string(fk_float, &v, nullptr, nullptr, nullptr, &text),
                 "1.000000014901161193847656250000000000000e-01");
#endif
    v = float_value(fk_double, "-0.0");
    EXPECT_STREQ(fp_to_string(fk_double, &v, &pos_inf, &neg_inf, &is_nan, &text), "-0.0");
    v = float_value(fk_double, "-1e400");
    EXPECT_STREQ(fp_to_string(fk_double, &v, &pos_inf, &neg_inf, &is_nan, &text), "-Infinity");
    EXPECT_EQ(neg_inf, 1);
    EXPECT_EQ(pos_inf, 0);
    make_fp_nan(&v, fk_float, 0, 0);
    EXPECT_STREQ(fp_to_string(fk_float, &v, &pos_inf, &neg_inf, &is_nan, &text), "NaN");
    EXPECT_EQ(is_nan, 1);
    EXPECT_EQ(neg_inf, 0);
}

TEST_F(FloatTest, HostIntegerConversions)
{
    const struct {
        const char* text;
        int signed_error, unsigned_error;
    } cases[] = {
        {"9223372036854775808", 1, 0},
        {"-9223372036854775808", 0, 1},
        {"-9223372036854775809", 1, 1},
        {"1e19", 1, 0},
        {"-0.5", 0, 1},
        {"-0.0", 0, 0},
        {"1.8446744073709552e19", 1, 1}, // 2^64
        {"9223372036854775807.5", 1, 0},
        {"-2.7", 0, 1},
    };
    for (const auto& c : cases) {
        an_internal_float_value v = float_value(fk_long_double, c.text);
        long n;
        unsigned long u;
        int error, spare = -1;
        fp_to_host_large_integer(fk_long_double, &v, &n, &error, &spare);
        EXPECT_EQ(error, c.signed_error) << c.text;
        EXPECT_EQ(spare, 0);
        fp_to_host_large_unsigned(fk_long_double, &v, &u, &error, &spare);
        EXPECT_EQ(error, c.unsigned_error) << c.text;
    }
    for (const a_reference_r& r : reference_values("to_int64")) {
        an_internal_float_value v = float_value(fk_long_double, r.text.c_str());
        long n;
        int error, spare;
        fp_to_host_large_integer(fk_long_double, &v, &n, &error, &spare);
        if (!error) {
            EXPECT_EQ(std::to_string(n), r.value) << r.text;
        }
    }
    an_internal_float_value nan, inf;
    make_fp_nan(&nan, fk_double, 0, 0);
    make_fp_infinity(&inf, fk_double);
    long n;
    unsigned long u;
    int error, spare;
    fp_to_host_large_integer(fk_double, &nan, &n, &error, &spare);
    EXPECT_EQ(error, 1);
    fp_to_host_large_integer(fk_double, &inf, &n, &error, &spare);
    EXPECT_EQ(error, 1);
    fp_to_host_large_unsigned(fk_double, &nan, &u, &error, &spare);
    EXPECT_EQ(error, 1);

    an_internal_float_value r = {};
    fp_host_large_integer_to_float(fk_float, -16777217L, &r, &error);
    EXPECT_EQ(hex_of(fk_float, r), "cb800000");
    fp_host_large_unsigned_to_float(fk_double, ~0UL, &r, &error);
    EXPECT_EQ(hex_of(fk_double, r), "43f0000000000000");

    // Saturation takes the target kind's bounds by the value's sign; a NaN the largest.
    an_integer_value s;
    an_integer_text text;
    an_internal_float_value minus = float_value(fk_double, "-1e300");
    make_saturated_integer_for_float(fk_double, &minus, &s, ik_int);
    EXPECT_STREQ(str_for_integer_value(&s, &text), "-2147483648");
    make_saturated_integer_for_float(fk_double, &nan, &s, ik_unsigned_short);
    EXPECT_STREQ(str_for_integer_value(&s, &text), "65535");
}

#ifndef VYQ_FRIMO32
TEST_F(FloatTest, WideIntegersThroughDecimalText)
{
    // Beyond 64 bits the value goes through its decimal text, rounded once; GCC's values are
    // GNU mode's, where a value beyond float's range becomes an infinity.
    gnu_mode = 1;
    for (const char* what : {"from_uint128_float", "from_uint128_double", "from_uint128_long_double",
                             "from_int128_float", "from_int128_double", "from_int128_long_double"}) {
        std::string w(what);
        a_float_kind kind = w.find("long_double") != std::string::npos ? fk_long_double
                            : w.find("double") != std::string::npos ? fk_double : fk_float;
        int is_signed = w.find("uint") == std::string::npos;
        for (const a_reference_r& r : reference_values(what)) {
            an_integer_value value;
            int overflow;
            conv_float_string_to_integer_value(r.text.c_str(), &value, 1, &overflow);
            if (overflow) // beyond the signed range: read it unsigned
                conv_float_string_to_integer_value(r.text.c_str(), &value, 0, &overflow);
            an_internal_float_value f = {};
            int failed = -1;
            conv_integer_value_to_float(&value, is_signed, &f, kind, &failed);
            EXPECT_EQ(hex_of(kind, f), r.value) << what << " " << r.text;
            EXPECT_EQ(failed, 0);
        }
    }
    gnu_mode = 0;
    an_integer_value all_ones;
    set_integer_value(&all_ones, -1L);
    an_internal_float_value f = {};
    int failed;
    conv_integer_value_to_float(&all_ones, 0, &f, fk_float, &failed);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(all_zero(f));

    // And back: the integer part of a floating value's text, truncated.
    const char* highs = "to_int128_high";
    std::vector<a_reference_r> high = reference_values(highs), low = reference_values("to_int128_low");
    for (size_t i = 0; i < high.size(); ++i) {
        an_internal_float_value v = float_value(fk_long_double, high[i].text.c_str());
        a_float_text text;
        an_integer_value value;
        int overflow;
        conv_float_string_to_integer_value(fp_to_string(fk_long_double, &v, nullptr, nullptr, nullptr, &text), &value,
                                           1, &overflow);
        if (overflow)
            continue;
        unsigned long high_word = 0, low_word = 0;
        for (int d = 0; d < 4; ++d) {
            high_word = (high_word << 16) | value.digit[d];
            low_word = (low_word << 16) | value.digit[d + 4];
        }
        EXPECT_EQ(std::to_string(high_word), high[i].value) << high[i].text;
        EXPECT_EQ(std::to_string(low_word), low[i].value) << high[i].text;
    }
}
#endif

TEST_F(FloatTest, InitialisationChecksTheLongDouble)
{
    EXPECT_EQ(long_double_is_double, 0);
    EXPECT_EQ(long_double_has_no_implicit_bit, 0);
    EXPECT_DEATH(
        {
            targ_ldbl_mant_dig = 100;
            float_pt_init();
        },
        "unsupported long double");
}

} // namespace
