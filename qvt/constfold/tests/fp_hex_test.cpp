// Hexadecimal floating literals: exact reading, rounding to nearest even, denormals and range,
// and in GNU mode the values GCC gives, recorded in data/float_reference.txt.
#include <cstring>

#include "qvt/constfold/fp_hex.h"
#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/control/fe_settings.h"

namespace {

TEST_F(FloatTest, HexadecimalFloatLiterals)
{
    const struct {
        const char* text;
        const char* hex; // null: out of range, the result left alone
        int inexact;
    } cases[] = {
        {"0x1p0", "3f800000", 0},
        {"0x.8p1", "3f800000", 0},
        {"0x0.08p5", "3f800000", 0},
        {"0x0p0", "00000000", 0},
        {"0x1.fffffep127", "7f7fffff", 0},
        {"0x1.ffffffp127", nullptr, 1},
        {"0x1p128", nullptr, 0},
        {"0x1p-149", "00000001", 0},
        {"0x1p-150", nullptr, 0},
        {"0x1.8p-149", nullptr, 1},
        {"0x1.fffffep-127", nullptr, 0},
        {"0x1p-127", "00400000", 0},
        {"0x1.000001p0", "3f800000", 1},
        {"0x1.000003p0", "3f800002", 1},
        {"0x1.0000008p0", "3f800000", 1},
        {"0x1.00000000000000000000000000000001p0", "3f800000", 1},
        {"0x1p999999", nullptr, 0},
        {"0x0p999999", "00000000", 0},
        {"0X1.8P+1", "40400000", 0},
        {"0xA.Bp0", "412b0000", 0},
    };
    for (const auto& c : cases) {
        an_internal_float_value v;
        memset(v.bytes, 0x5a, sizeof v.bytes);
        int out_of_range = -1, inexact = -1;
        fp_hex_string_to_float(fk_float, c.text, &v, &out_of_range, &inexact);
        EXPECT_EQ(out_of_range, c.hex == nullptr) << c.text;
        if (c.hex) {
            EXPECT_EQ(hex_of(fk_float, v), c.hex) << c.text;
            EXPECT_EQ(inexact, c.inexact) << c.text;
        } else {
            EXPECT_EQ(v.bytes[0], 0x5a) << c.text;
        }
    }
    an_internal_float_value v;
    int out_of_range, inexact;
    EXPECT_DEATH(fp_hex_string_to_float(fk_float, "1.0p0", &v, &out_of_range, &inexact),
                 "hexadecimal literal without 0x");
}

TEST_F(FloatTest, HexadecimalLiteralsAreGccsInGnuMode)
{
    // Below the range GCC rounds to the nearest denormal or zero; above it, an infinity.
    gnu_mode = 1;
    const struct {
        const char* what;
        a_float_kind kind;
    } kinds[] = {{"float", fk_float}, {"double", fk_double}, {"long_double", fk_long_double}};
    for (const auto& k : kinds) {
        for (const a_reference_r& r : reference_values(k.what)) {
            if (r.text.compare(0, 2, "0x") != 0)
                continue;
            an_internal_float_value v = {};
            int out_of_range = -1, inexact = -1;
            fp_hex_string_to_float(k.kind, r.text.c_str(), &v, &out_of_range, &inexact);
            EXPECT_EQ(hex_of(k.kind, v), r.value) << k.what << " " << r.text;
            EXPECT_EQ(out_of_range, 0);
        }
    }
}

TEST_F(FloatTest, MantissaOperations)
{
    a_mantissa m;
    init_mantissa(&m);
    m.words[3] = 0x3;
    shift_right_mantissa(&m, 1);
    EXPECT_EQ(m.words[3], 1u);
    EXPECT_EQ(m.lost_bits, 1);
    EXPECT_EQ(number_of_bits_in_mantissa(&m, 0), 128);
    EXPECT_EQ(number_of_bits_in_mantissa(&m, 1), 1);
    shift_left_mantissa(&m, 31);
    EXPECT_EQ(m.words[2], 0u);
    EXPECT_EQ(m.words[3], 0x80000000u);
    shift_right_mantissa(&m, 100);
    EXPECT_EQ(m.words[3], 0u);
    init_mantissa(&m);
    EXPECT_EQ(number_of_bits_in_mantissa(&m, 0), 0);
    m.words[0] = 0x00f00000;
    EXPECT_EQ(number_of_bits_in_mantissa(&m, 0), 12);
    EXPECT_EQ(number_of_bits_in_mantissa(&m, 1), 4);
    EXPECT_DEATH(shift_left_mantissa(&m, 32), "shift_left_mantissa: bad count");

    long exponent;
    int overflow;
    conv_hex_string_to_mantissa_and_exponent("0x00.0012p-3", &m, &exponent, &overflow);
    EXPECT_EQ(m.words[0], 0x12000000u);
    EXPECT_EQ(exponent, -11);
    EXPECT_EQ(overflow, 0);
}

} // namespace
