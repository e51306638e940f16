// Messages: the GCC layout of every report, wrapping, warning tags, notes, warnings turned into
// delayed errors, system-header silence, fatal errors and the module's text buffers.
#include "support/koi8.h"
#include "support/ui_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/tests/ui_test_state.h"

namespace {

template <class F>
std::string CaptureErr(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

template <class F>
std::string CaptureOut(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// ---- Layout
// --------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    bool english;
    bool convert;
    bool to_stdout;
    void (*report)();
    const char* expected;
};

const LayoutCase kLayoutCases[] = {
    {"plain warning", true, false, false, [] { ui_UserWarning("plain %d", 5); },
     "vyq: warning: plain 5\n"},
    {"warning with errno", true, false, false,
     [] { ui_UserWarningWithErrno(ENOENT, "cannot read %s", "f"); },
     "vyq: warning: cannot read f (No such file or directory)\n"},
    {"positioned warning", true, false, false,
     [] { ui_UserWarningWithFileLine("a.c", 12, false, "some text"); },
     "vyq: \"a.c\", line 12: warning: some text\n\n"},
    {"line 0 means no position", true, false, false,
     [] { ui_UserWarningWithFileLine("a.c", 0, false, "x"); }, "vyq: warning: x\n\n"},
    {"null file means no position", true, false, false,
     [] { ui_UserWarningWithFileLine(nullptr, 4, false, "x"); }, "vyq: warning: x\n\n"},
    {"fixed text line", true, false, false,
     [] { ui_UserWarningWithFileLineFixedText("a.c", 3, false, "int x;", "unused %s", "x"); },
     "vyq: \"a.c\", line 3: warning: unused x\n  int x;\n\n"},
    {"fixed text is not a format", true, false, false,
     [] { ui_UserWarningWithFileLineFixedText("a.c", 3, false, "printf(\"%s\");", "here"); },
     "vyq: \"a.c\", line 3: warning: here\n  printf(\"%s\");\n\n"},
    {"error without exit", true, false, false, [] { ui_UserErrorNoExit("bad %s", "thing"); },
     "vyq: error: bad thing\n"},
    {"verbose is bare", true, false, false, [] { ui_UserVerbose("v %d\n", 1); }, "v 1\n"},
    {"plain message goes to stdout", true, false, true, [] { ui_UserMessage("m %s\n", "x"); },
     "m x\n"},
    {"orphan warning as error", true, false, false,
     [] {
         ui_SetMessageOptionOrphanWarningsFileLineAsErrors(1);
         ui_UserWarningWithFileLine("a.c", 1, false, "text");
     },
     "vyq: \"a.c\", line 1: error: text [-Werrror]\n\n"},
    {"orphan error keeps the fixed text", true, false, false,
     [] {
         ui_SetMessageOptionOrphanWarningsFileLineAsErrors(1);
         ui_UserWarningWithFileLineFixedText("a.c", 1, false, "y = 0;", "text");
     },
     "vyq: \"a.c\", line 1: error: text [-Werrror]\n  y = 0;\n\n"},
    // Russian in KOI8-R.
    {"russian koi8-r", false, false, false,
     [] { ui_UserWarningWithFileLine("a.c", 12, false, "t"); },
     "vyq: \"a.c\", строка 12: предупреждение: t\n\n"_koi8},
    {"russian utf-8", false, true, false, [] { ui_UserWarningWithFileLine("a.c", 12, false, "t"); },
     "vyq: \"a.c\", строка 12: предупреждение: t\n\n"},
    {"russian utf-8 note label", false, true, false,
     [] {
         ui_UserWarningWithFileLine("a.c", 1, false, "w");
         ui_UserNoteWithFileLine("a.c", 2, "n");
     },
     "vyq: \"a.c\", строка 1: предупреждение: w\n\nvyq: \"a.c\", строка 2: примечание: n\n\n"},
    {"russian utf-8 error label", false, true, false, [] { ui_UserErrorNoExit("e"); },
     "vyq: ошибка: e\n"},
    // Russian inside an English message.
    {"message text converted", true, true, false, [] { ui_UserWarning("ош"_koi8); },
     "vyq: warning: ош\n"},
};

TEST_F(UiMessageTest, LayoutOfEveryReport)
{
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        ui_IsLangEnglish = c.english;
        ui_OptionConvertKOI8ToUTF8 = c.convert;
        ui_OptionOrphanWarningsFileLineAsErrors = false;
        std::string out = c.to_stdout ? CaptureOut(c.report) : CaptureErr(c.report);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(UiMessageTest, LongMessageGrowsTheBuffers)
{
    std::string word(3000, 'x');
    ui_MessageMaxWidth = 0;
    EXPECT_EQ(CaptureErr([&] { ui_UserWarning("%s", word.c_str()); }),
              "vyq: warning: " + word + "\n");
    ui_MessageMaxWidth = 80;
    // A word longer than the line goes to a continuation line of its own.
    EXPECT_EQ(CaptureErr([&] { ui_UserWarning("%s %s", word.c_str(), "y"); }),
              "vyq: warning:\n          " + word + "\n          y\n");
}

// ---- Wrapping
// ------------------------------------------------------------------------------------

size_t Utf8Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xc0) != 0x80;
    }
    return n;
}

