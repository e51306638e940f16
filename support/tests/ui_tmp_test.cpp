// Temporary file names and their removal at exit and on signals, the exit hooks, and the checked
// file operations with their messages.
#include "support/ui_tmp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"

namespace {

// A fresh directory, readable by everyone, removed with its files at the end.
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        char templ[] = "/tmp/vyq_ui_tmp_XXXXXX";
        path = mkdtemp(templ);
        chmod(path.c_str(), 0755);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void MakeFile(const std::string& path, const std::string& text = "")
{
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    fputs(text.c_str(), f);
    fclose(f);
}

// Every test starts from the settings the driver makes without -save-temps, in its own
// directory, and puts the process-wide state back.
class UiTmpTest : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        ui_OptionConvertKOI8ToUTF8 = true;
        ui_MessageMaxWidth = 0;
        ui_InitTmp();
        ui_SetOptionTmpDir(dir_.path.c_str());
        ui_SetOptionFixedNameTmpFiles(0);
        ui_SetOptionSaveFixedNameTmpFiles(0);
        ui_SetOptionSaveRandomNameTmpFiles(0);
        const char* tmpdir = getenv("TMPDIR");
        if (tmpdir) saved_tmpdir_ = tmpdir;
    }
    void TearDown() override
    {
        ui_SetOptionTmpDir(nullptr);
        ui_SetOptionFixedNameTmpFiles(0);
        ui_SetOptionSaveFixedNameTmpFiles(0);
        ui_SetOptionSaveRandomNameTmpFiles(0);
        if (saved_tmpdir_) {
            setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        UiMessageTest::TearDown();
    }
    ScratchDir dir_;
    std::optional<std::string> saved_tmpdir_;
};

using UiTmpDeathTest = UiTmpTest;

} // namespace

// ---- A seam in front of open(2) ----------------------------------------------------------------
// The next g_refuse_excl exclusive creations fail as if the name were taken, so that the retry on
// a taken name can be seen; every other open goes to the system unchanged.

