// Option tables: matching words against rows, the action language on the options store, argument
// checking and its fatal errors, temporary split lists, help output and the saved command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/koi8.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"
#include "support/ui_options.h"

namespace {

// Every call of a parser routine, as "word=arg;" ("word=<null>;" without an argument).
std::string g_calls;

void RecordCall(const char* word, const char* arg)
{
    g_calls += std::string(word) + "=" + (arg != nullptr ? arg : "<null>") + ";";
}

const ui_OptDescr_t kTable[] = {
    {"#", 0, nullptr, 'a', "Section A"},
    {"-flag", '-', "b:+t.flag", 'a', ""},
    {"-no-flag", '-', "b:-t.flag", 0, nullptr},
    {"-multi", '-', "b:+t.m1,s:t.str=fixed,i:t.int=0x10,f:t.flt=2.5,S:t.list=one,I:t.ilist=7", 0,
     nullptr},
    {"-stop", '-', "b:+t.m1,-,b:+t.m2", 0, nullptr},
    {"-nothing", '-', "-", 0, nullptr},
    {"-eq", '=', RecordCall, 0, nullptr},
    {"-out", 's', "s:t.out", 0, nullptr},
    {"-out", 'i', "s:t.out", 0, nullptr},
    {"-sep", 'S', RecordCall, 0, nullptr},
    {"-J", 'I', RecordCall, 0, nullptr},
    {"-int=", 'i', "i:t.int", 0, nullptr},
    {"-flt=", 'i', "f:t.flt", 0, nullptr},
    {"-L=", 'i', "L:t.list", 0, nullptr},
    {"-S=", 'i', "S:t.list", 0, nullptr},
    {"-IL=", 'i', "I:t.ilist", 0, nullptr},
    {"-D", 's', "D:t.dlist", 0, nullptr},
    {"-std=", 'i', "D:t.dlist", 0, nullptr},
    {"-O", '-', "s:t.opt=O2", 0, nullptr},
    {"-O", 'i', "s:t.opt", 0, nullptr},
    {"-alias", '-', "E:-flag", 0, nullptr},
    {"-alias2", '-', "E:-int=0x1F,s:t.str=after", 0, nullptr},
    {"-override", '-', "E:-multi,s:t.str=override", 0, nullptr},
    {"-ghost", '-', "E:-no-such-option", 0, nullptr},
    {"-esep", '-', "E:-out", 0, nullptr},
    {"--sysroot", 's', "s:set_sysroot", 0, nullptr},
    {"-str", 's', "s:t.str", 0, nullptr},
    {"-bad-letter", '-', "x:t.flag", 0, nullptr},
    {"-bad-kind", 'q', "b:+t.flag", 0, nullptr},
};

const char* const kKeys[] = {"t.flag", "t.m1",    "t.m2",  "t.str",   "t.int", "t.flt",
                             "t.list", "t.ilist", "t.out", "t.dlist", "t.opt", "set_sysroot"};

// Runs the words as a command line the way the owners do; returns the words no row took.
std::vector<std::string> Parse(const std::vector<const char*>& words)
{
    std::vector<std::string> storage(words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : storage) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> unknown;
    for (char** cursor = argv.data(); *cursor != nullptr; cursor++) {
        if (!ui_ParseOptionByTable(&cursor)) {
            unknown.push_back(*cursor);
        }
    }
    return unknown;
}

std::string ListText(const char* key)
{
    std::string out;
    for (list_Unit_r* u = scr_GetFirstListUnit(key); u != nullptr; u = u->prev) {
        out += std::string(out.empty() ? "" : "|") + scr_GetListUnitString(u);
    }
    return out;
}

std::string IntListText(const char* key)
{
    std::string out;
    for (list_Unit_r* u = scr_GetFirstListUnit(key); u != nullptr; u = u->prev) {
        out += std::string(out.empty() ? "" : "|") + std::to_string(scr_GetListUnitInt(u));
    }
    return out;
}

// One expected store value: type b, s, i, f, L (string list), N (integer list), R (routine calls)
// or 0 (expected not set, value "<unset>"); the value as text.
struct Expect {
    char type;
    const char* key;
    std::string value;
};

std::string Actual(const Expect& e)
{
    if (e.type == 'R') {
        return g_calls;
    }
    if (!scr_IsOptionExists(e.key)) {
        return "<unset>";
    }
    switch (e.type) {
    case 'b':
        return std::to_string(scr_GetBoolOptionWithDefault(e.key, 99));
    case 's':
        return scr_GetStringOption(e.key);
    case 'i':
        return std::to_string(scr_GetIntOption(e.key));
    case 'f': {
        char text[64];
        snprintf(text, sizeof(text), "%g", scr_GetFloatOption(e.key));
        return text;
    }
    case 'L':
        return ListText(e.key);
    case 'N':
        return IntListText(e.key);
    default:
        return "<set>";
    }
}

const char* g_dump_key = nullptr;

// Shows, at the exit of a death test's child, what a list held when the error ended the parse.
void DumpListAtExit()
{
    fprintf(stderr, "list: %s\n", ListText(g_dump_key).c_str());
    fflush(stderr);
}

class UiOptionsTest : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        Reset();
    }
    // The active table back to the fixture's and its store keys unset.
    static void Reset()
    {
        ui_SetOptionsTable(kTable, (int)(sizeof(kTable) / sizeof(kTable[0])));
        for (const char* key : kKeys) {
            scr_DeleteOption(key);
        }
        g_calls.clear();
    }
};

