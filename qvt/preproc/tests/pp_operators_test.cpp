// defined, assertions and their references in #if, and the push_macro and pop_macro pragmas.
#include "qvt/preproc/tests/macro_fixture.h"

#include "qvt/control/fe_diag_severity.h"
#include "qvt/preproc/pp_predef.h"
#include "qvt/symbols/sys_predef_macros.h"

namespace {

using namespace macro_test;

TEST_F(Macros, DefinedInIfExpressions)
{
    defined_macro_symbol = enter_predef_macro(nullptr, "defined", 1, 0);
    EXPECT_EQ(expand("#define A\n#define D defined(A)\n#if defined(A) defined B defined ( A ) D defined\n"
                     "defined\n"),
              "[1 0 1 1 defined] defined");
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(Macros, AMalformedDefinedLeavesTheTokenForTheExpression)
{
    defined_macro_symbol = enter_predef_macro(nullptr, "defined", 1, 0);
    EXPECT_EQ(expand("#define A\n#if defined(+) 2 defined(A + 3\n"), "[0 + ) 2 1 + 3]");
    std::string d = diagnostics();
    EXPECT_NE(d.find("expected an identifier"), std::string::npos);
    EXPECT_NE(d.find("expected a \")\""), std::string::npos);
}

TEST_F(Macros, AssertionsAnswerReferences)
{
    enter_system_specific_predefined_macros_and_assertions();
    EXPECT_EQ(expand("#assert os(linux)\n#assert os(linux)\n#assert pair(a  b)\n"
                     "#if # machine(sparc) # machine(x86) # os(linux) # none(x) # pair(a b) # pair(a) + 1\n"
                     "#unassert os(linux)\n#unassert machine\n#if # os(linux) # machine(sparc)\n"),
              "[1 0 1 0 1 0 + 1] [0 0]");
    // The answer is stored once.
    ASSERT_NE(assert_predicates, nullptr);
    EXPECT_STREQ(assert_predicates->name, "pair");
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(Macros, PushAndPopRestoreTheDefinition)
{
    // The redefinition's warning names a symbol, which diagnostics cannot render yet.
    set_severity_for_error_number(ec_bad_macro_redef, es_suppressed, 1);
    EXPECT_EQ(expand("#define A 1\n#push_macro(\"A\")\n#define A 2\nA\n#pop_macro(\"A\")\nA\n"
                     "#push_macro(\"B\")\n#define B 3\nB\n#pop_macro(\"B\")\nB\n#pop_macro(\"B\")\n"),
              "2 1 3 B");
    EXPECT_NE(diagnostics().find("no prior push_macro for \"B\""), std::string::npos);
    set_severity_for_error_number(ec_bad_macro_redef, es_warning, 1);
}

} // namespace