std::vector<std::string> SplitLines(const std::string& s)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(s.substr(start, nl - start));
    }
    lines.push_back(s.substr(start));
    return lines;
}

struct WrapCase {
    const char* name;
    const char* file;
    const char* message; // words of at most 12 characters
    unsigned int width;
    unsigned int margin;
    bool russian_utf8;
};

const char kWords[] =
    "the quick brown fox jumps over the lazy dog and keeps on running through the "
    "long grass of the meadow until the evening comes and every word has been said";
// The same length in Russian, KOI8-R.
const char* const kRussianWords =
    "лиса лиса лиса лиса лиса лиса лиса лиса лиса лиса лиса лиса лиса "
    "лиса лиса лиса лиса лиса лиса лиса"_koi8;

const WrapCase kWrapCases[] = {
    {"default width and margin", "a.c", kWords, 80, 10, false},
    {"narrow", "src/b.c", kWords, 40, 4, false},
    {"prefix wider than the line",
     "some directory with blanks/and a long name that goes on and on.c", kWords, 80, 10, false},
    {"colon in the file name", "C: drive/x y.c", kWords, 30, 2, false},
    {"width counts characters, not utf-8 bytes", "a.c", kRussianWords, 40, 10, true},
    {"no wrapping", "a.c", kWords, 0, 10, false},
};

TEST_F(UiMessageTest, WrappingKeepsThePrefixAndIndentsContinuations)
{
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.name);
        ui_MessageMaxWidth = c.width;
        ui_MessageMargin = c.margin;
        ui_IsLangEnglish = !c.russian_utf8;
        ui_OptionConvertKOI8ToUTF8 = c.russian_utf8;
        std::string out =
            CaptureErr([&] { ui_UserWarningWithFileLine(c.file, 3, false, "%s", c.message); });
        std::string message = c.message;
        std::string prefix = std::string("vyq: \"") + c.file + "\", line 3: warning:";
        if (c.russian_utf8) {
            message = ui_ConvertStringFromKOI8RToUTF8(c.message);
            prefix = std::string("vyq: \"") + c.file + "\", строка 3: предупреждение:";
        }
        std::string unwrapped = prefix + " " + message;
        ASSERT_GE(out.size(), 2u);
        ASSERT_EQ(out.substr(out.size() - 2), "\n\n");
        out.resize(out.size() - 2);
        if (c.width == 0) {
            EXPECT_EQ(out, unwrapped);
            continue;
        }
        std::vector<std::string> lines = SplitLines(out);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].compare(0, prefix.size(), prefix), 0) << lines[0];
        if (prefix.size() >= c.width) {
            EXPECT_EQ(lines[0], prefix);
        } else {
            EXPECT_LT(Utf8Length(lines[0]), c.width) << lines[0];
        }
        std::string joined = lines[0];
        for (size_t i = 1; i < lines.size(); i++) {
            const std::string& line = lines[i];
            EXPECT_LT(Utf8Length(line), c.width) << line;
            ASSERT_GT(line.size(), c.margin);
            EXPECT_EQ(line.find_first_not_of(' '), c.margin) << line;
            joined += " " + line.substr(c.margin);
        }
        EXPECT_EQ(joined, unwrapped);
    }
}

