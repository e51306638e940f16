// Component lookup along prefix lists and the building of prefix lists from list options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/ui_component.h"
#include "driver/ui_exec.h"
#include "support/buff.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"

namespace {

// A scratch directory tree, removed with everything in it at the end of the test.
class ComponentTest : public testing::Test {
protected:
    std::string root;
    bool saved_english = false;
    unsigned saved_width = 0;

    void SetUp() override
    {
        saved_width = ui_MessageMaxWidth;
        ui_MessageMaxWidth = 0; // one line per message, for the patterns below
        char tmpl[] = "/tmp/vyq_component_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        saved_english = ui_IsLangEnglish;
        ui_IsLangEnglish = true;
    }
    void TearDown() override
    {
        ui_IsLangEnglish = saved_english;
        ui_MessageMaxWidth = saved_width;
        std::string cmd = "rm -rf '" + root + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }

    std::string Path(const std::string& rel) const { return root + "/" + rel; }
    void MakeDir(const std::string& rel) const { ASSERT_EQ(mkdir(Path(rel).c_str(), 0755), 0); }
    void MakeFile(const std::string& rel, mode_t mode,
                  const char* text = "#!/bin/sh\nexit 0\n") const
    {
        int fd = open(Path(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text, strlen(text)), (ssize_t)strlen(text));
        close(fd);
        ASSERT_EQ(chmod(Path(rel).c_str(), mode), 0);
    }
};

// Runs body with the current directory set to dir.
template <class F>
void InDir(const std::string& dir, F body)
{
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    body();
    ASSERT_EQ(chdir(saved), 0);
}

std::string Found(char* found)
{
    return found != nullptr ? std::string(found) : std::string("<null>");
}

TEST_F(ComponentTest, ListElementsBecomePrefixes)
{
    MakeDir("tools");
    MakeFile("plain", 0644);
    struct Case {
        std::string element;
        std::string prefix;
    };
    const Case cases[] = {
        {Path("tools"), Path("tools") + "/:"},              // a directory gets its '/'
        {Path("tools") + "/", Path("tools") + "/:"},        // ... once
        {Path("tools/cross-"), Path("tools/cross-") + ":"}, // not a directory: glued to names
        {Path("plain"), Path("plain") + ":"},               // an existing file is no directory
        {"/nonexistent/vyq/dir", "/nonexistent/vyq/dir:"},
        {"/nonexistent/vyq/dir/", "/nonexistent/vyq/dir/:"},
    };
    // One list per case, then all of them in one list, in order.
    std::string all;
    int n = 0;
    for (const Case& c : cases) {
        std::string list = "test.component.prefixes." + std::to_string(n++);
        scr_AddStringToList(list.c_str(), c.element.c_str());
        buff_Buffer_t* buf = buff_New();
        monitor_AddPrefixesFromScrList(buf, list.c_str());
        EXPECT_EQ(buff_GetStrUnsafe(buf), c.prefix) << c.element;
        buff_Delete(buf);
        scr_DeleteOption(list.c_str());
        scr_AddStringToList("test.component.prefixes.all", c.element.c_str());
        all += c.prefix;
    }
    buff_Buffer_t* buf = buff_NewS("x:");
    monitor_AddPrefixesFromScrList(buf, "test.component.prefixes.all");
    EXPECT_EQ(buff_GetStrUnsafe(buf), "x:" + all);
    buff_Delete(buf);
    scr_DeleteOption("test.component.prefixes.all");

    // An unset list adds nothing; so does the LIBRARY_PATH list until the driver fills it.
    buf = buff_New();
    monitor_AddPrefixesFromScrList(buf, "test.component.prefixes.unset");
    EXPECT_EQ(buff_GetStrUnsafe(buf), std::string());
    buff_Delete(buf);
}

TEST_F(ComponentTest, LibraryPathElementsFollowTheSameRules)
{
    MakeDir("libs");
    scr_DeleteOption("prefixes_LIBRARY_PATH");
    scr_AddStringToList("prefixes_LIBRARY_PATH", Path("libs").c_str());
    scr_AddStringToList("prefixes_LIBRARY_PATH", "/nonexistent/vyq/lib");
    buff_Buffer_t* buf = buff_New();
    monitor_AddPrefixesFromScrList(buf, "prefixes_LIBRARY_PATH");
    EXPECT_EQ(buff_GetStrUnsafe(buf), Path("libs") + "/:/nonexistent/vyq/lib:");
    buff_Delete(buf);
    scr_DeleteOption("prefixes_LIBRARY_PATH");
}

TEST_F(ComponentTest, FindTakesTheFirstFittingCandidate)
{
    MakeDir("a");
    MakeDir("b");
    MakeDir("c");
    MakeDir("c/prog"); // a directory with execute bits is not a program
    MakeDir("g");
    MakeDir("o");
    MakeDir("tools");
    MakeFile("a/prog", 0644); // readable, not executable
    MakeFile("b/prog", 0755);
    MakeFile("g/prog", 0610); // group execute bit only
    MakeFile("o/prog", 0601); // other execute bit only
    MakeFile("tools/cross-as", 0755);
    const std::string a = Path("a/"), b = Path("b/"), c = Path("c/"), g = Path("g/"),
                      o = Path("o/");
    struct Case {
        const char* name;
        std::string prefixes;
        bool executable;
        std::string expected;
    };
    const Case cases[] = {
        {"prog", a + ":" + b + ":", true, b + "prog"},  // non-executable first is skipped
        {"prog", a + ":" + b + ":", false, a + "prog"}, // ... but found as a plain file
        {"prog", c + ":" + b + ":", true, b + "prog"},  // a directory is skipped
        {"prog", c + ":" + b + ":", false, c + "prog"}, // ... unless any file will do
        {"prog", g + ":" + b + ":", true, g + "prog"},
        {"prog", o + ":" + b + ":", true, o + "prog"},
        {"prog", a + ":", true, "<null>"},
        {"prog", "", true, "<null>"},
        {"prog", b, true, b + "prog"}, // last element without ':'
        {"as", Path("tools/cross-") + ":" + b + ":", true, Path("tools/cross-as")},
        {"as", "/nonexistent/:" + b + ":", true, "<null>"},
        // An empty element makes the name itself the candidate, and an absolute name stays so.
        {b.c_str(), "/nonexistent/::", false, b},
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(Found(ui_FindComponentInternal(cs.name, cs.prefixes.c_str(), cs.executable)),
                  cs.expected)
            << cs.name << " along " << cs.prefixes << (cs.executable ? " (executable)" : "");
    }
    std::string abs_prog = b + "prog";
    EXPECT_EQ(Found(ui_FindComponentInternal(abs_prog.c_str(), "/nonexistent/:", true)), abs_prog);
}

TEST_F(ComponentTest, RelativeHitsAreRunByTheirPath)
{
    MakeDir("work");
    MakeDir("work/sub");
    MakeDir("path");
    MakeFile("work/vyqprog", 0755, "#!/bin/sh\nexit 7\n");
    MakeFile("work/sub/vyqprog", 0755, "#!/bin/sh\nexit 8\n");
    MakeFile("work/vyqdata", 0644);
    // The same name along PATH would be what execvp runs for a bare name.
    MakeFile("path/vyqprog", 0755, "#!/bin/sh\nexit 3\n");
    std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (Path("path") + ":" + saved_path).c_str(), 1);

