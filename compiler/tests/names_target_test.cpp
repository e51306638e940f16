// Standard-function name classes and the target's wide-character queries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compiler/vusko_names.h"
#include "compiler/vusko_target.h"
#include "support/scr.h"

namespace {

// The classes as the users know them, each list written out in full.
const std::vector<std::string> kVectMath = {"atan",  "atanf",  "atan2",  "atan2f",  "cexp", "cexpf",
                                            "clog",  "clogf",  "cos",    "cosf",    "exp",  "expf",
                                            "hypot", "hypotf", "log",    "logf",    "pow",  "powf",
                                            "sin",   "sinf",   "sincos", "sincosf", "tan",  "tanf"};
const std::vector<std::string> kBuiltinExpand = {
    "alloca",    "abs",     "labs",    "llabs",  "imaxabs", "cabs",   "cabsf",    "cabsl",
    "cimag",     "cimagf",  "cimagl",  "conj",   "conjf",   "conjl",  "copysign", "copysignf",
    "copysignl", "cos",     "cosf",    "cosl",   "creal",   "crealf", "creall",   "fabs",
    "fabsf",     "fabsl",   "hypot",   "hypotf", "hypotl",  "lrint",  "lrintf",   "lrintl",
    "llrint",    "llrintf", "llrintl", "memcpy", "memset",  "pow",    "powf",     "powl",
    "printf",    "fprintf", "rint",    "rintf",  "rintl",   "sin",    "sinf",     "sinl",
    "sincos",    "sincosf", "sincosl", "strcmp", "strncmp", "strcpy", "strncpy",  "strlen",
    "sqrt",      "sqrtf",   "sqrtl"};
const std::vector<std::string> kRealloc = {"realloc", "__nw__FUlPv", "__nwa__FUlPv",
                                           "__builtin_realloc"};
const std::vector<std::string> kMalloc = {"malloc",
                                          "#__vyq_malloc",
                                          "__malloc_huge",
                                          "alloca",
                                          "_Znwm",
                                          "_Znwj",
                                          "_Znam",
                                          "_Znaj",
                                          "_ZnwmRKSt9nothrow_t",
                                          "_ZnwjRKSt9nothrow_t",
                                          "_ZnamRKSt9nothrow_t",
                                          "_ZnajRKSt9nothrow_t",
                                          "__nw__FUl",
                                          "__nw__FUlRCQ2_3std9nothrow_t",
                                          "__builtin_malloc"};
const std::vector<std::string> kCalloc = {"calloc", "__cxa_vec_new", "__cxa_vec_new2",
                                          "__cxa_vec_new3", "__builtin_calloc"};
const std::vector<std::string> kGlobalEntry = {"setjmp",      "_setjmp",    "__setjmp", "sigsetjmp",
                                               "__sigsetjmp", "getcontext", "vfork"};
const std::vector<std::string> kLongjmp = {"longjmp", "siglongjmp", "__throw", "setcontext"};
const std::vector<std::string> kStdin = {"getc", "getchar", "gets", "fwrite", "ungetc"};
const std::vector<std::string> kStdout = {"printf",   "sprintf", "snprintf", "fprintf",
                                          "vfprintf", "vprintf", "vsprintf", "vsnprintf"};

// Near misses of members (case, blanks, prefixes, suffixes, decorations) and names that fall
// before, between and after the members in byte order.
const std::vector<std::string> kInNone = {"",
                                          " ",
                                          "Malloc",
                                          "MALLOC",
                                          "Cos",
                                          "cos ",
                                          " cos",
                                          "cos\t",
                                          "cosh",
                                          "co",
                                          "c",
                                          "mallo",
                                          "mallocx",
                                          "_malloc",
                                          "malloc_",
                                          "std::malloc",
                                          "__builtin_cos",
                                          "__builtin_sqrt",
                                          "_Znw",
                                          "_Znwmx",
                                          "_ZnwmRKSt9nothrow",
                                          "__nw__FU",
                                          "setjmp_",
                                          "_longjmp",
                                          "__longjmp",
                                          "longjmp2",
                                          "fputs",
                                          "puts",
                                          "putchar",
                                          "scanf",
                                          "free",
                                          "strcat",
                                          "memmove",
                                          "!",
                                          "#",
                                          "#__vyq_free",
                                          "A",
                                          "Z",
                                          "_",
                                          "__",
                                          "a",
                                          "zzz",
                                          "~",
                                          "\x7f",
                                          "\xff"};

struct Predicate {
    const char* name;
    int (*fn)(const char*);
    std::vector<const std::vector<std::string>*> classes; // a name belongs when in any
};

const Predicate kPredicates[] = {
    {"MayExpandAsBuiltin", vusko_IsStdFuncMayExpandAsBuiltin, {&kBuiltinExpand}},
    {"MayReplaceToVect", vusko_IsStdFuncMayReplaceToVect, {&kVectMath}},
    {"MayReplaced", vusko_IsStdFuncMayReplaced, {&kBuiltinExpand, &kVectMath}},
    {"HasSameParamsAsRealloc", vusko_IsStdFuncHasSameParamsAsRealloc, {&kRealloc}},
    {"HasSameParamsAsMalloc", vusko_IsStdFuncHasSameParamsAsMalloc, {&kMalloc}},
    {"HasSameParamsAsCalloc", vusko_IsStdFuncHasSameParamsAsCalloc, {&kCalloc}},
    {"InduceGlobalEntry", vusko_IsStdFuncInduceGlobalEntry, {&kGlobalEntry}},
    {"Longjmp", vusko_IsStdFuncLongjmp, {&kLongjmp}},
    {"UseStdin", vusko_IsStdFuncUseStdin, {&kStdin}},
    {"UseStdout", vusko_IsStdFuncUseStdout, {&kStdout}},
};

std::vector<std::string> AllMembers()
{
    std::set<std::string> all;
    for (const auto* list : {&kVectMath, &kBuiltinExpand, &kRealloc, &kMalloc, &kCalloc,
                             &kGlobalEntry, &kLongjmp, &kStdin, &kStdout})
        all.insert(list->begin(), list->end());
    return {all.begin(), all.end()};
}

bool InAny(const std::vector<const std::vector<std::string>*>& classes, const std::string& name)
{
    for (const auto* list : classes)
        for (const std::string& m : *list)
            if (m == name) return true;
    return false;
}

} // namespace

