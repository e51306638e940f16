// The input stack driven directly (the #include directive comes with the preprocessor): deep
// nesting with files closed and reopened, self-inclusion, once-only files, include search and
// the standard input as the primary file.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace lexer_test;
using ::testing::ExitedWithCode;

class InputStack : public Lexer {
protected:
    // A line "#inc NAME" stands for #include "NAME", "#clone N" for #line N; "#resume N" is a
    // line marker naming the file being read, recorded as a resumption with no file given.
    static std::string include_of(const std::string& line)
    {
        return line.rfind("#inc ", 0) == 0 ? line.substr(5) : std::string();
    }

    struct a_read_line {
        std::string text;
        a_place place;
        bool operator==(const a_read_line&) const = default;
    };

    int open_streams() const
    {
        int n = 0;
        for (int i = 0; i <= depth_input_stack; ++i) {
            n += input_stack[i].file != nullptr;
        }
        return n;
    }

    // Reads to the end of all source, pushing the files the "#inc" lines name.
    std::vector<a_read_line> read_with_includes(int* most_open = nullptr, int* deepest = nullptr)
    {
        std::vector<a_read_line> lines;
        for (;;) {
            read_logical_source_line(1, 0);
            if (after_end_of_all_source) {
                break;
            }
            std::string text = line_text();
            lines.push_back({text, place_at(curr_source_line)});
            if (text.rfind("#clone ", 0) == 0) {
                // As #line does: the lines after it are numbered from the given one.
                clone_current_input_file(seq_number_last_read + 1, (unsigned)std::stoul(text.substr(7)));
                continue;
            }
            if (text.rfind("#resume ", 0) == 0) {
                record_resumption_of_source_file(nullptr, seq_number_last_read + 1,
                                                 (unsigned)std::stoul(text.substr(8)));
                continue;
            }
            std::string name = include_of(text);
            if (!name.empty()) {
                open_file_and_push_input_stack(keep(name), 1, 1, 0, 0, 0, 0, 0, 0, nullptr);
                if (most_open != nullptr) {
                    *most_open = std::max(*most_open, open_streams());
                }
                if (deepest != nullptr) {
                    *deepest = std::max(*deepest, depth_input_stack);
                }
            }
        }
        return lines;
    }

    const char* saved_current_directory = nullptr;

    void SetUp() override
    {
        Lexer::SetUp();
        add_to_include_search_path(keep(directory), 0);
        // The compiler runs where the primary files are.
        saved_current_directory = current_directory_name;
        current_directory_name = keep(directory);
    }

    void TearDown() override
    {
        current_directory_name = saved_current_directory;
        Lexer::TearDown();
    }
};

std::ostream& operator<<(std::ostream& os, const std::vector<std::string>& v)
{
    for (const std::string& s : v) {
        os << s << "|";
    }
    return os;
}

