// The arithmetic conversions of constants in both builds (VYQ_FRIMO32: 64-bit values): the value
// each gives and the diagnostic it reports, with and without GNU saturation.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/constfold/folding.h"
#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/constfold/tests/int_constant_support.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_seq.h"
#include "qvt/il/il_type.h"

namespace {

using namespace il_test;

class ConstConv : public IlCore {
protected:
    void SetUp() override
    {
        IlCore::SetUp();
        const_ints_init();
        float_pt_init();
        saved_gnu_version = gnu_version;
    }
    void TearDown() override
    {
        gnu_mode = 0;
        gnu_version = saved_gnu_version;
        strict_ansi_mode = 0;
        IlCore::TearDown();
    }
    unsigned long long saved_gnu_version = 0;

    a_constant* integer(long value, an_integer_kind kind) { return integer_constant(value, kind); }
    // A result constant of the target type, as the conversions receive it.
    a_constant* result_of(a_type* type)
    {
        a_constant* c = alloc_constant(ck_error);
        c->type = type;
        return c;
    }
    a_type* floating(a_type_kind tk, a_float_kind kind)
    {
        a_type* t = alloc_type(tk);
        t->part.floating.word = (t->part.floating.word & 0x00ffffffu) | unsigned(kind) << 24;
        return t;
    }
    a_constant* float_constant(a_type_kind tk, a_float_kind kind, const char* real, const char* imag = "0")
    {
        a_constant* c = alloc_constant(tk == tk_float ? ck_float : tk == tk_imaginary ? ck_imaginary : ck_complex);
        c->type = floating(tk, kind);
        if (tk == tk_complex) {
            c->variant.complex_value->real = float_value(kind, real);
            c->variant.complex_value->imag = float_value(kind, imag);
        } else {
            c->variant.float_value = float_value(kind, real);
        }
        return c;
    }
    // Converts c in place where a constant is required, issuing nothing: an error comes back in
    // *error. Returns not_folded.
    static int change(a_constant* c, a_type* type, an_error_code* error, int implicit = 1, int constant_required = 1)
    {
        int not_folded = -1;
        type_change_constant_full(c, type, implicit, constant_required, 1, 1, 0, 0, 1, 0, 0, &not_folded, error,
                                  &null_source_position);
        return not_folded;
    }
    static std::string text_of(const a_constant* c)
    {
        an_integer_text text;
        return decimal_str_for_integer_constant(c, &text);
    }
    static bool same(a_float_kind kind, const an_internal_float_value& v, const char* text)
    {
        an_internal_float_value w = float_value(kind, text);
        return fp_same_representation(kind, &v, &w);
    }
};

TEST_F(ConstConv, IntegerToIntegerWrapsAndTellsTruncationFromSignChange)
{
    struct a_case_r {
        long value;
        an_integer_kind from;
        bool non_decimal;
        an_integer_kind to;
        int diagnose;
        const char* result;
        int code;
    } cases[] = {
        {300, ik_int, false, ik_signed_char, 1, "44", ec_integer_truncated},
        {300, ik_int, false, ik_signed_char, 0, "44", 0},
        {-1, ik_int, false, ik_unsigned_int, 1, "4294967295", ec_integer_sign_change},
        {-1, ik_int, true, ik_unsigned_int, 1, "4294967295", 0},
        {-1, ik_unsigned_int, false, ik_int, 1, "-1", ec_integer_sign_change},
        // Cut to eight bits and extended back these stay the same value: only the sign changed.
        {-1, ik_int, false, ik_unsigned_char, 1, "255", ec_integer_sign_change},
        {128, ik_int, false, ik_signed_char, 1, "-128", ec_integer_sign_change},
        // Extended back with the source's ones -129 survives the cut too (its sign flipped).
        {-129, ik_int, false, ik_signed_char, 1, "127", ec_integer_sign_change},
        {-300, ik_int, false, ik_signed_char, 1, "-44", ec_integer_truncated},
        {255, ik_int, false, ik_unsigned_char, 1, "255", 0},
        {-5, ik_long_long, false, ik_short, 1, "-5", 0},
        {-5, ik_short, false, ik_long_long, 1, "-5", 0},
        {-2, ik_short, false, ik_unsigned_long_long, 1, "18446744073709551614", ec_integer_sign_change},
    };
    for (const a_case_r& k : cases) {
        a_constant* source = integer(k.value, k.from);
        if (k.non_decimal)
            source->flags |= cf_non_decimal;
        a_constant* result = result_of(integer_type(k.to));
        an_error_code code = ec_integer_overflow;
        an_error_severity severity = es_error;
        conv_integer_to_integer(source, result, k.diagnose, &code, &severity);
        EXPECT_EQ(result->kind, ck_integer);
        EXPECT_EQ(text_of(result), k.result) << k.value << " to kind " << int(k.to);
        EXPECT_EQ(int(code), k.code) << k.value << " to kind " << int(k.to);
        EXPECT_EQ(severity, es_warning);
    }

    a_type* incomplete = alloc_type(tk_integer);
    incomplete->kind_and_flags |= tf_incomplete;
    an_error_code code;
    an_error_severity severity;
    conv_integer_to_integer(integer(1, ik_int), result_of(incomplete), 1, &code, &severity);
    EXPECT_EQ(code, ec_incomplete_type_not_allowed);
    EXPECT_EQ(severity, es_error);
    // GNU label differences keep both addresses, copied.
    gnu_mode = 1;
    a_constant* difference = alloc_constant(ck_label_difference);
    difference->type = integer_type(ik_long);
    difference->variant.label_difference.first = alloc_constant(ck_address);
    difference->variant.label_difference.second = alloc_constant(ck_address);
    difference->variant.label_difference.second->variant.address.offset = 8;
    a_constant* copied = result_of(integer_type(ik_int));
    conv_integer_to_integer(difference, copied, 1, &code, &severity);
    ASSERT_EQ(copied->kind, ck_label_difference);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(copied->variant.label_difference.first->kind, ck_address);
    EXPECT_NE(copied->variant.label_difference.second, difference->variant.label_difference.second);
    EXPECT_EQ(copied->variant.label_difference.second->variant.address.offset, 8);
    gnu_mode = 0;
    EXPECT_IL_ICE(conv_integer_to_integer(difference, copied, 1, &code, &severity), "conv_integer_to_integer");
    EXPECT_IL_ICE(conv_integer_to_integer(float_constant(tk_float, fk_float, "1"), result_of(integer_type(ik_int)), 1,
                                          &code, &severity),
                  "conv_integer_to_integer");
}

TEST_F(ConstConv, TruncAndSetIntegerSaturatesOrWrapsAndKeepsAnEarlierCode)
{
    struct a_case_r {
        long value;
        an_integer_kind kind;
        int saturate;
        const char* result;
    } cases[] = {
        {300, ik_signed_char, 0, "44"},  {300, ik_signed_char, 1, "127"},
        {-300, ik_signed_char, 1, "-128"}, {-300, ik_signed_char, 0, "-44"},
        {70000, ik_unsigned_short, 1, "65535"}, {70000, ik_unsigned_short, 0, "4464"},
    };
    for (const a_case_r& k : cases) {
        an_integer_value v;
        set_integer_value(&v, k.value);
        a_constant* c = result_of(integer_type(k.kind));
        an_error_code code = an_error_code(0);
        an_error_severity severity = es_warning;
        trunc_and_set_integer(&v, c, 1, k.saturate, &code, &severity);
        EXPECT_EQ(text_of(c), k.result) << k.value;
        EXPECT_EQ(code, ec_integer_overflow);
        EXPECT_EQ(severity, es_warning);
    }
    an_integer_value v;
    set_integer_value(&v, 1000);
    a_constant* c = result_of(integer_type(ik_signed_char));
    an_error_code code = an_error_code(0);
    an_error_severity severity = es_warning;
    strict_ansi_mode = 1;
    trunc_and_set_integer(&v, c, 1, 0, &code, &severity);
    EXPECT_EQ(int(severity), strict_ansi_error_severity);
    code = ec_integer_truncated;
    severity = es_warning;
    trunc_and_set_integer(&v, c, 1, 0, &code, &severity);
    EXPECT_EQ(code, ec_integer_truncated);
    // In range: no code, the value unchanged.
    set_integer_value(&v, -128);
    code = an_error_code(0);
    trunc_and_set_integer(&v, c, 1, 0, &code, &severity);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text_of(c), "-128");
}

