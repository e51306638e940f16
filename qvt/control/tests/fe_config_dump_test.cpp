// The configuration dump: its frame, the forms and order of the macro lines, the values that
// differ between the builds and the two that depend on the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvt/control/fe_config_dump.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/types/target_config.h"
#include "support/scr.h"

namespace {

class ConfigDumpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        scr_DeleteOption(fe_freestanding_option);
        target_configuration_name = saved_name_;
    }

    // The dump's lines as written to the diagnostic stream.
    static std::vector<std::string> Dump()
    {
        FILE* saved = f_error;
        f_error = stderr;
        ::testing::internal::CaptureStderr();
        dump_configuration_macros();
        std::string text = ::testing::internal::GetCapturedStderr();
        f_error = saved;
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        EXPECT_EQ('\n', text.back());
        return lines;
    }

    const char* saved_name_ = target_configuration_name;
};

constexpr size_t kMacroLines = 733;
constexpr size_t kHeaderLines = 3;

TEST_F(ConfigDumpTest, FrameFormsAndOrder)
{
    std::vector<std::string> lines = Dump();
    ASSERT_EQ(kHeaderLines + kMacroLines + 3, lines.size());
    EXPECT_EQ("/* Configuration data for the C/C++ front end. */", lines[0]);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(/\* version 6\.3, built on [A-Z][a-z]{2} [ 0-9]\d \d{4} at \d\d:\d\d:\d\d\. \*/)")))
        << lines[1];
    EXPECT_EQ("", lines[2]);
    EXPECT_EQ("", lines[kHeaderLines + kMacroLines]);

    const std::regex number(R"(#define ([A-Z0-9_]+) -?\d+)");
    const std::regex text(R"(#define ([A-Z0-9_]+) (.+))");
    const std::regex undefined(R"(/\*      ([A-Z0-9_]+) not defined \*/)");
    const std::regex note(R"(/\*      ([A-Z0-9_]+) -?\d+ \*/)");
    size_t counts[4] = {};
    std::vector<std::string> names;
    for (size_t i = kHeaderLines; i < kHeaderLines + kMacroLines; ++i) {
        std::smatch m;
        int form = std::regex_match(lines[i], m, number)      ? 0
                   : std::regex_match(lines[i], m, text)      ? 1
                   : std::regex_match(lines[i], m, undefined) ? 2
                   : std::regex_match(lines[i], m, note)      ? 3
                                                              : -1;
        ASSERT_NE(-1, form) << lines[i];
        ++counts[form];
        names.push_back(m[1]);
    }
#ifdef VYQ_FRIMO32
    // BITS_IN_AN_INTEGER_VALUE is a definition; the integer-value texts and types are defined,
    // the 128-bit integer layout is not.
    const size_t expected[4] = {533, 78, 121, 1};
#else
    const size_t expected[4] = {535, 73, 123, 2};
#endif
    for (int form = 0; form < 4; ++form) {
        EXPECT_EQ(expected[form], counts[form]) << "form " << form;
    }
    EXPECT_EQ(kMacroLines, std::set<std::string>(names.begin(), names.end()).size());
    // The fixed order: its ends and the neighbours that break the alphabet.
    EXPECT_EQ("ABI_CHANGES_FOR_ARRAY_NEW_AND_DELETE", names.front());
    EXPECT_EQ("WRITE_SIGNOFF_MESSAGE", names.back());
    const char* const order[] = {"COMPOUND_LITERAL_ENABLING_POSSIBLE",
                                 "CP_GEN_BE_TARGET_MATCHES_SOURCE_DIALECT",
                                 "CPPCLI_ENABLING_POSSIBLE",
                                 "DEFAULT_DO_LATE_OVL_RES_TIEBREAKER",
                                 "DEFAULT_QVT_BASE",
                                 "DEFAULT_QVT_COLORS",
                                 "DEFAULT_EMBEDDED_C_ENABLED",
                                 "TARG_SIZEOF_FLOAT",
                                 "TARG_SIZEOF_FLOAT80",
                                 "TARG_SIZEOF_FLOAT128",
                                 "TARG_SIZEOF_INT"};
    size_t at = 0;
    for (const char* name : order) {
        size_t i = at;
        while (i < names.size() && names[i] != name) {
            ++i;
        }
        ASSERT_LT(i, names.size()) << name << " missing or out of order";
        at = i + 1;
    }
}

