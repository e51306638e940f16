// Command-line option tables: matching words against a program's table of option rows, carrying
// out the rows' action lists on the options store, help printing and the saved command line.
#include "support/ui_options.h"
#include "support/koi8.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/buff.h"
#include "support/ice.h"
#include "support/scr.h"
#include "support/str.h"
#include "support/ui_message.h"

// ---- Module state ------------------------------------------------------------------------------

static const ui_OptDescr_t* ui_OptDescrTable_p = nullptr;
static int ui_OptTableNumElems = 0;
static buff_Buffer_t* ui_SavedCmdLine = nullptr;

static bool ui_IsFSDirAction(const char* list);

enum { UI_SPLIT_LIST_COUNT = 4 };
static const char* const ui_SplitListNames[UI_SPLIT_LIST_COUNT] = {
    "split_tmp_list.0", "split_tmp_list.1", "split_tmp_list.2", "split_tmp_list.3"};
static int ui_CurSplitList = 0;

// Action lists of the tables are far shorter; a longer one is a broken table.
enum { UI_ACTION_BUFFER_SIZE = 2048 };

// The help description starts in this column and wraps before the width.
enum { UI_HELP_COLUMN = 20, UI_HELP_WIDTH = 80 };

// ---- Errors ------------------------------------------------------------------------------------

[[noreturn]] static void ui_ErrorMissingArgument(const char* word)
{
    ui_UserError(
        ui_Text("missing argument for \"%s\" switch", "отсутствует аргумент опции \"%s\""_koi8),
        word);
}

[[noreturn]] void ui_ErrorIncorrectArgument(const char* word, const char* valid)
{
    if (valid == nullptr) {
        ui_UserError(ui_Text("incorrect argument for \"%s\" switch",
                             "неправильный аргумент опции \"%s\""_koi8),
                     word);
    }
    ui_UserError(ui_Text("incorrect argument for \"%s\" switch. Valid arguments are: %s",
                         "неправильный аргумент опции \"%s\". Допустимые значения: %s"_koi8),
                 word, valid);
}

static bool ui_IsEmptyStr(const char* s)
{
    return s == nullptr || s[0] == '\0';
}

// ---- Matching ----------------------------------------------------------------------------------

static bool ui_IsExactKind(char kind)
{
    return kind == UI_OPT_EXACT || kind == UI_OPT_EXACT_ROUTINE || kind == UI_OPT_SEPARATE ||
           kind == UI_OPT_SEPARATE_ROUTINE;
}

static bool ui_IsSectionRow(const ui_OptDescr_t* row)
{
    return row->name[0] == '#' && row->name[1] == '\0';
}

// The first row that takes the word, or null; *rest_p is left on what follows the row's name.
// Exact rows take only the whole word, the first joined row whose name begins the word always
// takes it (even with nothing after the name), so the table order decides between shared
// prefixes.
static const ui_OptDescr_t* ui_FindRow(const char* word, const char** rest_p)
{
    for (int i = 0; i < ui_OptTableNumElems; i++) {
        const ui_OptDescr_t* row = &ui_OptDescrTable_p[i];
        if (ui_IsSectionRow(row)) {
            continue;
        }
        size_t length = strlen(row->name);
        if (strncmp(word, row->name, length) != 0) {
            continue;
        }
        const char* rest = word + length;
        if (ui_IsExactKind(row->kind) && rest[0] != '\0') {
            continue;
        }
        *rest_p = rest;
        return row;
    }
    return nullptr;
}

static void ui_SetOptionsByActionDescr(const char* word, const char* actions, const char* arg,
                                       bool separate);