std::string Missing(const char* word)
{
    return std::string("vyq: error: missing argument for \"") + word + "\" switch\n";
}

std::string Incorrect(const char* word)
{
    return std::string("vyq: error: incorrect argument for \"") + word + "\" switch\n";
}

} // namespace

// ---- The action language -----------------------------------------------------------------------

TEST_F(UiOptionsTest, ActionsUpdateTheStore)
{
    struct Case {
        const char* what;
        std::vector<const char*> words;
        std::vector<std::string> unknown;
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        {"b:+ sets", {"-flag"}, {}, {{'b', "t.flag", "1"}}},
        {"b:- clears after a set", {"-flag", "-no-flag"}, {}, {{'b', "t.flag", "0"}}},
        {"fixed values of every letter",
         {"-multi"},
         {},
         {{'b', "t.m1", "1"},
          {'s', "t.str", "fixed"},
          {'i', "t.int", "16"},
          {'f', "t.flt", "2.5"},
          {'L', "t.list", "one"},
          {'N', "t.ilist", "7"}}},
        {"'-' ends the list", {"-stop"}, {}, {{'b', "t.m1", "1"}, {'0', "t.m2", "<unset>"}}},
        {"'-' alone does nothing", {"-nothing"}, {}, {{'R', "", ""}}},
        {"separate argument", {"-out", "f.o"}, {}, {{'s', "t.out", "f.o"}}},
        {"joined argument", {"-outf.o"}, {}, {{'s', "t.out", "f.o"}}},
        {"separate argument is taken whole",
         {"-out", "-flag"},
         {},
         {{'s', "t.out", "-flag"}, {'0', "t.flag", "<unset>"}}},
        {"L splits at commas", {"-L=a,b,c"}, {}, {{'L', "t.list", "a|b|c"}}},
        {"S keeps commas", {"-S=a,b", "-S=c"}, {}, {{'L', "t.list", "a,b|c"}}},
        {"I adds integers in order", {"-IL=0x10", "-IL=3"}, {}, {{'N', "t.ilist", "16|3"}}},
        {"D on a separate row adds two words", {"-D", "X=1"}, {}, {{'L', "t.dlist", "-D|X=1"}}},
        {"D on a joined row adds the word", {"-std=c99"}, {}, {{'L', "t.dlist", "-std=c99"}}},
        {"E makes an alias", {"-alias"}, {}, {{'b', "t.flag", "1"}}},
        {"E keeps '=' and later items run after it",
         {"-alias2"},
         {},
         {{'i', "t.int", "31"}, {'s', "t.str", "after"}}},
        {"items after E override it",
         {"-override"},
         {},
         {{'b', "t.m1", "1"}, {'s', "t.str", "override"}, {'i', "t.int", "16"}}},
        {"E of an unknown option does nothing", {"-ghost"}, {}, {{'0', "t.flag", "<unset>"}}},
        {"empty directory argument becomes the marker",
         {"--sysroot", ""},
         {},
         {{'s', "set_sysroot", "#set_fs_dir.empty_value"}}},
        {"routines get word and argument",
         {"-eq", "-sep", "v", "-Jrest"},
         {},
         {{'R', "", "-eq=<null>;-sep=v;-J=rest;"}}},
        {"words no row takes are returned",
         {"-unknown", "-flagx", "-Dx", "-flag"},
         {"-unknown", "-flagx", "-Dx"},
         {{'b', "t.flag", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        EXPECT_EQ(Parse(c.words), c.unknown);
        for (const Expect& e : c.expect) {
            EXPECT_EQ(Actual(e), e.value) << e.key;
        }
    }
}

TEST_F(UiOptionsTest, RowOrderDecidesBetweenExactAndJoinedForms)
{
    // The fixture table has "-O" exact before "-O" joined.
    Parse({"-O"});
    EXPECT_STREQ(scr_GetStringOption("t.opt"), "O2");
    Parse({"-O3"});
    EXPECT_STREQ(scr_GetStringOption("t.opt"), "3");

    static const ui_OptDescr_t reversed[] = {
        {"-O", 'i', "s:t.opt", 0, nullptr},
        {"-O", '-', "s:t.opt=O2", 0, nullptr},
    };
    ui_SetOptionsTable(reversed, 2);
    Parse({"-O1"});
    EXPECT_STREQ(scr_GetStringOption("t.opt"), "1");
    UI_EXPECT_EXIT_OUTPUT(Parse({"-O"}), 1, Missing("-O"));
}

TEST_F(UiOptionsTest, SingleOptionsAndSimpleRows)
{
    ui_ParseSingleOption("-no-such-option");
    ui_ParseSingleOption("-flag");
    EXPECT_EQ(scr_GetBoolOptionWithDefault("t.flag", 0), 1u);

    EXPECT_TRUE(ui_IsSimpleOptionExists("-flag"));
    EXPECT_TRUE(ui_IsSimpleOptionExists("-eq"));
    EXPECT_FALSE(ui_IsSimpleOptionExists("-out")); // separate and joined rows are not simple
    EXPECT_FALSE(ui_IsSimpleOptionExists("-int="));
    EXPECT_FALSE(ui_IsSimpleOptionExists("-fla"));
    EXPECT_FALSE(ui_IsSimpleOptionExists("#"));
}

// ---- Argument checking -------------------------------------------------------------------------

TEST_F(UiOptionsTest, IntegerAndFloatArguments)
{
    struct Case {
        const char* word;
        const char* key;
        bool is_int;
        double value;
    };
    const Case cases[] = {
        {"-int=0x1F", "t.int", true, 31},   {"-int=0XaB", "t.int", true, 171},
        {"-int=010", "t.int", true, 10},    {"-int=0", "t.int", true, 0},
        {"-flt=1e3", "t.flt", false, 1000}, {"-flt=1.5x", "t.flt", false, 1.5},
        {"-flt=7", "t.flt", false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Parse({c.word});
        if (c.is_int) {
            EXPECT_EQ(scr_GetIntOption(c.key), (long)c.value);
        } else {
            EXPECT_DOUBLE_EQ(scr_GetFloatOption(c.key), c.value);
        }
    }
}

TEST_F(UiOptionsTest, ArgumentErrorsAreFatal)
{
    struct Case {
        std::vector<const char*> words;
        std::string output;
    };
    const Case cases[] = {
        {{"-int=1e3"}, Incorrect("-int=1e3")},
        {{"-int=-1"}, Incorrect("-int=-1")},
        {{"-int=+1"}, Incorrect("-int=+1")},
        {{"-int=0x"}, Incorrect("-int=0x")},
        {{"-int=0x1g"}, Incorrect("-int=0x1g")},
        {{"-int=1 "}, Incorrect("-int=1 ")},
        {{"-int="}, Missing("-int=")},
        {{"-IL=x"}, Incorrect("-IL=x")},
        {{"-flt=.5"}, Incorrect("-flt=.5")},
        {{"-flt=-1"}, Incorrect("-flt=-1")},
        {{"-L=,a"}, Incorrect("-L=,a")},
        {{"-out"}, Missing("-out")},
        {{"-flag", "-sep"}, Missing("-sep")},
        {{"-out", ""}, Missing("-out")},
        {{"-str", ""}, Missing("-str")},
        {{"-D", ""}, Missing("-D")},
        {{"-J"}, Missing("-J")},
        {{"-esep"}, Missing("-out")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        UI_EXPECT_EXIT_OUTPUT(Parse(c.words), 1, c.output);
    }
    // Faults of the option table itself.
    UI_EXPECT_EXIT_ICE(Parse({"-bad-letter"}), "", "unknown option action letter",
                       "support/ui_options.cpp");
    UI_EXPECT_EXIT_ICE(Parse({"-bad-kind"}), "", "unknown option table row kind",
                       "support/ui_options.cpp");
}

TEST_F(UiOptionsTest, ListSplitStopsAtAnEmptyPieceAfterAddingTheOnesBefore)
{
    g_dump_key = "t.list";
    UI_EXPECT_EXIT_OUTPUT(
        {
            atexit(DumpListAtExit);
            Parse({"-L=a,,b"});
        },
        1, Incorrect("-L=a,,b") + "list: a\n");
    UI_EXPECT_EXIT_OUTPUT(
        {
            atexit(DumpListAtExit);
            Parse({"-L=a,b,"});
        },
        1, Incorrect("-L=a,b,") + "list: a|b\n");
}

TEST_F(UiOptionsTest, ErrorsSpeakTheMessageLanguage)
{
    ui_IsLangEnglish = false;
    UI_EXPECT_EXIT_OUTPUT(Parse({"-out"}), 1,
                          "vyq: ошибка: отсутствует аргумент опции \"-out\"\n"_koi8);
    UI_EXPECT_EXIT_OUTPUT(Parse({"-int=z"}), 1,
                          "vyq: ошибка: неправильный аргумент опции \"-int=z\"\n"_koi8);
}

// The parser routines of the compiler proper and of the driver report through the same error.
TEST_F(UiOptionsTest, IncorrectArgumentNamesTheValidOnesInEitherLanguage)
{
    struct Case {
        bool english;
        const char* valid;
        const char* output;
    };
    const Case cases[] = {
        {true, "on, off",
         "vyq: error: incorrect argument for \"-k=z\" switch. Valid arguments are: on, off\n"},
        {false, "on, off",
         "vyq: ошибка: неправильный аргумент опции \"-k=z\". Допустимые значения: on, off\n"_koi8},
        {true, nullptr, "vyq: error: incorrect argument for \"-k=z\" switch\n"},
        {false, nullptr, "vyq: ошибка: неправильный аргумент опции \"-k=z\"\n"_koi8},
    };
    for (const Case& c : cases) {
        ui_IsLangEnglish = c.english;
        UI_EXPECT_EXIT_OUTPUT(ui_ErrorIncorrectArgument("-k=z", c.valid), 1, c.output);
    }
}

// ---- Temporary split lists ---------------------------------------------------------------------

TEST_F(UiOptionsTest, TemporaryListsNestAndAreReleased)
{
    const char* outer = ui_SplitStringToTmpList("-x", "a:b", ':');
    const char* inner = ui_SplitStringToTmpList("-x", "c", ':');
    EXPECT_STREQ(outer, "split_tmp_list.0");
    EXPECT_STREQ(inner, "split_tmp_list.1");
    EXPECT_EQ(ListText(outer), "a|b");
    EXPECT_EQ(ListText(inner), "c");
    ui_FinishSplitString(inner);
    EXPECT_FALSE(scr_IsOptionExists(inner));
    EXPECT_EQ(ListText(outer), "a|b");
    ui_FinishSplitString(outer);
    EXPECT_FALSE(scr_IsOptionExists(outer));

    // A name taken again starts empty.
    const char* again = ui_SplitStringToTmpList("-x", "d", ',');
    EXPECT_STREQ(again, "split_tmp_list.0");
    EXPECT_EQ(ListText(again), "d");
    ui_FinishSplitString(again);
}

TEST_F(UiOptionsTest, TemporaryListMisuse)
{
    UI_EXPECT_EXIT_OUTPUT(ui_SplitStringToTmpList("-fsanitize=", "", ','), 1,
                          Missing("-fsanitize="));
    UI_EXPECT_EXIT_OUTPUT(ui_SplitStringToTmpList("-fsanitize=", "a,", ','), 1,
                          Incorrect("-fsanitize="));
    UI_EXPECT_EXIT_ICE(
        {
            for (int i = 0; i < 5; i++) {
                ui_SplitStringToTmpList("-x", "a", ',');
            }
        },
        "", "too many temporary split lists", "support/ui_options.cpp");
    const char* order = "temporary split list released out of order";
    UI_EXPECT_EXIT_ICE(
        {
            ui_SplitStringToTmpList("-x", "a", ',');
            ui_SplitStringToTmpList("-x", "b", ',');
            ui_FinishSplitString("split_tmp_list.0");
        },
        "", order, "support/ui_options.cpp");
    UI_EXPECT_EXIT_ICE(ui_FinishSplitString("split_tmp_list.0"), "", order,
                       "support/ui_options.cpp");
}

// ---- Help --------------------------------------------------------------------------------------

namespace {

const ui_OptDescr_t kHelpTable[] = {
    {"#", 0, nullptr, 'a', "Basic"},
    {"-w", '-', "-", 'a',
     "word00001 word00002 word00003 word00004 word00005 word00006 word00007 word00008"},
    {"-o", 's', "-", 'a', " <file>|output file"},
    {"-seventeen-chars17", '-', "-", 'a', "d"}, // 18 characters: the first part is 20 wide
    {"-seventeen-chars1", '-', "-", 'a', "d"},  // 17 characters: padded by one blank
    {"--a-very-long-option", '-', "-", 'a', ""},
    {"-hidden", '-', "-", 0, "never printed"},
    {"#", 0, nullptr, 'b', "Other"},
    {"-other", '-', "-", 'b', "other group"},
    {"-ru", '-', "-", 'a', "тест|тест"_koi8},
};

std::string Blanks(int n)
{
    return std::string((size_t)n, ' ');
}

} // namespace

TEST_F(UiOptionsTest, HelpOfAGroup)
{
    ui_SetOptionsTable(kHelpTable, (int)(sizeof(kHelpTable) / sizeof(kHelpTable[0])));
    struct Case {
        const char* groups;
        unsigned int raw;
        bool convert;
        std::string expected;
    };
    const Case cases[] = {
        {"a", 0, false,
         "\nBasic:\n"
         "  -w" +
             Blanks(16) + "word00001 word00002 word00003 word00004 word00005 word00006\n" +
             Blanks(20) +
             "word00007 word00008\n"
             "  -o <file>" +
             Blanks(9) +
             "output file\n"
             "  -seventeen-chars17\n" +
             Blanks(20) + "d\n  -seventeen-chars1 d\n  --a-very-long-option\n  -ruтест"_koi8 +
             Blanks(11) + "тест\n"_koi8},
        {"b", 0, false, "\nOther:\n  -other" + Blanks(12) + "other group\n"},
        {"b", 1, false,
         "[chapter]Other[/chapter]\n\n"
         "[option]-other[/option]\n[argument][/argument]\n[help]other group[/help]\n\n"},
        {"xyz", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.groups) + (c.raw ? " raw" : " plain"));
        testing::internal::CaptureStdout();
        ui_PrintOptionsHelp(c.groups, c.raw);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    }
}

TEST_F(UiOptionsTest, HelpRawHasNoPaddingNorWrapping)
{
    ui_SetOptionsTable(kHelpTable, 2);
    testing::internal::CaptureStdout();
    ui_PrintOptionsHelp("a", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[chapter]Basic[/chapter]\n\n[option]-w[/option]\n[argument][/argument]\n[help]"
              "word00001 word00002 word00003 word00004 word00005 word00006 word00007 word00008"
              "[/help]\n\n");
}

TEST_F(UiOptionsTest, HelpIsConvertedToTheOutputEncoding)
{
    ui_SetOptionsTable(kHelpTable, (int)(sizeof(kHelpTable) / sizeof(kHelpTable[0])));
    ui_OptionConvertKOI8ToUTF8 = true;
    testing::internal::CaptureStdout();
    ui_PrintOptionsHelpLine("-ru", "тест"_koi8, "тест"_koi8, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "  -ruтест" + Blanks(11) + "тест\n");
}

TEST_F(UiOptionsTest, HelpLineHasTheLayoutOfARow)
{
    ui_SetOptionsTable(kHelpTable + 2, 1); // the "-o" row
    for (unsigned int raw = 0; raw < 2; raw++) {
        testing::internal::CaptureStdout();
        ui_PrintOptionsHelp("a", raw);
        std::string from_table = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        ui_PrintOptionsHelpLine("-o", " <file>", "output file", raw);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), from_table);
    }
}

// ---- Saved command line ------------------------------------------------------------------------

TEST_F(UiOptionsTest, SavedCommandLineDropsFilteredOptions)
{
    static const ui_OptDescr_t table[] = {
        {"-O2", '-', "-", 0, nullptr},       {"-o", 's', "-", 0, nullptr},
        {"-isystem", 's', "-", 0, nullptr},  {"-D", 'i', "-", 0, nullptr},
        {"-x", 'S', RecordCall, 0, nullptr}, {"-Wl,", 'I', RecordCall, 0, nullptr},
        {"-m", 'i', "-", 0, nullptr},        {"-w", '=', RecordCall, 0, nullptr},
    };
    ui_SetOptionsTable(table, (int)(sizeof(table) / sizeof(table[0])));
    struct Case {
        std::vector<const char*> words;
        const char* expected;
    };
    const Case cases[] = {
        {{"-O2", "-o", "a.s", "-DX", "a.c", "-isystem", "/d"}, "-O2 a.c"},
        {{}, ""},
        {{"-", "-O2"}, "- -O2"},
        {{"-x", "-O2", "-mcpu=v9"}, "-x -O2 -mcpu=v9"},
        {{"-Wl,-z", "-w", "b.c"}, "b.c"},
        {{"a.c", "-bogus", "-O2"}, "OPTIONS-SYNTAX-ERROR"},
        {{"-D"}, "OPTIONS-SYNTAX-ERROR"},
        {{"-O2", "-x"}, "OPTIONS-SYNTAX-ERROR"},
        {{"-O2x"}, "OPTIONS-SYNTAX-ERROR"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"prog"};
        storage.insert(storage.end(), c.words.begin(), c.words.end());
        std::vector<char*> argv;
        for (std::string& w : storage) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        ui_SaveCmdLine((int)storage.size(), argv.data());
        EXPECT_STREQ(ui_GetCmdLineAsSingleString(), c.expected);
    }
    EXPECT_EQ(g_calls, "") << "saving only reads the table";
    ui_FinishOptions();
    EXPECT_STREQ(ui_GetCmdLineAsSingleString(), "");
}
