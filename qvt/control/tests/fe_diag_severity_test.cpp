// Severity overrides: by number and by tag, once marks, orphan warnings with their suffix, and
// the diagnostic pragmas as a state machine over source positions.
#include <string>
#include <vector>

#include "qvt/control/fe_diag_context.h"
#include "qvt/control/qvt_be_options.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "support/ui_message.h"

namespace {

using fe_diag_test::at;
using fe_diag_test::FeDiag;

const an_error_code larger = (an_error_code)3331;   // tuvo_pointer_conversion_to_large_size_int
const an_error_code to_int = (an_error_code)3332;   // tuvo_cast_pointer_to_integer32_protected
const an_error_code integral = (an_error_code)3321; // tuvo_1st_arg_must_be_integral

class FeSeverity : public FeDiag {
protected:
    std::vector<std::vector<a_pragma_token>> token_store;

    void SetUp() override
    {
        FeDiag::SetUp();
        brief_diagnostics = 1;
    }

    void TearDown() override
    {
        tuvo_orphan_warnings_as_errors = 0;
        FeDiag::TearDown();
    }

    static a_pragma_token ident(const char* text, unsigned int seq, unsigned short column)
    {
        return {tok_identifier, text, 0, {seq, column, 0, 0, 0}};
    }
    static a_pragma_token number(long value, unsigned int seq, unsigned short column)
    {
        return {tok_int_constant, nullptr, value, {seq, column, 0, 0, 0}};
    }
    static a_pragma_token comma(unsigned int seq, unsigned short column)
    {
        return {tok_comma, nullptr, 0, {seq, column, 0, 0, 0}};
    }

    void run(int kind, std::vector<a_pragma_token> tokens)
    {
        token_store.push_back(std::move(tokens));
        a_pending_pragma pragma = {kind, 0, token_store.back().data(),
                                   (int)token_store.back().size()};
        if (kind == dpk_push_pop) {
            diagnostic_pragma(&pragma);
        } else {
            diag_pragma(&pragma);
        }
    }

    static int severity_at(an_error_code code, unsigned int seq, unsigned short column = 1,
                           an_error_severity asked = es_warning)
    {
        an_error_severity s = asked;
        check_for_overridden_severity(code, &s, at(seq, column));
        return s;
    }
};

TEST_F(FeSeverity, OverridesByNumberAndByTag)
{
    EXPECT_EQ(set_severity_for_error_number(0, 3, 1), 1);
    EXPECT_EQ(set_severity_for_error_number(3352, 3, 1), 1);
    EXPECT_EQ(set_severity_for_error_tag("no_such_tag", 3, 1), 1);
    EXPECT_EQ(set_severity_for_error_tag("no_error", 7, 1), 0);
    EXPECT_EQ(error_codes[0], 0u);

    EXPECT_EQ(set_severity_for_error_tag("tuvo_pointer_conversion_to_large_size_int", 3, 1), 0);
    EXPECT_EQ(severity_at(larger, 1), es_suppressed);
    EXPECT_EQ(set_severity_for_error_number(larger, 7, 0), 0); // current only
    EXPECT_EQ(severity_at(larger, 1), es_discretionary_error);
    EXPECT_EQ(set_severity_for_error_number(larger, 0, 0), 0); // back to the command line's
    EXPECT_EQ(severity_at(larger, 1), es_suppressed);
    // Hard errors are never lowered.
    set_severity_for_error_number(integral, 3, 1);
    EXPECT_EQ(severity_at(integral, 1, 1, es_error), es_error);
    pos_error(integral, at(1));
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: first argument must have integral type\n");
}

TEST_F(FeSeverity, OnceMarkShowsACodeOnlyOnce)
{
    set_severity_for_error_number(larger, 1, 1);
    pos_warning(larger, at(1));
    pos_warning(larger, at(2));
    // A once mark is no command-line severity: no option suffix.
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: warning: conversion from pointer to larger "
                        "integer\n");
}

