// Standard-function name classes: one sorted table of every name that belongs to some class, each
// with the set of its classes, so that a query is a single binary search.
#include "compiler/vusko_names.h"

#include <algorithm>
#include <string_view>

#include "qvt2wuq/wuqlower.h"
#include "support/buff.h"

enum vusko_NameClass_t : unsigned {
    VUSKO_NAME_BUILTIN = 1u << 0, // may be expanded as a builtin
    VUSKO_NAME_VECT = 1u << 1,    // vectorisable math
    VUSKO_NAME_REALLOC = 1u << 2,
    VUSKO_NAME_MALLOC = 1u << 3,
    VUSKO_NAME_CALLOC = 1u << 4,
    VUSKO_NAME_GLOBAL_ENTRY = 1u << 5, // may return twice
    VUSKO_NAME_LONGJMP = 1u << 6,
    VUSKO_NAME_STDIN = 1u << 7,
    VUSKO_NAME_STDOUT = 1u << 8,
};

struct vusko_StdName_r {
    std::string_view name;
    unsigned classes;
};

// Sorted by bytes; a name stands once with all its classes.
static constexpr vusko_StdName_r vusko_StdNames[] = {
    {"#__vyq_malloc", VUSKO_NAME_MALLOC},
    {"_Znaj", VUSKO_NAME_MALLOC},
    {"_ZnajRKSt9nothrow_t", VUSKO_NAME_MALLOC},
    {"_Znam", VUSKO_NAME_MALLOC},
    {"_ZnamRKSt9nothrow_t", VUSKO_NAME_MALLOC},
    {"_Znwj", VUSKO_NAME_MALLOC},
    {"_ZnwjRKSt9nothrow_t", VUSKO_NAME_MALLOC},
    {"_Znwm", VUSKO_NAME_MALLOC},
    {"_ZnwmRKSt9nothrow_t", VUSKO_NAME_MALLOC},
    {"__builtin_calloc", VUSKO_NAME_CALLOC},
    {"__builtin_malloc", VUSKO_NAME_MALLOC},
    {"__builtin_realloc", VUSKO_NAME_REALLOC},
    {"__cxa_vec_new", VUSKO_NAME_CALLOC},
    {"__cxa_vec_new2", VUSKO_NAME_CALLOC},
    {"__cxa_vec_new3", VUSKO_NAME_CALLOC},
    {"__malloc_huge", VUSKO_NAME_MALLOC},
    {"__nw__FUl", VUSKO_NAME_MALLOC},
    {"__nw__FUlPv", VUSKO_NAME_REALLOC},
    {"__nw__FUlRCQ2_3std9nothrow_t", VUSKO_NAME_MALLOC},
    {"__nwa__FUlPv", VUSKO_NAME_REALLOC},
    {"__setjmp", VUSKO_NAME_GLOBAL_ENTRY},
    {"__sigsetjmp", VUSKO_NAME_GLOBAL_ENTRY},
    {"__throw", VUSKO_NAME_LONGJMP},
    {"_setjmp", VUSKO_NAME_GLOBAL_ENTRY},
    {"abs", VUSKO_NAME_BUILTIN},
    {"alloca", VUSKO_NAME_BUILTIN | VUSKO_NAME_MALLOC},
    {"atan", VUSKO_NAME_VECT},
    {"atan2", VUSKO_NAME_VECT},
    {"atan2f", VUSKO_NAME_VECT},
    {"atanf", VUSKO_NAME_VECT},
    {"cabs", VUSKO_NAME_BUILTIN},
    {"cabsf", VUSKO_NAME_BUILTIN},
    {"cabsl", VUSKO_NAME_BUILTIN},
    {"calloc", VUSKO_NAME_CALLOC},
    {"cexp", VUSKO_NAME_VECT},
    {"cexpf", VUSKO_NAME_VECT},
    {"cimag", VUSKO_NAME_BUILTIN},
    {"cimagf", VUSKO_NAME_BUILTIN},
    {"cimagl", VUSKO_NAME_BUILTIN},
    {"clog", VUSKO_NAME_VECT},
    {"clogf", VUSKO_NAME_VECT},
    {"conj", VUSKO_NAME_BUILTIN},
    {"conjf", VUSKO_NAME_BUILTIN},
    {"conjl", VUSKO_NAME_BUILTIN},
    {"copysign", VUSKO_NAME_BUILTIN},
    {"copysignf", VUSKO_NAME_BUILTIN},
    {"copysignl", VUSKO_NAME_BUILTIN},
    {"cos", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"cosf", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"cosl", VUSKO_NAME_BUILTIN},
    {"creal", VUSKO_NAME_BUILTIN},
    {"crealf", VUSKO_NAME_BUILTIN},
    {"creall", VUSKO_NAME_BUILTIN},
    {"exp", VUSKO_NAME_VECT},
    {"expf", VUSKO_NAME_VECT},
    {"fabs", VUSKO_NAME_BUILTIN},
    {"fabsf", VUSKO_NAME_BUILTIN},
    {"fabsl", VUSKO_NAME_BUILTIN},
    {"fprintf", VUSKO_NAME_BUILTIN | VUSKO_NAME_STDOUT},
    {"fwrite", VUSKO_NAME_STDIN},
    {"getc", VUSKO_NAME_STDIN},
    {"getchar", VUSKO_NAME_STDIN},
    {"getcontext", VUSKO_NAME_GLOBAL_ENTRY},
    {"gets", VUSKO_NAME_STDIN},
    {"hypot", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"hypotf", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"hypotl", VUSKO_NAME_BUILTIN},
    {"imaxabs", VUSKO_NAME_BUILTIN},
    {"labs", VUSKO_NAME_BUILTIN},
    {"llabs", VUSKO_NAME_BUILTIN},
    {"llrint", VUSKO_NAME_BUILTIN},
    {"llrintf", VUSKO_NAME_BUILTIN},
    {"llrintl", VUSKO_NAME_BUILTIN},
    {"log", VUSKO_NAME_VECT},
    {"logf", VUSKO_NAME_VECT},
    {"longjmp", VUSKO_NAME_LONGJMP},
    {"lrint", VUSKO_NAME_BUILTIN},
    {"lrintf", VUSKO_NAME_BUILTIN},
    {"lrintl", VUSKO_NAME_BUILTIN},
    {"malloc", VUSKO_NAME_MALLOC},
    {"memcpy", VUSKO_NAME_BUILTIN},
    {"memset", VUSKO_NAME_BUILTIN},
    {"pow", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"powf", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"powl", VUSKO_NAME_BUILTIN},
    {"printf", VUSKO_NAME_BUILTIN | VUSKO_NAME_STDOUT},
    {"realloc", VUSKO_NAME_REALLOC},
    {"rint", VUSKO_NAME_BUILTIN},
    {"rintf", VUSKO_NAME_BUILTIN},
    {"rintl", VUSKO_NAME_BUILTIN},
    {"setcontext", VUSKO_NAME_LONGJMP},
    {"setjmp", VUSKO_NAME_GLOBAL_ENTRY},
    {"siglongjmp", VUSKO_NAME_LONGJMP},
    {"sigsetjmp", VUSKO_NAME_GLOBAL_ENTRY},
    {"sin", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"sincos", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"sincosf", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"sincosl", VUSKO_NAME_BUILTIN},
    {"sinf", VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT},
    {"sinl", VUSKO_NAME_BUILTIN},
    {"snprintf", VUSKO_NAME_STDOUT},
    {"sprintf", VUSKO_NAME_STDOUT},
    {"sqrt", VUSKO_NAME_BUILTIN},
    {"sqrtf", VUSKO_NAME_BUILTIN},
    {"sqrtl", VUSKO_NAME_BUILTIN},
    {"strcmp", VUSKO_NAME_BUILTIN},
    {"strcpy", VUSKO_NAME_BUILTIN},
    {"strlen", VUSKO_NAME_BUILTIN},
    {"strncmp", VUSKO_NAME_BUILTIN},
    {"strncpy", VUSKO_NAME_BUILTIN},
    {"tan", VUSKO_NAME_VECT},
    {"tanf", VUSKO_NAME_VECT},
    {"ungetc", VUSKO_NAME_STDIN},
    {"vfork", VUSKO_NAME_GLOBAL_ENTRY},
    {"vfprintf", VUSKO_NAME_STDOUT},
    {"vprintf", VUSKO_NAME_STDOUT},
    {"vsnprintf", VUSKO_NAME_STDOUT},
    {"vsprintf", VUSKO_NAME_STDOUT},
};