namespace {
long g_refuse_excl = 0;
std::vector<std::string> g_refused_names;
} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    if ((flags & O_EXCL) && g_refuse_excl > 0) {
        g_refuse_excl--;
        if (g_refused_names.size() < 16) g_refused_names.push_back(path);
        errno = EEXIST;
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// ---- Temporary names
// -----------------------------------------------------------------------------

TEST_F(UiTmpTest, DefaultTmpDir)
{
    struct Case {
        const char* dir;
        const char* tmpdir; // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/tmp"},
        {nullptr, "/var/tmp", "/var/tmp"},
        {nullptr, "", "/tmp"}, // an empty TMPDIR would mean the root directory
        {"/given", "/var/tmp", "/given"},
        {".", nullptr, "."},
    };
    for (const Case& c : cases) {
        if (c.tmpdir) {
            setenv("TMPDIR", c.tmpdir, 1);
        } else {
            unsetenv("TMPDIR");
        }
        EXPECT_STREQ(ui_GetDefaultTmpDir(c.dir), c.expected)
            << (c.dir ? c.dir : "-") << " " << (c.tmpdir ? c.tmpdir : "-");
    }
    // TMPDIR unset and no directory given: names start with /tmp/vyq_.
    unsetenv("TMPDIR");
    ui_SetOptionTmpDir(ui_GetDefaultTmpDir(nullptr));
    std::string name = ui_GenTmpFileName(nullptr, ".s");
    EXPECT_EQ(name.rfind("/tmp/vyq_", 0), 0u) << name;
    unlink(name.c_str());
}

// Random names are made and created at once, private to the user, and never repeat, even when
// many are asked for within one second.
TEST_F(UiTmpTest, RandomNamesAreCreatedPrivateAndDistinct)
{
    mode_t old_umask = umask(0); // the mode must not depend on the umask
    std::set<std::string> names;
    const std::regex shape(dir_.path + "/vyq_[a-zA-Z0-9]{6}\\.s");
    for (int i = 0; i < 500; i++) {
        std::string name = ui_GenTmpFileName(i % 2 ? "dir/a.c" : nullptr, ".s");
        EXPECT_TRUE(std::regex_match(name, shape)) << name;
        struct stat st;
        ASSERT_EQ(lstat(name.c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
    }
    umask(old_umask);

    // Kept random names say so.
    ui_SetOptionSaveRandomNameTmpFiles(1);
    std::string kept = ui_GenTmpFileName(nullptr, ".o");
    EXPECT_TRUE(
        std::regex_match(kept, std::regex(dir_.path + "/vyq_save_temps_[a-zA-Z0-9]{6}\\.o")))
        << kept;
    EXPECT_TRUE(Exists(kept));
}

TEST_F(UiTmpTest, FixedNamesForSaveTemps)
{
    ui_SetOptionFixedNameTmpFiles(1);
    ui_SetOptionSaveFixedNameTmpFiles(1);
    struct Case {
        const char* dir;
        const char* input;
        const char* suffix;
        std::string expected;
    };
    const Case cases[] = {
        {".", "dir/a.c", ".s", "a.s"},   {".", "x/y/prog.f90", ".o", "prog.o"},
        {".", "noext", ".i", "noext.i"}, {dir_.path.c_str(), "dir/a.c", ".s", dir_ / "a.s"},
        {"./", "a.c", ".s", ".//a.s"}, // only "." itself is left out
    };
    for (const Case& c : cases) {
        ui_SetOptionTmpDir(c.dir);
        std::string name = ui_GenTmpFileName(c.input, c.suffix);
        EXPECT_EQ(name, c.expected);
        // The step that writes the file makes it.
        EXPECT_FALSE(Exists(name)) << name;
    }
}

// Which files are left after a normal exit: kept fixed names and kept random names stay, the rest
// goes; and an exiting child leaves its parent's files alone.
TEST_F(UiTmpDeathTest, KeepAndDeleteRulesAtExit)
{
    std::string parent_file = ui_GenTmpFileName(nullptr, ".c");
    ASSERT_TRUE(Exists(parent_file));
    const std::string list = dir_ / "names";
    EXPECT_EXIT(
        {
            FILE* out = fopen(list.c_str(), "w");
            auto gen = [&](const char* tag, const char* input, const char* suffix) {
                char* name = ui_GenTmpFileName(input, suffix);
                MakeFile(name, "data"); // the steps write them
                fprintf(out, "%s %s\n", tag, name);
            };
            // -save-temps: fixed names kept, random names (no input) removed.
            ui_SetOptionTmpDir(dir_.path.c_str());
            ui_SetOptionFixedNameTmpFiles(1);
            ui_SetOptionSaveFixedNameTmpFiles(1);
            gen("keep", "src/a.c", ".s");
            gen("gone", nullptr, ".s");
            // Fixed names that are not kept.
            ui_SetOptionSaveFixedNameTmpFiles(0);
            gen("gone", "src/b.c", ".s");
            // Random names kept.
            ui_SetOptionFixedNameTmpFiles(0);
            ui_SetOptionSaveRandomNameTmpFiles(1);
            gen("keep", "src/c.c", ".o");
            ui_SetOptionSaveRandomNameTmpFiles(0);
            gen("gone", "src/d.c", ".o");
            fclose(out);
            exit(0);
        },
        testing::ExitedWithCode(0), "");

    FILE* in = fopen(list.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char tag[8], name[4096];
    int seen = 0;
    while (fscanf(in, "%7s %4095s", tag, name) == 2) {
        seen++;
        EXPECT_EQ(Exists(name), strcmp(tag, "keep") == 0) << tag << " " << name;
    }
    fclose(in);
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(Exists(parent_file)) << "a child removed its parent's file";
    ui_DeleteTmpFiles();
    EXPECT_FALSE(Exists(parent_file));
}

// A taken name is never used: the next name is tried, up to 62^3 names in all.
TEST_F(UiTmpDeathTest, TakenNamesAreSkipped)
{
    g_refused_names.clear();
    g_refuse_excl = 3;
    std::string name = ui_GenTmpFileName(nullptr, ".s");
    EXPECT_EQ(g_refuse_excl, 0);
    ASSERT_EQ(g_refused_names.size(), 3u);
    std::set<std::string> tried(g_refused_names.begin(), g_refused_names.end());
    tried.insert(name);
    EXPECT_EQ(tried.size(), 4u) << "every attempt has a name of its own";
    EXPECT_TRUE(Exists(name));
    for (const std::string& refused : g_refused_names)
        EXPECT_FALSE(Exists(refused));

    const long attempts = 62L * 62 * 62;
    g_refuse_excl = attempts - 1;
    EXPECT_TRUE(Exists(ui_GenTmpFileName(nullptr, ".s")));
    UI_EXPECT_EXIT_OUTPUT(
        {
            g_refuse_excl = attempts;
            ui_GenTmpFileName(nullptr, ".s");
        },
        1, "vyq: error: failed to create unique name temporary file\n");
    g_refuse_excl = 0;
}

TEST_F(UiTmpDeathTest, NoWayToCreateATemporaryFile)
{
    ui_SetOptionTmpDir("/nonexistent/dir");
    UI_EXPECT_EXIT_OUTPUT(ui_GenTmpFileName(nullptr, ".s"), 1,
                          "vyq: error: failed to create unique name temporary file (No such file "
                          "or directory)\n");
}

// ---- Signals and exit hooks
// ----------------------------------------------------------------------

namespace {

int g_hook_fd = -1;

void WriteHookMark()
{
    (void)!write(g_hook_fd, "H", 1);
}

void Crash()
{
    volatile int* null_ptr = nullptr;
    *null_ptr = 1;
}

} // namespace

// A child makes temporary files and waits; a signal ends it: the hooks have run, in registration
// order (the temporary files first), its files are gone, and it died by that very signal.
TEST_F(UiTmpTest, SignalRunsTheHooksAndEndsByTheSignal)
{
    struct Case {
        int sig;
        bool self_inflicted; // the child crashes by itself
    };
    const Case cases[] = {
        {SIGINT, false},
        {SIGTERM, false},
        {SIGHUP, false},
        {SIGPIPE, false},
        {SIGUSR1, false},
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer keeps SIGSEGV for itself
        {SIGSEGV, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.sig));
        int names_pipe[2], hook_pipe[2];
        ASSERT_EQ(pipe(names_pipe), 0);
        ASSERT_EQ(pipe(hook_pipe), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(names_pipe[0]);
            close(hook_pipe[0]);
            ui_InitSignal();
            ui_InitTmp();
            g_hook_fd = hook_pipe[1];
            ui_AtExitAndSignal(WriteHookMark);
            std::string names;
            names += ui_GenTmpFileName(nullptr, ".s");
            names += "\n";
            names += ui_GenTmpFileName("a.c", ".i");
            names += "\n";
            ui_SetOptionFixedNameTmpFiles(1);
            char* fixed = ui_GenTmpFileName("x/b.c", ".o");
            MakeFile(fixed);
            names += fixed;
            names += "\n";
            (void)!write(names_pipe[1], names.data(), names.size());
            close(names_pipe[1]);
            if (c.self_inflicted) Crash();
            for (;;)
                pause();
        }
        close(names_pipe[1]);
        close(hook_pipe[1]);
        std::string names;
        char buf[4096];
        ssize_t n;
        while ((n = read(names_pipe[0], buf, sizeof(buf))) > 0)
            names.append(buf, static_cast<size_t>(n));
        close(names_pipe[0]);
        std::vector<std::string> files;
        for (size_t start = 0, end; (end = names.find('\n', start)) != std::string::npos;
             start = end + 1)
            files.push_back(names.substr(start, end - start));
        ASSERT_EQ(files.size(), 3u);
        if (!c.self_inflicted) {
            for (const std::string& f : files)
                EXPECT_TRUE(Exists(f)) << f;
            kill(pid, c.sig);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), c.sig);
        }
        for (const std::string& f : files)
            EXPECT_FALSE(Exists(f)) << f;
        std::string marks;
        while ((n = read(hook_pipe[0], buf, sizeof(buf))) > 0)
            marks.append(buf, static_cast<size_t>(n));
        close(hook_pipe[0]);
        EXPECT_EQ(marks, "H");
    }
}

TEST_F(UiTmpDeathTest, ExitHooksRunAtExitAndAreBounded)
{
    int hook_pipe[2];
    ASSERT_EQ(pipe(hook_pipe), 0);
    EXPECT_EXIT(
        {
            g_hook_fd = hook_pipe[1];
            ui_InitTmp(); // a second time registers nothing
            ui_AtExitAndSignal(WriteHookMark);
            exit(3);
        },
        testing::ExitedWithCode(3), "");
    close(hook_pipe[1]);
    char buf[8];
    ssize_t n = read(hook_pipe[0], buf, sizeof(buf));
    close(hook_pipe[0]);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "H");

    // The removal of temporary files holds one of the two slots.
    EXPECT_EXIT(
        {
            ui_AtExitAndSignal(WriteHookMark);
            ui_AtExitAndSignal(WriteHookMark);
        },
        testing::ExitedWithCode(1), "internal compiler error: too many exit hooks");
}

