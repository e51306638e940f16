// The GNU compatibility modes by emulated version, in both builds, and the GNU-only options
// outside them.
#include <gtest/gtest.h>

#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_gnu_modes.h"
#include "qvt/control/fe_lang_modes.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_header.h"

namespace {

class GnuModes : public fe_diag_test::FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        cmd_line_early_init();
        initialize_option_descriptions();
    }
    void TearDown() override
    {
        C_dialect = C_dialect_c;
        cmd_line_early_init();
        il_header.gnu_c89_inlining = 0;
        il_header.short_enums = 0;
        FeDiag::TearDown();
    }

    // The mode as --gcc or --g++ with --gnu_version (and --clang_version) and a standard
    // option give it, settled as the command line does.
    static void Settle(char lang, unsigned long long version, int standard_kind, int standard,
                       unsigned long long clang = 0)
    {
        C_dialect = lang == 'x' ? C_dialect_cplusplus : C_dialect_c;
        gnu_mode = 1;
        (lang == 'x' ? gpp_mode : gcc_mode) = 1;
        option_kind_used[lang == 'x' ? ok_gpp : ok_gcc] = 1;
        gnu_version = version;
        option_kind_used[ok_gnu_version] = 1;
        if (clang != 0) {
            clang_mode = 1;
            clang_version = clang;
            option_kind_used[ok_clang_version] = 1;
        }
        if (standard_kind != 0) {
            option_kind_used[standard_kind] = 1;
            std_version = standard;
        }
        check_dialect_and_language_modes();
        if (lang == 'x') {
            check_and_set_cplusplus_mode_options();
            check_and_set_gpp_mode_options();
        } else {
            check_and_set_c_mode_options();
            check_and_set_gcc_mode_options();
        }
        check_rvalue_ref_options();
    }
};

TEST_F(GnuModes, GppVersions)
{
    Settle('x', 40800, ok_cpp11, 201103);
    EXPECT_EQ(user_defined_literals_enabled, 1);
    EXPECT_EQ(cpp11_sfinae_enabled, 1);
    EXPECT_EQ(cpp11_sfinae_ignore_access, 0);
    EXPECT_EQ(exceptions_enabled, 1);
    EXPECT_EQ(implicit_noexcept_enabled, 1);
    EXPECT_EQ(gnu_abi_version, 40800u);

    cmd_line_early_init();
    initialize_option_descriptions();
    Settle('x', 40400, ok_cpp03, 199711);
    EXPECT_EQ(lambdas_enabled, 0);
    EXPECT_EQ(deleted_functions_enabled, 1);
    EXPECT_EQ(defaulted_special_members_enabled, 1);
    EXPECT_EQ(inline_namespaces_enabled, 1);
    EXPECT_EQ(explicit_enum_base_enabled, 1);
    EXPECT_EQ(report_explicit_enum_base_as_nonstandard, 1);
    // In g++ mode --c++03 keeps exceptions.
    EXPECT_EQ(exceptions_enabled, 1);

    cmd_line_early_init();
    initialize_option_descriptions();
    Settle('x', 90300, 0, 0, 30000);
    EXPECT_EQ(clang_mode, 1);
    EXPECT_EQ(inline_namespaces_enabled, 1);
    EXPECT_EQ(c11_atomic_enabled, 0);
    EXPECT_EQ(enumerator_attributes_enabled, 1);
}

TEST_F(GnuModes, GccInliningByVersionAndTheBuilds)
{
    Settle('c', 40200, ok_c99, 199901);
    EXPECT_EQ(gnu_c89_inlining, 1);
    EXPECT_EQ(std_c99_inlining, 0);
    EXPECT_EQ(il_header.gnu_c89_inlining, 1);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(int128_extensions_enabled, 0);
#else
    EXPECT_EQ(int128_extensions_enabled, 1);
#endif
    cmd_line_early_init();
    initialize_option_descriptions();
    Settle('c', 40300, ok_c99, 199901);
    EXPECT_EQ(gnu_c89_inlining, 0);
    EXPECT_EQ(std_c99_inlining, 1);
    EXPECT_EQ(vla_enabled, 1);
    EXPECT_EQ(binary_literals_allowed, 1);
}

using GnuModesDeathTest = GnuModes;

TEST_F(GnuModesDeathTest, GnuOnlyOptionsOutsideTheGnuModes)
{
    EXPECT_EXIT(
        {
            f_error = stderr;
            il_header.short_enums = 1;
            option_kind_used[ok_short_enums] = 1;
            exclude_gnu_specific_options();
        },
        testing::ExitedWithCode(4), "option \"short_enums\" can be used only in GNU C\\s+mode");
    report_gnu_extensions = 1;
    nonstd_gnu_keywords_enabled = 1;
    exclude_gnu_specific_options();
    EXPECT_EQ(report_gnu_extensions, 0);
    EXPECT_EQ(nonstd_gnu_keywords_enabled, 1);
}

} // namespace