struct SplitCase {
    const char* name;
    const char* text;
    unsigned int column, colons, margin, width;
    bool annotation;
    const char* expected;
};

const SplitCase kSplitCases[] = {
    {"break before the word that does not fit", "aaaa bbbb cccc", 0, 0, 2, 10, false,
     "aaaa bbbb\n  cccc"},
    {"trailing line feeds stay", "aaaa bbbb cccc\n\n", 0, 0, 2, 10, false, "aaaa bbbb\n  cccc\n\n"},
    {"inner line feed gets the margin", "ab\ncd", 0, 0, 3, 80, false, "ab\n   cd"},
    {"start column counts", "aaaa bbbb", 5, 0, 0, 10, false, "aaaa\nbbbb"},
    {"word exactly one short of the width", "aaaa bbbb", 0, 0, 0, 10, false, "aaaa bbbb"},
    {"wrapping waits for the colon", "x: aaaa bbbb", 0, 1, 2, 5, false, "x:\n  aaaa\n  bbbb"},
    {"no break before the last prefix colon", "p: q r: long words", 0, 2, 1, 4, false,
     "p: q r:\n long\n words"},
    {"a longer word stays whole", "aaaaaaaaaaaa bb", 0, 0, 1, 5, false, "aaaaaaaaaaaa\n bb"},
    {"width 0 changes nothing", "aaaa bbbb\ncccc", 0, 0, 4, 0, false, "aaaa bbbb\ncccc"},
    {"help row", "first second third", 20, 0, 20, 33, false,
     "first second\n                    third"},
    {"break inside a coloured piece closes and reopens it",
     "\x1b\x03"
     "aaaa bbbb\x1b\x01",
     0, 0, 2, 8, true,
     "\x1b\x03"
     "aaaa\x1b\x01\n  \x1b\x03"
     "bbbb\x1b\x01"},
    {"markers take no columns",
     "\x1b\x05"
     "aa\x1b\x01 bb",
     0, 0, 2, 6, true,
     "\x1b\x05"
     "aa\x1b\x01 bb"},
    {"without annotation ESC is a character",
     "\x1b\x05"
     "aa bb",
     0, 0, 2, 7, false,
     "\x1b\x05"
     "aa\n  bb"},
};

std::string PrintToFile(const char* text, unsigned int column, unsigned int colons,
                        unsigned int margin, unsigned int width)
{
    FILE* f = tmpfile();
    EXPECT_NE(f, nullptr);
    ui_PrintTextWithSplitConvert(f, text, column, colons, margin, width);
    std::string out;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) {
        out += (char)c;
    }
    fclose(f);
    return out;
}

TEST_F(UiMessageTest, SplitTextCases)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        ui_OptionAnnotation = c.annotation;
        EXPECT_EQ(PrintToFile(c.text, c.column, c.colons, c.margin, c.width), c.expected);
    }
}

TEST_F(UiMessageTest, SplitTextConvertsAfterWrapping)
{
    // "ош" "ош" "ош": three two-letter words that fit a width of 9 only when counted as letters.
    ui_OptionConvertKOI8ToUTF8 = true;
    EXPECT_EQ(PrintToFile("ош ош ош"_koi8, 0, 0, 1, 9), "ош ош ош");
    ui_OptionConvertKOI8ToUTF8 = false;
    EXPECT_EQ(PrintToFile("ош ош ош"_koi8, 0, 0, 1, 9), "ош ош ош"_koi8);
}

// ---- Tags, notes, silence, delayed errors
// ---------------------------------------------------------

const char* TestUserOption(const char* tag, unsigned int as_error)
{
    if (strcmp(tag, "hidden") == 0) {
        return nullptr;
    }
    static std::string text;
    text = std::string(as_error ? "-Werror=" : "-W") + tag;
    return text.c_str();
}

class UiMessageTagTest : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        ui_InitWTags();
        ui_SetWTagState("quiet", UI_WTAG_OFF);
        ui_SetWTagState("loud", UI_WTAG_WARNING);
        ui_SetWTagState("strict", UI_WTAG_ERROR);
        ui_SetWTagState("hidden", UI_WTAG_WARNING);
        ui_SetScrOptionToUserOptionHook(TestUserOption);
    }
    void TearDown() override
    {
        ui_FinishWTags();
        UiMessageTest::TearDown();
    }
};

