// GCC's -W options through the -W table: the front end's --diag_* options, the back-end tag
// states and the Fortran library's list for whole command lines, the reverse lookups and the help.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "compiler/vusko_options.h"
#include "qvt/control/fe_catalogue.h"
#include "qvt/control/qvt_be_options.h"
#include "qvt/control/qvt_callbacks.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"

namespace {

using Strings = std::vector<std::string>;

// Everything the build reads or leaves in the store; the predicates stay set after a build, so
// each case starts from none of them.
const char* const kStoreKeys[] = {"fe.woptions_list",
                                  "qvt.woption_list",
                                  "ffe.woption_list",
                                  "fe.lang.cxx",
                                  "fe.lang.fortran",
                                  "fe.no_warnings",
                                  "fe.fatal_errors",
                                  "fe.max_errors",
                                  "fe.warning.frame_larger_than",
                                  "fe.warning_as_error.frame_larger_than",
                                  "fe.tune.cxx_permissive",
                                  "fe.qvt.suppress_warning_num_list",
                                  "inline",
                                  "strict_aliasing",
                                  "whole",
                                  "no_warning.maybe_incorrect_greg_scratch",
                                  "check.parse_warning_options_done",
                                  "warning_predicat.c",
                                  "warning_predicat.cxx",
                                  "warning_predicat.f",
                                  "warning_predicat.c_or_cxx",
                                  "warning_predicat.inline",
                                  "warning_predicat.array_bounds",
                                  "warning_predicat.uninitialized",
                                  "warning_predicat.return_local_addr",
                                  "warning_predicat.maybe_incorrect_greg_scratch",
                                  "warning_predicat.strict_aliasing",
                                  "warning_predicat.stdfunc_prototypes",
                                  "warning_predicat.func_prototypes"};

Strings ListOf(const char* name)
{
    Strings out;
    for (list_Unit_r* u = scr_GetFirstListUnit(name); u != nullptr; u = u->prev) {
        out.push_back(scr_GetListUnitString(u));
    }
    return out;
}

// What one build gave: the front end's tags by state (from the --diag_* options, the C++
// permissive line aside), its other options in order, and the Fortran list.
struct Result {
    std::map<std::string, int> fe;
    Strings fe_other;
    Strings ffe;
};

class WOptions : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        for (const char* key : kStoreKeys) {
            scr_DeleteOption(key);
        }
        saved_std_name_libs_ = vusko_BoolOptions[VUSKO_BOOL_OPTION_STD_NAME_LIBS];
        vusko_BoolOptions[VUSKO_BOOL_OPTION_STD_NAME_LIBS] = 0;
        ui_InitWTags();
    }
    void TearDown() override
    {
        ui_FinishWTags();
        for (const char* key : kStoreKeys) {
            scr_DeleteOption(key);
        }
        vusko_BoolOptions[VUSKO_BOOL_OPTION_STD_NAME_LIBS] = saved_std_name_libs_;
        UiMessageTest::TearDown();
    }

    // lang: 'c', 'x' (C++) or 'f' (Fortran).
    static void SetLanguage(char lang)
    {
        scr_SetBoolOption("fe.lang.cxx", lang == 'x');
        scr_SetBoolOption("fe.lang.fortran", lang == 'f');
    }

    static Result Build(char lang, const Strings& options)
    {
        static const char permissive[] = "missing_type_specifier,pointer_conversion_loses_bits,"
                                         "tuvo_cast_pointer_to_integer32_protected";
        static const char* const prefixes[] = {
            "--diag_suppress=", "--diag_warning=", "--diag_error="};
        SetLanguage(lang);
        for (const std::string& o : options) {
            scr_AddStringToList("fe.woptions_list", o.c_str());
        }
        qvt_BuildFrontendWOptionsList(0);
        Result r;
        for (const std::string& o : ListOf("qvt.woption_list")) {
            int state = 0;
            while (state < 3 && o.rfind(prefixes[state], 0) != 0) {
                state++;
            }
            size_t start = state < 3 ? strlen(prefixes[state]) : 0;
            bool numeric =
                state < 3 && o.find_first_not_of("0123456789", start) == std::string::npos;
            if (state == 3 || numeric || o.compare(start, std::string::npos, permissive) == 0) {
                r.fe_other.push_back(o);
                continue;
            }
            while (start <= o.size()) {
                size_t comma = std::min(o.find(',', start), o.size());
                std::string tag = o.substr(start, comma - start);
                EXPECT_EQ(r.fe.count(tag), 0u) << "listed twice: " << tag;
                r.fe[tag] = state;
                start = comma + 1;
            }
        }
        r.ffe = ListOf("ffe.woption_list");
        return r;
    }