// Lines the dump must contain, for the build at hand.
TEST_F(ConfigDumpTest, ValuesOfTheBuild)
{
    std::vector<std::string> lines = Dump();
    const std::set<std::string> all(lines.begin(), lines.end());
    const char* const common[] = {
        "#define VERSION_NUMBER \"6.3\"",
        "#define VERSION_NUMBER_FOR_MACRO 603",
        "#define IL_VERSION_NUMBER \"6.3\"",
        "#define ABI_COMPATIBILITY_VERSION 9999",
        "#define HOST_ALLOCATION_INCREMENT 65536",
        "#define OBJECT_FILE_SUFFIX \".o\"",
        "#define PCH_FILE_SUFFIX \".pch\"",
        "#define PREDEFINED_MACRO_FILE_NAME \"predefined_macros.txt\"",
        "#define BUILTIN_VA_LIST_OVERRIDE_TYPE_NAME \"__qvt_va_list\"",
        "#define QVT_MAIN qvt_main",
        "#define LOCALE_TO_SET_WHEN_MULTIBYTE_CHARS_ENABLED qvt_callback_GetLocaleForInput()",
        "#define DEFAULT_GNU_VERSION 80100",
        "#define DEFAULT_CLANG_VERSION 90100",
        "#define DEFAULT_GNU_ABI_VERSION 30200",
        "#define DEFAULT_CPP_MODE 199711",
        "#define DEFAULT_MAX_PENDING_INSTANTIATIONS 1024",
        "#define DEFAULT_MAX_DEPTH_CONSTEXPR_CALL 512",
        "#define DEFAULT_MAX_COST_CONSTEXPR_CALL 2000000",
        "#define DEFAULT_CONTEXT_LIMIT 10",
        "#define DEFAULT_MICROSOFT_VERSION 1926",
        "#define DEFAULT_INSTANTIATION_MODE tim_used",
        "#define DEFAULT_UNICODE_SOURCE_KIND usk_none",
        "#define DEFAULT_INCLUDE_FILE_SUFFIX_LIST \"::stdh:\"",
        "#define DEFAULT_INSTANTIATION_FILE_SUFFIX_LIST \"c:C:cpp:CPP:cxx:CXX:cc\"",
        "#define DEFAULT_TMPDIR \"/tmp\"",
        "#define DEFAULT_USR_INCLUDE \"/usr/include\"",
        "#define DEFAULT_QVT_BASE \"\"",
        "#define DEFAULT_QVT_COLORS "
        "\"error=01;31:warning=01;35:note=01;36:locus=01:quote=01:range1=32\"",
        "#define TARG_WCHAR_T_INT_KIND ((an_integer_kind)ik_int)",
        "#define TARG_DBL_MANT_DIG 53",
        "#define TARG_LDBL_MANT_DIG 113",
        "#define TARG_LDBL_MIN_EXP -16381",
        "#define TARG_ALERT_CHAR '\\007'",
        "#define TARG_REUSE_TAIL_PADDING 1",
        "#define TARG_MAXIMUM_PACK_ALIGNMENT 2147483648",
        "#define TARG_MINIMUM_PACK_ALIGNMENT 1",
        "#define TARG_LITTLE_ENDIAN 0",
        "#define TARG_HAS_SIGNED_CHARS 1",
        "#define MACRO_DEFINED_WHEN_RTTI_ENABLED \"__RTTI\"",
        "#define MACRO_DEFINED_WHEN_WCHAR_T_IS_KEYWORD \"_WCHAR_T\"",
        "/*      ALTERNATE_IL_FILE_FORMAT 0 */",
        "/*      TARG_SIZEOF_SIGNED_ACCUM not defined */",
    };
#ifdef VYQ_FRIMO32
    const char* const build[] = {
        "#define BITS_IN_AN_INTEGER_VALUE 64",
        "#define INT128_EXTENSIONS_ALLOWED 0",
        "#define INTEGER_VALUE_REPR_IS_A_HOST_INTEGER 1",
        "#define MAX_SIZEOF_LARGEST_INTEGER 8",
        "#define TARG_SIZEOF_LARGEST_INTEGER 8",
        "#define PRINTF_FORMAT_FOR_HEX_INTEGER_VALUE \"%\" \"l\" \"x\"",
        "#define PRINTF_FORMAT_FOR_SIGNED_INTEGER_VALUE \"%\" \"l\" \"i\"",
        "#define PRINTF_FORMAT_FOR_UNSIGNED_INTEGER_VALUE \"%\" \"l\" \"u\"",
        "#define TYPE_FOR_AN_INTEGER_VALUE uint64_t",
        "#define TYPE_FOR_A_SIGNED_INTEGER_VALUE int64_t",
        "/*      TARG_SIZEOF_INT128 not defined */",
        "/*      TARG_ALIGNOF_INT128 not defined */",
        "/*      TARG_INT128_FIELD_ALIGNMENT not defined */",
        "#define TARG_SIZEOF_LONG 4",
        "#define TARG_ALIGNOF_LONG 4",
        "#define TARG_LONG_FIELD_ALIGNMENT 4",
        "#define TARG_ALIGNOF_LONG_DOUBLE 8",
        "#define TARG_LONG_DOUBLE_FIELD_ALIGNMENT 8",
        "#define TARG_SIZEOF_POINTER 4",
        "#define TARG_ALIGNOF_PTR_TO_DATA_MEMBER 4",
        "#define TARG_SIZEOF_VIRTUAL_FUNCTION_INFO 4",
        "#define TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION 8",
        "#define TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION 4",
        "#define TARG_SIZE_T_INT_KIND ((an_integer_kind)ik_unsigned_int)",
        "#define TARG_PTRDIFF_T_INT_KIND ((an_integer_kind)ik_int)",
        "#define TARG_IA64_VTABLE_ENTRY_INT_KIND ((an_integer_kind)ik_int)",
        "#define TARG_POINTER_MODE ((a_type_mode_kind)tmk_SI)",
        "#define TARG_UNWIND_WORD_MODE ((a_type_mode_kind)tmk_SI)",
    };
#else
    const char* const build[] = {
        "/*      BITS_IN_AN_INTEGER_VALUE 128 */",
        "#define INT128_EXTENSIONS_ALLOWED 1",
        "#define INTEGER_VALUE_REPR_IS_A_HOST_INTEGER 0",
        "#define MAX_SIZEOF_LARGEST_INTEGER 16",
        "#define TARG_SIZEOF_LARGEST_INTEGER 16",
        "/*      PRINTF_FORMAT_FOR_HEX_INTEGER_VALUE not defined */",
        "/*      PRINTF_FORMAT_FOR_SIGNED_INTEGER_VALUE not defined */",
        "/*      PRINTF_FORMAT_FOR_UNSIGNED_INTEGER_VALUE not defined */",
        "/*      TYPE_FOR_AN_INTEGER_VALUE not defined */",
        "/*      TYPE_FOR_A_SIGNED_INTEGER_VALUE not defined */",
        "#define TARG_SIZEOF_INT128 16",
        "#define TARG_ALIGNOF_INT128 16",
        "#define TARG_INT128_FIELD_ALIGNMENT 16",
        "#define TARG_SIZEOF_LONG 8",
        "#define TARG_ALIGNOF_LONG 8",
        "#define TARG_LONG_FIELD_ALIGNMENT 8",
        "#define TARG_ALIGNOF_LONG_DOUBLE 16",
        "#define TARG_LONG_DOUBLE_FIELD_ALIGNMENT 16",
        "#define TARG_SIZEOF_POINTER 8",
        "#define TARG_ALIGNOF_PTR_TO_DATA_MEMBER 8",
        "#define TARG_SIZEOF_VIRTUAL_FUNCTION_INFO 8",
        "#define TARG_SIZEOF_PTR_TO_MEMBER_FUNCTION 16",
        "#define TARG_ALIGNOF_PTR_TO_MEMBER_FUNCTION 8",
        "#define TARG_SIZE_T_INT_KIND ((an_integer_kind)ik_unsigned_long)",
        "#define TARG_PTRDIFF_T_INT_KIND ((an_integer_kind)ik_long)",
        "#define TARG_IA64_VTABLE_ENTRY_INT_KIND ((an_integer_kind)ik_long)",
        "#define TARG_POINTER_MODE ((a_type_mode_kind)tmk_DI)",
        "#define TARG_UNWIND_WORD_MODE ((a_type_mode_kind)tmk_DI)",
    };
#endif
    for (const char* line : common) {
        EXPECT_TRUE(all.count(line)) << line;
    }
    for (const char* line : build) {
        EXPECT_TRUE(all.count(line)) << line;
    }
}