    InDir(Path("work"), [&] {
        // Found by the empty last element: the checked file, not the one along PATH.
        char* found = ui_FindComponentInternal("vyqprog", "/nonexistent/:", true);
        EXPECT_EQ(Found(found), "./vyqprog");
        if (found != nullptr) {
            char* argv[] = {found, nullptr};
            EXPECT_EQ(ui_Spawn(argv, false), 7);
        }
        // A relative prefix that is not a directory also yields a name without '/'.
        EXPECT_EQ(Found(ui_FindComponentInternal("prog", "vyq:", true)), "./vyqprog");
        // A relative directory prefix keeps its own path.
        EXPECT_EQ(Found(ui_FindComponentInternal("vyqprog", "sub/:", true)), "sub/vyqprog");
        // Files that are only read are reported as named.
        EXPECT_EQ(Found(ui_FindComponentInternal("vyqdata", "/nonexistent/:", false)), "vyqdata");
    });
    setenv("PATH", saved_path.c_str(), 1);
}

TEST_F(ComponentTest, MissingRequiredComponentIsFatal)
{
    EXPECT_EQ(ui_FindComponent("vyq-nosuch", "/nonexistent/a/:", true, false), nullptr);
    EXPECT_EXIT(ui_FindComponent("vyq-nosuch", "/nonexistent/a/:/nonexistent/b/:", true, true),
                testing::ExitedWithCode(1),
                "vyq: error: component \"vyq-nosuch\" not found \\(search prefixes "
                "/nonexistent/a/:/nonexistent/b/:\\)");
    // The Russian twin.
    ui_IsLangEnglish = false;
    EXPECT_EXIT(ui_FindComponent("vyq-nosuch", "/x/:", true, true), testing::ExitedWithCode(1),
                "компонента \"vyq-nosuch\" не найдена \\(префиксы поиска /x/:\\)"_koi8);
}

} // namespace