TEST_F(UiTmpTest, InitAndFinish)
{
    // Installing twice and finishing leave a process whose handlers still work.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ui_Init("vyq");
        ui_InitSignal();
        ui_Finish();
        ui_SetOptionTmpDir(dir_.path.c_str());
        ui_GenTmpFileName(nullptr, ".s");
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path));
}

// ---- Checked file access
// -------------------------------------------------------------------------

TEST_F(UiTmpTest, FileOperationsThatSucceed)
{
    std::string path = dir_ / "data.bin";
    FILE* out = ui_Fopen(path.c_str(), "wb");
    const int words[4] = {1, 2, 3, 4};
    ui_Fwrite(words, sizeof(int), 4, out);
    ui_Fwrite(words, sizeof(int), 0, out);
    ui_Fclose(out);
    FILE* in = ui_Fopen(path.c_str(), "rb");
    int back[4] = {};
    ui_Fread(back, sizeof(int), 4, in);
    ui_Fread(back, sizeof(int), 0, in); // nothing asked, nothing missing
    ui_Fclose(in);
    EXPECT_EQ(memcmp(words, back, sizeof(words)), 0);

    int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    std::string big(1 << 20, 'z');
    ui_Write(fd, big.data(), big.size());
    close(fd);
    EXPECT_EQ(std::filesystem::file_size(path), big.size());

    std::string made = dir_ / "made";
    ui_Mkdir(made.c_str(), 0755);
    EXPECT_TRUE(std::filesystem::is_directory(made));
    ui_Mkdir(made.c_str(), 0755); // already there
    ui_Mkdir(dir_.path.c_str(), 0755);
}