// Every target setting the type system dumps reads the same in this dump: the two tables of
// the data model cannot drift apart.
TEST_F(ConfigDumpTest, AgreesWithTheTargetConfiguration)
{
    set_target_configuration(-1);
    ::testing::internal::CaptureStderr();
    dump_legacy_config_as_target_config(nullptr);
    std::istringstream target(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines = Dump();
    const std::set<std::string> all(lines.begin(), lines.end());
    int compared = 0;
    for (std::string line; std::getline(target, line);) {
        if (line.rfind("#define TARG_", 0) == 0 || line.rfind("/*      TARG_", 0) == 0) {
            EXPECT_TRUE(all.count(line)) << line;
            ++compared;
        }
    }
    EXPECT_GE(compared, 80);
}

// STDC_HOSTED follows the freestanding option; the legacy part names the configuration.
TEST_F(ConfigDumpTest, ValuesOfTheRun)
{
    struct a_case {
        int freestanding;
        const char* configuration;
        const char* hosted;
        const char* legacy_comment;
        const char* legacy_name;
    };
    const a_case cases[] = {
        {0, nullptr, "#define STDC_HOSTED 1", "/* Legacy configuration: <unnamed> */",
         "#define LEGACY_TARGET_CONFIGURATION_NAME NULL"},
        {1, "sparc9", "#define STDC_HOSTED 0", "/* Legacy configuration: sparc9 */",
         "#define LEGACY_TARGET_CONFIGURATION_NAME \"sparc9\""},
    };
    for (const a_case& c : cases) {
        scr_SetBoolOption(fe_freestanding_option, c.freestanding);
        target_configuration_name = c.configuration;
        std::vector<std::string> lines = Dump();
        ASSERT_EQ(kHeaderLines + kMacroLines + 3, lines.size());
        size_t hosted = 0;
        for (const std::string& line : lines) {
            hosted += line.rfind("#define STDC_HOSTED ", 0) == 0;
        }
        EXPECT_EQ(1u, hosted);
        EXPECT_EQ(1u, std::count(lines.begin(), lines.end(), std::string(c.hosted)));
        EXPECT_EQ(c.legacy_comment, lines[lines.size() - 2]);
        EXPECT_EQ(c.legacy_name, lines.back());
    }
}

} // namespace
