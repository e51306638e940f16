// Source types, file names, directories, the process-lifetime allocator, environment, versions
// and installation paths.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/scr.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "vyq_build_config.h"

TEST(UiReal, ProgramName)
{
    EXPECT_STREQ(ui_GetProgName(), "vyq");
}

TEST(UiReal, IsFileTTY)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(ui_IsFileTTY(file));
    fclose(file);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FILE* reader = fdopen(fds[0], "r");
    EXPECT_FALSE(ui_IsFileTTY(reader));
    fclose(reader);
    close(fds[1]);

    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    FILE* tty = fdopen(slave, "w");
    EXPECT_TRUE(ui_IsFileTTY(tty));
    fclose(tty);
    close(master);
}

// Results of every size are usable for their whole length, 8-byte aligned, and never overlap,
// also after the arena is used up and requests go to malloc.
TEST(UiReal, MallocGivesAlignedDisjointMemoryBeyondTheArena)
{
    std::vector<std::pair<uintptr_t, size_t>> blocks;
    auto take = [&](size_t size) {
        void* p = ui_Malloc(size);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << "size " << size;
        memset(p, static_cast<int>(blocks.size() & 0xff), size);
        blocks.emplace_back(reinterpret_cast<uintptr_t>(p), size);
    };
    for (size_t size : {65536, 70000})
        take(size);
    // Small requests alone use the arena up twice over.
    const size_t small[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 100};
    for (size_t total = 0; total < 2 * 65536;) {
        for (size_t size : small) {
            take(size);
            total += size;
        }
    }
    take(4096);
    // Nothing written later spilled into an earlier block.
    for (size_t i = 0; i < blocks.size(); i++) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(blocks[i].first);
        for (size_t k = 0; k < blocks[i].second; k++)
            ASSERT_EQ(p[k], i & 0xff) << "block " << i << " byte " << k;
    }
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 1; i < blocks.size(); i++) {
        // An empty request still owns a distinct address.
        size_t extent = std::max<size_t>(blocks[i - 1].second, 1);
        ASSERT_LE(blocks[i - 1].first + extent, blocks[i].first);
    }
}

TEST(UiReal, MallocSprintf)
{
    std::string long_text(100000, 'q');
    struct Case {
        std::string expected;
        char* got;
    };
    const Case cases[] = {
        {"", ui_MallocSprintf("%s", "")},
        {"ab-12", ui_MallocSprintf("%s-%d", "ab", 12)},
        {"100%", ui_MallocSprintf("%d%%", 100)},
        {"/x/" + long_text, ui_MallocSprintf("/x/%s", long_text.c_str())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(c.got) % 8, 0u);
    }
}

TEST(UiRealDeathTest, MallocFailureIsNotEnoughMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator refuses impossible sizes by itself";
#else
    // Also a request that rounding up to the arena's unit would wrap to nothing.
    EXPECT_EXIT(ui_Malloc(SIZE_MAX), testing::ExitedWithCode(1), "not enough memory");
    EXPECT_EXIT(ui_Malloc(SIZE_MAX / 2), testing::ExitedWithCode(1), "not enough memory");
#endif
}

// ---- Source types
// --------------------------------------------------------------------------------