TEST_F(InputStack, TwelveLevelsDeepReadEveryLevelAfterItsReturn)
{
    // f0.c includes f1.h, which includes f2.h ... f12.h; each file has a line before and after.
    constexpr int depth = 12;
    for (int i = 0; i <= depth; ++i) {
        std::string name = i == 0 ? "f0.c" : "f" + std::to_string(i) + ".h";
        std::string text = "before" + std::to_string(i) + "\n";
        if (i < depth) {
            text += "#inc f" + std::to_string(i + 1) + ".h\n";
        }
        text += "after" + std::to_string(i) + "\n";
        file(name, text);
    }
    open_primary(directory + "/f0.c");
    int most_open = 0;
    int deepest = 0;
    std::vector<a_read_line> lines = read_with_includes(&most_open, &deepest);
    std::vector<a_read_line> expected;
    for (int i = 0; i <= depth; ++i) {
        std::string name = i == 0 ? "f0.c" : "f" + std::to_string(i) + ".h";
        expected.push_back({"before" + std::to_string(i), {name, 1, 1}});
        if (i < depth) {
            expected.push_back({"#inc f" + std::to_string(i + 1) + ".h", {name, 2, 1}});
        }
    }
    for (int i = depth; i >= 0; --i) {
        std::string name = i == 0 ? "f0.c" : "f" + std::to_string(i) + ".h";
        expected.push_back({"after" + std::to_string(i), {name, i < depth ? 3ul : 2ul, 1}});
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].place, expected[i].place) << i;
    }
    EXPECT_EQ(deepest, depth);
    EXPECT_LE(most_open, input_stack_open_limit + 1);
    EXPECT_EQ(include_file_depth, 0);
    EXPECT_EQ(curr_ise, nullptr);
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(InputStack, SelfInclusionStopsAtTenCopies)
{
    file("self.h", "#inc self.h\n");
    open_primary(file("a.c", "#inc self.h\n"));
    for (int i = 0; i < max_recursive_includes; ++i) {
        read_logical_source_line(1, 0);
        ASSERT_EQ(line_text(), "#inc self.h");
        ASSERT_EQ(open_file_and_push_input_stack("self.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    }
    EXPECT_EQ(look_for_file_on_input_stack(curr_ise->full_file_name), max_recursive_includes);
    EXPECT_TRUE(curr_ise->flags & ise_is_recursive_include);
    EXPECT_FALSE(input_stack[1].flags & ise_is_recursive_include);
    read_logical_source_line(1, 0);
    EXPECT_EXIT((f_error = stderr, open_file_and_push_input_stack("self.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr)),
                ExitedWithCode(4), "Catastrophic error #3: #include file \".*/self.h\" includes itself");
}

TEST_F(InputStack, AFileChangedWhileClosedIsNotReadAtItsOldOffset)
{
    // Files from index 8 up are closed while deeper ones are read; f9.h grows meanwhile.
    for (int i = 0; i <= 11; ++i) {
        std::string name = i == 0 ? "f0.c" : "f" + std::to_string(i) + ".h";
        file(name, i < 11 ? "#inc f" + std::to_string(i + 1) + ".h\nafter\n" : "last\n");
    }
    open_primary(directory + "/f0.c");
    for (int i = 0; i < 11; ++i) {
        read_logical_source_line(1, 0);
        ASSERT_EQ(open_file_and_push_input_stack(keep("f" + std::to_string(i + 1) + ".h"), 1, 1, 0, 0, 0, 0, 0, 0,
                                                 nullptr),
                  1);
    }
    EXPECT_EQ(input_stack[9].file, nullptr);
    EXPECT_NE(input_stack[7].file, nullptr);
    file("f9.h", "#inc f10.h\nafter\nmore text that moves every offset\n");
    EXPECT_EXIT(
        {
            f_error = stderr;
            read_with_includes();
        },
        ExitedWithCode(4), "Catastrophic error #1696: cannot open source file \".*/f9.h\"");
}

TEST_F(InputStack, OnceOnlyFilesAreSkippedUnderAnyName)
{
    list_included_files = 1;
    file("o.h", "in o\n");
    ASSERT_EQ(symlink((directory + "/o.h").c_str(), (directory + "/link.h").c_str()), 0);
    open_primary(file("a.c", "x\n"));
    ASSERT_EQ(open_file_and_push_input_stack("o.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    ASSERT_NE(curr_ise->include_history, nullptr);
    curr_ise->include_history->flags |= ifh_once_only; // as #pragma once does
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "in o");
    read_logical_source_line(1, 0); // back in a.c
    EXPECT_EQ(line_text(), "x");
    for (const char* name : {"o.h", "link.h"}) {
        int suppressed = 0;
        EXPECT_EQ(open_file_and_push_input_stack(name, 1, 1, 0, 0, 0, 0, 0, 0, &suppressed), 0) << name;
        EXPECT_EQ(suppressed, 1) << name;
        EXPECT_EQ(depth_input_stack, 0) << name;
    }
    std::string listing = diagnostics();
    EXPECT_EQ(listing, ". " + directory + "/o.h\n. " + directory + "/o.h\n. " + directory + "/link.h\n");
}

TEST_F(InputStack, GuardStateBecomesUnguardedOnceTokensWereFetched)
{
    file("g.h", "x\n");
    open_primary(file("a.c", "x\n"));
    EXPECT_EQ(get_ifg_state(), ifg_not_guarded); // the primary file never has a guard
    ASSERT_EQ(open_file_and_push_input_stack("g.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(get_ifg_state(), ifg_nothing_yet);
    set_ifg_state(ifg_after_guard_endif);
    EXPECT_EQ(get_ifg_state(), ifg_after_guard_endif);
    any_tokens_fetched_from_curr_input_file = 1;
    EXPECT_EQ(get_ifg_state(), ifg_not_guarded);
    an_include_file_history* h = curr_ise->include_history;
    read_all_lines();
    EXPECT_FALSE(h->flags & ifh_guard_confirmed);
}

TEST_F(InputStack, AnUnspoiledIncludeFileConfirmsItsGuard)
{
    file("g.h", "x\n");
    open_primary(file("a.c", "x\n"));
    ASSERT_EQ(open_file_and_push_input_stack("g.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    an_include_file_history* h = curr_ise->include_history;
    read_all_lines();
    EXPECT_TRUE(h->flags & ifh_guard_confirmed);
}

TEST_F(InputStack, QuotedAngledAndNextSearchesTakeTheirDirectories)
{
    std::string user = directory + "/user";
    std::string sys1 = directory + "/sys1";
    std::string sys2 = directory + "/sys2";
    for (const std::string& d : {user, sys1, sys2}) {
        ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    }
    file("user/q.h", "");
    file("sys1/s.h", "");
    file("sys2/s.h", "");
    file("sys2/only.hpp", "");
    add_to_include_search_path(keep(user), 0);
    add_to_include_search_path(keep(sys1), 1);
    add_to_include_search_path(keep(sys2), 1);
    sys_incl_search_path = incl_search_path->next->next;
    EXPECT_STREQ(resolve_header("q.h", 0, 0, 0), (user + "/q.h").c_str());
    EXPECT_EQ(resolve_header("q.h", 1, 0, 0), nullptr);
    EXPECT_STREQ(resolve_header("s.h", 1, 0, 0), (sys1 + "/s.h").c_str());
    EXPECT_TRUE(header_can_be_found("s.h", 0, 0));
    EXPECT_FALSE(header_can_be_found("none.h", 0, 0));
    // #include_next from the copy in sys1 finds the one in sys2.
    open_primary(file("a.c", "x\n"));
    ASSERT_EQ(open_file_and_push_input_stack("s.h", 1, 1, 1, 0, 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(curr_ise->dir_entry, sys_incl_search_path);
    EXPECT_TRUE(curr_ise->flags & ise_is_system_file);
    EXPECT_STREQ(resolve_header("s.h", 1, 1, 0), (sys2 + "/s.h").c_str());
    // A name without a suffix tries the listed suffixes in turn.
    include_file_suffix_list = make_file_suffix_list("h:hpp");
    EXPECT_STREQ(resolve_header("only", 1, 0, 0), (sys2 + "/only.hpp").c_str());
}

TEST_F(InputStack, SearchResultsAreRememberedPerDirectory)
{
    std::string first = directory + "/first";
    std::string second = directory + "/second";
    ASSERT_EQ(mkdir(first.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(second.c_str(), 0700), 0);
    incl_search_path = nullptr;
    add_to_include_search_path(keep(first), 0);
    add_to_include_search_path(keep(second), 0);
    file("second/x.h", "");
    EXPECT_STREQ(resolve_header("x.h", 0, 0, 0), (second + "/x.h").c_str());
    // The miss in the first directory is remembered: a file made there later is not seen.
    file("first/x.h", "");
    EXPECT_STREQ(resolve_header("x.h", 0, 0, 0), (second + "/x.h").c_str());
    // Another name is looked for afresh.
    file("first/y.h", "");
    EXPECT_STREQ(resolve_header("y.h", 0, 0, 0), (first + "/y.h").c_str());
    // A remembered hit whose file went away is searched again.
    ASSERT_EQ(unlink((second + "/x.h").c_str()), 0);
    EXPECT_EQ(resolve_header("x.h", 0, 0, 0), nullptr);
}

TEST_F(InputStack, TemplateDefinitionFilesAreFoundByTheirSuffixes)
{
    file("t.h", "");
    file("t.cc", "");
    open_primary(file("a.c", "x\n"));
    const char* name = nullptr;
    const char* name2 = nullptr;
    FILE* f = nullptr;
    int already = 0;
    a_unicode_source_kind_tag kind;
    a_directory_name_entry* dir = nullptr;
    // The header's own suffix is replaced by each implicit one in turn: "t.c", "t.C", ... "t.cc".
    ASSERT_EQ(open_file_for_input("t.h", 1, 0, 0, 1, 0, 0, &name, &name2, &f, &already, &kind, &dir), 1);
    EXPECT_EQ(std::string(name), directory + "/t.cc");
    EXPECT_EQ(name2, name);
    EXPECT_EQ(dir, incl_search_path);
    fclose(f);
    // A miss with implicit suffixes is quiet; with the include suffixes it is reported.
    EXPECT_EQ(open_file_for_input("none.h", 1, 0, 0, 1, 0, 0, &name, &name2, &f, &already, &kind, &dir), 0);
    EXPECT_EQ(diagnostics(), "");
    EXPECT_EQ(open_file_for_input("none.h", 1, 0, 0, 0, 0, 1, &name, &name2, &f, &already, &kind, &dir), 0);
    EXPECT_NE(diagnostics().find("cannot open source file \"none.h\""), std::string::npos);
}

TEST_F(InputStack, AMissingIncludeIsACatastropheAndAnEmptyPathToo)
{
    open_primary(file("a.c", "x\n"));
    EXPECT_EXIT((f_error = stderr, open_file_and_push_input_stack("none.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr)),
                ExitedWithCode(4), "Catastrophic error #1696: cannot open source file \"none.h\"");
    EXPECT_EQ(open_file_and_push_input_stack("none.h", 1, 1, 0, 0, 0, 0, 0, 1, nullptr), 0);
    std::string text = diagnostics();
    EXPECT_NE(text.find("Error #1696: cannot open source file \"none.h\""), std::string::npos) << text;
    incl_search_path = nullptr;
    EXPECT_EXIT((f_error = stderr, open_file_and_push_input_stack("none.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr)),
                ExitedWithCode(4), "Catastrophic error #182: could not open source file \"none.h\" \\(no");
}

TEST_F(InputStack, ThePrimaryFileDashIsTheStandardInput)
{
    std::string path = file("in.c", "from stdin\n");
    EXPECT_EXIT(
        {
            f_error = stderr;
            if (freopen(path.c_str(), "r", stdin) == nullptr) {
                exit(2);
            }
            open_file_and_push_input_stack("-", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
            read_logical_source_line(1, 0);
            fprintf(stderr, "[%s] %s\n", curr_ise->file_name, line_text().c_str());
            exit(0);
        },
        ExitedWithCode(0), "\\[-\\] from stdin");
}

TEST_F(InputStack, APreincludeNamedDashIsAFileOfThatName)
{
    open_primary(file("a.c", "x\n"));
    a_preinclude_file* p = alloc_preinclude_file();
    p->file_name = "-";
    preinclude_file_list = p;
    next_preinclude_file = p;
    processing_macro_preincludes = 0;
    EXPECT_EXIT((f_error = stderr, push_next_preinclude_file()), ExitedWithCode(4),
                "Command-line error #1696: cannot open source file \"-\"");
    preinclude_file_list = nullptr;
    // A real one is pushed as an include and a pre-include.
    file("pre.h", "pre\n");
    p->file_name = "pre.h";
    next_preinclude_file = p;
    push_next_preinclude_file();
    ASSERT_EQ(depth_input_stack, 1);
    EXPECT_TRUE(curr_ise->flags & ise_is_preinclude);
    EXPECT_TRUE(curr_ise->flags & ise_is_include_file);
    next_preinclude_file = nullptr;
}

// The input stack's clone and the IL's resumption without a file must give the same records.
class InputStackClone : public InputStack, public ::testing::WithParamInterface<const char*> {};

TEST_P(InputStackClone, AClonedRecordNumbersTheRestOfItsFile)
{
    {
        std::string word = GetParam();
        file("a.c", "a1\n#inc b.h\na3\n" + word + "20\na21\n");
        file("b.h", "b1\n" + word + "50\nb50\nb51\n");
        open_primary(directory + "/a.c");
        a_source_file* primary = curr_ise->source_file;
        std::vector<a_read_line> lines = read_with_includes();
        std::vector<a_read_line> expected = {
            {"a1", {"a.c", 1, 1}},         {"#inc b.h", {"a.c", 2, 1}},   {"b1", {"b.h", 1, 1}},
            {word + "50", {"b.h", 2, 1}},  {"b50", {"b.h", 50, 1}},       {"b51", {"b.h", 51, 1}},
            {"a3", {"a.c", 3, 1}},         {word + "20", {"a.c", 4, 1}},  {"a21", {"a.c", 20, 1}},
        };
        EXPECT_EQ(lines, expected);
        // The clone of the include file follows its first record as the includer's last child; the
        // primary file's clone is the next top-level file.
        a_source_file* b = primary->first_included;
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->next, nullptr);
        EXPECT_EQ(b->next, primary->last_included);
        EXPECT_STREQ(b->next->file_name, b->file_name);
        EXPECT_EQ(b->next->flags, b->flags);
        ASSERT_NE(primary->next, nullptr);
        EXPECT_EQ(primary->next->first_line, 20u);
        EXPECT_EQ(diagnostics(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(CloneOrResume, InputStackClone, ::testing::Values("#clone ", "#resume "));

// The #ifs left open are checked as each file ends, and in old C only as the last one does.
TEST_F(InputStack, OpenIfsAreCheckedAsEachFileEnds)
{
    for (unsigned dialect : {C_dialect_c, C_dialect_old_c}) {
        SCOPED_TRACE(dialect);
        static int checks;
        checks = 0;
        verify_that_all_pp_ifs_were_closed_hook = [] { ++checks; };
        C_dialect = dialect;
        file("a.c", "a\n#inc b.h\n");
        file("b.h", "b\n#inc c.h\n");
        file("c.h", "c\n");
        open_primary(directory + "/a.c");
        read_with_includes();
        EXPECT_EQ(checks, dialect == C_dialect_old_c ? 1 : 3);
        verify_that_all_pp_ifs_were_closed_hook = nullptr;
        C_dialect = C_dialect_c;
        input_stack_cleanup();
        source_lines_cleanup();
        source_lines_one_time_init();
        input_stack_trans_unit_init();
        source_lines_trans_unit_init(1);
    }
}

// Pre-includes are looked for from the directory the compiler runs in, even when the primary
// file lies elsewhere; with directories stacked, the end of a pre-include takes its own
// directory off again, and the primary file's directory comes back when none is left.
TEST_F(InputStack, PreincludesSearchTheCurrentDirectory)
{
    std::string src = directory + "/src";
    std::string run = directory + "/run";
    ASSERT_EQ(mkdir(src.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
    file("src/a.c", "a\n");
    file("run/pre.h", "pre\n");
    file("run/other.h", "other\n");
    current_directory_name = keep(run + "/");
    int saved_put = put_dir_of_each_opened_source_file_on_incl_search_path;
    int saved_stack = stack_referenced_include_directories;
    put_dir_of_each_opened_source_file_on_incl_search_path = 1;
    stack_referenced_include_directories = 1;
    incl_search_path = nullptr;
    open_primary(src + "/a.c");
    add_to_include_search_path(input_stack[0].dir_name, 0);
    a_preinclude_file* p = alloc_preinclude_file();
    p->file_name = "pre.h";
    a_preinclude_file* q = alloc_preinclude_file();
    q->file_name = "other.h";
    p->next = q;
    preinclude_file_list = p;
    next_preinclude_file = p;
    processing_macro_preincludes = 0;
    push_next_preinclude_file();
    ASSERT_EQ(depth_input_stack, 1);
    EXPECT_EQ(std::string(curr_ise->file_name), run + "/pre.h");
    // The pre-include's own directory stands in front of the current one.
    ASSERT_NE(incl_search_path->next, nullptr);
    EXPECT_EQ(compare_dir_names(incl_search_path->next->name, current_directory_name, 0), 0);
    std::vector<std::string> texts;
    for (read_logical_source_line(1, 0); !after_end_of_all_source; read_logical_source_line(1, 0)) {
        texts.push_back(line_text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"pre", "other", "a"}));
    // The primary file's directory is back in its place.
    ASSERT_NE(incl_search_path, nullptr);
    EXPECT_EQ(compare_dir_names(incl_search_path->name, src.c_str(), 0), 0);
    put_dir_of_each_opened_source_file_on_incl_search_path = saved_put;
    stack_referenced_include_directories = saved_stack;
    preinclude_file_list = nullptr;
    next_preinclude_file = nullptr;
    EXPECT_EQ(diagnostics(), "");
}

// Random bytes rich in what the reader changes, spread over nested files: every line is read
// whole and every place of it converts to a position in a file that was read (AddressSanitizer
// checks the buffer moves).
TEST_F(InputStack, SeededRandomInputReadsSafely)
{
    std::mt19937 random(20261218);
    const std::vector<std::string> fragments = {"a", "b ", "\\\n", "\\ \n", "??=", "??/\n", "???", std::string(1, '\0'),
                                             "\r", "\r\n", "\n", "\"", "'", "/*", "*/", "\xc3\xa9", "\\"};
    gnu_mode = 1;
    trigraphs_allowed = 1;
    constexpr int files = 14;
    for (int f = 0; f < files; ++f) {
        std::string text;
        bool included = false;
        int count = 50 + (int)(random() % 400);
        for (int i = 0; i < count; ++i) {
            int pick = (int)(random() % (fragments.size() + 3));
            if (pick == (int)fragments.size()) {
                text += std::string(1000 + random() % 9000, 'x');
            } else if (pick == (int)fragments.size() + 1 && f + 1 < files && !included) {
                // Once per file: the whole chain is then read once.
                text += "\n#inc r" + std::to_string(f + 1) + ".h\n";
                included = true;
            } else if (pick < (int)fragments.size()) {
                text += fragments[(size_t)pick];
            }
        }
        if (random() % 2) {
            text += "\\";
        }
        file(f == 0 ? "r0.c" : "r" + std::to_string(f) + ".h", text);
    }
    open_primary(directory + "/r0.c");
    int lines = 0;
    int deepest = 0;
    for (;;) {
        read_logical_source_line(1, 0);
        if (after_end_of_all_source) {
            break;
        }
        ++lines;
        std::string text = line_text();
        ASSERT_EQ(text.find('\n'), std::string::npos);
        // Every place of short lines, every 61st of long ones.
        size_t step = text.size() < 2000 ? 1 : 61;
        const char* end = curr_source_line;
        while (!(end[0] == '\0' && end[1] == (char)lec_end_of_line)) {
            ++end;
        }
        for (const char* p = curr_source_line; p <= end; p += p + step <= end || p == end ? step : end - p) {
            a_place where = place_at(p);
            ASSERT_FALSE(where.file.empty());
            ASSERT_GE(where.line, 1u);
            ASSERT_GE(where.column, 1u);
        }
        std::string name = include_of(text);
        if (!name.empty()) {
            open_file_and_push_input_stack(keep(name), 1, 1, 0, 0, 0, 0, 0, 0, nullptr);
            deepest = std::max(deepest, depth_input_stack);
        }
    }
    // Deep enough that files were closed and reopened on the way back.
    EXPECT_GT(deepest, input_stack_open_limit);
    EXPECT_GT(lines, 100);
    EXPECT_EQ(include_file_depth, 0);
}

} // namespace