private:
    int saved_std_name_libs_ = 0;
};

// A back-end warning issued under the tag: 0 when dropped, 1 as a warning, 2 as an error.
int BeState(const char* tag)
{
    testing::internal::CaptureStderr();
    ui_UserWarningWithFileLineByOption("a.c", 1, false, tag, "w");
    std::string out = testing::internal::GetCapturedStderr();
    ui_HasWarningToError = false;
    if (out.empty()) return 0;
    return out.find(": error: ") != std::string::npos ? 2 : 1;
}

struct BuildCase {
    const char* name;
    char lang;
    Strings options;
    Strings store; // "key" a true boolean, "key=n" an integer
    Strings fe;    // "tag=state" for front-end tags
    Strings be;    // "tag=state" for back-end tags
    Strings fe_other;
    Strings ffe; // {"*"}: not compared
};

const char kPermError[] = "--diag_error=missing_type_specifier,pointer_conversion_loses_bits,"
                          "tuvo_cast_pointer_to_integer32_protected";
const char kPermWarning[] = "--diag_warning=missing_type_specifier,pointer_conversion_loses_bits,"
                            "tuvo_cast_pointer_to_integer32_protected";
const char kPermSuppress[] = "--diag_suppress=missing_type_specifier,pointer_conversion_loses_bits,"
                             "tuvo_cast_pointer_to_integer32_protected";