TEST_F(FeSeverity, SuffixNamesTheControllingOptionOrTheOrphanRule)
{
    // The compiler maps the tags to their -W options before the front end runs.
    ui_InitWTags();
    qvt_BuildFrontendWOptionsList(0);
    ui_FinishWTags();
    set_severity_for_error_number(larger, 5, 1);
    tuvo_orphan_warnings_as_errors = 1;
    pos_warning(larger, at(1));
    pos_warning(to_int, at(2));
    pos_warning(to_int, at(0)); // no real source file: no suffix
    pos_warning(to_int, at(5)); // at end of source: no suffix
    set_severity_for_error_number(larger, 7, 1);
    pos_warning(larger, at(3));
    EXPECT_EQ(output(),
              "vyq: \"a.c\", line 1: warning: conversion from pointer to larger integer "
              "[-Wpointer-to-int-cast]\n"
              "vyq: \"a.c\", line 2: error: conversion from pointer to integer [-Werrror]\n"
              "vyq: Error: conversion from pointer to integer\n"
              "vyq: At end of source: error: conversion from pointer to integer\n"
              "vyq: \"a.c\", line 3: error: conversion from pointer to larger integer "
              "[-Werror=pointer-to-int-cast]\n");
    EXPECT_EQ(total_errors, 4u);
}

TEST_F(FeSeverity, PragmasGovernTheRegionsAfterThem)
{
    run(dpk_suppress, {ident("tuvo_pointer_conversion_to_large_size_int", 10, 5)});
    run(dpk_default, {number(larger, 20, 5)});
    EXPECT_EQ(severity_at(larger, 9), es_warning);
    EXPECT_EQ(severity_at(larger, 10, 4), es_warning);
    EXPECT_EQ(severity_at(larger, 10, 6), es_suppressed);
    EXPECT_EQ(severity_at(larger, 15), es_suppressed);
    EXPECT_EQ(severity_at(larger, 25), es_warning);
    set_severity_for_error_number(larger, 4, 1);
    EXPECT_EQ(severity_at(larger, 25), es_remark);
    EXPECT_EQ(severity_at(to_int, 15), es_warning); // another code is untouched

    // push, error, pop: the error holds only inside.
    run(dpk_push_pop, {ident("push", 30, 8), ident("x", 30, 13)});
    run(dpk_error, {number(larger, 31, 5)});
    run(dpk_push_pop, {ident("pop", 32, 8)});
    EXPECT_EQ(severity_at(larger, 31, 9), es_discretionary_error);
    EXPECT_EQ(severity_at(larger, 33), es_remark);
    // An entry met out of source order lands in its place and keeps push and pop paired.
    run(dpk_suppress, {number(larger, 12, 5)});
    run(dpk_warning, {number(larger, 22, 5)});
    EXPECT_EQ(severity_at(larger, 11), es_suppressed);
    EXPECT_EQ(severity_at(larger, 12, 9), es_suppressed);
    EXPECT_EQ(severity_at(larger, 23), es_warning);
    EXPECT_EQ(severity_at(larger, 31, 9), es_discretionary_error);
    EXPECT_EQ(severity_at(larger, 33), es_warning);
    // Hard errors stay.
    run(dpk_suppress, {number(integral, 40, 5)});
    EXPECT_EQ(severity_at(integral, 41, 1, es_error), es_error);
    EXPECT_EQ(output(), "");
}

TEST_F(FeSeverity, PopWithoutPushIsReportedAndChangesNothing)
{
    run(dpk_error, {number(larger, 10, 5)});
    run(dpk_push_pop, {ident("pop", 1, 8)});
    run(dpk_push_pop, {ident("sideways", 2, 8)});
    EXPECT_EQ(output(),
              "vyq: \"a.c\", line 1 (col. 8): error: no '#pragma diagnostic push' was found to "
              "match this 'diagnostic pop'\n"
              "vyq: \"a.c\", line 2 (col. 8): error: #pragma diagnostic must have either 'push' "
              "or 'pop' argument\n");
    EXPECT_EQ(severity_at(larger, 11), es_discretionary_error);
}

