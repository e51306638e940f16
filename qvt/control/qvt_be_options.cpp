// The C/C++ front end's warning options as the back end sees them: GCC's -W options are taken
// through one fixed table into the front end's --diag_* options, the back-end warning tags' states
// and the Fortran library's -W list, and every tag is mapped back to the option that controls it.
#include "qvt/control/qvt_be_options.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "compiler/vusko_options.h"
#include "qvt/control/fe_catalogue.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"

namespace {

struct qvt_WOption_r {
    const char* name;
    const char* command;
    const char* help;
};

constexpr qvt_WOption_r qvt_WOptionsTable[] = {
#define QVT_WROW(name, command, help) {name, command, help##_koi8},
#include "qvt/control/qvt_woptions.def"
};
static_assert(std::size(qvt_WOptionsTable) == 336, "the -W table has 336 rows");

enum qvt_Severity_t : int {
    QVT_SEV_ENABLE = 0,
    QVT_SEV_DISABLE = 1,
    QVT_SEV_ERROR = 2,
    QVT_SEV_NO_ERROR = 3,
    QVT_SEV_REGISTER = 4,
    QVT_SEV_DEFAULTS = 5,
};

enum qvt_WState_t : int {
    QVT_WSTATE_SUPPRESSED = 0,
    QVT_WSTATE_WARNING = 1,
    QVT_WSTATE_ERROR = 2,
};

// Bits of a tag's entry in the state tables.
constexpr long QVT_TAG_ENABLED = 1;
constexpr long QVT_TAG_ERROR = 2;
constexpr long QVT_TAG_NOT_ERROR = 4;

struct qvt_WSeverityPrefix_r {
    const char* prefix;
    qvt_Severity_t severity;
};

// Searched in order: the longer prefixes hide the shorter ones they begin with.
constexpr qvt_WSeverityPrefix_r vusko_WOptionSeverities[] = {
    {"-Wno-error=", QVT_SEV_NO_ERROR}, {"-Wno-", QVT_SEV_DISABLE}, {"-Werror=", QVT_SEV_ERROR},
    {"-Werror-", QVT_SEV_ERROR},       {"-W", QVT_SEV_ENABLE},
};

// The tags the C++ front end makes errors unless permissive; no row names them.
constexpr const char* qvt_PermissiveTags[] = {"missing_type_specifier",
                                              "pointer_conversion_loses_bits",
                                              "tuvo_cast_pointer_to_integer32_protected"};

} // namespace

static hash_Table_r* qvt_qvt_IStateTable;
static hash_Table_r* qvt_be_IStateTable;
// Lives to the end of the process: every later message asks it for its option.
static hash_Table_r* qvt_WTagToUserTable;
static int qvt_OptionWarningsAsErrors;
static int qvt_OptionOrphanWarningsAsErrors;
static int qvt_OptionWarningsInSystemHeaders;

static void qvt_ApplyWRow(int severity, const qvt_WOption_r* row);