static constexpr bool vusko_IsStdNamesSorted()
{
    for (size_t i = 1; i < std::size(vusko_StdNames); i++)
        if (!(vusko_StdNames[i - 1].name < vusko_StdNames[i].name)) return false;
    return true;
}

static constexpr int vusko_CountStdNames(unsigned cls)
{
    int n = 0;
    for (const vusko_StdName_r& e : vusko_StdNames)
        if (e.classes & cls) n++;
    return n;
}

static_assert(vusko_IsStdNamesSorted(), "the binary search needs strictly ascending names");
static_assert(vusko_CountStdNames(VUSKO_NAME_BUILTIN) == 59 &&
                  vusko_CountStdNames(VUSKO_NAME_VECT) == 24 &&
                  vusko_CountStdNames(VUSKO_NAME_REALLOC) == 4 &&
                  vusko_CountStdNames(VUSKO_NAME_MALLOC) == 15 &&
                  vusko_CountStdNames(VUSKO_NAME_CALLOC) == 5 &&
                  vusko_CountStdNames(VUSKO_NAME_GLOBAL_ENTRY) == 7 &&
                  vusko_CountStdNames(VUSKO_NAME_LONGJMP) == 4 &&
                  vusko_CountStdNames(VUSKO_NAME_STDIN) == 5 &&
                  vusko_CountStdNames(VUSKO_NAME_STDOUT) == 8,
              "class sizes");

