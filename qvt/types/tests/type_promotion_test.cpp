// Integral promotion of every integer kind, enumerations and bool under the standard and the
// K&R rules with plain char signed and unsigned; the default argument promotions.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_promotion.h"

namespace {

using namespace il_test;

class Promotion : public IlCore {
protected:
    unsigned saved_dialect = 0;
    int saved_signed_chars = 0;
    void SetUp() override
    {
        IlCore::SetUp();
        saved_dialect = C_dialect;
        saved_signed_chars = targ_has_signed_chars;
    }
    void TearDown() override
    {
        C_dialect = saved_dialect;
        targ_has_signed_chars = saved_signed_chars;
        IlCore::TearDown();
    }
    static a_type* enum_type(an_integer_kind kind, unsigned flags = itf_enum)
    {
        a_type* t = alloc_type(tk_integer);
        t->part.integer.word = unsigned(kind) << itf_kind_shift | flags;
        return t;
    }
};

TEST_F(Promotion, EveryIntegerKindUnderBothRulesAndBothCharSignednesses)
{
    // The promoted kind, or -1 for "the type itself".
    constexpr int same = -1;
    struct {
        an_integer_kind kind;
        int standard_signed, standard_unsigned, kr_signed, kr_unsigned; // by plain char's sign
    } cases[] = {
        {ik_char, ik_int, ik_int, ik_int, ik_unsigned_int},
        {ik_signed_char, ik_int, ik_int, ik_int, ik_int},
        {ik_unsigned_char, ik_int, ik_int, ik_unsigned_int, ik_unsigned_int},
        {ik_short, ik_int, ik_int, ik_int, ik_int},
        {ik_unsigned_short, ik_int, ik_int, ik_unsigned_int, ik_unsigned_int},
        {ik_int, same, same, same, same},
        {ik_unsigned_int, same, same, same, same},
        {ik_long, same, same, same, same},
        {ik_unsigned_long, same, same, same, same},
        {ik_long_long, same, same, same, same},
        {ik_unsigned_long_long, same, same, same, same},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.kind));
        a_type* t = integer_type(k.kind);
        const int expected[4] = {k.standard_signed, k.standard_unsigned, k.kr_signed, k.kr_unsigned};
        for (int rule = 0; rule < 4; ++rule) {
            C_dialect = rule < 2 ? C_dialect_c : C_dialect_old_c;
            targ_has_signed_chars = rule % 2 == 0;
            a_type* want = expected[rule] == same ? t : integer_type(an_integer_kind(expected[rule]));
            EXPECT_EQ(type_after_integral_promotion(t), want) << "rule " << rule;
            EXPECT_EQ(default_argument_promotion(t), want) << "rule " << rule;
        }
    }
    C_dialect = C_dialect_c;
    EXPECT_EQ(type_after_integral_promotion(bool_type()), integer_type(ik_int));
    EXPECT_IL_ICE(type_after_integral_promotion(enum_type(an_integer_kind(13))),
                  "type_after_integral_promotion: bad int kind");
}

TEST_F(Promotion, EnumerationsKeepTheirTypeInCAndTakeTheirKindsInCplusplus)
{
    a_type* small = enum_type(ik_unsigned_char);
    a_type* wide = enum_type(ik_unsigned_int);
    a_type* scoped = enum_type(ik_short, itf_enum | itf_scoped_enum);
    a_type* long_enum = enum_type(ik_long);
    C_dialect = C_dialect_c;
    EXPECT_EQ(type_after_integral_promotion(small), integer_type(ik_int));
    EXPECT_EQ(type_after_integral_promotion(wide), wide);
    EXPECT_EQ(type_after_integral_promotion(long_enum), long_enum);
    EXPECT_EQ(type_after_integral_promotion(scoped), scoped);
    C_dialect = C_dialect_cplusplus;
    EXPECT_EQ(type_after_integral_promotion(wide), integer_type(ik_unsigned_int));
    EXPECT_EQ(type_after_integral_promotion(scoped), scoped);
    // Where long is as wide as int (frimo), a long enumeration promotes to int.
    EXPECT_EQ(type_after_integral_promotion(long_enum),
              integer_type(targ_sizeof_long == targ_sizeof_int ? ik_int : ik_long));
}

TEST_F(Promotion, DefaultArgumentPromotionsOfOtherTypes)
{
    EXPECT_EQ(default_argument_promotion(float_type(fk_float)), float_type(fk_double));
    EXPECT_EQ(default_argument_promotion(imaginary_type(fk_float)), imaginary_type(fk_double));
    EXPECT_EQ(default_argument_promotion(float_type(fk_long_double)), float_type(fk_long_double));
    EXPECT_EQ(default_argument_promotion(complex_type(fk_float)), complex_type(fk_float)); // unchanged
    a_type* p = make_pointer_type_full(integer_type(ik_char));
    EXPECT_EQ(default_argument_promotion(p), p);
    EXPECT_EQ(float_type(fk_double)->size, targ_sizeof_double);
}

} // namespace