const BuildCase kBuildCases[] = {
    {"defaults in C",
     'c',
     {},
     {},
     {"nested_comment=0", "bad_macro_redef=1", "implicit_func_decl=1", "missing_type_specifier=0",
      "multi_char_literal=1", "set_but_not_used=0", "integer_sign_change=0",
      "undeclared_parameter=1", "branch_past_initialization=0"},
     {"warning.coverage_mismatch=2", "warning.odr=1", "warning.divide_by_zero=1",
      "warning.return_local_addr=1", "warning.maybe_return_local_addr=0",
      "warning.frame_larger_than=0", "warning.return_type=0", "warning.func_prototypes=0"},
     {},
     {"-Woverflow"}},
    {"defaults in C++: jump-misses-init, the permissive tags are errors",
     'x',
     {},
     {},
     {"branch_past_initialization=1", "implicit_func_decl=0", "undeclared_parameter=0",
      "offset_in_non_POD_nonstandard=1"},
     {},
     {kPermError},
     {"-Woverflow"}},
    {"-Wall in C",
     'c',
     {"-Wall"},
     {},
     {"bad_return_type_on_main=1", "signed_unsigned_comparison=0", "nested_comment=1",
      "printf_arg_mismatch=1", "too_many_printf_args=1", "out_of_order_ctor_init=0",
      "tuvo_declared_but_not_referenced_variable_static_const_level1=1"},
     {"warning.return_type=1", "warning.maybe_uninitialized=1", "warning.uninitialized=1",
      "warning.strict_aliasing_3=0"},
     {},
     {"-Woverflow", "-Wreturn-type", "-Wunused-but-set-variable", "-Wunused-label",
      "-Wunused-variable", "-Wall"}},
    {"-Wall in C++",
     'x',
     {"-Wall"},
     {"strict_aliasing"},
     {"bad_return_type_on_main=0", "signed_unsigned_comparison=1", "out_of_order_ctor_init=1",
      "tuvo_declared_but_not_referenced_variable_static_const_level1=0"},
     {"warning.return_type=1", "warning.strict_aliasing_3=1"},
     {kPermError},
     {"-Woverflow", "-Wreturn-type", "-Wunused-but-set-variable", "-Wunused-label",
      "-Wunused-variable", "-Wall"}},
    {"-Wall in Fortran passes -Wall on",
     'f',
     {"-Wall"},
     {},
     {"nested_comment=0"},
     {"warning.return_type=0", "warning.uninitialized=1"},
     {},
     {"-Woverflow", "-Wunused-but-set-variable", "-Wall"}},
    {"-Wextra",
     'c',
     {"-Wextra"},
     {},
     {"empty_then_statement=1", "signed_unsigned_comparison=1", "unsigned_compare_with_zero=1",
      "unreferenced_function_param=1", "storage_class_not_first=1"},
     {},
     {},
     {"-Woverflow", "-Wunused-parameter", "-Wextra"}},
    {"-Wno-x",
     'c',
     {"-Wno-multichar", "-Wno-overflow", "-Wno-odr"},
     {},
     {"multi_char_literal=0", "integer_overflow=0"},
     {"warning.odr=0"},
     {},
     {"-Woverflow", "-Wno-overflow"}},
    {"-Werror makes every enabled tag an error",
     'c',
     {"-Wcomment", "-Werror"},
     {},
     {"bad_macro_redef=2", "nested_comment=2", "unsigned_compare_with_zero=0"},
     {"warning.odr=2", "warning.frame_larger_than=0"},
     {},
     {"-Woverflow", "-Werror"}},
    {"-Werror then -Wno-error",
     'c',
     {"-Werror", "-Wno-error"},
     {},
     {"bad_macro_redef=1"},
     {"warning.odr=1"},
     {},
     {"-Woverflow", "-Werror", "-Wno-error"}},
    {"-Werror=x after -Wno-x",
     'c',
     {"-Wno-comment", "-Werror=comment"},
     {},
     {"nested_comment=2", "bad_macro_redef=1"},
     {},
     {},
     {"-Woverflow"}},
    {"-Wno-x after -Werror=x keeps the error for a later -Wx",
     'c',
     {"-Werror=comment", "-Wno-comment"},
     {},
     {"nested_comment=0"},
     {},
     {},
     {"-Woverflow"}},
    {"... which brings it back as an error",
     'c',
     {"-Werror=comment", "-Wno-comment", "-Wcomment"},
     {},
     {"nested_comment=2"},
     {},
     {},
     {"-Woverflow"}},
    {"-Werror- is -Werror=",
     'c',
     {"-Werror-odr", "-Werror-overflow"},
     {},
     {"integer_overflow=2"},
     {"warning.odr=2"},
     {},
     {"-Woverflow", "-Werror=overflow"}},
    {"-Wno-error=x does not enable x",
     'c',
     {"-Werror", "-Wno-error=comment"},
     {},
     {"nested_comment=0", "bad_macro_redef=2"},
     {},
     {},
     {"-Woverflow", "-Werror"}},
    {"-Wno-error=x then -Wx under -Werror is a warning",
     'c',
     {"-Werror", "-Wno-error=comment", "-Wcomment", "-Wno-error=odr"},
     {},
     {"nested_comment=1", "bad_macro_redef=2"},
     {"warning.odr=1"},
     {},
     {"-Woverflow", "-Werror"}},
    {"-Wall-warnings enables every row",
     'c',
     {"-Wall-warnings"},
     {},
     {"nested_comment=1", "signed_unsigned_comparison=1", "no_named_fields=1",
      "set_but_not_used=0"},
     {"warning.return_type=1", "warning.maybe_return_local_addr=1"},
     {},
     {"*"}},
    {"-Wno-all-warnings drops what came before but keeps -Werror",
     'c',
     {"-Wcomment", "-Wall", "-Werror", "-Wno-all-warnings", "-Wodr"},
     {},
     {"nested_comment=0", "bad_return_type_on_main=0", "bad_macro_redef=2"},
     {"warning.return_type=0", "warning.odr=2"},
     {},
     {"-Woverflow"}},
    {"-Wsystem-headers",
     'c',
     {"-Wsystem-headers"},
     {},
     {},
     {},
     {"--tuvo_warnings_in_system_headers"},
     {"-Woverflow"}},
    {"-Wsystem-headers then -Wno-system-headers",
     'c',
     {"-Wsystem-headers", "-Wno-system-headers"},
     {},
     {},
     {},
     {},
     {"-Woverflow"}},
    {"-Werrror also makes orphan warnings errors",
     'c',
     {"-Werrror"},
     {},
     {"bad_macro_redef=2"},
     {},
     {"--tuvo_orphan_warnings_as_errors"},
     {"-Woverflow", "-Werror"}},
    {"-Werrror then -Wno-error",
     'c',
     {"-Werrror", "-Wno-error"},
     {},
     {"bad_macro_redef=1"},
     {},
     {},
     {"-Woverflow", "-Werror", "-Wno-error"}},
    {"-pedantic",
     'c',
     {"-pedantic"},
     {},
     {"no_named_fields=1", "useless_decl=1", "duplicate_typedef=1", "similar_typedef=1"},
     {},
     {},
     {"-Woverflow", "-pedantic"}},
    {"-pedantic-errors",
     'c',
     {"-pedantic-errors"},
     {},
     {"no_named_fields=2", "duplicate_typedef=2", "bad_macro_redef=1"},
     {},
     {},
     {"-Woverflow", "-pedantic-errors"}},
    {"-w suppresses everything in both tables",
     'x',
     {"-Wall", "-Werror=odr"},
     {"fe.no_warnings"},
     {"bad_macro_redef=0", "signed_unsigned_comparison=0"},
     {"warning.odr=0", "warning.coverage_mismatch=0"},
     {kPermError},
     {"-Woverflow", "-Wreturn-type", "-Wunused-but-set-variable", "-Wunused-label",
      "-Wunused-variable", "-Wall"}},
    {"-Wfatal-errors wins over fe.max_errors",
     'c',
     {},
     {"fe.fatal_errors", "fe.max_errors=5"},
     {},
     {},
     {"--error_limit=1"},
     {"-Woverflow", "-Wfatal-errors"}},
    {"fe.max_errors",
     'f',
     {},
     {"fe.max_errors=5"},
     {},
     {},
     {"--error_limit=5"},
     {"-Woverflow", "-fmax-errors=5"}},
    {"numbers to suppress",
     'c',
     {},
     {"fe.qvt.suppress_warning_num_list=1234"},
     {},
     {},
     {"--diag_suppress=1234"},
     {"-Woverflow"}},
    {"-Wframe-larger-than=",
     'c',
     {},
     {"fe.warning.frame_larger_than"},
     {},
     {"warning.frame_larger_than=1"},
     {},
     {"-Woverflow"}},
    {"-Wframe-larger-than= under -Werror",
     'c',
     {"-Werror"},
     {"fe.warning.frame_larger_than"},
     {},
     {"warning.frame_larger_than=2"},
     {},
     {"-Woverflow", "-Werror"}},
    {"-Werror=frame-larger-than=",
     'c',
     {},
     {"fe.warning.frame_larger_than", "fe.warning_as_error.frame_larger_than"},
     {},
     {"warning.frame_larger_than=2"},
     {},
     {"-Woverflow"}},
    {"-Wframe-larger-than= under -w",
     'c',
     {},
     {"fe.warning.frame_larger_than", "fe.no_warnings"},
     {},
     {"warning.frame_larger_than=0"},
     {},
     {"-Woverflow"}},
    {"C++ permissive tags are warnings",
     'x',
     {},
     {"fe.tune.cxx_permissive"},
     {},
     {},
     {kPermWarning},
     {"-Woverflow"}},
    {"... errors under -Werror",
     'x',
     {"-Werror"},
     {"fe.tune.cxx_permissive"},
     {},
     {},
     {kPermError},
     {"-Woverflow", "-Werror"}},
    {"... suppressed under -w",
     'x',
     {},
     {"fe.tune.cxx_permissive", "fe.no_warnings"},
     {},
     {},
     {kPermSuppress},
     {"-Woverflow"}},
    {"unknown -Wno-x and -Wstrict-overflow=n are accepted silently",
     'c',
     {"-Wno-foo", "-Wstrict-overflow=7", "-Wstrict-overflow=3", "-Wno-error=foo"},
     {},
     {"bad_macro_redef=1"},
     {},
     {},
     {"-Woverflow"}},
};