struct TagCase {
    const char* tag;
    bool needs_processing;
    const char* expected;
    bool delayed;
};

const TagCase kTagCases[] = {
    {"quiet", false, "", false},
    {"loud", true, "vyq: \"t.c\", line 9: warning: w 1 [-Wloud]\n\n", false},
    {"strict", true, "vyq: \"t.c\", line 9: error: w 1 [-Werror=strict]\n\n", true},
    {"hidden", true, "vyq: \"t.c\", line 9: warning: w 1\n\n", false},
};

TEST_F(UiMessageTagTest, TagStatesDecideTheReport)
{
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(c.tag);
        ui_HasWarningToError = false;
        EXPECT_EQ(ui_IsWTagNeedProcessing(c.tag), c.needs_processing);
        EXPECT_EQ(CaptureErr([&] {
                      ui_UserWarningWithFileLineByOption("t.c", 9, false, c.tag, "w %d", 1);
                  }),
                  c.expected);
        EXPECT_EQ(ui_HasWarningToError, c.delayed);
        EXPECT_EQ(ui_HasDelayedErrors(), c.delayed);
    }
}

TEST_F(UiMessageTagTest, TagStateChangesAndHookIsOptional)
{
    ui_SetWTagState("quiet", UI_WTAG_WARNING);
    EXPECT_TRUE(ui_IsWTagNeedProcessing("quiet"));
    ui_SetScrOptionToUserOptionHook(nullptr);
    EXPECT_EQ(CaptureErr([] { ui_UserWarningWithFileLineByOption("t.c", 1, false, "quiet", "w"); }),
              "vyq: \"t.c\", line 1: warning: w\n\n");
}

TEST_F(UiMessageTagTest, UnknownTagIsAnInternalError)
{
    const char* unknown = "warning tag missing from the tag table";
    const char* file = "support/ui_message.cpp";
    UI_EXPECT_EXIT_ICE(ui_IsWTagNeedProcessing("nope"), "", unknown, file);
    UI_EXPECT_EXIT_ICE(ui_UserWarningWithFileLineByOption("t.c", 1, false, "nope", "w"), "",
                       unknown, file);
    UI_EXPECT_EXIT_ICE(ui_UserWarningPartial("t.c", 1, false, "nope", "w"), "", unknown, file);
}

TEST_F(UiMessageTagTest, PartialWarningPrintsTheHeaderLine)
{
    bool printed = false;
    EXPECT_EQ(CaptureErr([&] {
                  printed =
                      ui_UserWarningPartial("t.c", 4, false, "loud", "in function \"%s\":", "f");
              }),
              "vyq: \"t.c\", line 4: in function \"f\":\n");
    EXPECT_TRUE(printed);
    EXPECT_EQ(CaptureErr([&] { printed = ui_UserWarningPartial("t.c", 4, false, "quiet", "x"); }),
              "");
    EXPECT_FALSE(printed);
    EXPECT_EQ(CaptureErr([&] { printed = ui_UserWarningPartial("t.c", 4, true, "loud", "x"); }),
              "");
    EXPECT_FALSE(printed);
    ui_OptionWarningsFileLineInSystemHeaders = true;
    EXPECT_EQ(CaptureErr([&] { printed = ui_UserWarningPartial("t.c", 4, true, "loud", "x"); }),
              "vyq: \"t.c\", line 4: x\n");
    EXPECT_TRUE(printed);
}

struct NoteCase {
    const char* name;
    void (*before)();
    const char* expected_notes; // what the two notes that follow print
};

const char kTwoNotes[] =
    "vyq: \"n.c\", line 2: note: first\n\nvyq: \"n.c\", line 3: note: second\n\n";