TEST_F(FeSeverity, DiagOncePragmaActsOnTheWholeUnit)
{
    run(dpk_once, {ident("tuvo_pointer_conversion_to_large_size_int", 50, 5)});
    EXPECT_EQ(pragma_diag_list.count, 0u);
    pos_warning(larger, at(1));
    pos_warning(larger, at(2));
    EXPECT_EQ(output(),
              "vyq: \"a.c\", line 1: warning: conversion from pointer to larger integer\n");
}

TEST_F(FeSeverity, BadPragmaArgumentsAreReportedAndTheRestStillApplies)
{
    run(dpk_once, {ident("no_error", 1, 5)});
    run(dpk_suppress, {number(0, 2, 5), comma(2, 6), number(larger, 2, 8)});
    run(dpk_suppress, {ident("Tuvo_exp_clause", 3, 5), number(to_int, 3, 20)});
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1 (col. 5): error: invalid error tag\n"
                        "vyq: \"a.c\", line 2 (col. 5): error: invalid error number\n"
                        "vyq: \"a.c\", line 3 (col. 5): error: invalid error tag\n"
                        "vyq: \"a.c\", line 3 (col. 20): error: expected a \",\"\n");
    EXPECT_EQ(error_codes[0], 0u);
    EXPECT_EQ(severity_at(larger, 4), es_suppressed);
    EXPECT_EQ(severity_at(to_int, 4), es_warning);
    EXPECT_EQ(pragma_rescan_error, 1);
}

TEST_F(FeSeverity, LeadingEqualsSignIsSkipped)
{
    run(dpk_remark, {{tok_assign, nullptr, 0, {6, 5, 0, 0, 0}},
                     number(larger, 6, 7),
                     comma(6, 11),
                     ident("tuvo_cast_pointer_to_integer32_protected", 6, 13)});
    EXPECT_EQ(output(), "");
    EXPECT_EQ(severity_at(larger, 7), es_remark);
    EXPECT_EQ(severity_at(to_int, 7), es_remark);
}

TEST_F(FeSeverity, PrototypeRepeatsAreSuppressedUpToTheErrorLimit)
{
    error_limit = 2;
    EXPECT_FALSE(find_prototype_diagnostic(larger, es_warning, at(1, 3)));
    record_prototype_diagnostic(larger, es_warning, at(1, 3));
    EXPECT_TRUE(find_prototype_diagnostic(larger, es_warning, at(1, 3)));
    EXPECT_TRUE(find_prototype_diagnostic(larger, es_warning, at(1, 3)));
    EXPECT_FALSE(find_prototype_diagnostic(larger, es_warning, at(1, 3)));
    EXPECT_FALSE(find_prototype_diagnostic(larger, es_error, at(1, 3)));
    EXPECT_FALSE(find_prototype_diagnostic(larger, es_warning, at(1, 4)));
    error_init();
    EXPECT_FALSE(find_prototype_diagnostic(larger, es_warning, at(1, 3)));
}

TEST_F(FeSeverity, ANewUnitKeepsOnlyTheCommandLineSettings)
{
    FILE* stream = f_error;
    error_early_init();
    f_error = stream;
    set_severity_for_error_number(larger, 7, 1);
    set_severity_for_error_number(to_int, 1, 1);
    error_init(); // the first unit keeps everything
    EXPECT_NE(error_codes[to_int] & ecw_once, 0u);
    set_severity_for_error_number(larger, 3, 0);
    error_init();
    EXPECT_EQ(curr_severity_of(larger), 0);
    EXPECT_EQ(cmd_line_severity_of(larger), 7);
    EXPECT_EQ(error_codes[to_int] & ecw_once, 0u);
}

} // namespace
