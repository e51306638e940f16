// The command line's settings: their defaults after the reset, the clean-up of the output files
// and the question whether an explicit option silences a C++11 GNU-extension report.
#include <gtest/gtest.h>

#include <cstdio>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_header.h"
#include "qvt/preproc/lex_diag_services.h"

namespace {

class CmdSettings : public fe_diag_test::FeDiag {};

TEST_F(CmdSettings, ResetGivesTheDefaultsAndKeepsTheDialect)
{
    exceptions_enabled = 0;
    trigraphs_allowed = 0;
    lambdas_enabled = 1;
    gnu_version = 1;
    instantiation_mode = 0;
    max_pending_instantiations = 1;
    include_file_suffixes = nullptr;
    opt_ind = 7;
    option_kind_used[5] = 1;
    il_header.short_enums = 1;
    predef_macro_mode_values[3] = 1;
    C_dialect_has_been_set = 1;
    C_dialect = C_dialect_old_c;
    cmd_line_early_init();
    const struct {
        const char* name;
        long long value, expected;
    } ints[] = {
        {"exceptions_enabled", exceptions_enabled, 1},
        {"trigraphs_allowed", trigraphs_allowed, 1},
        {"lambdas_enabled", lambdas_enabled, 0},
        {"gnu_version", (long long)gnu_version, 80100},
        {"clang_version", (long long)clang_version, 90100},
        {"gnu_abi_version", (long long)gnu_abi_version, 30200},
        {"instantiation_mode", instantiation_mode, 2},
        {"max_pending_instantiations", (long long)max_pending_instantiations, 1024},
        {"max_depth_constexpr_call", max_depth_constexpr_call, 512},
        {"max_cost_constexpr_call", max_cost_constexpr_call, 0},
        {"microsoft_version", microsoft_version, 1926},
        {"microsoft_build_number", microsoft_build_number, 99999},
        {"constexpr_implies_const", constexpr_implies_const, 1},
        {"opt_ind", opt_ind, 1},
        {"option_kind_used[5]", option_kind_used[5], 0},
        {"short_enums", il_header.short_enums, 0},
        {"predef_macro_mode_values[3]", predef_macro_mode_values[3], 0},
        {"C_dialect_has_been_set", C_dialect_has_been_set, 0},
        {"C_dialect", C_dialect, C_dialect_old_c},
    };
    for (const auto& i : ints) {
        EXPECT_EQ(i.value, i.expected) << i.name;
    }
    EXPECT_STREQ(include_file_suffixes, "::stdh:");
    EXPECT_EQ(mod_map, nullptr);
    C_dialect = C_dialect_c;
}

TEST_F(CmdSettings, CleanupClosesOnlyWhatIsOpen)
{
    cmd_line_cleanup();
    f_pp_output = tmpfile();
    f_raw_listing = tmpfile();
    f_xref_info = nullptr;
    cmd_line_cleanup();
    EXPECT_EQ(f_pp_output, nullptr);
    EXPECT_EQ(f_raw_listing, nullptr);
    cmd_line_cleanup();
    // The standard output is the compiler's: forgotten, not closed.
    f_pp_output = stdout;
    cmd_line_cleanup();
    EXPECT_EQ(f_pp_output, nullptr);
    EXPECT_NE(fputs("", stdout), EOF);
}

TEST_F(CmdSettings, ExplicitOptionsSilenceTheirCpp11Reports)
{
    reset_command_line_scan();
    initialize_option_descriptions();
    EXPECT_EQ(cmd_line_option_inhibits_gnu_cpp11_extension_warning(ec_lambdas_is_cpp11), 0);
    look_up_option_description("no_lambdas", 1, 10);
    EXPECT_EQ(cmd_line_option_inhibits_gnu_cpp11_extension_warning(ec_lambdas_is_cpp11), 1);
    EXPECT_EQ(cmd_line_option_inhibits_gnu_cpp11_extension_warning(ec_rvalue_references_is_cpp11),
              0);
    look_up_option_description("rvalue_refs", 1, 11);
    EXPECT_EQ(cmd_line_option_inhibits_gnu_cpp11_extension_warning(ec_rvalue_references_is_cpp11),
              1);
    look_up_option_description("delegating_constructors", 1, 23);
    EXPECT_EQ(
        cmd_line_option_inhibits_gnu_cpp11_extension_warning(ec_delegating_constructor_is_cpp11),
        1);
    EXPECT_EQ(cmd_line_option_inhibits_gnu_cpp11_extension_warning(2509), 0);
    reset_command_line_scan();
}

} // namespace
