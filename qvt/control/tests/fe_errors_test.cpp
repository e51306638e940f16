// Counting, limits and termination: the error limit, what system headers and command-line
// macros hide, the fatal loops, assertion texts, expected errors and the exit statuses.
#include <cstdlib>
#include <string>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_type.h"

namespace {

using fe_diag_test::at;
using fe_diag_test::FeDiag;
using ::testing::ExitedWithCode;

class FeErrors : public FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        brief_diagnostics = 1;
        primary_source_file_name = nullptr;
        suppress_assertion_line_number = 0;
    }
};

const an_error_code integral = (an_error_code)3321; // "first argument must have integral type"
const an_error_code larger = (an_error_code)3331;   // "conversion from pointer to larger integer"

TEST_F(FeErrors, ErrorLimitOfOneStopsAfterTheFirstError)
{
    EXPECT_EXIT((f_error = stderr, error_limit = 1, pos_error(integral, at(1))), ExitedWithCode(4),
                "^vyq: \"a.c\", line 1: error: first argument must have integral type\n"
                "Error limit reached.\n"
                "1 error detected in this compilation.\n"
                "Compilation terminated.\n$");
}

TEST_F(FeErrors, TheHundredthErrorReachesTheDefaultLimitAndWarningsNeverCount)
{
    for (int i = 0; i < 200; i++) {
        pos_warning(larger, at(1));
    }
    for (int i = 0; i < 99; i++) {
        pos_error(integral, at(1));
    }
    EXPECT_EQ(total_errors, 99u);
    EXPECT_EQ(total_warnings, 200u);
    EXPECT_EXIT((f_error = stderr, pos_error(integral, at(2))), ExitedWithCode(4),
                "line 2: error: first argument must have integral type\n"
                "Error limit reached.\n100 errors detected");
}

TEST_F(FeErrors, SystemHeadersHideWarningsButNotWarningDirectivesOrErrors)
{
    pos_warning(larger, at(4));
    EXPECT_EQ(output(), "");
    pos_st_warning(ec_warning_directive, at(4), "w");
    EXPECT_EQ(output(), "vyq: \"sys.h\", line 7: warning: #warning directive: w\n");
    pos_error(integral, at(4));
    EXPECT_EQ(output(), "vyq: \"sys.h\", line 7: error: first argument must have integral type\n");
    tuvo_warnings_in_system_headers = 1;
    pos_warning(larger, at(4));
    EXPECT_EQ(output(), "vyq: \"sys.h\", line 7: warning: conversion from pointer to larger "
                        "integer\n");
}

TEST_F(FeErrors, CommandLineMacroHidesWarningsAndTurnsErrorsIntoCode992)
{
    curr_cmd_line_or_predef_macro_def = "X=(";
    pos_warning(larger, at(0));
    EXPECT_EQ(output(), "");
    EXPECT_EXIT((f_error = stderr, pos_error(integral, at(0))), ExitedWithCode(4),
                "^vyq: Command-line error: invalid macro definition: X=\\(\n"
                "1 catastrophic error detected in this compilation.\n"
                "Compilation terminated.\n$");
    // The predefined-macro file reports its own errors.
    processing_predefined_macro = 1;
    pos_error(integral, at(0));
    EXPECT_EQ(output(), "vyq: In predefined macro file: error: first argument must have integral "
                        "type\n");
}

TEST_F(FeErrors, FatalSeveritiesAndTheirLoops)
{
    EXPECT_EXIT((f_error = stderr, catastrophe(ec_out_of_memory)), ExitedWithCode(4),
                "^vyq: Catastrophic error: out of memory\n"
                "1 catastrophic error detected in this compilation.\n"
                "Compilation terminated.\n$");
    EXPECT_EXIT((f_error = stderr, catastrophe_has_occurred = 1, catastrophe(ec_out_of_memory)),
                ExitedWithCode(4),
                "^Loop in catastrophic error processing.\nCompilation terminated.\n$");
    EXPECT_EXIT((f_error = stderr, internal_error("boom")), ExitedWithCode(4),
                "^vyq: Internal error: boom\n1 catastrophic error detected in this compilation.\n"
                "Compilation aborted.\n$");
    EXPECT_EXIT((f_error = stderr, internal_error_loop = 1, internal_error("boom")),
                ExitedWithCode(4), "^Internal error loop: boom\nCompilation aborted.\n$");
}