TEST(UiReal, SrcTypeBySuffix)
{
    struct Case {
        const char* name;
        ui_SrcType_t type;
    };
    const Case cases[] = {
        {"a.c", UI_SRC_TYPE_C},
        {"a.C", UI_SRC_TYPE_CXX}, // case matters
        {"dir/x.cc", UI_SRC_TYPE_CXX},
        {"x.cpp", UI_SRC_TYPE_CXX},
        {"x.cp", UI_SRC_TYPE_CXX},
        {"x.cxx", UI_SRC_TYPE_CXX},
        {"x.c++", UI_SRC_TYPE_CXX},
        {"x.CPP", UI_SRC_TYPE_NONE},
        {"a.h", UI_SRC_TYPE_C_HEADER},
        {"a.H", UI_SRC_TYPE_CXX_HEADER},
        {"a.hh", UI_SRC_TYPE_CXX_HEADER},
        {"a.hpp", UI_SRC_TYPE_CXX_HEADER},
        {"a.i", UI_SRC_TYPE_C_PREPROCESSED},
        {"a.ii", UI_SRC_TYPE_CXX_PREPROCESSED},
        {"a.h.gch", UI_SRC_TYPE_PCH},
        {"a.f", UI_SRC_TYPE_FORTRAN_FIXED},
        {"a.for", UI_SRC_TYPE_FORTRAN_FIXED},
        {"a.ftn", UI_SRC_TYPE_FORTRAN_FIXED},
        {"a.F", UI_SRC_TYPE_FORTRAN_FIXED_CPP},
        {"a.FOR", UI_SRC_TYPE_FORTRAN_FIXED_CPP},
        {"a.FTN", UI_SRC_TYPE_FORTRAN_FIXED_CPP},
        {"a.FPP", UI_SRC_TYPE_FORTRAN_FIXED_CPP},
        {"a.f90", UI_SRC_TYPE_FORTRAN_FREE},
        {"a.f95", UI_SRC_TYPE_FORTRAN_FREE},
        {"a.f03", UI_SRC_TYPE_FORTRAN_FREE},
        {"a.f08", UI_SRC_TYPE_FORTRAN_FREE},
        {"a.F90", UI_SRC_TYPE_FORTRAN_FREE_CPP},
        {"a.F95", UI_SRC_TYPE_FORTRAN_FREE_CPP},
        {"a.F03", UI_SRC_TYPE_FORTRAN_FREE_CPP},
        {"a.F08", UI_SRC_TYPE_FORTRAN_FREE_CPP},
        {"m.wuq", UI_SRC_TYPE_WUQ},
        {"libx.a", UI_SRC_TYPE_LIBRARY},
        {"libx.al", UI_SRC_TYPE_LIBRARY},
        {"a.o", UI_SRC_TYPE_OBJECT},
        {"a.os", UI_SRC_TYPE_OBJECT},
        {"a.lo", UI_SRC_TYPE_OBJECT},
        {"libx.so", UI_SRC_TYPE_SHARED},
        {"a.S", UI_SRC_TYPE_ASM_CPP},
        {"a.s", UI_SRC_TYPE_ASM},
        {"noext", UI_SRC_TYPE_NONE},
        {"a.", UI_SRC_TYPE_NONE},
        {"a.xyz", UI_SRC_TYPE_NONE},
        {"dir.d/file", UI_SRC_TYPE_NONE},
        {"dir.c/file", UI_SRC_TYPE_NONE},
        // Versioned shared objects.
        {"libfoo.so.6", UI_SRC_TYPE_SHARED},
        {"libfoo.so.1.2.3", UI_SRC_TYPE_SHARED},
        {"/usr/lib/libfoo.so.10.22", UI_SRC_TYPE_SHARED},
        {"libfoo.so.x", UI_SRC_TYPE_NONE},
        {"libfoo.so.1a", UI_SRC_TYPE_NONE},
        {"libfoo.so.1..2", UI_SRC_TYPE_NONE},
        {"libfoo.so.1.", UI_SRC_TYPE_NONE},
        {"foo.1", UI_SRC_TYPE_NONE},
        {"libfoo.os.1", UI_SRC_TYPE_NONE},
        {".so.1", UI_SRC_TYPE_NONE}, // nothing before ".so"
        {"x.so.1", UI_SRC_TYPE_SHARED},
        {"1.2", UI_SRC_TYPE_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_GetSrcTypeBySuffix(c.name), c.type) << c.name;
}

// Every type's main suffix and language name, and the round trips they promise.
TEST(UiReal, SuffixAndLanguageOfEveryType)
{
    struct Case {
        ui_SrcType_t type;
        const char* suffix;
        const char* lang; // null: none
    };
    const Case cases[] = {
        {UI_SRC_TYPE_NONE, ".", "none"},
        {UI_SRC_TYPE_C, ".c", "c"},
        {UI_SRC_TYPE_C_HEADER, ".h", "c-header"},
        {UI_SRC_TYPE_C_PREPROCESSED, ".i", "cpp-output"},
        {UI_SRC_TYPE_CXX, ".C", "c++"},
        {UI_SRC_TYPE_CXX_HEADER, ".H", "c++-header"},
        {UI_SRC_TYPE_CXX_PREPROCESSED, ".ii", "c++-cpp-output"},
        {UI_SRC_TYPE_PCH, ".gch", nullptr},
        {UI_SRC_TYPE_FORTRAN_FIXED, ".f", "f77"},
        {UI_SRC_TYPE_FORTRAN_FIXED_CPP, ".F", "f77-cpp-input"},
        {UI_SRC_TYPE_FORTRAN_FREE, ".f90", "f95"},
        {UI_SRC_TYPE_FORTRAN_FREE_CPP, ".F90", "f95-cpp-input"},
        {UI_SRC_TYPE_OBJECT, ".o", nullptr},
        {UI_SRC_TYPE_LIBRARY, ".a", nullptr},
        {UI_SRC_TYPE_SHARED, ".so", nullptr},
        {UI_SRC_TYPE_WUQ, ".wuq", "wuq"},
        {UI_SRC_TYPE_ASM_CPP, ".S", "assembler-with-cpp"},
        {UI_SRC_TYPE_ASM, ".s", "assembler"},
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == UI_SRC_TYPE_COUNT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(ui_GetSuffixBySrcType(c.type), c.suffix);
        EXPECT_STREQ(ui_GetLangNameBySrcType(c.type), c.lang);
        if (c.type != UI_SRC_TYPE_NONE) {
            EXPECT_EQ(ui_GetSrcTypeBySuffix((std::string("x") + c.suffix).c_str()), c.type);
        }
        if (c.lang) {
            EXPECT_EQ(ui_GetSrcTypeByLangName(c.lang, "-x"), c.type);
        }
        bool need =
            c.type == UI_SRC_TYPE_FORTRAN_FIXED_CPP || c.type == UI_SRC_TYPE_FORTRAN_FREE_CPP;
        EXPECT_EQ(ui_IsFileTypeNeedPreprocess(c.type), need);
    }
    EXPECT_EQ(ui_FileTypeToPreprocessedFileType(UI_SRC_TYPE_FORTRAN_FIXED_CPP),
              UI_SRC_TYPE_FORTRAN_FIXED);
    EXPECT_EQ(ui_FileTypeToPreprocessedFileType(UI_SRC_TYPE_FORTRAN_FREE_CPP),
              UI_SRC_TYPE_FORTRAN_FREE);
    EXPECT_EQ(ui_GetLangNameBySrcType(UI_SRC_TYPE_COUNT), nullptr);
    EXPECT_EQ(ui_GetLangNameBySrcType(static_cast<ui_SrcType_t>(-1)), nullptr);
    // The table has its forty rows, the last ending it.
    size_t rows = 0;
    while (ui_ScrTypes[rows].suffix)
        rows++;
    EXPECT_EQ(rows + 1, 40u);
}

TEST(UiRealDeathTest, ImpossibleSrcTypesAreInternalErrors)
{
    const ui_SrcType_t bad[] = {UI_SRC_TYPE_COUNT, static_cast<ui_SrcType_t>(-1)};
    for (ui_SrcType_t type : bad)
        EXPECT_EXIT(ui_GetSuffixBySrcType(type), testing::ExitedWithCode(1),
                    "internal compiler error: source type out of range");
    for (ui_SrcType_t type : {UI_SRC_TYPE_C, UI_SRC_TYPE_FORTRAN_FIXED, UI_SRC_TYPE_ASM_CPP})
        EXPECT_EXIT(ui_FileTypeToPreprocessedFileType(type), testing::ExitedWithCode(1),
                    "internal compiler error: source type has no preprocessed form");
}

// Russian-only messages, read back in UTF-8, on one line.
class UiRealMessageTest : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        ui_OptionConvertKOI8ToUTF8 = true;
        ui_MessageMaxWidth = 0;
    }
};