TEST_F(ConstConv, IntegerToFloatingImaginaryAndComplex)
{
    an_error_code error;
    a_constant* r = integer(-3, ik_int);
    EXPECT_EQ(change(r, floating(tk_float, fk_double), &error), 0);
    EXPECT_EQ(r->kind, ck_float);
    EXPECT_TRUE(same(fk_double, r->variant.float_value, "-3"));
    EXPECT_EQ(error, 0);
    // Read unsigned, the all-ones int is 2^32 - 1.
    r = integer(-1, ik_unsigned_int);
    change(r, floating(tk_float, fk_double), &error);
    EXPECT_TRUE(same(fk_double, r->variant.float_value, "4294967295"));

    r = integer(7, ik_int);
    change(r, floating(tk_imaginary, fk_float), &error);
    EXPECT_EQ(r->kind, ck_imaginary);
    EXPECT_TRUE(same(fk_float, r->variant.float_value, "0"));

    r = integer(7, ik_int);
    change(r, floating(tk_complex, fk_long_double), &error);
    EXPECT_EQ(r->kind, ck_complex);
    EXPECT_TRUE(same(fk_long_double, r->variant.complex_value->real, "7"));
    EXPECT_TRUE(same(fk_long_double, r->variant.complex_value->imag, "0"));
    EXPECT_EQ(error, 0);

#ifndef VYQ_FRIMO32
    // 2^128 - 1 rounds to 2^128, beyond the largest float: an error where a constant is required.
    r = integer(-1, ik_unsigned_int128);
    EXPECT_EQ(change(r, floating(tk_float, fk_float), &error), 0);
    EXPECT_EQ(error, ec_integer_to_float_conversion);
    EXPECT_EQ(r->kind, ck_error);
#endif
}