// Position services that run out of memory, as the allocator would while a record is made.
a_source_file* exhausted_file_for_seq(unsigned int, unsigned long*, int*, int)
{
    catastrophe(ec_out_of_memory);
}

TEST_F(FeErrors, CatastropheWhileMakingACatastropheEndsInsteadOfRecursing)
{
    static const a_seq_services exhausted = {
        exhausted_file_for_seq, fe_diag_test::primary_file_for_seq, fe_diag_test::in_system_header};
    EXPECT_EXIT((f_error = stderr, seq_services = &exhausted,
                 pos_st_catastrophe(ec_out_of_memory, at(1), "x")),
                ExitedWithCode(4),
                "^Loop in catastrophic error processing.\nCompilation terminated.\n$");
}

TEST_F(FeErrors, AssertionTextsNameTheirPlace)
{
    struct {
        int suppress;
        const char* message1;
        const char* message2;
        const char* expected;
    } cases[] = {
        {0, "m1", "m2", "Internal error: assertion failed: m1 m2 \\(file.c, line 12 in fn\\)\n"},
        {0, "m1", "", "Internal error: assertion failed: m1 \\(file.c, line 12 in fn\\)\n"},
        {1, "m1", "m2", "assertion failed: m1 m2 \\(file.c, line <suppressed> in fn\\)\n"},
        {0, nullptr, nullptr, "assertion failed at: \"/x/y/file.c\", line 12 in fn\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((f_error = stderr, suppress_assertion_line_number = c.suppress,
                     assertion_failed("/x/y/file.c", 12, "fn", c.message1, c.message2)),
                    ExitedWithCode(4), c.expected);
    }
    // A message far longer than any fixed buffer arrives whole.
    std::string long_message(3000, 'q');
    EXPECT_EXIT((f_error = stderr, assertion_failed("f.c", 1, "fn", long_message.c_str(), "tail")),
                ExitedWithCode(4), "q{3000} tail \\(f.c, line 1 in fn\\)");
}

TEST_F(FeErrors, AssertionLineSettingComesFromTheEnvironment)
{
    struct {
        const char* value;
        int expected;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"yes", 1}};
    for (const auto& c : cases) {
        if (c.value != nullptr) {
            setenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER", c.value, 1);
        } else {
            unsetenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER");
        }
        host_envir_early_init();
        EXPECT_EQ(suppress_assertion_line_number, c.expected) << (c.value ? c.value : "unset");
    }
    unsetenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER");
}

TEST_F(FeErrors, ExpectedErrorIsRaisedOnlyWithoutCountedErrors)
{
    record_expected_error("e.c", 5, "fn", "first", "");
    record_expected_error("e.c", 6, "fn", "second", "");
    EXPECT_EXIT((f_error = stderr, check_expected_errors()), ExitedWithCode(4),
                "assertion failed: first \\(e.c, line 5 in fn\\)");
    pos_error(integral, at(1));
    check_expected_errors(); // the program had an error: nothing to report
    EXPECT_EQ(total_catastrophes, 0u);
    error_init(); // a new unit forgets the recording
    check_expected_errors();
    EXPECT_EXIT((f_error = stderr, record_expected_error(nullptr, 1, "fn", "m", "")),
                ExitedWithCode(4), "record_expected_error");
}