// Rows with an empty command are accepted and change nothing.
const char* const kEmptyRows[] = {"-Wabi", "-Wshadow=local", "-Wno-vla", "-Werror=padded",
                                  "-Wint32-to-pointer-cast-protected"};

void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}

class WOptionsBuild : public WOptions, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(WOptionsBuild, GivesTheFrontEndTheBackEndAndFortranTheirSettings)
{
    const BuildCase& c = GetParam();
    ui_SetScrOptionToUserOptionHook(qvt_be_GetUserOptionByWTag);
    for (const std::string& s : c.store) {
        size_t eq = s.find('=');
        if (eq == std::string::npos) {
            scr_SetBoolOption(s.c_str(), 1);
        } else if (s.find("list") != std::string::npos) {
            scr_AddIntToList(s.substr(0, eq).c_str(), std::stol(s.substr(eq + 1)));
        } else {
            scr_SetIntOption(s.substr(0, eq).c_str(), std::stol(s.substr(eq + 1)));
        }
    }
    Result r = Build(c.lang, c.options);
    for (const std::string& e : c.fe) {
        size_t eq = e.find('=');
        std::string tag = e.substr(0, eq);
        ASSERT_EQ(r.fe.count(tag), 1u) << tag;
        EXPECT_EQ(r.fe[tag], std::stoi(e.substr(eq + 1))) << tag;
    }
    for (const std::string& e : c.be) {
        size_t eq = e.find('=');
        EXPECT_EQ(BeState(e.substr(0, eq).c_str()), std::stoi(e.substr(eq + 1))) << e;
    }
    EXPECT_EQ(r.fe_other, c.fe_other);
    if (c.ffe != Strings{"*"}) {
        EXPECT_EQ(r.ffe, c.ffe);
    }
    EXPECT_TRUE(scr_GetBoolOptionWithDefault("check.parse_warning_options_done", 0));
}

