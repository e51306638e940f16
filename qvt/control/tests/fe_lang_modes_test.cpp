// The language mode after the options: defaults of the standard version, the features of C, C++
// and strict mode, and the conflicts that end the compilation.
#include <gtest/gtest.h>

#include <string>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_lang_modes.h"
#include "qvt/control/tests/fe_diag_fixture.h"

namespace {

class LangModes : public fe_diag_test::FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        cmd_line_early_init();
        initialize_option_descriptions();
        C_dialect = C_dialect_c;
    }
    void TearDown() override
    {
        C_dialect = C_dialect_c;
        cmd_line_early_init();
        FeDiag::TearDown();
    }

    // An option of the kind as the command line applies it: marked given, its setting written.
    static void Give(int kind, int* setting = nullptr, int value = 1)
    {
        option_kind_used[kind] = 1;
        if (setting != nullptr) {
            *setting = value;
        }
    }

    static void Cxx(int version = 0)
    {
        C_dialect = C_dialect_cplusplus;
        std_version = version;
    }

    // The C or C++ mode as the command line settles it.
    static void Settle()
    {
        check_dialect_and_language_modes();
        if (C_dialect == C_dialect_cplusplus) {
            if (cfront_2_1_mode || cfront_3_0_mode) {
                set_cfront_mode_flags();
            }
            check_and_set_cplusplus_mode_options();
        } else {
            check_and_set_c_mode_options();
        }
        if (strict_ansi_mode) {
            check_and_set_ansi_mode_options();
        }
        check_rvalue_ref_options();
    }
};