// The classes of a name, 0 for a name in none.
static unsigned vusko_GetStdNameClasses(const char* name)
{
    std::string_view key(name);
    const vusko_StdName_r* end = std::end(vusko_StdNames);
    const vusko_StdName_r* it =
        std::lower_bound(std::begin(vusko_StdNames), end, key,
                         [](const vusko_StdName_r& e, std::string_view k) { return e.name < k; });
    return it != end && it->name == key ? it->classes : 0;
}

static int vusko_IsStdNameInClass(const char* name, unsigned cls)
{
    return (vusko_GetStdNameClasses(name) & cls) != 0;
}

int vusko_IsStdFuncMayExpandAsBuiltin(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_BUILTIN);
}

int vusko_IsStdFuncMayReplaceToVect(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_VECT);
}

int vusko_IsStdFuncMayReplaced(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT);
}

int vusko_IsStdFuncHaveBuiltin(const char* name)
{
    if (vusko_IsStdNameInClass(name, VUSKO_NAME_BUILTIN | VUSKO_NAME_VECT)) return 1;
    buff_Buffer_t* builtin = buff_Newf("__builtin_%s", name);
    const char* lib = wuqlower_GetFuncNameForBuiltin(buff_GetStrUnsafe(builtin));
    buff_Delete(builtin);
    return lib != nullptr;
}

int vusko_IsStdFuncHasSameParamsAsRealloc(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_REALLOC);
}

int vusko_IsStdFuncHasSameParamsAsMalloc(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_MALLOC);
}

int vusko_IsStdFuncHasSameParamsAsCalloc(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_CALLOC);
}

int vusko_IsStdFuncInduceGlobalEntry(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_GLOBAL_ENTRY);
}

int vusko_IsStdFuncLongjmp(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_LONGJMP);
}

int vusko_IsStdFuncUseStdin(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_STDIN);
}

int vusko_IsStdFuncUseStdout(const char* name)
{
    return vusko_IsStdNameInClass(name, VUSKO_NAME_STDOUT);
}