INSTANTIATE_TEST_SUITE_P(CommandLines, WOptionsBuild, ::testing::ValuesIn(kBuildCases));

TEST_F(WOptions, RowsWithAnEmptyCommandChangeNothing)
{
    Result plain = Build('c', {});
    for (const char* option : kEmptyRows) {
        TearDown();
        SetUp();
        Result r = Build('c', {option});
        EXPECT_EQ(r.fe, plain.fe) << option;
        EXPECT_EQ(r.fe_other, plain.fe_other) << option;
        EXPECT_EQ(r.ffe, plain.ffe) << option;
    }
}

// The defaults pass gives every front-end tag that the table names, whatever its predicate, a
// state, so the --diag_* options list them all: each is a real tag with both texts.
TEST_F(WOptions, EveryFrontEndTagOfTheTableIsACatalogueDiagnosticWithBothTexts)
{
    Result r = Build('x', {});
    EXPECT_GT(r.fe.size(), 150u);
    for (const auto& [tag, state] : r.fe) {
        int code = error_code_of_tag(tag.c_str());
        ASSERT_GT(code, 0) << tag;
        EXPECT_NE(tuvo_message_text_eng[code], nullptr) << tag;
        EXPECT_NE(tuvo_message_text_rus[code], nullptr) << tag;
    }
}

TEST_F(WOptions, AnUnknownOptionIsTheUsersError)
{
    struct {
        const char* option;
        bool english;
        const char* message;
    } cases[] = {
        {"-Wfoo", true, "unrecognized command line option \"-Wfoo\""},
        {"-Wno-", true, "unrecognized command line option \"-Wno-\""},
        {"-Werror=foo", true, "unrecognized command line option \"-Werror=foo\""},
        {"-Wfoo", false, "неизвестная опция \"-Wfoo\""_koi8},
    };
    for (const auto& c : cases) {
        ui_IsLangEnglish = c.english;
        EXPECT_EXIT(Build('c', {"-Wall", c.option}), ::testing::ExitedWithCode(1), c.message)
            << c.option;
    }
}

// A tag named directly by two rows whose predicates both hold would end every compilation; the
// shipped table must not do so under any language and any of the switches its predicates read.
TEST_F(WOptions, EveryLanguageAndPredicateSetRegistersEachTagOnce)
{
    const char* const switches[] = {"inline", "strict_aliasing", "whole", "std_name_libs"};
    for (char lang : {'c', 'x', 'f'}) {
        for (int set = 0; set < 16; set++) {
            TearDown();
            SetUp();
            for (int i = 0; i < 3; i++) {
                scr_SetBoolOption(switches[i], (set >> i) & 1);
            }
            vusko_BoolOptions[VUSKO_BOOL_OPTION_STD_NAME_LIBS] = (set >> 3) & 1;
            Build(lang, {"-Wall-warnings"});
            EXPECT_EQ(std::string(qvt_be_GetUserOptionByWTag("nested_comment", 0)), "-Wcomment");
        }
    }
}

