// -std= and -ansi as the store's dialect flags and the front end's dialect options, and the
// predefined macros of both builds, also against the cross gcc's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "qvt/control/qvt_be_options.h"
#include "qvt/control/qvt_dialect.h"
#include "qvt/control/qvt_predefine.h"
#include "qvt/control/tests/qvt_run_fixture.h"

namespace {

using namespace qvt_run_test;

class Dialect : public RunFixture {
protected:
    static Strings Build(char lang, std::initializer_list<const char*> options)
    {
        Language(lang);
        for (const char* o : options) {
            scr_AddStringToList("fe.dialect_options_list", o);
        }
        qvt_SetDialectOptions();
        return List("qvt.dialect_options");
    }
};

TEST_F(Dialect, LastAcceptedValueWins)
{
    Strings c = Build('c', {"-std=c99", "-std=gnu11"});
    EXPECT_EQ(c, (Strings{"--c", "--gcc", "--c11", "--gnu_version", "90300", "--uliterals"}));
    EXPECT_STREQ(qvt_GetLangName(), "GNU C11");
    EXPECT_FALSE(scr_GetBoolOptionWithDefault("fe.iso_mode", 0));
    EXPECT_TRUE(scr_GetBoolOptionWithDefault("check.parse_dialect_options_done", 0));
}

TEST_F(Dialect, ValuesGiveTheirModes)
{
    const struct {
        char lang;
        std::initializer_list<const char*> options;
        Strings expected;
        const char* name;
    } cases[] = {
        {'c',
         {"-std=c99"},
         {"--c", "--gcc", "--c99", "--gnu_version", "90300", "--trigraphs",
          "--tuvo_no_gnu_keywords"},
         "GNU C99"},
        {'c',
         {"-std=gnu99"},
         {"--c", "--gcc", "--c99", "--gnu_version", "90300", "--uliterals"},
         "GNU C99"},
        {'c',
         {"-ansi"},
         {"--c", "--gcc", "--c89", "--gnu_version", "90300", "--no_restrict", "--trigraphs",
          "--tuvo_no_gnu_keywords"},
         "GNU C89"},
        {'x',
         {"-ansi"},
         {"--c++", "--g++", "--c++03", "--gnu_version", "90300", "--no_restrict", "--trigraphs",
          "--tuvo_no_gnu_keywords", "--const_string_literals"},
         "GNU C++98"},
        {'x',
         {"--std=c++11"},
         {"--c++", "--g++", "--c++11", "--gnu_version", "90300", "--uliterals", "--no_restrict",
          "--trigraphs", "--tuvo_no_gnu_keywords", "--const_string_literals"},
         "GNU C++11"},
        {'x',
         {"-std=gnu++2a"},
         {"--c++", "--g++", "--c++20", "--gnu_version", "90300", "--uliterals", "--no_restrict",
          "--const_string_literals"},
         "GNU C++20"},
        // A value of another language is ignored with a warning.
        {'c',
         {"-std=c++17"},
         {"--c", "--gcc", "--c18", "--gnu_version", "90300", "--uliterals"},
         "GNU C17"},
    };
    for (const auto& c : cases) {
        Clear();
        std::string err;
        Strings got;
        err = CaptureStderr([&] { got = Build(c.lang, c.options); });
        EXPECT_EQ(got, c.expected) << *c.options.begin();
        EXPECT_STREQ(qvt_GetLangName(), c.name) << *c.options.begin();
    }
}

TEST_F(Dialect, ValueOfAnotherLanguageWarnsInRussian)
{
    std::string err = CaptureStderr([] { Build('c', {"-std=c++17"}); });
    EXPECT_NE(err.find("-std=c++17"), std::string::npos) << err;
    EXPECT_NE(err.find("C++"), std::string::npos) << err;
    // No language at all: ignored silently.
    Clear();
    err = CaptureStderr([] { Build('n', {"-std=c++17"}); });
    EXPECT_EQ(err, "");
}

TEST_F(Dialect, CxxTuningAndCharacterTypes)
{
    scr_SetBoolOption("fe.tune.aligned_new.option_on", 1);
    scr_SetBoolOption("fe.tune.char8_t.option_on", 1);
    scr_SetIntOption("fe.tune.template_depth", 900);
    Strings v = Build('x', {"-std=c++14"});
    EXPECT_TRUE(
        HasRun(v, {"--const_string_literals", "--pending_instantiations=900", "--aligned_new",
                   "-D__cpp_aligned_new", "--char8_t", "-D__cpp_char8_t"}));
    EXPECT_TRUE(scr_GetBoolOptionWithDefault("qvt.macro.support_char8_t", 0));

    Clear();
    scr_SetBoolOption("fe.tune.aligned_new.option_off", 1);
    v = Build('x', {"-std=c++17"});
    EXPECT_TRUE(HasRun(v, {"--no_aligned_new", "-U__cpp_aligned_new"}));
    EXPECT_FALSE(scr_GetBoolOptionWithDefault("qvt.macro.support_char8_t", 0));

    Clear();
    v = Build('x', {"-std=c++20"});
    EXPECT_FALSE(Has(v, "--char8_t"));
    EXPECT_TRUE(scr_GetBoolOptionWithDefault("qvt.macro.support_char8_t", 0));
}

TEST_F(Dialect, FortranForwardsTheOptionText)
{
    Language('f');
    scr_AddStringToList("fe.dialect_options_list", "-std=legacy");
    qvt_SetDialectOptions();
    EXPECT_EQ(List("fe.ffe.dialect_options"), Strings{"-std=legacy"});
    EXPECT_EQ(List("qvt.dialect_options"), Strings{});
    EXPECT_STREQ(qvt_GetLangName(), "GNU Fortran2008");
}

TEST_F(Dialect, FortranPreprocessingUsesItsOwnVersion)
{
    scr_SetBoolOption("fe.qvt.preprocessor_for_fortran", 1);
    EXPECT_TRUE(HasRun(Build('n', {}), {"--gnu_version", "100300"}));
}

using DialectDeathTest = Dialect;

TEST_F(DialectDeathTest, UnknownValuesAndTraditionalWithoutEAreTheUsersErrors)
{
    EXPECT_EXIT(Build('c', {"--std=xx"}), testing::ExitedWithCode(1),
                "incorrect argument for \"-std=xx\" switch\\. Valid arguments are: c89,");
    EXPECT_EXIT(
        {
            scr_SetBoolOption("fe.tune.cpp_traditional", 1);
            Build('c', {});
        },
        testing::ExitedWithCode(1), "should only be used with");
}

// ---- Predefined macros --------------------------------------------------------------------

class Predefined : public RunFixture {
protected:
    static Strings Build(char lang, std::initializer_list<const char*> options = {})
    {
        Language(lang);
        for (const char* o : options) {
            scr_AddStringToList("fe.dialect_options_list", o);
        }
        qvt_SetDialectOptions();
        qvt_BuildFrontendWOptionsList(0);
        qvt_SetPredefinedMacros();
        return List("qvt.predefine_list");
    }
};

TEST_F(Predefined, IntegerMacrosFollowTheBuild)
{
    Strings m = Build('c');
    Strings present = {
#ifdef VYQ_FRIMO32
        "__LONG_MAX__=0x7fffffffL",
        "__INT64_TYPE__=long long int",
        "__UINTMAX_C(c)=c ## ULL",
        "__SIZE_TYPE__=unsigned int",
        "__PTRDIFF_WIDTH__=32",
        "__INT_FAST16_TYPE__=int",
        "__LONG_DOUBLE_128__",
        "__ptr32__",
#else
        "__LONG_MAX__=0x7fffffffffffffffL",
        "__SIZE_TYPE__=long unsigned int",
        "__INT64_C(c)=c ## L",
        "__INTPTR_WIDTH__=64",
        "_LP64",
        "__arch64__",
        "__ptr64__",
#endif
        "__SIZEOF_LONG_DOUBLE__=16",
        "__GCC_ATOMIC_LONG_LOCK_FREE=2",
        "__INT_MAX__=0x7fffffff",
        "__UINT32_MAX__=0xffffffffU",
        "__UINT32_C(c)=c ## U",
        "__INT8_C(c)=c",
        "__SIG_ATOMIC_MIN__=(-__SIG_ATOMIC_MAX__ - 1)",
        "__WCHAR_MIN__=(-__WCHAR_MAX__ - 1)",
        "__WINT_MIN__=0U",
        "unix",
        "linux",
        "sparc",
        "__NO_INLINE__",
        "__FINITE_MATH_ONLY__=0",
        "__GCC_ATOMIC_TEST_AND_SET_TRUEVAL=1",
        "__VYQ_ASI_REG=(-1)"};
    for (const std::string& p : present) {
        EXPECT_TRUE(Has(m, p)) << p;
    }
    Strings absent = {
#ifdef VYQ_FRIMO32
        "_LP64",           "__arch64__",   "__sparcv9",
#else
        "__LONG_DOUBLE_128__",
#endif
        "__STRICT_ANSI__", "__GXX_WEAK__", "__GCC_ATOMIC_CHAR8_T_LOCK_FREE=2"};
    for (const std::string& a : absent) {
        EXPECT_FALSE(Has(m, a)) << a;
    }
}

TEST_F(Predefined, ModesAndOptionsChangeTheList)
{
    Strings iso = Build('c', {"-ansi"});
    EXPECT_TRUE(Has(iso, "__STRICT_ANSI__"));
    for (const char* plain : {"unix", "linux", "sparc"}) {
        EXPECT_FALSE(Has(iso, plain)) << plain;
    }
    EXPECT_TRUE(Has(iso, "__unix__") && Has(iso, "__linux__") && Has(iso, "__sparc__"));

    Clear();
    scr_SetBoolOption("fe.qvt.ushort_wchar", 1);
    Strings w = Build('c');
    EXPECT_TRUE(HasRun(w, {"__WCHAR_TYPE__=short unsigned int", "__SIZEOF_WCHAR_T__=2",
                           "__WCHAR_WIDTH__=16", "__WCHAR_MAX__=0xffff", "__WCHAR_MIN__=0"}));

    Clear();
    scr_SetBoolOption("fe.no_predefined_macros", 1);
    scr_SetBoolOption("fe.macro.asm", 1);
    EXPECT_EQ(Build('c'), Strings{"__ASSEMBLER__=1"});

    Clear();
    Strings cxx17 = Build('x', {"-std=gnu++17"});
    EXPECT_TRUE(Has(cxx17, "__GXX_EXPERIMENTAL_CXX0X__"));
    EXPECT_TRUE(HasRun(cxx17, {"_GNU_SOURCE", "__GXX_WEAK__"}));
#ifndef VYQ_FRIMO32
    EXPECT_TRUE(
        HasRun(cxx17, {"__GLIBCXX_BITSIZE_INT_N_0=128", "__GLIBCXX_TYPE_INT_N_0=__int128"}));
#endif
    EXPECT_TRUE(Has(cxx17, "__DEPRECATED"));
    Clear();
    scr_AddStringToList("fe.woptions_list", "-Wno-deprecated");
    Strings cxx98 = Build('x', {"-std=c++98"});
    EXPECT_FALSE(Has(cxx98, "__GXX_EXPERIMENTAL_CXX0X__"));
    EXPECT_FALSE(Has(cxx98, "__DEPRECATED"));

    Clear();
    vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = 1;
    for (const char* o : {"pie", "pic_pie_BIG", "any_O", "pthreads", "omp"}) {
        scr_SetBoolOption(o, 1);
    }
    scr_SetStringOption("cpu_internal", "sorin+");
    Strings pie = Build('c');
    EXPECT_TRUE(HasRun(pie, {"__PIC__=2", "__pic__=2", "__PIE__=2", "__pie__=2"}));
    for (const char* p : {"__OPTIMIZE__", "__sorinplus__", "_REENTRANT", "_OPENMP=201107"}) {
        EXPECT_TRUE(Has(pie, p)) << p;
    }
}

// Name -> value as gcc -dM prints them ("#define NAME VALUE").
std::map<std::string, std::string> ReadGcc(int bits)
{
    std::ifstream in(std::string(VYQ_SOURCE_DIR "/qvt/control/tests/data/gcc_predefined_") +
                     std::to_string(bits) + ".txt");
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(strlen("#define "));
        size_t space = line.find(' ');
        out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return out;
}

// Floating texts denote the same value in their type: the suffix says which.
bool SameFloating(const std::string& a, std::string b)
{
    char* end = nullptr;
    // gcc writes its double values as a cast long double constant.
    if (b.rfind("((double)", 0) == 0) {
        b = b.substr(9, b.size() - 11);
        return strtod(a.c_str(), &end) == strtod(b.c_str(), &end);
    }
    if (a.back() == 'F' && b.back() == 'F') {
        return strtof(a.c_str(), &end) == strtof(b.c_str(), &end);
    }
    if (a.back() == 'L' && b.back() == 'L') {
        return strtold(a.c_str(), &end) == strtold(b.c_str(), &end);
    }
    return strtod(a.c_str(), &end) == strtod(b.c_str(), &end) && *end == '\0';
}

bool IsFloating(const std::string& v)
{
    return v.find_first_of(".") != std::string::npos &&
           v.find("e") + v.find("E") != 2 * std::string::npos;
}

// "<64|32|both> <name or prefix*> <reason>" lines; '#' starts a comment.
struct Known {
    std::string builds, name;
    bool used = false;
};

std::vector<Known> ReadKnown()
{
    std::ifstream in(VYQ_SOURCE_DIR "/qvt/control/tests/data/predefined_differences.txt");
    std::vector<Known> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        Known k;
        words >> k.builds >> k.name;
        out.push_back(k);
    }
    return out;
}