// Every predicate over every member of every class and over the near misses: a name belongs
// exactly when it is in the predicate's own list(s), whatever other classes it is in.
TEST(VuskoNames, EveryPredicateOverEveryName)
{
    std::vector<std::string> names = AllMembers();
    EXPECT_EQ(names.size(), 118u);
    names.insert(names.end(), kInNone.begin(), kInNone.end());
    for (const Predicate& p : kPredicates)
        for (const std::string& name : names)
            EXPECT_EQ(p.fn(name.c_str()), InAny(p.classes, name) ? 1 : 0)
                << p.name << "(\"" << name << "\")";
}

// Names in several classes answer 1 in each of them.
TEST(VuskoNames, NamesInSeveralClasses)
{
    struct Case {
        const char* name;
        int builtin, vect, replaced, malloc_like, stdout_user;
    };
    static const Case cases[] = {
        {"cos", 1, 1, 1, 0, 0},     {"cosf", 1, 1, 1, 0, 0},   {"pow", 1, 1, 1, 0, 0},
        {"powf", 1, 1, 1, 0, 0},    {"hypot", 1, 1, 1, 0, 0},  {"hypotf", 1, 1, 1, 0, 0},
        {"sin", 1, 1, 1, 0, 0},     {"sinf", 1, 1, 1, 0, 0},   {"sincos", 1, 1, 1, 0, 0},
        {"sincosf", 1, 1, 1, 0, 0}, {"cosl", 1, 0, 1, 0, 0},   {"atan2", 0, 1, 1, 0, 0},
        {"alloca", 1, 0, 1, 1, 0},  {"printf", 1, 0, 1, 0, 1}, {"fprintf", 1, 0, 1, 0, 1},
        {"sprintf", 0, 0, 0, 0, 1}, {"malloc", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vusko_IsStdFuncMayExpandAsBuiltin(c.name), c.builtin);
        EXPECT_EQ(vusko_IsStdFuncMayReplaceToVect(c.name), c.vect);
        EXPECT_EQ(vusko_IsStdFuncMayReplaced(c.name), c.replaced);
        EXPECT_EQ(vusko_IsStdFuncHasSameParamsAsMalloc(c.name), c.malloc_like);
        EXPECT_EQ(vusko_IsStdFuncUseStdout(c.name), c.stdout_user);
    }
    // "fwrite" writes, yet it stands with the standard-input users.
    EXPECT_EQ(vusko_IsStdFuncUseStdin("fwrite"), 1);
    EXPECT_EQ(vusko_IsStdFuncUseStdout("fwrite"), 0);
}

// Members of either list have a builtin without asking the builtin table; any other name has one
// only when "__builtin_" followed by it is implemented by a library function (the answers for
// names the builtin table knows belong to the lowering's own tests).
TEST(VuskoNames, HaveBuiltin)
{
    for (const auto* list : {&kBuiltinExpand, &kVectMath})
        for (const std::string& name : *list)
            EXPECT_EQ(vusko_IsStdFuncHaveBuiltin(name.c_str()), 1) << name;

    struct Case {
        const char* name;
        int expected;
    };
    static const Case cases[] = {
        {"frobnicate", 0},     // no such builtin
        {"", 0},               // "__builtin_" alone
        {"__builtin_acos", 0}, // the prefix is added, not recognised
        {"ACOS", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vusko_IsStdFuncHaveBuiltin(c.name), c.expected) << c.name;

    // A name far longer than any builtin is formed whole and then simply not found.
    std::string long_name(5000, 'x');
    EXPECT_EQ(vusko_IsStdFuncHaveBuiltin(long_name.c_str()), 0);
}

// The wide-character queries read "fe.qvt.ushort_wchar" on every call.
TEST(VuskoTarget, WcharFollowsStore)
{
    static const char* const kKey = "fe.qvt.ushort_wchar";
    struct Step {
        enum { UNSET, SET_TRUE, SET_FALSE } action;
        int ushort, size;
    };
    // The order matters: each step changes the store left by the one before.
    static const Step steps[] = {
        {Step::UNSET, 0, 4},    {Step::SET_TRUE, 1, 2}, {Step::SET_FALSE, 0, 4},
        {Step::SET_TRUE, 1, 2}, {Step::UNSET, 0, 4},
    };
    for (const Step& s : steps) {
        switch (s.action) {
        case Step::UNSET:
            scr_DeleteOption(kKey);
            break;
        case Step::SET_TRUE:
            scr_SetBoolOption(kKey, 1);
            break;
        case Step::SET_FALSE:
            scr_SetBoolOption(kKey, 0);
            break;
        }
        EXPECT_EQ(vusko_IsTargetUShortWchar(), s.ushort);
        EXPECT_EQ(vusko_GetTargetWcharSize(), s.size);
    }
}