const NoteCase kNoteCases[] = {
    {"after a printed positioned warning", [] { ui_UserWarningWithFileLine("w.c", 1, false, "w"); },
     kTwoNotes},
    {"after a warning turned error",
     [] { ui_UserWarningWithFileLineByOption("w.c", 1, false, "strict", "w"); }, kTwoNotes},
    {"nothing before", [] {}, ""},
    {"after a tag that is off",
     [] { ui_UserWarningWithFileLineByOption("w.c", 1, false, "quiet", "w"); }, ""},
    {"after a silenced system-header warning",
     [] { ui_UserWarningWithFileLine("w.c", 1, true, "w"); }, ""},
    {"after a later plain warning",
     [] {
         ui_UserWarningWithFileLine("w.c", 1, false, "w");
         ui_UserWarning("other");
     },
     ""},
    {"after verbose output",
     [] {
         ui_UserWarningWithFileLine("w.c", 1, false, "w");
         ui_UserVerbose("v");
     },
     ""},
    {"after a partial warning", [] { ui_UserWarningPartial("w.c", 1, false, "loud", "p"); }, ""},
};

TEST_F(UiMessageTagTest, NotesFollowOnlyAPrintedPositionedWarning)
{
    for (const NoteCase& c : kNoteCases) {
        SCOPED_TRACE(c.name);
        ui_IsNoteNeedPrint = false;
        std::string before = CaptureErr(c.before);
        (void)before;
        std::string notes = CaptureErr([] {
            ui_UserNoteWithFileLine("n.c", 2, "first");
            ui_UserNoteWithFileLine("n.c", 3, "second");
        });
        EXPECT_EQ(notes, c.expected_notes);
    }
}

struct SilenceCase {
    bool in_system_header, system_headers_on, no_warnings_file_line, no_warnings;
    bool positioned_printed, plain_printed;
};

const SilenceCase kSilenceCases[] = {
    {false, false, false, false, true, true}, {true, false, false, false, false, true},
    {true, true, false, false, true, true},   {false, false, true, false, false, true},
    {true, true, true, false, false, true},   {false, false, false, true, true, false},
};

TEST_F(UiMessageTest, SystemHeadersAndSuppression)
{
    for (const SilenceCase& c : kSilenceCases) {
        SCOPED_TRACE(testing::Message() << c.in_system_header << c.system_headers_on
                                        << c.no_warnings_file_line << c.no_warnings);
        ui_SetMessageOptionWarningsFileLineInSystemHeaders(c.system_headers_on);
        ui_SetMessageOptionNoWarningsFileLine(c.no_warnings_file_line);
        ui_SetMessageOptionNoWarnings(c.no_warnings);
        ui_SetMessageOptionOrphanWarningsFileLineAsErrors(1);
        std::string positioned = CaptureErr(
            [&] { ui_UserWarningWithFileLine("/usr/include/s.h", 5, c.in_system_header, "w"); });
        EXPECT_EQ(positioned.empty(), !c.positioned_printed) << positioned;
        // A silenced warning-as-error is no error either.
        EXPECT_EQ(ui_HasWarningToError, c.positioned_printed);
        ui_HasWarningToError = false;
        std::string plain = CaptureErr([] { ui_UserWarning("p"); });
        EXPECT_EQ(plain.empty(), !c.plain_printed) << plain;
    }
}

TEST_F(UiMessageTest, WarningAsErrorIsDelayed)
{
    ui_SetMessageOptionOrphanWarningsFileLineAsErrors(1);
    EXPECT_FALSE(ui_HasDelayedErrors());
    std::string out = CaptureErr([] {
        ui_UserWarningWithFileLine("a.c", 1, false, "first");
        ui_UserWarningWithFileLine("a.c", 2, false, "second");
    });
    // Both are reported: the run goes on after the first.
    EXPECT_EQ(out, "vyq: \"a.c\", line 1: error: first [-Werrror]\n\nvyq: \"a.c\", line 2: error: "
                   "second [-Werrror]\n\n");
    EXPECT_TRUE(ui_HasWarningToError);
    EXPECT_FALSE(ui_HasNonFatalError);
    EXPECT_TRUE(ui_HasDelayedErrors());
}

TEST_F(UiMessageTest, ErrorWithoutExitCountsAsDelayed)
{
    CaptureErr([] { ui_UserErrorNoExit("e"); });
    EXPECT_TRUE(ui_HasNonFatalError);
    EXPECT_TRUE(ui_HasDelayedErrors());
}