TEST_F(UiTmpDeathTest, FileOperationFailures)
{
    const std::string file = dir_ / "short.txt";
    MakeFile(file, "abc");
    const std::string missing = dir_ / "missing/x";
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string english;
        std::string russian;
    };
    const Case cases[] = {
        {"open missing", [&] { ui_Fopen(missing.c_str(), "r"); },
         "cannot open file '" + missing + "' (No such file or directory)",
         "не удалось открыть файл '" + missing + "' (No such file or directory)"},
        // An input that is a directory opens, and its reading fails with a clear reason.
        {"read directory",
         [&] {
             char buf[4];
             ui_Fread(buf, 1, 4, ui_Fopen(dir_.path.c_str(), "r"));
         },
         "failed to read from file '" + dir_.path + "' (Is a directory)",
         "не удалось прочитать из файла '" + dir_.path + "' (Is a directory)"},
        {"read past the end",
         [&] {
             char buf[8];
             ui_Fread(buf, 1, 8, ui_Fopen(file.c_str(), "r"));
         },
         "failed to read from file '" + file + "' (unexpected end of file)",
         "не удалось прочитать из файла '" + file + "' (неожиданный конец файла)"},
        {"read a stream opened elsewhere",
         [&] {
             char buf[8];
             ui_Fread(buf, 1, 8, fopen(file.c_str(), "r"));
         },
         "failed to read from file (unexpected end of file)",
         "не удалось прочитать из файла (неожиданный конец файла)"},
        {"write beyond the buffer",
         [&] {
             std::string big(1 << 20, 'x');
             ui_Fwrite(big.data(), 1, big.size(), ui_Fopen("/dev/full", "w"));
         },
         "failed to write to file '/dev/full' (No space left on device)",
         "не удалось записать в файл '/dev/full' (No space left on device)"},
        {"buffered write fails at close",
         [&] {
             FILE* f = ui_Fopen("/dev/full", "w");
             ui_Fwrite("x", 1, 1, f);
             ui_Fclose(f);
         },
         "cannot close file '/dev/full' (No space left on device)",
         "не удалось закрыть файл '/dev/full' (No space left on device)"},
        {"write to a closed descriptor", [&] { ui_Write(1000, "x", 1); },
         "failed to write to file (Bad file descriptor)",
         "не удалось записать в файл (Bad file descriptor)"},
        {"mkdir without parent", [&] { ui_Mkdir(missing.c_str(), 0755); },
         "cannot create directory '" + missing + "' (No such file or directory)",
         "не удалось создать каталог '" + missing + "' (No such file or directory)"},
        {"mkdir over a file", [&] { ui_Mkdir(file.c_str(), 0755); },
         "cannot create directory '" + file + "' (File exists)",
         "не удалось создать каталог '" + file + "' (File exists)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_IsLangEnglish = true;
        UI_EXPECT_EXIT_OUTPUT(c.run(), 1, "vyq: error: " + c.english + "\n");
        ui_IsLangEnglish = false;
        UI_EXPECT_EXIT_OUTPUT(c.run(), 1, "vyq: ошибка: " + c.russian + "\n");
    }
}

