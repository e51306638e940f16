// Command-line option tables: matching words against a program's table of option rows, carrying
// out the rows' action lists on the options store, help printing and the saved command line.
#ifndef VYQ_SUPPORT_UI_OPTIONS_H
#define VYQ_SUPPORT_UI_OPTIONS_H

#include <cstddef>

// A parser routine of the program that owns the table: (the option word, its argument).  Joined
// rows pass a copy of just the row's name as the word; exact rows pass a null argument.  The
// routine reports its own errors.
typedef void (*ui_OptParser_t)(const char* word, const char* arg);

// How a row matches a word and where the argument comes from.
enum ui_OptKind_t : char {
    UI_OPT_SECTION = 0,            // section header row (name "#")
    UI_OPT_EXACT = '-',            // equals name; action list, no argument
    UI_OPT_EXACT_ROUTINE = '=',    // equals name; routine (word)
    UI_OPT_SEPARATE = 's',         // equals name; action list with the next word
    UI_OPT_SEPARATE_ROUTINE = 'S', // equals name; routine (word, next word)
    UI_OPT_JOINED = 'i',           // begins with name; action list with the non-empty rest
    UI_OPT_JOINED_ROUTINE = 'I',   // begins with name; routine (name, non-empty rest)
};

// The action slot of a row: an action list for the kinds '-', 's', 'i', a parser routine for the
// kinds '=', 'S', 'I', null in section rows.  Either form is written directly in a row.
union ui_OptAction_t {
    const char* list;
    ui_OptParser_t routine;

    constexpr ui_OptAction_t() : list(nullptr) {}
    constexpr ui_OptAction_t(std::nullptr_t) : list(nullptr) {}
    constexpr ui_OptAction_t(const char* l) : list(l) {}
    constexpr ui_OptAction_t(ui_OptParser_t r) : routine(r) {}
};

// One table row, for example
//     {"-o", 's', "s:output_name", '1', "<file> (-o <file>)|..."},
//     {"-x", 'S', vyq_ParseX, '3', "<lang>|..."},
//     {"#", 0, nullptr, '1', "section title"},
// `help` holds the argument placeholder and the description separated by the first '|' (the
// section title in a section row); a row is printed by ui_PrintOptionsHelp when its group
// character occurs in the groups asked for.
struct ui_OptDescr_t {
    const char* name;
    char kind; // a ui_OptKind_t
    ui_OptAction_t action;
    char group;
    const char* help;
};
static_assert(offsetof(ui_OptDescr_t, name) < offsetof(ui_OptDescr_t, kind) &&
                  offsetof(ui_OptDescr_t, kind) < offsetof(ui_OptDescr_t, action) &&
                  offsetof(ui_OptDescr_t, action) < offsetof(ui_OptDescr_t, group) &&
                  offsetof(ui_OptDescr_t, group) < offsetof(ui_OptDescr_t, help),
              "option row field order");

// ---- Lifetime ----------------------------------------------------------------------------------
void ui_InitOptions();
void ui_FinishOptions(); // deletes the saved command line

// ---- The active table and parsing ------------------------------------------------------------
// The table stays the caller's and must outlive its use; one table is active at a time.
void ui_SetOptionsTable(const ui_OptDescr_t* rows, int count);
// Carries out the row that takes the word at *cursor.  For separate-argument rows *cursor is left
// on the argument word, so the caller's step past the word also steps past the argument.  False,
// with nothing reported, when no row takes the word.  Argument errors are fatal (status 1).
bool ui_ParseOptionByTable(char*** cursor);
// One word as a whole command line; an unknown word is ignored.
void ui_ParseSingleOption(const char* word);
// Whether a row of kind '-' or '=' has exactly this name.
bool ui_IsSimpleOptionExists(const char* word);
// The error of an argument the option does not take (status 1); `valid`, when not null, lists
// the arguments it does take.  For parser routines, which report their own errors.
[[noreturn]] void ui_ErrorIncorrectArgument(const char* word, const char* valid);

// ---- Store updates (word is the option as typed, the fill-in of error messages) ----------------
void ui_SetStringOptionByStr(const char* word, const char* name, const char* value);
void ui_SetIntOptionByStr(const char* word, const char* name, const char* value);
void ui_SetFloatOptionByStr(const char* word, const char* name, const char* value);
void ui_AddStrToList(const char* word, const char* name, const char* value);
void ui_AddStrToIntList(const char* word, const char* name, const char* value);
void ui_AddSeparatedStrToList(const char* word, const char* name, const char* value,
                              char separator);

// Temporary list options for parser routines, taken and released strictly nested (at most four at
// a time): splits value at separator into the next free temporary list and returns its name.
const char* ui_SplitStringToTmpList(const char* word, const char* value, char separator);
// Releases the temporary list taken last (deleting the option).
void ui_FinishSplitString(const char* name);

// ---- Help --------------------------------------------------------------------------------------
// Rows of the active table whose group occurs in groups, in table order; raw prints the tagged
// form for tools instead of the padded and wrapped text.
void ui_PrintOptionsHelp(const char* groups, unsigned int raw);
// One option line in the layout of a table row.
void ui_PrintOptionsHelpLine(const char* name, const char* arguments, const char* help,
                             unsigned int raw);

// ---- Saved command line ------------------------------------------------------------------------
// The words after argv[0] (argv ends with a null entry; argc is not used) without the options that
// do not describe how the code was compiled; "OPTIONS-SYNTAX-ERROR" when the line cannot be
// followed through the active table.
void ui_SaveCmdLine(int argc, char** argv);
const char* ui_GetCmdLineAsSingleString();

#endif