bool Listed(std::vector<Known>& known, const std::string& name, const std::string& build)
{
    for (Known& k : known) {
        if (k.builds != "both" && k.builds != build) {
            continue;
        }
        bool match = k.name.back() == '*'
                         ? name.compare(0, k.name.size() - 1, k.name, 0, k.name.size() - 1) == 0
                         : name == k.name;
        if (match) {
            k.used = true;
            return true;
        }
    }
    return false;
}

TEST_F(Predefined, AgreeWithTheCrossGccOrAreListedWithTheirReason)
{
#ifdef VYQ_FRIMO32
    const int bits = 32;
#else
    const int bits = 64;
#endif
    const std::string build = std::to_string(bits);
    std::map<std::string, std::string> gcc = ReadGcc(bits);
    ASSERT_GT(gcc.size(), 300u);
    std::map<std::string, std::string> ours;
    for (const std::string& m : Build('c')) {
        size_t eq = m.find('=');
        ours[m.substr(0, eq)] = eq == std::string::npos ? "1" : m.substr(eq + 1);
    }
    std::vector<Known> known = ReadKnown();
    for (const auto& [name, value] : ours) {
        auto g = gcc.find(name);
        if (g == gcc.end()) {
            EXPECT_TRUE(Listed(known, name, build)) << "only here: " << name << "=" << value;
            continue;
        }
        bool same = value == g->second ||
                    (IsFloating(value) && IsFloating(g->second) && SameFloating(value, g->second));
        if (!same) {
            EXPECT_TRUE(Listed(known, name, build))
                << "differs: " << name << " " << value << " / gcc " << g->second;
        }
    }
    for (const auto& [name, value] : gcc) {
        if (ours.count(name) == 0) {
            EXPECT_TRUE(Listed(known, name, build)) << "only in gcc: " << name << " " << value;
        }
    }
    for (const Known& k : known) {
        if (k.builds == build || k.builds == "both") {
            EXPECT_TRUE(k.used) << "listed but not a difference: " << k.name;
        }
    }
}

} // namespace