static const qvt_WOption_r* qvt_FindWRow(const char* name)
{
    for (const qvt_WOption_r& row : qvt_WOptionsTable) {
        if (strcmp(row.command, "%") != 0 && strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

static void qvt_InitOptionsPredicates()
{
    if (scr_GetBoolOptionWithDefault("fe.lang.fortran", 0)) {
        scr_SetBoolOption("warning_predicat.f", 1);
    } else {
        scr_SetBoolOption(scr_GetBoolOptionWithDefault("fe.lang.cxx", 0) ? "warning_predicat.cxx"
                                                                         : "warning_predicat.c",
                          1);
        scr_SetBoolOption("warning_predicat.c_or_cxx", 1);
    }
    if (scr_GetBoolOptionWithDefault("inline", 0)) {
        scr_SetBoolOption("warning_predicat.inline", 1);
        scr_SetBoolOption("warning_predicat.array_bounds", 1);
    }
    scr_SetBoolOption("warning_predicat.uninitialized", 1);
    scr_SetBoolOption("warning_predicat.return_local_addr", 1);
    if (!scr_GetBoolOptionWithDefault("no_warning.maybe_incorrect_greg_scratch", 0)) {
        scr_SetBoolOption("warning_predicat.maybe_incorrect_greg_scratch", 1);
    }
    if (scr_GetBoolOptionWithDefault("strict_aliasing", 0)) {
        scr_SetBoolOption("warning_predicat.strict_aliasing", 1);
    }
    if (vusko_BoolOptions[VUSKO_BOOL_OPTION_STD_NAME_LIBS]) {
        scr_SetBoolOption("warning_predicat.stdfunc_prototypes", 1);
    }
    if (scr_GetBoolOptionWithDefault("whole", 0)) {
        scr_SetBoolOption("warning_predicat.func_prototypes", 1);
    }
}

static void qvt_SetWTagSeverity(hash_Table_r* table, const char* tag, int severity)
{
    unsigned int created = 0;
    hash_Entry_r* entry = hash_AddString(table, tag, &created);
    if (created) {
        entry->val.num = 0;
    }
    long& bits = entry->val.num;
    switch (severity) {
    case QVT_SEV_DEFAULTS:
    case QVT_SEV_DISABLE:
        bits &= ~QVT_TAG_ENABLED;
        break;
    case QVT_SEV_ENABLE:
        bits |= QVT_TAG_ENABLED;
        break;
    case QVT_SEV_ERROR:
        bits = (bits & ~QVT_TAG_NOT_ERROR) | QVT_TAG_ENABLED | QVT_TAG_ERROR;
        break;
    case QVT_SEV_NO_ERROR:
        bits = (bits & ~QVT_TAG_ERROR) | QVT_TAG_NOT_ERROR;
        break;
    default:
        VYQ_ICE("-W severity out of range");
    }
}

static qvt_WState_t qvt_ResultingWState(long bits)
{
    if (!(bits & QVT_TAG_ENABLED) || scr_GetBoolOptionWithDefault("fe.no_warnings", 0)) {
        return QVT_WSTATE_SUPPRESSED;
    }
    if ((bits & QVT_TAG_ERROR) || (qvt_OptionWarningsAsErrors && !(bits & QVT_TAG_NOT_ERROR))) {
        return QVT_WSTATE_ERROR;
    }
    return QVT_WSTATE_WARNING;
}

typedef void (*qvt_WTagWalker_t)(const char* tag, qvt_WState_t state, void* data);

static void qvt_WalkIStateTable(hash_Table_r* table, qvt_WTagWalker_t function, void* data)
{
    for (hash_Entry_r* e = table->first; e != nullptr; e = e->next) {
        function((const char*)&e->key, qvt_ResultingWState(e->val.num), data);
    }
}

static void qvt_RegisterWTag(const char* tag, const char* row_name)
{
    unsigned int created = 0;
    hash_Entry_r* entry = hash_AddString(qvt_WTagToUserTable, tag, &created);
    VYQ_CHECK(created, "tag named by two -W rows");
    entry->val.ref = (void*)row_name;
}

// item_end: one past the item's last character (items are not NUL-terminated in the command).
static void qvt_ParseSingleWCommand(int severity, const char* item, const char* item_end,
                                    const char* row_name)
{
    size_t length = (size_t)(item_end - item);
    auto starts = [&](const char* prefix) {
        size_t n = strlen(prefix);
        return length >= n && memcmp(item, prefix, n) == 0;
    };
    // Items are short; the copy gives the hash tables and the store the NUL they need.
    char text[256];
    VYQ_CHECK(length < sizeof text, "-W table item too long");
    if (starts("PRED:")) {
        const char* question = (const char*)memchr(item, '?', length);
        VYQ_CHECK(question != nullptr, "-W predicate without '?'");
        if (severity != QVT_SEV_DEFAULTS) {
            size_t key_length = (size_t)(question - item) - 5;
            memcpy(text, item + 5, key_length);
            text[key_length] = '\0';
            if (!scr_GetBoolOptionWithDefault(text, 0)) {
                return;
            }
        }
        qvt_ParseSingleWCommand(severity, question + 1, item_end, row_name);
        return;
    }
    if (starts("EQ:-W")) {
        if (severity == QVT_SEV_REGISTER) {
            return;
        }
        memcpy(text, item + 5, length - 5);
        text[length - 5] = '\0';
        const qvt_WOption_r* row = qvt_FindWRow(text);
        if (row != nullptr) {
            qvt_ApplyWRow(severity, row);
        }
        return;
    }
    bool front_end = starts("QVT:");
    if (front_end || starts("BE:")) {
        size_t skip = front_end ? 4 : 3;
        memcpy(text, item + skip, length - skip);
        text[length - skip] = '\0';
        if (severity == QVT_SEV_REGISTER) {
            qvt_RegisterWTag(text, row_name);
        } else {
            // Every front-end tag meets the defaults pass, whatever its predicate; a misspelt one
            // would silently control nothing.
            VYQ_CHECK(!front_end || severity != QVT_SEV_DEFAULTS || error_code_of_tag(text) >= 0,
                      "unknown tag in the -W table");
            qvt_SetWTagSeverity(front_end ? qvt_qvt_IStateTable : qvt_be_IStateTable, text,
                                severity);
        }
        return;
    }
    if (length == 3 && memcmp(item, "FFE", 3) == 0) {
        static const char* const prefixes[] = {"-W", "-Wno-", "-Werror=", "-Wno-error="};
        if (severity == QVT_SEV_REGISTER || severity == QVT_SEV_DEFAULTS) {
            return;
        }
        VYQ_CHECK(severity >= 0 && severity <= 3, "-W severity out of range");
        char option[128];
        snprintf(option, sizeof option, "%s%s", prefixes[severity], row_name);
        scr_AddStringToList("ffe.woption_list", option);
        return;
    }
    VYQ_ICE("unknown -W table item");
}

static void qvt_ApplyWRow(int severity, const qvt_WOption_r* row)
{
    const char* item = row->command;
    if (*item == '\0') {
        return;
    }
    for (;;) {
        const char* end = strchr(item, ',');
        const char* item_end = end != nullptr ? end : item + strlen(item);
        qvt_ParseSingleWCommand(severity, item, item_end, row->name);
        if (end == nullptr) {
            return;
        }
        item = end + 1;
    }
}

// Whether a row of that name exists (one with an empty command included).
static int qvt_ParseWOptionTail(int severity, const char* name)
{
    const qvt_WOption_r* row = qvt_FindWRow(name);
    if (row == nullptr) {
        return 0;
    }
    qvt_ApplyWRow(severity, row);
    return 1;
}

static int qvt_ParseWOption(const char* option)
{
    for (const qvt_WSeverityPrefix_r& p : vusko_WOptionSeverities) {
        size_t n = strlen(p.prefix);
        if (strncmp(option, p.prefix, n) == 0) {
            return qvt_ParseWOptionTail(p.severity, option + n);
        }
    }
    VYQ_ICE("-W option of unknown form");
}

static void qvt_ApplyEveryWRow(int severity)
{
    for (const qvt_WOption_r& row : qvt_WOptionsTable) {
        qvt_ParseWOptionTail(severity, row.name);
    }
}

static void qvt_SetDefaultWOptions()
{
    static const char* const disabled_tags[] = {
        "extra_arguments_ignored",
        "cannot_inline_call",
        "cannot_inline",
        "subscript_out_of_range",
        "used_before_set",
        "var_with_uninitialized_field",
        "set_but_not_used",
        "returning_ptr_to_local_variable",
        "returning_ptr_to_local_temp",
        "returning_ref_to_local_variable",
        "return_ref_init_requires_temp",
        "divide_by_zero",
        "implicit_return_from_non_void_function",
        "integer_sign_change",
    };
    static const char* const default_options[] = {
        "-Walignment-reduction-ignored",
        "-Walloc-size-check",
        "-Wassign-where-compare-meant",
        "-Wattributes",
        "-Wbad-initializer-type",
        "-Wbad-macro-redef",
        "-Wbad-return-value-type",
        "-Wbuiltin-declaration-mismatch",
        "-Wc++20-extensions",
        "-Wconstexpr-return-not-constant",
        "-Wdelete-incomplete",
        "-Wdeprecated",
        "-Wdeprecated-declarations",
        "-Wdesignated-init",
        "-Wdiscarded-qualifiers",
        "-Wdiv-by-zero",
        "-Wempty-throw-specification",
        "-Wendif-labels",
        "-Wfunc-prototypes",
        "-Wimplicit-function-declaration",
        "-Wimplicit-vector-conversion",
        "-Wincompatible-pointer-types",
        "-Wincompatible-types-conditional-operator",
        "-Wint-conversion",
        "-Wint-to-pointer-cast",
        "-Wint32-to-pointer-cast-protected",
        "-Winvalid-builtin-arg",
        "-Winvalid-memory-model",
        "-Winvalid-offsetof",
        "-Winvalid-pragma-parameter",
        "-Wmissing-parameter-type",
        "-Wmultichar",
        "-Wnarrowing",
        "-Wnon-virtual-dtor",
        "-Wodr",
        "-Worphan-pragmas",
        "-Woverflow",
        "-Woverloaded-virtual",
        "-Wparam-id-list-needs-function-def",
        "-Wpointer-to-int-cast",
        "-Wpointer-to-int32-cast-protected",
        "-Wpragma-unroll-check",
        "-Wpragmas",
        "-Wreturn-local-addr",
        "-Wno-maybe-return-local-addr",
        "-Wreduced-alignment",
        "-Wshift-count-overflow",
        "-Wstatic-reference-in-c99-inline-function",
        "-Wstdfunc-prototypes",
        "-Wunknown-pragmas",
        "-Wunused-result",
        "-Wwrite-strings",
    };
    scr_DeleteOption("ffe.woption_list");
    qvt_ApplyEveryWRow(QVT_SEV_DEFAULTS);
    for (const char* tag : disabled_tags) {
        qvt_SetWTagSeverity(qvt_qvt_IStateTable, tag, QVT_SEV_DISABLE);
    }
    qvt_SetWTagSeverity(qvt_be_IStateTable, "warning.frame_larger_than", QVT_SEV_DISABLE);
    for (const char* option : default_options) {
        qvt_ParseWOption(option);
    }
    if (scr_GetBoolOptionWithDefault("warning_predicat.cxx", 0)) {
        qvt_ParseWOption("-Wjump-misses-init");
    }
    qvt_ParseWOption("-Werror=coverage-mismatch");
}

static void qvt_qvt_CollectWTag(const char* tag, qvt_WState_t state, void* data)
{
    static const char* const options[] = {"--diag_suppress=", "--diag_warning=", "--diag_error="};
    std::string& list = ((std::string*)data)[state];
    list += list.empty() ? options[state] : ",";
    list += tag;
}

static void qvt_qvt_ConvertIStateToQVT()
{
    std::string lists[3];
    qvt_WalkIStateTable(qvt_qvt_IStateTable, qvt_qvt_CollectWTag, lists);
    for (const std::string& list : lists) {
        if (!list.empty()) {
            scr_AddStringToList("qvt.woption_list", list.c_str());
        }
    }
}

static void qvt_be_ConvertSingleWTag(const char* tag, qvt_WState_t state, void*)
{
    VYQ_CHECK(state >= QVT_WSTATE_SUPPRESSED && state <= QVT_WSTATE_ERROR,
              "back-end tag state out of range");
    ui_SetWTagState(tag, (ui_WTagState_t)state);
}

static void qvt_AddIntOption(const char* list, const char* format, long value)
{
    char option[64];
    snprintf(option, sizeof option, format, value);
    scr_AddStringToList(list, option);
}

static void qvt_ParseUserWOptions()
{
    for (list_Unit_r* unit = scr_GetFirstListUnit("fe.woptions_list"); unit != nullptr;
         unit = unit->prev) {
        const char* option = scr_GetListUnitStringAsRef(unit);
        if (strcmp(option, "-Wall-warnings") == 0) {
            qvt_ApplyEveryWRow(QVT_SEV_ENABLE);
        } else if (strcmp(option, "-Wno-all-warnings") == 0) {
            qvt_SetDefaultWOptions();
        } else if (strcmp(option, "-Werror") == 0) {
            qvt_OptionWarningsAsErrors = 1;
            scr_AddStringToList("ffe.woption_list", option);
        } else if (strcmp(option, "-Wno-error") == 0) {
            qvt_OptionWarningsAsErrors = 0;
            qvt_OptionOrphanWarningsAsErrors = 0;
            scr_AddStringToList("ffe.woption_list", option);
        } else if (strcmp(option, "-Werrror") == 0) {
            qvt_OptionWarningsAsErrors = 1;
            qvt_OptionOrphanWarningsAsErrors = 1;
            scr_AddStringToList("ffe.woption_list", "-Werror");
        } else if (strcmp(option, "-Wsystem-headers") == 0) {
            qvt_OptionWarningsInSystemHeaders = 1;
        } else if (strcmp(option, "-Wno-system-headers") == 0) {
            qvt_OptionWarningsInSystemHeaders = 0;
        } else if (strcmp(option, "-pedantic") == 0) {
            qvt_ParseWOptionTail(QVT_SEV_ENABLE, "-pedantic");
            scr_AddStringToList("ffe.woption_list", option);
        } else if (strcmp(option, "-pedantic-errors") == 0) {
            qvt_ParseWOptionTail(QVT_SEV_ERROR, "-pedantic");
            scr_AddStringToList("ffe.woption_list", option);
        } else if (!qvt_ParseWOption(option)) {
            bool accepted = (strncmp(option, "-Wno-", 5) == 0 && option[5] != '\0') ||
                            strncmp(option, "-Wstrict-overflow=", 18) == 0;
            if (!accepted) {
                ui_UserError(ui_Text("unrecognized command line option \"%s\"",
                                     "неизвестная опция \"%s\""_koi8),
                             option);
            }
        }
    }
}

static void qvt_AddPermissiveTags()
{
    static const char tags[] = "missing_type_specifier,pointer_conversion_loses_bits,"
                               "tuvo_cast_pointer_to_integer32_protected";
    const char* option = "--diag_error=";
    if (scr_GetBoolOptionWithDefault("fe.tune.cxx_permissive", 0)) {
        option = scr_GetBoolOptionWithDefault("fe.no_warnings", 0) ? "--diag_suppress="
                 : qvt_OptionWarningsAsErrors                      ? "--diag_error="
                                                                   : "--diag_warning=";
    }
    char text[160];
    snprintf(text, sizeof text, "%s%s", option, tags);
    scr_AddStringToList("qvt.woption_list", text);
}

void qvt_BuildFrontendWOptionsList(unsigned int)
{
    qvt_OptionWarningsAsErrors = 0;
    qvt_OptionOrphanWarningsAsErrors = 0;
    qvt_OptionWarningsInSystemHeaders = 0;
    qvt_InitOptionsPredicates();
    qvt_qvt_IStateTable = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, nullptr);
    qvt_be_IStateTable = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, nullptr);
    // A process builds once; a second build (only tests make one) replaces the first's table.
    if (qvt_WTagToUserTable != nullptr) {
        hash_DeleteTable(qvt_WTagToUserTable);
    }
    qvt_WTagToUserTable = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr);

    qvt_ApplyEveryWRow(QVT_SEV_REGISTER);
    qvt_SetDefaultWOptions();
    qvt_ParseUserWOptions();
    for (list_Unit_r* unit = scr_GetFirstListUnit("fe.qvt.suppress_warning_num_list");
         unit != nullptr; unit = unit->prev) {
        qvt_AddIntOption("qvt.woption_list", "--diag_suppress=%ld", scr_GetListUnitInt(unit));
    }
    qvt_qvt_ConvertIStateToQVT();
    qvt_WalkIStateTable(qvt_be_IStateTable, qvt_be_ConvertSingleWTag, nullptr);
    if (scr_GetBoolOptionWithDefault("warning_predicat.cxx", 0)) {
        qvt_AddPermissiveTags();
    }
    if (qvt_OptionOrphanWarningsAsErrors) {
        scr_AddStringToList("qvt.woption_list", "--tuvo_orphan_warnings_as_errors");
    }
    if (qvt_OptionWarningsInSystemHeaders) {
        scr_AddStringToList("qvt.woption_list", "--tuvo_warnings_in_system_headers");
    }
    if (scr_GetBoolOptionWithDefault("fe.fatal_errors", 0)) {
        scr_AddStringToList("qvt.woption_list", "--error_limit=1");
        scr_AddStringToList("ffe.woption_list", "-Wfatal-errors");
    } else {
        long max_errors = scr_GetIntOptionWithDefault("fe.max_errors", 0);
        if (max_errors != 0) {
            qvt_AddIntOption("qvt.woption_list", "--error_limit=%ld", max_errors);
            qvt_AddIntOption("ffe.woption_list", "-fmax-errors=%ld", max_errors);
        }
    }
    if (scr_GetBoolOptionWithDefault("fe.warning.frame_larger_than", 0) &&
        !scr_GetBoolOptionWithDefault("fe.no_warnings", 0)) {
        unsigned int created = 0;
        hash_Entry_r* entry =
            hash_AddString(qvt_WTagToUserTable, "warning.frame_larger_than", &created);
        VYQ_CHECK(created, "frame_larger_than already mapped");
        entry->val.ref = (void*)"frame-larger-than=";
        bool as_error = qvt_OptionWarningsAsErrors ||
                        scr_GetBoolOptionWithDefault("fe.warning_as_error.frame_larger_than", 0);
        ui_SetWTagState("warning.frame_larger_than", as_error ? UI_WTAG_ERROR : UI_WTAG_WARNING);
    }
    hash_DeleteTable(qvt_qvt_IStateTable);
    hash_DeleteTable(qvt_be_IStateTable);
    qvt_qvt_IStateTable = nullptr;
    qvt_be_IStateTable = nullptr;
    scr_SetBoolOption("check.parse_warning_options_done", 1);
}