TEST_F(FeErrors, ExitStatusesAndClosingLines)
{
    struct {
        int severity;
        int status;
        const char* closing;
    } cases[] = {
        {es_suppressed, 0, "^$"},
        {es_warning, 0, "^$"},
        {es_error, 2, "^$"},
        {es_catastrophe, 4, "^Compilation terminated.\n$"},
        {es_command_line_error, 4, "^Compilation terminated.\n$"},
        {es_internal_error, 4, "^Compilation aborted.\n$"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((f_error = stderr, exit_compilation(c.severity)), ExitedWithCode(c.status),
                    c.closing);
    }
}

TEST_F(FeErrors, SignoffCountsErrorsAndCatastrophes)
{
    struct {
        unsigned long long errors, catastrophes;
        const char* name;
        const char* expected;
    } cases[] = {
        {0, 0, "a.c", ""},
        {1, 1, "dir/a.c",
         "1 error and 1 catastrophic error detected in the compilation of \"dir/a.c\".\n"},
        {3, 0, "-", "3 errors detected in this compilation.\n"},
        {0, 2, "", "2 catastrophic errors detected in this compilation.\n"},
    };
    for (const auto& c : cases) {
        total_errors = c.errors;
        total_catastrophes = c.catastrophes;
        primary_source_file_name = c.name;
        write_signoff();
        EXPECT_EQ(output(), c.expected);
    }
    total_errors = 3;
    total_catastrophes = 0;
    primary_source_file_name = "-";
    EXPECT_EXIT((f_error = stderr, term_compilation(es_error)), ExitedWithCode(2),
                "^3 errors detected in this compilation.\n$");
}

TEST_F(FeErrors, MoreInformationNotesPrintUnderTheirOwner)
{
    a_diag_list notes = {};
    more_info_diagnostic(integral, at(2), &notes);
    more_info_num_diagnostic(ec_contexts_not_shown, at(0), 7, &notes);
    a_diagnostic* d = pos_start_error(larger, at(1));
    add_more_info_list(d, &notes);
    EXPECT_EQ(notes.head, nullptr);
    end_diagnostic(d);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: conversion from pointer to larger integer\n"
                        "vyq: \"a.c\", line 2: note: first argument must have integral type\n"
                        "vyq: Note: [ 7 instantiation contexts not shown ]\n");
    EXPECT_EQ(total_errors, 1u);
}

TEST_F(FeErrors, FileOpenErrorsGiveTheirReason)
{
    an_open_file_result directory = {off_directory, 0};
    an_open_file_result missing = {off_not_found, 2};
    file_open_error(es_error, ec_file_kind_source, "d", &directory);
    file_open_error(es_error, ec_file_kind_source, "m.c", &missing);
    EXPECT_EQ(output(), "vyq: Error: cannot open source file \"d\": is a directory\n"
                        "vyq: Error: cannot open source file \"m.c\"\n");
}

} // namespace

namespace {

using fe_diag_test::at;
using ::testing::ExitedWithCode;

class FeEntries : public fe_diag_test::FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        brief_diagnostics = 1;
    }
};

TEST_F(FeEntries, OptionalTypesAreAttachedOnlyWhenTheTextHasAMarker)
{
    a_type* t1 = reinterpret_cast<a_type*>(16);
    pos_opt_ty2_error((an_error_code)3321, at(1), t1, t1);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: first argument must have integral type\n");
    // A text with type markers renders the types it is given.
    a_type v{};
    v.kind_and_flags = unsigned(tk_void) << tf_kind_shift;
    pos_opt_ty2_error((an_error_code)3289, at(1), &v, &v);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: argument of type \"void\" is incompatible with "
                        "parameter of type \"void\"\n");
}

TEST_F(FeEntries, OutputFileFailureEndsTheCompilation)
{
    EXPECT_EXIT(
        (f_error = stderr, output_file_open_error(1, ec_file_kind_generated_c, "a.c", es_error)),
        ExitedWithCode(4),
        "^vyq: Error: cannot open generated C file \"a.c\": invalid file name\n"
        "1 error detected in this compilation.\nCompilation aborted.\n$");
}

} // namespace

namespace {

// The cleanup forgets the buffers of the memory that goes after it: a diagnostic of the next
// compilation (whose early start-up has not run yet) makes new ones instead of writing into
// freed memory, which the sanitizer build reports.
TEST_F(FeErrors, DiagnosticsAfterTheCleanupUseFreshBuffers)
{
    pos_warning(larger, at(1));
    EXPECT_NE(output(), "");
    error_cleanup();
    mem_manage_wrapup();
    mem_manage_early_init();
    f_error = tmpfile();
    pos_warning(larger, at(2));
    EXPECT_EQ(output(), "vyq: \"a.c\", line 2: warning: conversion from pointer to larger integer\n");
}

} // namespace