bool ui_ParseOptionByTable(char*** cursor)
{
    const char* word = **cursor;
    const char* rest = nullptr;
    const ui_OptDescr_t* row = ui_FindRow(word, &rest);
    if (row == nullptr) {
        return false;
    }
    switch (row->kind) {
    case UI_OPT_EXACT:
        ui_SetOptionsByActionDescr(word, row->action.list, nullptr, false);
        break;
    case UI_OPT_EXACT_ROUTINE:
        row->action.routine(word, nullptr);
        break;
    case UI_OPT_SEPARATE:
    case UI_OPT_SEPARATE_ROUTINE: {
        (*cursor)++;
        const char* arg = **cursor;
        if (arg == nullptr) {
            ui_ErrorMissingArgument(word);
        }
        if (row->kind == UI_OPT_SEPARATE) {
            ui_SetOptionsByActionDescr(word, row->action.list, arg, true);
        } else {
            row->action.routine(word, arg);
        }
        break;
    }
    case UI_OPT_JOINED:
    case UI_OPT_JOINED_ROUTINE:
        // "--sysroot=" with nothing after it chooses no root, as the separate form with an
        // empty word does; every other joined row needs its argument.
        if (rest[0] == '\0' &&
            !(row->kind == UI_OPT_JOINED && ui_IsFSDirAction(row->action.list))) {
            ui_ErrorMissingArgument(word);
        }
        if (row->kind == UI_OPT_JOINED) {
            ui_SetOptionsByActionDescr(word, row->action.list, rest, false);
        } else {
            // The routine sees just the option's name, as a string of its own.
            size_t length = (size_t)(rest - word);
            char* name = (char*)malloc(length + 1);
            if (name == nullptr) {
                ui_UserError("not enough memory");
            }
            memcpy(name, word, length);
            name[length] = '\0';
            row->action.routine(name, rest);
            free(name);
        }
        break;
    default:
        VYQ_ICE("unknown option table row kind");
    }
    return true;
}

void ui_ParseSingleOption(const char* word)
{
    // The word is only read; the vector type is that of a command line.
    char* argv[2] = {const_cast<char*>(word), nullptr};
    char** cursor = argv;
    ui_ParseOptionByTable(&cursor);
}

bool ui_IsSimpleOptionExists(const char* word)
{
    for (int i = 0; i < ui_OptTableNumElems; i++) {
        const ui_OptDescr_t* row = &ui_OptDescrTable_p[i];
        if ((row->kind == UI_OPT_EXACT || row->kind == UI_OPT_EXACT_ROUTINE) &&
            strcmp(row->name, word) == 0) {
            return true;
        }
    }
    return false;
}

void ui_SetOptionsTable(const ui_OptDescr_t* rows, int count)
{
    ui_OptDescrTable_p = rows;
    ui_OptTableNumElems = count;
}

// ---- Action lists ------------------------------------------------------------------------------

// Carries out a comma-separated action list such as "b:+omp,s:gos_line=O2Line,E:-O3" for the
// option word; arg is the option's argument (null without one), separate tells whether it came
// as a word of its own.
static void ui_SetOptionsByActionDescr(const char* word, const char* actions, const char* arg,
                                       bool separate)
{
    char buffer[UI_ACTION_BUFFER_SIZE];
    size_t length = strlen(actions);
    VYQ_CHECK(length < sizeof(buffer), "option action list too long");
    memcpy(buffer, actions, length + 1);

    char* item = buffer;
    while (item[0] != '\0') {
        char* next = strchr(item, ',');
        if (next != nullptr) {
            *next++ = '\0';
        } else {
            next = item + strlen(item);
        }
        char letter = item[0];
        if (letter == '-') {
            return;
        }
        VYQ_CHECK(item[1] == ':', "option action without a letter and colon");
        char* name = item + 2;
        const char* value = arg;
        if (letter != 'E') {
            if (char* eq = strchr(name, '=')) {
                *eq = '\0';
                value = eq + 1;
            }
        }
        switch (letter) {
        case 'b':
            scr_SetBoolOption(name + 1, name[0] == '+' ? 1 : 0);
            break;
        case 's':
            ui_SetStringOptionByStr(word, name, value);
            break;
        case 'i':
            ui_SetIntOptionByStr(word, name, value);
            break;
        case 'f':
            ui_SetFloatOptionByStr(word, name, value);
            break;
        case 'S':
            ui_AddStrToList(word, name, value);
            break;
        case 'I':
            ui_AddStrToIntList(word, name, value);
            break;
        case 'L':
            ui_AddSeparatedStrToList(word, name, value, ',');
            break;
        case 'D':
            if (ui_IsEmptyStr(word) || (separate && ui_IsEmptyStr(arg))) {
                ui_ErrorMissingArgument(word);
            }
            scr_AddStringToList(name, word);
            if (separate) {
                scr_AddStringToList(name, arg);
            }
            break;
        case 'E':
            ui_ParseSingleOption(name);
            break;
        default:
            VYQ_ICE("unknown option action letter");
        }
        item = next;
    }
}