using UiRealMessageDeathTest = UiRealMessageTest;

TEST_F(UiRealMessageDeathTest, UnknownLanguageNameListsTheValidOnes)
{
    const char* expected = "vyq: error: неправильный аргумент опции \"-x\". Допустимые значения: "
                           "none c c-header cpp-output c++ c++-header c++-cpp-output f77 "
                           "f77-cpp-input f95 f95-cpp-input%s assembler-with-cpp assembler\n";
    char with_wuq[512];
    char without_wuq[512];
    snprintf(with_wuq, sizeof(with_wuq), expected, " wuq");
    snprintf(without_wuq, sizeof(without_wuq), expected, "");
    // "cpp" is a suffix, not a language name.
    UI_EXPECT_EXIT_OUTPUT(ui_GetSrcTypeByLangName("cpp", "-x"), 1, with_wuq);
    // The driver knows no packed wuq files, by suffix or by language name.
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_SetSrcTypeWithoutWUQ(1);
            ui_GetSrcTypeByLangName("wuq", "-x");
        },
        1, without_wuq);
    EXPECT_EXIT(
        {
            ui_SetSrcTypeWithoutWUQ(1);
            bool ok = ui_GetSrcTypeBySuffix("m.wuq") == UI_SRC_TYPE_NONE &&
                      ui_GetSrcTypeBySuffix("a.s") == UI_SRC_TYPE_ASM &&
                      ui_GetSrcTypeByLangName("assembler", "-x") == UI_SRC_TYPE_ASM;
            exit(ok ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

// ---- File names
// ----------------------------------------------------------------------------------

TEST(UiReal, FileNameParts)
{
    struct Case {
        const char* name;
        const char* short_name;
        const char* dir;
        const char* ext;
    };
    const Case cases[] = {
        {"a.c", "a.c", ".", ".c"},
        {"dir/sub/a.c", "a.c", "dir/sub", ".c"},
        {"/abs/a", "a", "/abs", ""},
        {"dir.d/file", "file", "dir.d", ""},
        {"dir/", "dir/", ".", ""}, // ends in '/'
        {"a.b.c", "a.b.c", ".", ".c"},
        {"dir/.hidden", ".hidden", "dir", ".hidden"},
        {"", "", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ui_GetShortFileName(c.name), c.short_name);
        EXPECT_STREQ(ui_GetFileBaseName(c.name), c.short_name);
        EXPECT_STREQ(ui_GetFileDirName(c.name), c.dir);
        EXPECT_STREQ(ui_GetFileExt(c.name), c.ext);
    }
    // The short name points into the name; the base name is a copy.
    const char* name = "x/y.c";
    EXPECT_EQ(ui_GetShortFileName(name), name + 2);
    EXPECT_NE(ui_GetFileBaseName(name), name + 2);
}

TEST(UiReal, ChangeAndConcatFileNameExt)
{
    struct Case {
        const char* name;
        const char* suffix;
        unsigned int keep_dir;
        const char* expected;
    };
    const Case cases[] = {
        {"dir/a.b/c", ".o", 0, "c.o"},
        {"dir/a.b/c", ".o", 1, "dir/a.b/c.o"},
        {"dir/a.c", ".s", 0, "a.s"},
        {"dir/a.c", ".s", 1, "dir/a.s"},
        {"a.tar.gz", ".o", 1, "a.tar.o"},
        {"a", "", 0, "a"},
        {"a.c", "", 0, "a"},
        {"/x/.c", ".o", 0, ".o"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ui_ChangeFileNameExt(c.name, c.suffix, c.keep_dir), c.expected)
            << c.name << " " << c.suffix << " " << c.keep_dir;
    }
    EXPECT_STREQ(ui_ConcatFileNameExt("dir/a.c", ".o"), "dir/a.c.o");
}

TEST(UiReal, BaseAndAuxNamesFromTheStore)
{
    scr_DeleteOption("dumpbase");
    scr_DeleteOption("auxbase_strip");
    EXPECT_EQ(ui_GetBaseName(1), nullptr);
    EXPECT_EQ(ui_GetBaseName(0), nullptr);
    EXPECT_EQ(ui_CreateAuxName(".d"), nullptr);

    scr_SetStringOption("dumpbase", "src/dir/prog.c");
    scr_SetStringOption("auxbase_strip", "out.d/prog.o");
    EXPECT_EQ(ui_GetBaseName(1), scr_GetStringOption("dumpbase"));
    EXPECT_STREQ(ui_GetBaseName(0), "prog.c");
    EXPECT_EQ(ui_CreateAuxName(nullptr), scr_GetStringOption("auxbase_strip"));
    EXPECT_STREQ(ui_CreateAuxName(".gcno"), "out.d/prog.gcno");
    scr_SetStringOption("auxbase_strip", "out.d/prog");
    EXPECT_STREQ(ui_CreateAuxName(".d"), "out.d/prog.d");
    scr_DeleteOption("dumpbase");
    scr_DeleteOption("auxbase_strip");
}

TEST(UiReal, MungedFileNameForDepend)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"plain/a.h", "plain/a.h"},
        {"a.b c.h", "a.b\\ c.h"},
        {"a\tb.h", "a\\\tb.h"},
        {"a$b.h", "a$$b.h"},
        {"a#b.h", "a\\#b.h"},
        // Backslashes before a blank are doubled, others stay.
        {"a\\ b", "a\\\\\\ b"},
        {"a\\\\ b", "a\\\\\\\\\\ b"},
        {"a\\b", "a\\b"},
        {"a\\#", "a\\\\#"},
        {"  $$##", "\\ \\ $$$$\\#\\#"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char* got = ui_GetMungedFileNameForDepend(c.name);
        EXPECT_STREQ(got, c.expected) << c.name;
        free(got);
    }
}

// ---- Directories
// ---------------------------------------------------------------------------------

// A fresh directory for one test, removed with its files at the end.
struct UiScratchDir {
    std::string path;
    UiScratchDir()
    {
        char templ[] = "/tmp/vyq_ui_real_XXXXXX";
        path = mkdtemp(templ);
    }
    ~UiScratchDir() { std::filesystem::remove_all(path); }
};

TEST(UiReal, StartAndCurrentDirectories)
{
    UiScratchDir scratch;
    std::filesystem::create_directory(scratch.path + "/sub");
    std::string before = std::filesystem::current_path().string();
    // The start directory is taken at the first call and kept.
    std::string start = ui_GetStartDir();
    ui_ChDir(scratch.path.c_str());
    EXPECT_EQ(ui_GetStartDir(), start);
    EXPECT_EQ(std::string(ui_GetCurDir()), std::filesystem::canonical(scratch.path).string());
    ui_ChDir("sub");
    EXPECT_EQ(std::string(ui_GetCurDir()),
              std::filesystem::canonical(scratch.path + "/sub").string());
    EXPECT_STREQ(ui_ConvertPathToAbs("/abs/x.c"), "/abs/x.c");
    EXPECT_EQ(std::string(ui_ConvertPathToAbs("x.c")), start + "/x.c");
    ui_ChDir(before.c_str());
}

TEST(UiReal, IsFilesTheSame)
{
    UiScratchDir scratch;
    std::string a = scratch.path + "/a.c";
    fclose(fopen(a.c_str(), "w"));
    std::filesystem::create_symlink(a, scratch.path + "/link.c");
    struct Case {
        std::string p1, p2;
        bool same;
    };
    const Case cases[] = {
        {a, a, true},
        {a, scratch.path + "/./a.c", true},
        {a, scratch.path + "/../" + ui_GetShortFileName(scratch.path.c_str()) + "/a.c", true},
        {a, scratch.path + "/link.c", true},
        {a, scratch.path + "/b.c", false},
        // Files that do not exist compare as written.
        {scratch.path + "/b.c", scratch.path + "/b.c", true},
        {scratch.path + "/b.c", scratch.path + "/./b.c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_IsFilesTheSame(c.p1.c_str(), c.p2.c_str()), c.same) << c.p1 << " " << c.p2;
}

TEST_F(UiRealMessageDeathTest, ChDirFailure)
{
    UI_EXPECT_EXIT_OUTPUT(ui_ChDir("/nonexistent/dir"), 1,
                          "vyq: error: cannot change directory to '/nonexistent/dir' (No such "
                          "file or directory)\n");
    ui_IsLangEnglish = false;
    UI_EXPECT_EXIT_OUTPUT(ui_ChDir("/nonexistent/dir"), 1,
                          "vyq: ошибка: не удалось перейти в каталог '/nonexistent/dir' (No such "
                          "file or directory)\n");
}

// ---- Environment
// ---------------------------------------------------------------------------------

TEST(UiReal, AddPathsFromEnvToScrList)
{
    struct Case {
        const char* value; // null: unset
        std::vector<std::string> elements;
    };
    const Case cases[] = {
        {nullptr, {}},
        {"", {}},
        {"/a", {"/a"}},
        {"/a:/b/c", {"/a", "/b/c"}},
        {":/a::/b:", {"/a", "/b"}},
        {":::", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        scr_DeleteOption("test_env_paths");
        if (c.value) {
            setenv("VYQ_TEST_ENV_PATHS", c.value, 1);
        } else {
            unsetenv("VYQ_TEST_ENV_PATHS");
        }
        ui_AddPathsFromEnvToScrList("VYQ_TEST_ENV_PATHS", "test_env_paths");
        std::vector<std::string> got;
        for (list_Unit_r* u = scr_GetFirstListUnit("test_env_paths"); u; u = u->prev)
            got.push_back(scr_GetListUnitString(u));
        EXPECT_EQ(got, c.elements);
    }
    // Elements are appended to what the list holds.
    scr_DeleteOption("test_env_paths");
    scr_AddStringToList("test_env_paths", "/first");
    setenv("VYQ_TEST_ENV_PATHS", "/x:/y", 1);
    ui_AddPathsFromEnvToScrList("VYQ_TEST_ENV_PATHS", "test_env_paths");
    std::vector<std::string> got;
    for (list_Unit_r* u = scr_GetFirstListUnit("test_env_paths"); u; u = u->prev)
        got.push_back(scr_GetListUnitString(u));
    EXPECT_EQ(got, (std::vector<std::string>{"/first", "/x", "/y"}));
    unsetenv("VYQ_TEST_ENV_PATHS");
    scr_DeleteOption("test_env_paths");
}

// The environment is replaced for the test and put back.
class UiRealEnvTest : public UiRealMessageTest {
protected:
    void SetUp() override
    {
        UiRealMessageTest::SetUp();
        for (const ui_EnvDescr_r& env : ui_EnvDescrs) {
            const char* v = getenv(env.name);
            saved_.emplace_back(env.name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(env.name);
        }
    }
    void TearDown() override
    {
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        UiRealMessageTest::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(UiRealEnvTest, VerboseRecognizedEnvironment)
{
    setenv("TMPDIR", "/var/tmp", 1);
    setenv("GCC_COLORS", "", 1);
    setenv("VYQ_NOT_RECOGNISED", "x", 1);
    setenv("LANG", "C", 1);
    auto verbose = [](unsigned int as_request) {
        testing::internal::CaptureStderr();
        ui_VerboseRecongnizedEnvironment(as_request);
        return testing::internal::GetCapturedStderr();
    };
    // In table order, whatever the order of setting.
    EXPECT_EQ(verbose(0), "Environment affecting the compiler:\n"
                          " TMPDIR=\"/var/tmp\"\n"
                          " LANG=\"C\"\n"
                          " GCC_COLORS=\"\"\n"
                          "End of environment.\n");
    EXPECT_EQ(verbose(1), "TMPDIR=\"/var/tmp\"\nLANG=\"C\"\nGCC_COLORS=\"\"\n");
    ui_IsLangEnglish = false;
    EXPECT_EQ(verbose(0), "Переменные окружения, влияющие на работу компилятора:\n"
                          " TMPDIR=\"/var/tmp\"\n"
                          " LANG=\"C\"\n"
                          " GCC_COLORS=\"\"\n"
                          "Конец списка переменных окружения.\n");
    unsetenv("VYQ_NOT_RECOGNISED");
}

TEST_F(UiRealEnvTest, EnvHelpHasALinePerVariable)
{
    static const char* const names[] = {
        "TMPDIR",
        "CPATH",
        "C_INCLUDE_PATH",
        "CPLUS_INCLUDE_PATH",
        "DEPENDENCIES_OUTPUT",
        "SUNPRO_DEPENDENCIES",
        "LIBRARY_PATH",
        "LC_ALL",
        "LC_MESSAGES",
        "LANG",
        "TUVO_CFLAGS_FILE",
        "GCC_COLORS",
        "TERM",
        "TUVO_PROF_DIR",
        "TUVO_PROF_DIR_PROG",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == UI_ENV_DESCRS_NUM);
    testing::internal::CaptureStdout();
    ui_PrintEnvHelp(1);
    std::string raw = testing::internal::GetCapturedStdout();
    std::string expected;
    for (unsigned i = 0; i < UI_ENV_DESCRS_NUM; i++) {
        EXPECT_STREQ(ui_EnvDescrs[i].name, names[i]);
        expected += std::string("[option]") + names[i] +
                    "[/option]\n[argument][/argument]\n[help]" +
                    ui_ConvertStringFromKOI8RToUTF8(ui_EnvDescrs[i].descr) + "[/help]\n\n";
    }
    EXPECT_EQ(raw, expected);
    // Russian only, stored in KOI8-R.
    EXPECT_EQ(std::string(ui_ConvertStringFromKOI8RToUTF8(ui_EnvDescrs[0].descr)),
              "Каталог для временных файлов");
}

// ---- Versions
// ------------------------------------------------------------------------------------

TEST(UiReal, VersionsAndIdentity)
{
    std::string version = ui_GetVYQVersion();
    EXPECT_EQ(version, VYQ_RELEASE_VERSION);
    unsigned a, b, c;
    char rest;
    EXPECT_EQ(sscanf(version.c_str(), "%u.%u.%u%c", &a, &b, &c, &rest), 3) << version;
    EXPECT_EQ(std::string(ui_GetCompilerBuildDateTime()),
              std::string(VYQ_BUILD_DATE) + "::" + VYQ_BUILD_TIME);

    std::string label = ui_GetCompilerIdentLabelName();
    std::string expected =
        std::string("halvik_optimizing_compiler_v") + VYQ_RELEASE_VERSION + "_" + VYQ_BUILD_DATE;
    std::replace(expected.begin(), expected.end(), '-', '_');
    std::replace(expected.begin(), expected.end(), ' ', '_');
    EXPECT_EQ(label, expected);
    EXPECT_EQ(label.find_first_of(" -"), std::string::npos);
}

TEST(UiReal, TargetBuildAndVerboseVersion)
{
    EXPECT_STREQ(ui_GetTargetBuild(), "p43-tavel-linux");
    char name[] = "p43 custom build";
    ui_SetTargetBuild(name);
    name[0] = 'x'; // a copy is kept
    EXPECT_STREQ(ui_GetTargetBuild(), "p43 custom build");
    ui_SetGCCVersion("-gcc-version", "480");
    testing::internal::CaptureStderr();
    ui_VerboseCompilerVersion();
    std::string out = testing::internal::GetCapturedStderr();
    std::string line =
        std::string("vyq:") + VYQ_RELEASE_VERSION + ":" + VYQ_BUILD_DATE + ":p43-custom-build";
    std::replace(line.begin(), line.end(), ' ', '-');
    EXPECT_EQ(out, line + "\nThread model: posix\ngcc version 4.8.0 compatible.\n");
    ui_SetTargetBuild("p43-tavel-linux");
    ui_SetGCCVersion("-gcc-version", "930");
}

TEST(UiReal, GCCVersionSelection)
{
    EXPECT_STREQ(ui_GetGCCVersion(), "9.3.0");
    struct Case {
        const char* code;
        const char* version;
    };
    const Case cases[] = {
        {"440", "4.4.0"}, {"480", "4.8.0"}, {"550", "5.5.0"}, {"730", "7.3.0"}, {"930", "9.3.0"},
    };
    for (const Case& c : cases) {
        ui_SetGCCVersion("-gcc-version", c.code);
        EXPECT_STREQ(ui_GetGCCVersion(), c.version);
    }
}

TEST_F(UiRealMessageDeathTest, GCCVersionRefused)
{
    for (const char* bad : {"7.3.0", "73", "7300", "", "731"}) {
        SCOPED_TRACE(bad);
        UI_EXPECT_EXIT_OUTPUT(ui_SetGCCVersion("-gcc-version", bad), 1,
                              "vyq: error: неправильный аргумент опции \"-gcc-version\". "
                              "Допустимые значения: 440, 480, 550, 730, 930\n");
    }
}

// ---- Installation paths
// --------------------------------------------------------------------------

TEST_F(UiRealMessageTest, InternalDirectories)
{
    ui_SetHomeDir("/h/vyq-home");
    EXPECT_STREQ(ui_GetHomeDir(), "/h/vyq-home");
    ui_SetInternalDir("/h/vyq-home/1.0.0/p43-tavel-linux");
    const std::string base = "/h/vyq-home/1.0.0/p43-tavel-linux";
    ui_PathDescr_t d32 = ui_CreateSubArchDescr(UI_MODE_PTR_32);
    ui_PathDescr_t d64 = ui_CreateSubArchDescr(UI_MODE_PTR_64);
    ui_PathDescr_t odd = ui_CreateSubArchDescr(static_cast<ui_ModePtr_t>(3));
    EXPECT_EQ(d32.mode_ptr, UI_MODE_PTR_32);
    EXPECT_EQ(d64.mode_ptr, UI_MODE_PTR_64);
    struct Case {
        std::function<const char*()> get;
        const char* sub;
    };
    const Case cases[] = {
        {[] { return ui_GetInternalDir(); }, ""},
        {[] { return ui_GetInternalBinDir(); }, "/bin"},
        {[&] { return ui_GetInternalIncludeDir(d64); }, "/include"},
        {[&] { return ui_GetInternalIncludeCplusplusDir(d32); }, "/include/c++/include"},
        {[] { return ui_GetInternalIncludeLibstdcppDir(); }, "/include/c++/g++-v3"},
        {[] { return ui_GetInternalFFEModDir(); }, "/mod"},
        {[&] { return ui_GetInternalLibDir(d32); }, "/lib32"},
        {[&] { return ui_GetInternalLibDir(d64); }, "/lib64"},
        {[&] { return ui_GetInternalLibDir(odd); }, "/_fake_internal_lib_dir_"},
        {[] { return ui_GetInternalILDir(); }, "/il"},
    };
    for (const Case& c : cases) {
        const char* first = c.get();
        EXPECT_EQ(first, base + c.sub);
        EXPECT_EQ(c.get(), first) << "joined once";
    }
    // A new internal directory is seen by every subdirectory.
    ui_SetInternalDir("/other");
    for (const Case& c : cases)
        EXPECT_EQ(c.get(), std::string("/other") + c.sub);

    testing::internal::CaptureStderr();
    ui_VerboseInternalDir();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Internal dir: /other\n");
    ui_IsLangEnglish = false;
    testing::internal::CaptureStderr();
    ui_VerboseInternalDir();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Внутренний каталог: /other\n");
}

TEST(UiReal, FileSystemRoot)
{
    EXPECT_STREQ(ui_GetSysFSDir(), "");
    EXPECT_STREQ(ui_GetFullFSPath("/usr/include"), "/usr/include");
    ui_SetSysFSDir("/sysroot");
    EXPECT_STREQ(ui_GetSysFSDir(), "/sysroot");
    EXPECT_STREQ(ui_GetFullFSPath("/usr/include"), "/sysroot/usr/include");
    ui_SetSysFSDir("");
}

TEST(UiReal, SystemPathTables)
{
    struct Case {
        ui_PathDescr_t descr;
        const ui_SysPaths_r* table;
        const char* ld;
        const char* sys_lib;
        std::vector<std::string> libs;
    };
    const Case cases[] = {
        {ui_CreateSubArchDescr(UI_MODE_PTR_32),
         &ui_SysPaths_p43_linux_32,
         "/lib/ld-linux.so.2",
         "/usr/lib",
         {"/usr/local/lib", "/lib", "/usr/lib"}},
        {ui_CreateSubArchDescr(UI_MODE_PTR_64),
         &ui_SysPaths_p43_linux_64,
         "/lib64/ld-linux.so.2",
         "/usr/lib64",
         {"/usr/local/lib64", "/lib64", "/usr/lib64"}},
        // Anything but the 32-bit mode takes the 64-bit table.
        {ui_CreateSubArchDescr(static_cast<ui_ModePtr_t>(0)),
         &ui_SysPaths_p43_linux_64,
         "/lib64/ld-linux.so.2",
         "/usr/lib64",
         {"/usr/local/lib64", "/lib64", "/usr/lib64"}},
    };
    const std::vector<std::string> includes = {"/usr/local/include/sparc-linux-gnu",
                                               "/usr/local/include", "/usr/include/sparc-linux-gnu",
                                               "/usr/include"};
    for (const Case& c : cases) {
        const ui_SysPaths_r* paths = ui_GetDescrSysPaths(c.descr);
        ASSERT_EQ(paths, c.table);
        EXPECT_STREQ(paths->dynamic_linker, c.ld);
        EXPECT_STREQ(paths->sys_lib_dir, c.sys_lib);
        ASSERT_EQ(paths->lib_dirs_num, c.libs.size());
        for (unsigned i = 0; i < paths->lib_dirs_num; i++)
            EXPECT_EQ(paths->lib_dirs[i], c.libs[i]);
        ASSERT_EQ(paths->include_dirs_num, includes.size());
        for (unsigned i = 0; i < paths->include_dirs_num; i++)
            EXPECT_EQ(paths->include_dirs[i], includes[i]);
    }
}
