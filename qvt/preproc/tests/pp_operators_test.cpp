// defined, assertions and their references in #if, and the push_macro and pop_macro pragmas.
#include "qvt/preproc/tests/macro_fixture.h"

#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/symbols/sys_predef_macros.h"

namespace {

using namespace macro_test;

TEST_F(Macros, DefinedInIfExpressions)
{
    enter_defined_operator();
    EXPECT_EQ(if_tokens("#define A\n#define D defined(A)\n", "defined(A) defined B defined ( A ) D defined"),
              "[1 0 1 1 defined]");
    reopen();
    EXPECT_EQ(expand("defined\n#if defined A && !defined(B)\nyes\n#else\nno\n#endif\n"), "defined yes");
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(Macros, AMalformedDefinedLeavesTheTokenForTheExpression)
{
    enter_defined_operator();
    EXPECT_EQ(if_tokens("#define A\n", "defined(+) 2 defined(A + 3"), "[0 + ) 2 1 + 3]");
    std::string d = diagnostics();
    EXPECT_NE(d.find("expected an identifier"), std::string::npos);
    EXPECT_NE(d.find("expected a \")\""), std::string::npos);
}

TEST_F(Macros, AssertionsAnswerReferences)
{
    enter_system_specific_predefined_macros_and_assertions();
    EXPECT_EQ(if_tokens("#assert os(linux)\n#assert os(linux)\n#assert pair(a  b)\n",
                        "# machine(sparc) # machine(x86) # os(linux) # none(x) # pair(a b) # pair(a) + 1"),
              "[1 0 1 0 1 0 + 1]");
    // The answer is stored once.
    ASSERT_NE(assert_predicates, nullptr);
    EXPECT_STREQ(assert_predicates->name, "pair");
    reopen();
    EXPECT_EQ(if_tokens("#unassert os(linux)\n#unassert machine\n", "# os(linux) # machine(sparc)"), "[0 0]");
    reopen();
    EXPECT_EQ(expand("#assert q(x  y)\n#if #q(x y) && !#q(x)\nyes\n#else\nno\n#endif\n"), "yes");
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(Macros, PushAndPopRestoreTheDefinition)
{
    gnu_mode = 1; // the pragmas are GNU's
    gnu_version = 80100;
    pragma_init();
    // The redefinition's warning names a symbol, which diagnostics cannot render yet.
    set_severity_for_error_number(ec_bad_macro_redef, es_suppressed, 1);
    EXPECT_EQ(expand("#define A 1\n#pragma push_macro(\"A\")\n#define A 2\nA\n#pragma pop_macro(\"A\")\nA\n"
                     "#pragma push_macro(\"B\")\n#define B 3\nB\n#pragma pop_macro(\"B\")\nB\n"
                     "#pragma pop_macro(\"B\")\n"),
              "2 1 3 B");
    EXPECT_NE(diagnostics().find("no prior push_macro for \"B\""), std::string::npos);
    set_severity_for_error_number(ec_bad_macro_redef, es_warning, 1);
    pragma_kind_descriptions = nullptr; // the table's memory goes with the test's
    gnu_mode = 0;
}

} // namespace