// The code's text with its option as a regular expression; the message may wrap at any blank.
std::string Text(an_error_code code, const char* option)
{
    std::string text = error_text(code);
    size_t fill_in = text.find("%sq");
    if (fill_in != std::string::npos) {
        text.replace(fill_in, 3, std::string("\"") + option + "\"");
    }
    std::string out;
    for (char c : text) {
        if (c == ' ') {
            out += "\\s+";
            continue;
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

TEST_F(LangModes, DefaultStandardVersions)
{
    const struct {
        char lang;
        int gnu, clang;
        unsigned long long version;
        int expected;
    } cases[] = {
        {'x', 0, 0, 0, 199711},      {'x', 1, 0, 60000, 201402}, {'x', 0, 1, 60000, 201402},
        {'x', 1, 0, 110000, 201703}, {'x', 1, 0, 59999, 199711}, {'c', 0, 0, 0, 199000},
        {'c', 1, 0, 50000, 201112},  {'c', 1, 0, 49999, 199000},
    };
    for (const auto& c : cases) {
        cmd_line_early_init();
        C_dialect = c.lang == 'x' ? C_dialect_cplusplus : C_dialect_c;
        if (c.gnu) {
            Give(ok_gnu_version);
            gnu_version = c.version;
        }
        if (c.clang) {
            Give(ok_clang_version);
            clang_mode = 1;
            clang_version = c.version;
        }
        Settle();
        EXPECT_EQ(std_version, c.expected) << c.lang << " " << c.version;
    }
}

TEST_F(LangModes, CAndCxxFeatures)
{
    std_version = 201112;
    Settle();
    EXPECT_EQ(exceptions_enabled, 0);
    EXPECT_EQ(bool_is_keyword, 0);
    EXPECT_EQ(c99_bool_is_keyword, 1);
    EXPECT_EQ(static_assert_enabled, 1);
    EXPECT_EQ(uliterals_enabled, 1);
    EXPECT_EQ(vla_enabled, 1);

    cmd_line_early_init();
    Cxx(201103);
    Give(ok_gen_move_operations, &generate_move_operations, 0); // --no_gen_move_operations
    Settle();
    EXPECT_EQ(generate_move_operations, 1);
    EXPECT_EQ(lambdas_enabled, 1);
    EXPECT_EQ(constexpr_enabled, 1);
    EXPECT_EQ(implicit_noexcept_enabled, 1);

    cmd_line_early_init();
    Cxx(201103);
    Give(ok_rvalue_ctor_is_copy_ctor, &rvalue_ctor_is_copy_ctor, 1);
    Settle();
    EXPECT_EQ(generate_move_operations, 0);
    EXPECT_EQ(rvalue_ctor_is_copy_ctor, 1);

    // --c++03 outside g++ mode: exceptions off unless asked for.
    cmd_line_early_init();
    Cxx(199711);
    Give(ok_cpp03);
    Settle();
    EXPECT_EQ(exceptions_enabled, 0);
    cmd_line_early_init();
    Cxx(199711);
    Give(ok_cpp03);
    Give(ok_exceptions, &exceptions_enabled, 1);
    Settle();
    EXPECT_EQ(exceptions_enabled, 1);

    cmd_line_early_init();
    Cxx(202002);
    Give(ok_cpp20);
    Give(ok_concepts, &concepts_enabled, 0);
    Settle();
    EXPECT_EQ(concepts_enabled, 0);
    EXPECT_EQ(modules_enabled, 0);
    EXPECT_EQ(module_keywords_enabled, 1);
    EXPECT_EQ(char8_t_enabled, 1);
    EXPECT_EQ(trigraphs_allowed, 0);

    // --no_rvalue_refs alone leaves move generation off.
    cmd_line_early_init();
    Cxx(201103);
    Give(ok_rvalue_refs, &rvalue_references_enabled, 0);
    Settle();
    EXPECT_EQ(generate_move_operations, 0);
    EXPECT_EQ(rvalue_ctor_is_copy_ctor, 0);
}

TEST_F(LangModes, StrictModeAndCfront)
{
    Cxx(199711);
    Give(ok_strict, &strict_ansi_mode, 1);
    Settle();
    EXPECT_EQ(trigraphs_allowed, 1);
    EXPECT_EQ(assume_references_cannot_be_null, 1);
    EXPECT_EQ(uliterals_enabled, 0);

    cmd_line_early_init();
    Cxx(199711);
    cfront_3_0_mode = 1;
    Give(ok_cfront_3_0);
    Settle();
    EXPECT_EQ(special_subscript_cost, 1);
    EXPECT_EQ(allow_anachronisms, 1);
    EXPECT_EQ(bool_is_keyword, 0);
    EXPECT_EQ(type_keyword_in_dtor_allowed, 1);
}

using LangModesDeathTest = LangModes;

TEST_F(LangModesDeathTest, ConflictsAreCommandLineErrors)
{
    const struct {
        const char* name;
        void (*set)();
        an_error_code code;
        const char* option;
    } cases[] = {
        {"C lambdas", [] { Give(ok_lambdas, &lambdas_enabled, 1); },
         ec_cl_lambdas_option_only_in_cplusplus, "lambdas"},
        {"C rtti and lambdas",
         [] {
             Give(ok_lambdas, &lambdas_enabled, 1);
             Give(ok_rtti, &rtti_enabled, 1);
         },
         ec_cl_rtti_option_only_in_cplusplus, "rtti"},
        {"strict anachronisms",
         [] {
             Cxx();
             Give(ok_strict, &strict_ansi_mode, 1);
             Give(ok_anachronisms, &allow_anachronisms, 1);
         },
         ec_cl_strict_mode_incompatible_with_anachronisms, ""},
        {"strict cfront",
         [] {
             Cxx();
             Give(ok_strict, &strict_ansi_mode, 1);
             Give(ok_cfront_3_0, &cfront_3_0_mode, 1);
         },
         ec_cl_strict_mode_incompatible_with_cfront, ""},
        {"strict old C",
         [] {
             C_dialect = C_dialect_old_c;
             Give(ok_strict, &strict_ansi_mode, 1);
         },
         ec_cl_strict_mode_incompatible_with_pcc, ""},
        // In C++11 the C++11 settings clear move generation first.
        {"no rvalue refs with move generation",
         [] {
             Cxx();
             Give(ok_rvalue_refs, &rvalue_references_enabled, 0);
             Give(ok_gen_move_operations, &generate_move_operations, 1);
         },
         ec_cl_move_operations_require_rvalue_references, "gen_move_operations"},
        {"C++ standard in C",
         [] {
             Give(ok_cpp14);
             std_version = 201402;
         },
         ec_cl_incompatible_language_modes, "c++14"},
        {"compound literals in C++",
         [] {
             Cxx();
             Give(ok_compound_literals, &compound_literals_allowed, 1);
         },
         ec_cl_compound_literals_option_only_in_C, "compound_literals"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                f_error = stderr;
                c.set();
                Settle();
            },
            testing::ExitedWithCode(4), Text(c.code, c.option) + "\n.*Compilation terminated")
            << c.name;
    }
}

} // namespace