// ---- Setters -----------------------------------------------------------------------------------

// Either "0x"/"0X" and hexadecimal digits, or decimal digits; nothing else.
static bool ui_CheckIntStr(const char* s)
{
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s += 2;
        if (s[0] == '\0') {
            return false;
        }
        for (; s[0] != '\0'; s++) {
            char c = s[0];
            bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex) {
                return false;
            }
        }
        return true;
    }
    if (s[0] == '\0') {
        return false;
    }
    for (; s[0] != '\0'; s++) {
        if (s[0] < '0' || s[0] > '9') {
            return false;
        }
    }
    return true;
}

// Store names of directories where an empty argument is a choice of its own (no directory),
// kept as a marker text since an empty string means "missing".
static bool ui_IsFSDirOption(const char* name)
{
    static const char* const names[] = {"set_fs_dir", "sysfs_dir", "set_rfs_dir", "set_sysroot",
                                        "set_isysroot"};
    for (const char* n : names) {
        if (strcmp(name, n) == 0) {
            return true;
        }
    }
    return false;
}

// An action list that only sets one of those directories.
static bool ui_IsFSDirAction(const char* list)
{
    return list != nullptr && strncmp(list, "s:", 2) == 0 && ui_IsFSDirOption(list + 2);
}

void ui_SetStringOptionByStr(const char* word, const char* name, const char* value)
{
    if (name != nullptr && value != nullptr && value[0] == '\0' && ui_IsFSDirOption(name)) {
        value = "#set_fs_dir.empty_value";
    }
    if (ui_IsEmptyStr(name) || ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    scr_SetStringOption(name, value);
}

void ui_SetIntOptionByStr(const char* word, const char* name, const char* value)
{
    if (ui_IsEmptyStr(name) || ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    if (!ui_CheckIntStr(value)) {
        ui_ErrorIncorrectArgument(word, nullptr);
    }
    scr_SetIntOption(name, str_ConvertStringToInt(value));
}

void ui_SetFloatOptionByStr(const char* word, const char* name, const char* value)
{
    if (ui_IsEmptyStr(name) || ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    if (value[0] < '0' || value[0] > '9') {
        ui_ErrorIncorrectArgument(word, nullptr);
    }
    scr_SetFloatOption(name, str_ConvertStringToFloat(value));
}

void ui_AddStrToList(const char* word, const char* name, const char* value)
{
    if (ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    scr_AddStringToList(name, value);
}

void ui_AddStrToIntList(const char* word, const char* name, const char* value)
{
    if (ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    if (!ui_CheckIntStr(value)) {
        ui_ErrorIncorrectArgument(word, nullptr);
    }
    scr_AddIntToList(name, str_ConvertStringToInt(value));
}

void ui_AddSeparatedStrToList(const char* word, const char* name, const char* value, char separator)
{
    if (ui_IsEmptyStr(value)) {
        ui_ErrorMissingArgument(word);
    }
    // The pieces are added in order, so the ones before an empty piece are already in the list
    // when it is reported.
    std::string piece;
    const char* start = value;
    for (;;) {
        const char* end = strchr(start, separator);
        size_t length = end != nullptr ? (size_t)(end - start) : strlen(start);
        if (length == 0) {
            ui_ErrorIncorrectArgument(word, nullptr);
        }
        piece.assign(start, length);
        scr_AddStringToList(name, piece.c_str());
        if (end == nullptr) {
            break;
        }
        start = end + 1;
    }
}

const char* ui_SplitStringToTmpList(const char* word, const char* value, char separator)
{
    VYQ_CHECK(ui_CurSplitList < UI_SPLIT_LIST_COUNT, "too many temporary split lists");
    const char* name = ui_SplitListNames[ui_CurSplitList++];
    ui_AddSeparatedStrToList(word, name, value, separator);
    return name;
}

void ui_FinishSplitString(const char* name)
{
    // Lists are released in the reverse order of taking; any other order would delete a list
    // that is still being walked.
    VYQ_CHECK(ui_CurSplitList != 0 && strcmp(name, ui_SplitListNames[ui_CurSplitList - 1]) == 0,
              "temporary split list released out of order");
    ui_CurSplitList--;
    scr_DeleteOption(ui_SplitListNames[ui_CurSplitList]);
}

// ---- Help --------------------------------------------------------------------------------------

static void ui_PrintHelpLine(const char* name, const char* arguments, int arguments_length,
                             const char* description, unsigned int raw)
{
    if (raw) {
        ui_UserMessage("[option]%s[/option]\n[argument]%.*s[/argument]\n[help]%s[/help]\n\n", name,
                       arguments_length, arguments, description);
        return;
    }
    int width = 2 + (int)strlen(name) + arguments_length;
    if (width >= UI_HELP_COLUMN && description[0] != '\0') {
        ui_UserMessage("  %s%.*s\n%*s", name, arguments_length, arguments, UI_HELP_COLUMN, "");
    } else {
        int pad = width < UI_HELP_COLUMN ? UI_HELP_COLUMN - width : 0;
        ui_UserMessage("  %s%.*s%*s", name, arguments_length, arguments, pad, "");
    }
    ui_PrintTextWithSplitConvert(stdout, description, UI_HELP_COLUMN, 0, UI_HELP_COLUMN,
                                 UI_HELP_WIDTH);
    ui_UserMessage("\n");
}

void ui_PrintOptionsHelpLine(const char* name, const char* arguments, const char* help,
                             unsigned int raw)
{
    ui_PrintHelpLine(name, arguments, (int)strlen(arguments), help, raw);
}

void ui_PrintOptionsHelp(const char* groups, unsigned int raw)
{
    for (int i = 0; i < ui_OptTableNumElems; i++) {
        const ui_OptDescr_t* row = &ui_OptDescrTable_p[i];
        // A row without a group is never printed (strchr would find the terminator).
        if (row->group == '\0' || strchr(groups, row->group) == nullptr) {
            continue;
        }
        const char* help = row->help != nullptr ? row->help : "";
        if (ui_IsSectionRow(row)) {
            if (raw) {
                ui_UserMessage("[chapter]%s[/chapter]\n\n", help);
            } else {
                ui_UserMessage("\n%s:\n", help);
            }
            continue;
        }
        const char* bar = strchr(help, '|');
        if (bar != nullptr) {
            ui_PrintHelpLine(row->name, help, (int)(bar - help), bar + 1, raw);
        } else {
            ui_PrintHelpLine(row->name, "", 0, help, raw);
        }
    }
}

// ---- Saved command line ------------------------------------------------------------------------

// Options that do not describe how the code was compiled: outputs, diagnostics, include and macro
// settings, internal paths.
static bool ui_IsOptionShouldBeFilterOut(const char* option)
{
    static const char* const exact[] = {"-o",
                                        "-dumpbase",
                                        "-auxbase-strip",
                                        "-w",
                                        "-D",
                                        "-I",
                                        "-U",
                                        "-grecord-gcc-switches",
                                        "-frecord-gcc-switches",
                                        "--output-pch=",
                                        "-fdiagnostics-show-location=",
                                        "-fdiagnostics-show-option",
                                        "-fno-diagnostics-show-option",
                                        "-fdiagnostics-show-caret",
                                        "-fno-diagnostics-show-caret",
                                        "-fdiagnostics-color",
                                        "-fno-diagnostics-color",
                                        "-fdiagnostics-color=",
                                        "-fverbose-asm",
                                        "-fno-verbose-asm",
                                        "-nostdinc",
                                        "-nostdinc++",
                                        "-fpreprocessed",
                                        "-fdebug-prefix-map=",
                                        "-fmacro-prefix-map=",
                                        "-ffile-prefix-map="};
    static const char* const prefixes[] = {"-M", "-i", "-W", "--set-internal-dir",
                                           "--set-sysfs-dir"};
    for (const char* e : exact) {
        if (strcmp(option, e) == 0) {
            return true;
        }
    }
    for (const char* p : prefixes) {
        if (strncmp(option, p, strlen(p)) == 0) {
            return true;
        }
    }
    return false;
}

void ui_SaveCmdLine(int argc, char** argv)
{
    (void)argc;
    if (ui_SavedCmdLine != nullptr) {
        buff_Delete(ui_SavedCmdLine);
    }
    buff_Buffer_t* line = buff_New();
    ui_SavedCmdLine = line;
    for (char** cursor = argv + 1; *cursor != nullptr; cursor++) {
        const char* word = *cursor;
        if (word[0] != '-' || word[1] == '\0') {
            buff_PutString(line, word);
            buff_PutBlank(line);
            continue;
        }
        const char* rest = nullptr;
        const ui_OptDescr_t* row = ui_FindRow(word, &rest);
        bool syntax_error = row == nullptr;
        if (row != nullptr) {
            switch (row->kind) {
            case UI_OPT_EXACT:
            case UI_OPT_EXACT_ROUTINE:
                if (!ui_IsOptionShouldBeFilterOut(word)) {
                    buff_PutString(line, word);
                    buff_PutBlank(line);
                }
                break;
            case UI_OPT_SEPARATE:
            case UI_OPT_SEPARATE_ROUTINE:
                if (cursor[1] == nullptr) {
                    syntax_error = true;
                    break;
                }
                cursor++;
                if (!ui_IsOptionShouldBeFilterOut(word)) {
                    buff_PutString(line, word);
                    buff_PutBlank(line);
                    buff_PutString(line, *cursor);
                    buff_PutBlank(line);
                }
                break;
            case UI_OPT_JOINED:
            case UI_OPT_JOINED_ROUTINE:
                if (rest[0] == '\0') {
                    syntax_error = true;
                } else if (!ui_IsOptionShouldBeFilterOut(row->name)) {
                    buff_PutString(line, word);
                    buff_PutBlank(line);
                }
                break;
            default:
                syntax_error = true;
                break;
            }
        }
        if (syntax_error) {
            buff_SetLength(line, 0);
            buff_PutString(line, "OPTIONS-SYNTAX-ERROR");
            return;
        }
    }
    if (buff_GetLastSymbol(line) == ' ') {
        buff_SetLength(line, buff_GetLength(line) - 1);
    }
}

const char* ui_GetCmdLineAsSingleString()
{
    if (ui_SavedCmdLine == nullptr || buff_GetStrUnsafe(ui_SavedCmdLine) == nullptr) {
        return "";
    }
    return buff_GetStrUnsafe(ui_SavedCmdLine);
}

// ---- Lifetime ----------------------------------------------------------------------------------

void ui_InitOptions() {}

void ui_FinishOptions()
{
    if (ui_SavedCmdLine != nullptr) {
        buff_Delete(ui_SavedCmdLine);
        ui_SavedCmdLine = nullptr;
    }
}
