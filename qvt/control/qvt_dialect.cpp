// The language dialect: one table of -std values gives the language, ISO mode, dialect flag and
// language name; the front end's dialect options follow from the flags the last accepted value set.
#include "qvt/control/qvt_dialect.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "support/ice.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

namespace {

enum qvt_DialectLang_t : unsigned {
    QVT_DIALECT_LANG_C = 0,
    QVT_DIALECT_LANG_CXX = 1,
    QVT_DIALECT_LANG_FORTRAN = 2,
    QVT_DIALECT_LANG_COUNT = 3,
};

struct qvt_DialectValue_r {
    const char* value;
    qvt_DialectLang_t lang;
    bool iso;
    const char* flag; // the dialect flag of the store; null for Fortran
    const char* lang_name;
};

// In the order of the list printed for an unknown value.
constexpr qvt_DialectValue_r qvt_DialectValues[] = {
    {"c89", QVT_DIALECT_LANG_C, true, "fe.dialect.c89", "GNU C89"},
    {"gnu89", QVT_DIALECT_LANG_C, false, "fe.dialect.c89", "GNU C89"},
    {"c90", QVT_DIALECT_LANG_C, true, "fe.dialect.c89", "GNU C89"},
    {"iso9899:1990", QVT_DIALECT_LANG_C, true, "fe.dialect.c89", "GNU C89"},
    {"iso9899:199409", QVT_DIALECT_LANG_C, true, "fe.dialect.c89", "GNU C89"},
    {"gnu90", QVT_DIALECT_LANG_C, false, "fe.dialect.c89", "GNU C89"},
    {"c9x", QVT_DIALECT_LANG_C, true, "fe.dialect.c99", "GNU C99"},
    {"gnu9x", QVT_DIALECT_LANG_C, false, "fe.dialect.c99", "GNU C99"},
    {"c99", QVT_DIALECT_LANG_C, true, "fe.dialect.c99", "GNU C99"},
    {"iso9899:1999", QVT_DIALECT_LANG_C, true, "fe.dialect.c99", "GNU C99"},
    {"gnu99", QVT_DIALECT_LANG_C, false, "fe.dialect.c99", "GNU C99"},
    {"c1x", QVT_DIALECT_LANG_C, true, "fe.dialect.c11", "GNU C11"},
    {"gnu1x", QVT_DIALECT_LANG_C, false, "fe.dialect.c11", "GNU C11"},
    {"c11", QVT_DIALECT_LANG_C, true, "fe.dialect.c11", "GNU C11"},
    {"iso9899:2011", QVT_DIALECT_LANG_C, true, "fe.dialect.c11", "GNU C11"},
    {"gnu11", QVT_DIALECT_LANG_C, false, "fe.dialect.c11", "GNU C11"},
    {"c17", QVT_DIALECT_LANG_C, true, "fe.dialect.c18", "GNU C17"},
    {"c18", QVT_DIALECT_LANG_C, true, "fe.dialect.c18", "GNU C17"},
    {"iso9899:2017", QVT_DIALECT_LANG_C, true, "fe.dialect.c18", "GNU C17"},
    {"iso9899:2018", QVT_DIALECT_LANG_C, true, "fe.dialect.c18", "GNU C17"},
    {"gnu17", QVT_DIALECT_LANG_C, false, "fe.dialect.c18", "GNU C17"},
    {"gnu18", QVT_DIALECT_LANG_C, false, "fe.dialect.c18", "GNU C17"},
    {"c++98", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx03", "GNU C++98"},
    {"gnu++98", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx03", "GNU C++98"},
    {"c++03", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx03", "GNU C++98"},
    {"gnu++03", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx03", "GNU C++98"},
    {"c++0x", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx11", "GNU C++11"},
    {"gnu++0x", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx11", "GNU C++11"},
    {"c++11", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx11", "GNU C++11"},
    {"gnu++11", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx11", "GNU C++11"},
    {"c++1y", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx14", "GNU C++14"},
    {"gnu++1y", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx14", "GNU C++14"},
    {"c++14", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx14", "GNU C++14"},
    {"gnu++14", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx14", "GNU C++14"},
    {"c++1z", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx17", "GNU C++17"},
    {"gnu++1z", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx17", "GNU C++17"},
    {"c++17", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx17", "GNU C++17"},
    {"gnu++17", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx17", "GNU C++17"},
    {"c++2a", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx20", "GNU C++20"},
    {"gnu++2a", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx20", "GNU C++20"},
    {"c++20", QVT_DIALECT_LANG_CXX, true, "fe.dialect.cxx20", "GNU C++20"},
    {"gnu++20", QVT_DIALECT_LANG_CXX, false, "fe.dialect.cxx20", "GNU C++20"},
    {"f95", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran"},
    {"f2003", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2003"},
    {"f2008", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2008"},
    {"gnu", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2008"},
    {"legacy", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2008"},
    {"f2008ts", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2008"},
    {"f2018", QVT_DIALECT_LANG_FORTRAN, false, nullptr, "GNU Fortran2008"},
};

constexpr const char* qvt_CFlags[] = {"fe.dialect.c89", "fe.dialect.c99", "fe.dialect.c11",
                                      "fe.dialect.c18"};
constexpr const char* qvt_CFlagOptions[] = {"--c89", "--c99", "--c11", "--c18"};
static_assert(std::size(qvt_CFlags) == std::size(qvt_CFlagOptions));
constexpr const char* qvt_CxxFlags[] = {"fe.dialect.cxx03", "fe.dialect.cxx11", "fe.dialect.cxx14",
                                        "fe.dialect.cxx17", "fe.dialect.cxx20"};
constexpr const char* qvt_CxxFlagOptions[] = {"--c++03", "--c++11", "--c++14", "--c++17",
                                              "--c++20"};
static_assert(std::size(qvt_CxxFlags) == std::size(qvt_CxxFlagOptions));

constexpr const char* qvt_LangOptions[QVT_DIALECT_LANG_COUNT] = {"fe.lang.c", "fe.lang.cxx",
                                                                 "fe.lang.fortran"};

struct qvt_GCCVersion_r {
    const char* text;
    const char* number;
};

constexpr qvt_GCCVersion_r qvt_GCCVersions[] = {
    {"4.4.0", "40400"}, {"4.8.0", "40800"}, {"5.5.0", "50500"},
    {"7.3.0", "70300"}, {"9.3.0", "90300"},
};

} // namespace

static const char* qvt_LangName = nullptr;

const char* qvt_GetLangName()
{
    return qvt_LangName;
}

void qvt_InitDialect() {}

void qvt_FinishDialect() {}

static bool qvt_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

// The warning texts exist only in Russian and are printed in every message language.
static void qvt_WarnIgnored(qvt_DialectLang_t lang, const char* option)
{
    switch (lang) {
    case QVT_DIALECT_LANG_C:
        ui_UserWarning(
            "опция \"%s\" игнорируется, т.к. может использоваться только в режиме языка C"_koi8,
            option);
        break;
    case QVT_DIALECT_LANG_CXX:
        ui_UserWarning(
            "опция \"%s\" игнорируется, т.к. может использоваться только в режиме языка C++"_koi8,
            option);
        break;
    default:
        ui_UserWarning("опция \"%s\" игнорируется, т.к. может использоваться только в режиме "
                       "языка Fortran"_koi8,
                       option);
        break;
    }
}

// Whether the source language is lang; otherwise warns when another language is set.
static bool qvt_CheckForLang(qvt_DialectLang_t lang, const char* option)
{
    if (qvt_IsOn(qvt_LangOptions[lang])) {
        return true;
    }
    for (unsigned other = 0; other < QVT_DIALECT_LANG_COUNT; other++) {
        if (other != lang && qvt_IsOn(qvt_LangOptions[other])) {
            qvt_WarnIgnored(lang, option);
            break;
        }
    }
    return false;
}

static void qvt_SetFlags(const char* const* flags, size_t count, const char* chosen)
{
    for (size_t i = 0; i < count; i++) {
        scr_SetBoolOption(flags[i], strcmp(flags[i], chosen) == 0);
    }
}

static void qvt_AcceptValue(const qvt_DialectValue_r& v, const char* option)
{
    if (v.lang == QVT_DIALECT_LANG_FORTRAN) {
        scr_SetStringOption("fe.ffe.dialect", option);
    } else {
        scr_SetBoolOption("fe.iso_mode", v.iso);
        if (v.lang == QVT_DIALECT_LANG_C) {
            qvt_SetFlags(qvt_CFlags, std::size(qvt_CFlags), v.flag);
        } else {
            qvt_SetFlags(qvt_CxxFlags, std::size(qvt_CxxFlags), v.flag);
        }
    }
    qvt_LangName = v.lang_name;
}

static const qvt_DialectValue_r* qvt_FindDialectValue(const char* value)
{
    for (const qvt_DialectValue_r& v : qvt_DialectValues) {
        if (strcmp(v.value, value) == 0) {
            return &v;
        }
    }
    return nullptr;
}

[[noreturn]] static void qvt_ErrorUnknownDialect(const char* option)
{
    char valid[1024];
    size_t used = 0;
    for (const qvt_DialectValue_r& v : qvt_DialectValues) {
        used += snprintf(valid + used, sizeof valid - used, "%s%s", used == 0 ? "" : ", ", v.value);
    }
    ui_UserError(ui_Text("incorrect argument for \"%s\" switch. Valid arguments are: %s",
                         "неправильный аргумент опции \"%s\". Допустимые значения: %s"_koi8),
                 option, valid);
}

static void qvt_ParseDialectSingleOption(const char* text)
{
    const char* option = strncmp(text, "--std=", 6) == 0 ? text + 1 : text;
    if (strncmp(option, "-std=", 5) == 0) {
        const qvt_DialectValue_r* v = qvt_FindDialectValue(option + 5);
        if (v == nullptr) {
            qvt_ErrorUnknownDialect(option);
        }
        if (qvt_CheckForLang(v->lang, option)) {
            qvt_AcceptValue(*v, option);
        }
        return;
    }
    VYQ_CHECK(strcmp(option, "-ansi") == 0, "dialect option is not -std or -ansi");
    if (qvt_IsOn("fe.lang.c")) {
        qvt_AcceptValue(*qvt_FindDialectValue("c89"), option);
    } else if (qvt_IsOn("fe.lang.cxx")) {
        qvt_AcceptValue(*qvt_FindDialectValue("c++98"), option);
    } else if (qvt_IsOn("fe.lang.fortran")) {
        ui_UserWarning("опция \"%s\" игнорируется, т.к. может использоваться только в режиме "
                       "языков C и C++"_koi8,
                       option);
    }
}

// The index of the first true flag; a language without one is an internal error.
static size_t qvt_FirstTrueFlag(const char* const* flags, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        if (qvt_IsOn(flags[i])) {
            return i;
        }
    }
    VYQ_ICE("no dialect flag of the language set");
}

static const char* qvt_GnuVersionNumber()
{
    if (qvt_IsOn("fe.qvt.preprocessor_for_fortran")) {
        return "100300";
    }
    const char* text = ui_GetGCCVersion();
    for (const qvt_GCCVersion_r& v : qvt_GCCVersions) {
        if (strcmp(v.text, text) == 0) {
            return v.number;
        }
    }
    VYQ_ICE("unknown GCC compatibility version");
}

static void qvt_AddDialect(const char* text)
{
    scr_AddStringToList("qvt.dialect_options", text);
}

static void qvt_AddCxxLimit(const char* option, const char* format)
{
    long value = scr_GetIntOptionWithDefault(option, -1);
    if (value != -1) {
        char text[64];
        snprintf(text, sizeof text, format, value);
        qvt_AddDialect(text);
    }
}

static void qvt_AddCxxDialectOptions(size_t cxx)
{
    static const struct {
        const char* option;
        const char* text;
    } plain[] = {
        {"fe.tune.no_exceptions", "--no_exceptions"},
        {"fe.tune.no_rtti", "--no_rtti"},
        {"fe.tune.no_for_scope", "--old_for_init"},
        {"fe.tune.no_operator_names", "--no_alternative_tokens"},
        {"fe.tune.building_runtime", "--building_runtime"},
        {"fe.tune.cxx_anachronisms", "--anachronisms"},
    };
    for (const auto& p : plain) {
        if (qvt_IsOn(p.option)) {
            qvt_AddDialect(p.text);
        }
    }
    qvt_AddDialect("--const_string_literals");
    qvt_AddCxxLimit("fe.tune.template_depth", "--pending_instantiations=%ld");
    qvt_AddCxxLimit("fe.tune.template_backtrace_limit", "--context_limit=%ld");
    qvt_AddCxxLimit("fe.tune.constexpr_ops_limit", "--max_cost_constexpr_call=%ld");
    qvt_AddCxxLimit("fe.tune.constexpr_depth", "--max_depth_constexpr_call=%ld");
    if (qvt_IsOn("fe.tune.sized_deallocation.option_on")) {
        qvt_AddDialect("--tuvo_sized_deallocation");
    } else if (qvt_IsOn("fe.tune.sized_deallocation.option_off")) {
        qvt_AddDialect("--tuvo_no_sized_deallocation");
    }
    // cxx: 0 c++03, 1 c++11, 2 c++14, 3 c++17, 4 c++20.
    if (qvt_IsOn("fe.tune.aligned_new.option_on")) {
        qvt_AddDialect("--aligned_new");
        if (cxx <= 2) {
            qvt_AddDialect("-D__cpp_aligned_new");
        }
    } else if (qvt_IsOn("fe.tune.aligned_new.option_off")) {
        qvt_AddDialect("--no_aligned_new");
        if (cxx >= 3) {
            qvt_AddDialect("-U__cpp_aligned_new");
        }
    }
    scr_SetBoolOption("qvt.macro.support_char8_t", cxx == 4);
    if (qvt_IsOn("fe.tune.char8_t.option_on")) {
        qvt_AddDialect("--char8_t");
        if (cxx <= 3) {
            qvt_AddDialect("-D__cpp_char8_t");
        }
        scr_SetBoolOption("qvt.macro.support_char8_t", 1);
    } else if (qvt_IsOn("fe.tune.char8_t.option_off")) {
        qvt_AddDialect("--no_char8_t");
        if (cxx == 4) {
            qvt_AddDialect("-U__cpp_char8_t");
        }
        scr_SetBoolOption("qvt.macro.support_char8_t", 0);
    }
}

void qvt_SetDialectOptions()
{
    bool is_c = qvt_IsOn("fe.lang.c");
    bool is_cxx = qvt_IsOn("fe.lang.cxx");
    bool is_fortran = qvt_IsOn("fe.lang.fortran");
    qvt_ParseDialectSingleOption(is_c         ? "-std=gnu18"
                                 : is_cxx     ? "-std=gnu++14"
                                 : is_fortran ? "-std=gnu"
                                              : "-std=gnu89");
    for (list_Unit_r* u = scr_GetFirstListUnit("fe.dialect_options_list"); u != nullptr;
         u = u->prev) {
        qvt_ParseDialectSingleOption(scr_GetListUnitStringAsRef(u));
    }
    if (is_fortran) {
        scr_AddStringToList("fe.ffe.dialect_options", scr_GetStringOption("fe.ffe.dialect"));
        return;
    }
    size_t c_dialect = 0;
    size_t cxx_dialect = 0;
    if (is_c) {
        qvt_AddDialect("--c");
        qvt_AddDialect("--gcc");
        c_dialect = qvt_FirstTrueFlag(qvt_CFlags, std::size(qvt_CFlags));
        qvt_AddDialect(qvt_CFlagOptions[c_dialect]);
    } else if (is_cxx) {
        qvt_AddDialect("--c++");
        qvt_AddDialect("--g++");
        cxx_dialect = qvt_FirstTrueFlag(qvt_CxxFlags, std::size(qvt_CxxFlags));
        qvt_AddDialect(qvt_CxxFlagOptions[cxx_dialect]);
    } else {
        qvt_AddDialect("--c");
        qvt_AddDialect("--c89");
        qvt_AddDialect("--gcc");
    }
    qvt_AddDialect("--gnu_version");
    qvt_AddDialect(qvt_GnuVersionNumber());
    bool iso = qvt_IsOn("fe.iso_mode");
    // c_dialect: 0 c89, 1 c99, 2 c11, 3 c18.
    if (is_c && c_dialect == 0 && iso) {
        scr_SetBoolOption("fe.forbid_eol_comments", 1);
    }
    if ((is_cxx && cxx_dialect != 0) || (is_c && (c_dialect >= 2 || (c_dialect == 1 && !iso)))) {
        qvt_AddDialect("--uliterals");
    }
    if (!(is_c && c_dialect != 0)) {
        qvt_AddDialect("--no_restrict");
    }
    if (iso || qvt_IsOn("fe.tune.trigraphs")) {
        qvt_AddDialect("--trigraphs");
    }
    if (qvt_IsOn("fe.tune.unsigned_chars")) {
        qvt_AddDialect("--unsigned_chars");
    }
    if (iso || (is_cxx && qvt_IsOn("fe.tune.no_gnu_keywords"))) {
        qvt_AddDialect("--tuvo_no_gnu_keywords");
    }
    if (is_c) {
        if (c_dialect != 0 && qvt_IsOn("fe.tune.gnu89_inline")) {
            qvt_AddDialect("--gcc89_inlining");
        }
        if (qvt_IsOn("fe.tune.building_libgcc")) {
            qvt_AddDialect("--tuvo_building_libgcc");
        }
    }
    if (is_cxx) {
        qvt_AddCxxDialectOptions(cxx_dialect);
    }
    if (qvt_IsOn("fe.tune.extended_identifiers.option_on")) {
        qvt_AddDialect("--tuvo_universal_character_names_allowed");
    } else if (qvt_IsOn("fe.tune.extended_identifiers.option_off")) {
        qvt_AddDialect("--tuvo_no_universal_character_names_allowed");
    }
    if (qvt_IsOn("fe.tune.cpp_traditional")) {
        if (!qvt_IsOn("preprocess")) {
            ui_UserError(
                ui_Text("options -traditional and -traditional-cpp should only be used with -E "
                        "option",
                        "опции -traditional и -traditional-cpp можно использовать только "
                        "совместно с опцией -E"_koi8));
        }
        qvt_AddDialect("--old_style_preprocessing");
        qvt_AddDialect("--tuvo_omit_stdc_macro");
        scr_SetBoolOption("fe.forbid_eol_comments", 1);
    }
    scr_SetBoolOption("check.parse_dialect_options_done", 1);
}
