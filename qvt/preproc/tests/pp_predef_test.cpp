// Predefined macros: entering one, the values that depend on the language mode, the version
// and date texts, and the special macros whose value is made where they are used.
#include "qvt/preproc/tests/macro_fixture.h"

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/ilwalk/il_to_str_names.h"
#include "qvt/preproc/pp_predef.h"

namespace {

using namespace macro_test;

const char* const a_date = "Fri Dec 05 05:17:21 2026\n";

class PredefinedMacros : public Macros {
protected:
    void TearDown() override
    {
        strict_ansi_mode = 0;
        gcc_mode = 0;
        gpp_mode = 0;
        gnu_version = 0;
        C_dialect = C_dialect_c;
        Macros::TearDown();
    }
};

TEST_F(PredefinedMacros, TheSameValueTwiceIsOneMacroAnotherEndsTheCompilation)
{
    a_symbol* first = enter_predef_macro("1", "ONE", 1, 0);
    EXPECT_EQ(enter_predef_macro("1", "ONE", 1, 0), first);
    EXPECT_EQ(value_of("ONE"), "1");
    EXPECT_TRUE(macro_def_of(first)->flags & mdf_is_protected);
    EXPECT_EXIT((f_error = stderr, enter_predef_macro("2", "ONE", 1, 0)), ::testing::ExitedWithCode(4),
                "incompatible redefinition of predefined macro");
}

TEST_F(PredefinedMacros, NumbersAndVersionTexts)
{
    f_enter_predef_num_macro(-3, "MINUS", 0);
    f_enter_predef_num_macro(12, "TWELVE", 0);
    EXPECT_EQ(value_of("MINUS"), "-3");
    EXPECT_EQ(value_of("TWELVE"), "12");
    gnu_mode = 1;
    EXPECT_STREQ(expanded_version_string(40902, "\"%v\""), "\"4.9.2\"");
    EXPECT_STREQ(expanded_version_string(70300, "\"%v\""), "\"7.3\"");
    gnu_mode = 0;
}

struct a_mode_case {
    const char* name;
    int cplusplus;
    int std;
    int strict;
    int gcc;
    unsigned long long gnu;
    const char* macro;
    const char* value; // "<none>": not defined
};

void PrintTo(const a_mode_case& c, std::ostream* os)
{
    *os << c.name;
}

const a_mode_case mode_cases[] = {
    {"strict C99 __STDC__", 0, 199901, 1, 0, 0, "__STDC__", "1"},
    {"strict C99 __STDC_VERSION__", 0, 199901, 1, 0, 0, "__STDC_VERSION__", "199901L"},
    {"C17 __STDC_VERSION__", 0, 201710, 0, 0, 0, "__STDC_VERSION__", "201710L"},
    {"GCC C89 has no __STDC_VERSION__", 0, 198900, 0, 1, 120200, "__STDC_VERSION__", "<none>"},
    {"GCC C __GNUC__", 0, 201710, 0, 1, 120200, "__GNUC__", "12"},
    {"GCC C __VERSION__", 0, 201710, 0, 1, 120200, "__VERSION__", "\"12.2\""},
    {"g++ 4.6 C++11 __cplusplus", 1, 201103, 0, 0, 40600, "__cplusplus", "1"},
    {"g++ 5.2 C++14 __cplusplus", 1, 201402, 0, 0, 50200, "__cplusplus", "201402L"},
    {"g++ 6.1 C++17 __cplusplus", 1, 201703, 0, 0, 60100, "__cplusplus", "201500L"},
    {"g++ __cpp_static_assert has no L", 1, 201703, 0, 0, 70100, "__cpp_static_assert", "201411"},
#ifdef VYQ_FRIMO32
    {"size type", 0, 201710, 0, 0, 0, "__QVT_SIZE_TYPE__", "unsigned int"},
#else
    {"size type", 0, 201710, 0, 0, 0, "__QVT_SIZE_TYPE__", "unsigned long"},
#endif
};

class PredefinedByMode : public PredefinedMacros, public ::testing::WithParamInterface<a_mode_case> {};

TEST_P(PredefinedByMode, HasItsValue)
{
    const a_mode_case& c = GetParam();
    C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
    std_version = c.std;
    strict_ansi_mode = c.strict;
    gnu_mode = c.gnu != 0;
    gnu_version = c.gnu;
    gcc_mode = c.gcc;
    gpp_mode = c.cplusplus && c.gnu != 0;
    gnu_c89_inlining = c.gcc;
    static_assert_enabled = 1;
    init_predefined_macros(a_date);
    EXPECT_EQ(value_of(c.macro), c.value);
    static_assert_enabled = 0;
    gnu_c89_inlining = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, PredefinedByMode, ::testing::ValuesIn(mode_cases));

TEST_F(PredefinedMacros, DateAndTimeFromTheClock)
{
    init_predefined_macros(a_date);
    // A day written "05" is a blank and 5.
    EXPECT_EQ(value_of("__DATE__"), "\"Dec  5 2026\"");
    EXPECT_EQ(value_of("__TIME__"), "\"05:17:21\"");
    EXPECT_TRUE(macro_def_of(macro_named("__DATE__"))->flags & mdf_is_special);
    fixup_predefined_macros("Sat Jan 17 10:00:00 2027\n");
    EXPECT_EQ(value_of("__DATE__"), "\"Jan 17 2027\"");
}

TEST_F(PredefinedMacros, SpecialMacrosHaveTheirValueWhereUsed)
{
    gnu_mode = 1;
    gnu_version = 120200;
    gcc_mode = 1;
    gnu_c89_inlining = 1;
    init_predefined_macros(a_date);
    std::string tokens = expand("a __LINE__ __COUNTER__\n#define F(x) x __COUNTER__\nF(__COUNTER__) __FILE__\n"
                                "__LINE__ __INCLUDE_LEVEL__ __STDC__\n");
    // The argument is expanded before the body: its counter comes first.
    EXPECT_EQ(tokens, "a 1 0 1 2 \"" + directory + "/t.c\" 4 0 1");
    gnu_c89_inlining = 0;
}

TEST(IntKindName, SpellsTheKinds)
{
    EXPECT_STREQ(int_kind_name(ik_unsigned_long), "unsigned long");
    EXPECT_STREQ(int_kind_name(ik_signed_char), "signed char");
    EXPECT_STREQ(int_kind_name(99), "**BAD-INT-KIND**");
}

} // namespace