void qvt_WOptionsPrintHelp(unsigned int raw)
{
    for (const qvt_WOption_r& row : qvt_WOptionsTable) {
        char name[128];
        snprintf(name, sizeof name, "%s%s", row.name[0] == '-' ? "" : "-W", row.name);
        ui_PrintOptionsHelpLine(name, "", row.help, raw);
    }
}

const char* qvt_qvt_GetUserOptionByWTag(const char* tag, unsigned int is_error)
{
    // The answer is printed at once; an error's and a warning's are kept apart.
    static char buffers[2][128];
    char* text = buffers[is_error ? 1 : 0];
    hash_Entry_r* entry =
        qvt_WTagToUserTable != nullptr ? hash_FindString(qvt_WTagToUserTable, tag) : nullptr;
    if (entry == nullptr) {
        for (const char* permissive : qvt_PermissiveTags) {
            if (strcmp(tag, permissive) == 0) {
                return "-fpermissive";
            }
        }
        VYQ_ICE("warning tag without a -W option");
    }
    const char* row = (const char*)entry->val.ref;
    if (row[0] == '-') {
        return is_error ? "-pedantic-errors" : "-pedantic";
    }
    snprintf(text, sizeof buffers[0], "%s%s", is_error ? "-Werror=" : "-W", row);
    return text;
}

const char* qvt_be_GetUserOptionByWTag(const char* tag, unsigned int as_error)
{
    return qvt_qvt_GetUserOptionByWTag(tag, as_error);
}