TEST_F(WOptions, ReverseLookupsNameTheControllingOption)
{
    scr_SetBoolOption("inline", 1);
    scr_SetBoolOption("fe.warning.frame_larger_than", 1);
    Build('x', {});
    struct {
        const char* tag;
        const char* warning;
        const char* error;
    } cases[] = {
        {"nested_comment", "-Wcomment", "-Werror=comment"},
        {"signed_unsigned_comparison", "-Wsign-compare", "-Werror=sign-compare"},
        {"warning.odr", "-Wodr", "-Werror=odr"},
        {"warning.strict_aliasing_1", nullptr, nullptr}, // its predicate does not hold here
        {"warning.array_bounds", "-Warray-bounds", "-Werror=array-bounds"},
        {"warning.frame_larger_than", "-Wframe-larger-than=", "-Werror=frame-larger-than="},
        {"tuvo_declared_but_not_referenced_variable_static_const_level2",
         "-Wunused-const-variable=2", "-Werror=unused-const-variable=2"},
        {"no_named_fields", "-pedantic", "-pedantic-errors"},
        {"useless_decl", "-pedantic", "-pedantic-errors"},
        {"missing_type_specifier", "-fpermissive", "-fpermissive"},
        {"pointer_conversion_loses_bits", "-fpermissive", "-fpermissive"},
        {"tuvo_cast_pointer_to_integer32_protected", "-fpermissive", "-fpermissive"},
    };
    for (const auto& c : cases) {
        if (c.warning == nullptr) {
            EXPECT_DEATH(qvt_qvt_GetUserOptionByWTag(c.tag, 0), "warning tag without a -W option");
            continue;
        }
        EXPECT_STREQ(qvt_qvt_GetUserOptionByWTag(c.tag, 0), c.warning);
        EXPECT_STREQ(qvt_qvt_GetUserOptionByWTag(c.tag, 1), c.error);
        EXPECT_STREQ(qvt_be_GetUserOptionByWTag(c.tag, 1), c.error);
        EXPECT_STREQ(qvt_callback_GetUserOptionByWTag(c.tag, 0), c.warning);
    }
    // In C the permissive tags belong to their rows.
    TearDown();
    SetUp();
    Build('c', {});
    EXPECT_STREQ(qvt_qvt_GetUserOptionByWTag("missing_type_specifier", 0), "-Wimplicit-int");
    EXPECT_STREQ(qvt_qvt_GetUserOptionByWTag("pointer_conversion_loses_bits", 1),
                 "-Werror=pointer-to-int-cast");
    EXPECT_DEATH(qvt_be_GetUserOptionByWTag("bad_token", 0), "warning tag without a -W option");
}

TEST_F(WOptions, BackEndWarningsEndWithTheirOption)
{
    ui_SetScrOptionToUserOptionHook(qvt_be_GetUserOptionByWTag);
    Build('c', {"-Werror=odr", "-Wreturn-type"});
    auto issue = [](const char* tag) {
        testing::internal::CaptureStderr();
        ui_UserWarningWithFileLineByOption("a.c", 3, false, tag, "it happened");
        ui_HasWarningToError = false;
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_NE(issue("warning.return_type").find("warning: it happened [-Wreturn-type]\n"),
              std::string::npos);
    EXPECT_NE(issue("warning.odr").find("error: it happened [-Werror=odr]\n"), std::string::npos);
    EXPECT_EQ(issue("warning.uninitialized"), "");
}

TEST_F(WOptions, HelpListsEveryRowInBothLanguages)
{
    auto line = [](const char* option, const char* help) {
        return std::string("[option]") + option + "[/option]\n[argument][/argument]\n[help]" +
               help + "[/help]\n\n";
    };
    const std::string in_order[] = {
        line("-Wabi", "Игнорируется"_koi8),
        line("-Warray-bounds", "Предупреждать о выходе за границу массива (начиная с уровня -O2). "
                               "Кроме случаев, описанных в документации"_koi8),
        line("-Wno-<warn>", "Отключить предупреждения, соответствующие опции -W<warn>. Опции с "
                            "неизвестным <warn> игнорируются"_koi8),
        line("-Wno-all-warnings", "Настройки предупреждений вернуть в состояние по умолчанию"_koi8),
        line("-pedantic", "Предупреждать о несоответствии стандарту"_koi8),
        line("-pedantic-errors", "То же, что и -pedantic, только выдавать ошибку"_koi8),
    };
    for (bool english : {true, false}) {
        ui_IsLangEnglish = english;
        testing::internal::CaptureStdout();
        qvt_WOptionsPrintHelp(1);
        std::string out = testing::internal::GetCapturedStdout();
        size_t at = 0;
        for (const std::string& text : in_order) {
            size_t found = out.find(text, at);
            ASSERT_NE(found, std::string::npos) << english << " " << text;
            at = found + text.size();
        }
        EXPECT_EQ(at, out.size());
        size_t rows = 0;
        for (size_t p = out.find("[option]"); p != std::string::npos;
             p = out.find("[option]", p + 1)) {
            rows++;
        }
        EXPECT_EQ(rows, 336u);
        EXPECT_EQ(out.find("[help]?"), std::string::npos);
        EXPECT_EQ(out.find("[help][/help]"), std::string::npos);
    }
}

} // namespace