TEST_F(ConstConv, FloatingToIntegerWrapsOrSaturatesInGnuMode)
{
    struct a_case_r {
        a_type_kind tk;
        const char* real;
        const char* imag;
        an_integer_kind to;
        int gnu;
        int constant_required;
        const char* result;
        int code;
        an_error_severity severity;
    } cases[] = {
        {tk_float, "2.7", "0", ik_int, 0, 1, "2", 0, es_warning},
        {tk_float, "-2.7", "0", ik_int, 0, 1, "-2", 0, es_warning},
        {tk_complex, "9.5", "4", ik_int, 0, 1, "9", 0, es_warning},
        {tk_imaginary, "9.5", "0", ik_int, 0, 1, "0", 0, es_warning},
        // 1e10 fits the value but not int: wrapped, then reported.
        {tk_float, "1e10", "0", ik_int, 0, 1, "1410065408", ec_float_to_integer_conversion, es_error},
        {tk_float, "1e10", "0", ik_int, 1, 1, "2147483647", ec_float_to_integer_conversion, es_warning},
        {tk_float, "1e10", "0", ik_int, 1, 0, "2147483647", ec_float_to_integer_conversion, es_error},
        {tk_float, "-1e10", "0", ik_int, 1, 1, "-2147483648", ec_float_to_integer_conversion, es_warning},
        {tk_float, "-1.5", "0", ik_unsigned_int, 0, 1, nullptr, ec_float_to_integer_conversion, es_error},
        {tk_float, "-1.5", "0", ik_unsigned_int, 1, 1, "0", ec_float_to_integer_conversion, es_warning},
        {tk_float, "1e300", "0", ik_long_long, 1, 1, "9223372036854775807", ec_float_to_integer_conversion,
         es_warning},
    };
    for (const a_case_r& k : cases) {
        gnu_mode = k.gnu;
        gnu_version = k.gnu ? 40800 : 0;
        a_constant* source = float_constant(k.tk, fk_double, k.real, k.imag);
        a_constant* r = result_of(integer_type(k.to));
        an_error_code code;
        an_error_severity severity;
        int second_status = -1;
        conv_float_to_integer(source, r, &code, &severity, &second_status, k.constant_required);
        EXPECT_EQ(r->kind, ck_integer);
        if (k.result)
            EXPECT_EQ(text_of(r), k.result) << k.real;
        EXPECT_EQ(int(code), k.code) << k.real;
        EXPECT_EQ(severity, k.severity) << k.real;
        EXPECT_EQ(second_status, 0);
    }
    // Before GCC 3.4 a value beyond the target wraps even in GNU mode.
    gnu_mode = 1;
    gnu_version = 30300;
    a_constant* r = result_of(integer_type(ik_int));
    an_error_code code;
    an_error_severity severity;
    int second_status;
    conv_float_to_integer(float_constant(tk_float, fk_double, "1e10"), r, &code, &severity, &second_status, 1);
    EXPECT_EQ(text_of(r), "1410065408");
    // A NaN saturates to the largest value.
    gnu_version = 40800;
    a_constant* nan = float_constant(tk_float, fk_float, "0");
    make_fp_nan(&nan->variant.float_value, fk_float, 0, 0);
    conv_float_to_integer(nan, r, &code, &severity, &second_status, 1);
    EXPECT_EQ(text_of(r), "2147483647");
    EXPECT_EQ(code, ec_float_to_integer_conversion);
}