// ---- Fatal errors
// --------------------------------------------------------------------------------

TEST_F(UiMessageTest, FatalErrorsEndWithStatusOne)
{
    UI_EXPECT_EXIT_OUTPUT(ui_UserError("bad %s", "x"), 1, "vyq: error: bad x\n");
    UI_EXPECT_EXIT_OUTPUT(ui_UserErrorWithErrno(ENOENT, "cannot open %s", "f"), 1,
                          "vyq: error: cannot open f (No such file or directory)\n");
    UI_EXPECT_EXIT_OUTPUT(ui_UserErrorWithFileLine("a.c", 7, "bad %d", 1), 1,
                          "vyq: \"a.c\", line 7: error: bad 1\n\n");
    UI_EXPECT_EXIT_OUTPUT(ui_UserErrorWithFileLineFixedText("a.c", 7, "int x;", "bad"), 1,
                          "vyq: \"a.c\", line 7: error: bad\n  int x;\n\n");
    UI_EXPECT_EXIT_OUTPUT(ui_UserErrorWithFileLineFixedText("a.c", 7, nullptr, "bad"), 1,
                          "vyq: \"a.c\", line 7: error: bad\n\n");
    UI_EXPECT_EXIT_ICE(ui_UserNonFatalErrorWithFileLine("a.c", 2, "odd"),
                       "vyq: \"a.c\", line 2: error: odd\n\n",
                       "non-fatal error with a place is not supported", "support/ui_message.cpp");
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_IsLangEnglish = false;
            ui_OptionConvertKOI8ToUTF8 = true;
            ui_UserError("ошибка"_koi8);
        },
        1, "vyq: ошибка: ошибка\n");
}

TEST_F(UiMessageTest, FatalErrorWrapsLikeOthers)
{
    std::string expected =
        "vyq: \"a.c\", line 1: error: the quick brown fox jumps over the lazy dog and\n"
        "          keeps on running through the long grass of the meadow until the\n"
        "          evening comes and every word has been said\n\n";
    UI_EXPECT_EXIT_OUTPUT(ui_UserErrorWithFileLine("a.c", 1, "%s", kWords), 1, expected);
}

TEST_F(UiMessageTest, BufferFailuresBypassTheLayout)
{
    UI_EXPECT_EXIT_OUTPUT(ui_BuffInternalError("n1 == n2"), 1, "vyq: internal error: n1 == n2\n");
    UI_EXPECT_EXIT_OUTPUT(ui_BuffUserError("not enough memory"), 1,
                          "vyq: error: not enough memory\n");
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_Buffer_t b{};
            ui_BuffInit(&b);
            b.str[0] = 'x';
            ui_BuffCheck(&b);
        },
        1, "vyq: internal error: buff_p->str[buff_p->used_size - 1] == '\\0'\n");
}

// ---- Buffers
// -------------------------------------------------------------------------------------

TEST(UiMessageBuffer, GrowsByDoublingAndKeepsItsInvariants)
{
    ui_Buffer_t b{};
    ui_BuffInit(&b);
    EXPECT_EQ(b.used_size, 1u);
    EXPECT_EQ(b.allocated_size, 1024u);
    std::string expected;
    for (int i = 0; i < 1023; i++) {
        ui_BuffPutChar(&b, (char)('a' + i % 26));
        expected += (char)('a' + i % 26);
    }
    EXPECT_EQ(b.used_size, 1024u);
    EXPECT_EQ(b.allocated_size, 1024u);
    ui_BuffPutString(&b, "!");
    EXPECT_EQ(b.allocated_size, 2048u);
    ui_BuffSPrintf(&b, "%05d%s", 42, std::string(3000, 'z').c_str());
    EXPECT_EQ(b.allocated_size, 4096u);
    expected += "!00042" + std::string(3000, 'z');
    ui_BuffCheck(&b);
    EXPECT_EQ(std::string(b.str), expected);
    EXPECT_EQ(b.used_size, expected.size() + 1);
    ui_BuffClear(&b);
    EXPECT_EQ(b.used_size, 1u);
    EXPECT_STREQ(b.str, "");
    EXPECT_EQ(b.allocated_size, 4096u);
    free(b.str);
}

} // namespace