// Which paths each check accepts, without the fatal flag.
TEST_F(UiTmpTest, ExistenceChecks)
{
    const std::string file = dir_ / "f.c";
    MakeFile(file);
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        bool file_or_dir, dir, file;
    };
    const Case cases[] = {
        {"/dev/null", true, false, true},        {file, true, false, true},
        {dir_.path, true, true, false},          {fifo, true, false, true},
        {"/dev/zero", false, false, false}, // a device other than /dev/null
        {dir_ / "missing", false, false, false}, {file + "/below", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ui_IsFileOrDirExists(c.path.c_str(), false), c.file_or_dir);
        EXPECT_EQ(ui_IsDirExists(c.path.c_str(), false), c.dir);
        EXPECT_EQ(ui_IsFileExists(c.path.c_str(), false), c.file);
        if (c.file_or_dir) {
            EXPECT_TRUE(ui_IsFileOrDirExists(c.path.c_str(), true));
        }
        if (c.dir) {
            EXPECT_TRUE(ui_IsDirExists(c.path.c_str(), true));
        }
        if (c.file) {
            EXPECT_TRUE(ui_IsFileExists(c.path.c_str(), true));
        }
    }
}

TEST_F(UiTmpDeathTest, ExistenceCheckMessages)
{
    const std::string file = dir_ / "f.c";
    MakeFile(file);
    const std::string missing = dir_ / "missing.c";
    struct Case {
        std::function<bool()> check;
        std::string english;
        std::string russian;
    };
    const Case cases[] = {
        {[&] { return ui_IsFileExists(missing.c_str(), true); }, missing + ": no such file",
         missing + ": нет такого файла"},
        {[&] { return ui_IsFileExists(dir_.path.c_str(), true); },
         "file '" + dir_.path + "' is absent or inaccesable (Is a directory)",
         "файл '" + dir_.path + "' отсутствует или недоступен (Is a directory)"},
        {[&] { return ui_IsFileExists("/dev/zero", true); },
         "file '/dev/zero' is absent or inaccesable",
         "файл '/dev/zero' отсутствует или недоступен"},
        {[&] { return ui_IsFileOrDirExists(missing.c_str(), true); },
         "file or directory '" + missing + "' is absent or inaccesable (No such file or directory)",
         "файл или каталог '" + missing +
             "' отсутствует или недоступен (No such file or directory)"},
        {[&] { return ui_IsDirExists(file.c_str(), true); },
         "directory '" + file + "' is absent or inaccesable (Not a directory)",
         "каталог '" + file + "' отсутствует или недоступен (Not a directory)"},
        {[&] { return ui_IsDirExists(missing.c_str(), true); },
         "directory '" + missing + "' is absent or inaccesable (No such file or directory)",
         "каталог '" + missing + "' отсутствует или недоступен (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        ui_IsLangEnglish = true;
        UI_EXPECT_EXIT_OUTPUT(c.check(), 1, "vyq: error: " + c.english + "\n");
        ui_IsLangEnglish = false;
        UI_EXPECT_EXIT_OUTPUT(c.check(), 1, "vyq: ошибка: " + c.russian + "\n");
    }
}

// An input the user may not read is a user error naming it and the reason.  Run as an ordinary
// user, also when the tests run as root.
TEST_F(UiTmpDeathTest, UnreadableInputIsAUserError)
{
    const std::string secret = dir_ / "secret.c";
    MakeFile(secret, "int x;");
    ASSERT_EQ(chmod(secret.c_str(), 0), 0);
    auto as_user = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(98);
    };
    struct Case {
        std::function<void()> run;
        std::string message;
    };
    const Case cases[] = {
        {[&] { ui_IsFileOrDirExists(secret.c_str(), true); },
         "file or directory '" + secret + "' is absent or inaccesable (Permission denied)"},
        {[&] { ui_IsFileExists(secret.c_str(), true); },
         "file '" + secret + "' is absent or inaccesable (Permission denied)"},
        {[&] { ui_Fopen(secret.c_str(), "r"); },
         "cannot open file '" + secret + "' (Permission denied)"},
    };
    for (const Case& c : cases) {
        UI_EXPECT_EXIT_OUTPUT(
            {
                as_user();
                c.run();
            },
            1, "vyq: error: " + c.message + "\n");
    }
    EXPECT_EXIT(
        {
            as_user();
            exit(ui_IsFileExists(secret.c_str(), false) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "");
}