TEST_F(ConstConv, FloatingToFloatingMovesTheParts)
{
    struct a_case_r {
        a_type_kind from;
        a_type_kind to;
        a_constant_kind kind;
        const char* real; // of the result; its value for a floating or imaginary one
        const char* imag;
    } cases[] = {
        {tk_float, tk_float, ck_float, "1.5", nullptr},
        {tk_float, tk_imaginary, ck_imaginary, "0", nullptr},
        {tk_imaginary, tk_float, ck_float, "0", nullptr},
        {tk_imaginary, tk_imaginary, ck_imaginary, "1.5", nullptr},
        {tk_float, tk_complex, ck_complex, "1.5", "0"},
        {tk_imaginary, tk_complex, ck_complex, "0", "1.5"},
        {tk_complex, tk_float, ck_float, "1.5", nullptr},
        {tk_complex, tk_imaginary, ck_imaginary, "-2.25", nullptr},
        {tk_complex, tk_complex, ck_complex, "1.5", "-2.25"},
    };
    for (const a_case_r& k : cases) {
        a_constant* r = float_constant(k.from, fk_long_double, "1.5", "-2.25");
        an_error_code error;
        EXPECT_EQ(change(r, floating(k.to, fk_float), &error), 0);
        ASSERT_EQ(r->kind, k.kind) << k.from << " to " << k.to;
        if (k.imag == nullptr) {
            EXPECT_TRUE(same(fk_float, r->variant.float_value, k.real)) << k.from << " to " << k.to;
        } else {
            EXPECT_TRUE(same(fk_float, r->variant.complex_value->real, k.real)) << k.from << " to " << k.to;
            EXPECT_TRUE(same(fk_float, r->variant.complex_value->imag, k.imag)) << k.from << " to " << k.to;
        }
        EXPECT_EQ(error, 0);
    }
    // A complex value written as an aggregate of its two parts.
    auto aggregate_of = [&](const char* real, const char* imag) {
        a_constant* aggregate = alloc_constant(ck_aggregate);
        aggregate->type = floating(tk_complex, fk_double);
        aggregate->variant.aggregate.first = float_constant(tk_float, fk_double, real);
        if (imag != nullptr)
            aggregate->variant.aggregate.first->next = float_constant(tk_float, fk_double, imag);
        return aggregate;
    };
    an_error_code error;
    a_constant* parts = aggregate_of("3.5", "-1");
    change(parts, floating(tk_complex, fk_float), &error);
    EXPECT_TRUE(same(fk_float, parts->variant.complex_value->real, "3.5"));
    EXPECT_TRUE(same(fk_float, parts->variant.complex_value->imag, "-1"));
    a_constant* real = aggregate_of("3.5", "-1");
    change(real, integer_type(ik_int), &error);
    EXPECT_EQ(text_of(real), "3");
    EXPECT_IL_ICE(change(aggregate_of("3.5", nullptr), floating(tk_complex, fk_float), &error), "get_complex_val");

    // A part beyond the float range, in either part of a complex value.
    a_constant* r = float_constant(tk_complex, fk_double, "1", "1e300");
    change(r, floating(tk_complex, fk_float), &error);
    EXPECT_EQ(error, ec_float_to_float_conversion);
    EXPECT_EQ(r->kind, ck_error);
    r = float_constant(tk_float, fk_double, "1e300");
    change(r, floating(tk_float, fk_float), &error);
    EXPECT_EQ(error, ec_float_to_float_conversion);
}

} // namespace
