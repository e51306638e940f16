// The driver's steps: classification of inputs into the step lists, output names, the words the
// hooks put in place of the file placeholder, the common compiler and assembler options, and the
// running of a step over its files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/tests/monitor_test_util.h"
#include "driver/vyq_config.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/scr.h"
#include "support/ui_real.h"

namespace {

using Strings = std::vector<std::string>;

class DriverSteps : public MonitorTest {
protected:
    void Reparse(const Strings& args, const char* lang = "run_as_vyq")
    {
        vyq_Done();
        vyq_Init();
        Parse(args, lang);
    }
};

// ---- Classification ----------------------------------------------------------------------------

struct ClassifyCase {
    Strings args;
    const char* lang;
    Strings pre, headers, asm_pre, work, compiler, assembler, linker;
};

TEST_F(DriverSteps, InputsAreClassifiedIntoStepLists)
{
    const char* c = "run_as_vyq";
    const ClassifyCase cases[] = {
        // Sources by execute mode.
        {{"-c", "a.c"}, c, {}, {}, {}, {}, {"a.c:1:1>TMP.s:16"}, {"TMP.s:16:1>a.o:12"}, {}},
        {{"-c", "-o", "x.o", "a.c"},
         c,
         {},
         {},
         {},
         {},
         {"a.c:1:1>TMP.s:16"},
         {"TMP.s:16:1>x.o:12"},
         {}},
        {{"-c", "sub/c.c"}, c, {}, {}, {}, {}, {"sub/c.c:1:1>TMP.s:16"}, {"TMP.s:16:1>c.o:12"}, {}},
        {{"-S", "a.c"}, c, {}, {}, {}, {}, {"a.c:1:1>a.s:16"}, {}, {}},
        {{"-S", "-o", "y.s", "a.i"}, c, {}, {}, {}, {}, {"a.i:3:3>y.s:16"}, {}, {}},
        {{"-fsyntax-only", "a.c"}, c, {}, {}, {}, {}, {"a.c:1:1"}, {}, {}},
        {{"-fsyntax-only", "-o", "out", "a.c"}, c, {}, {}, {}, {}, {"a.c:1:1>out:0"}, {}, {}},
        {{"a.c", "foo.o"},
         c,
         {},
         {},
         {},
         {},
         {"a.c:1:1>TMP.s:16"},
         {"TMP.s:16:1>TMP.o:12"},
         {"TMP.o:12:1", "foo.o:12:12"}},
        {{"-c", "a.c"},
         "run_as_vyqxx",
         {},
         {},
         {},
         {},
         {"a.c:4:4>TMP.s:16"},
         {"TMP.s:16:4>a.o:12"},
         {}},
        {{"-c", "-x", "c", "-"}, c, {}, {}, {}, {}, {"-:1:1>TMP.s:16"}, {"TMP.s:16:1>-.o:12"}, {}},
        {{"-save-temps", "-c", "a.c"},
         c,
         {},
         {},
         {},
         {},
         {"a.c:1:1>a.s:16"},
         {"a.s:16:1>a.o:12"},
         {}},
        // Fortran: a separate preprocessing step writes a temporary of the preprocessed type.
        {{"-c", "a.F90"},
         c,
         {},
         {},
         {},
         {"a.F90:11:11>TMP.F90:10"},
         {"TMP.F90:10:11>TMP.s:16"},
         {"TMP.s:16:11>a.o:12"},
         {}},
        {{"-fsyntax-only", "a.F90"},
         c,
         {},
         {},
         {},
         {"a.F90:11:11>TMP.f90:10"},
         {"TMP.f90:10:11"},
         {},
         {}},
        {{"-c", "-cpp", "a.f"},
         c,
         {},
         {},
         {},
         {"a.f:9:9>TMP.f:8"},
         {"TMP.f:8:9>TMP.s:16"},
         {"TMP.s:16:9>a.o:12"},
         {}},
        {{"-c", "-nocpp", "a.F"},
         c,
         {},
         {},
         {},
         {},
         {"a.F:8:8>TMP.s:16"},
         {"TMP.s:16:8>a.o:12"},
         {}},
        {{"-S", "a.f90"}, c, {}, {}, {}, {}, {"a.f90:10:10>a.s:16"}, {}, {}},
        // Headers.
        {{"h.h"}, c, {}, {"h.h:2:2>h.h.gch:7"}, {}, {}, {}, {}, {}},
        {{"-o", "x.gch", "h.h"}, c, {}, {"h.h:2:2>x.gch:7"}, {}, {}, {}, {}, {}},
        {{"-c", "h.hpp", "a.c"},
         c,
         {},
         {"h.hpp:5:5>h.hpp.gch:7"},
         {},
         {},
         {"a.c:1:1>TMP.s:16"},
         {"TMP.s:16:1>a.o:12"},
         {}},
        // Assembler sources.
        {{"-fsyntax-only", "x.S", "x.s"}, c, {}, {}, {}, {}, {}, {}, {}},
        {{"-S", "x.s"}, c, {}, {}, {}, {}, {}, {}, {}},
        {{"-S", "x.S"}, c, {}, {}, {"x.S:15:15>x.s:16"}, {}, {}, {}, {}},
        {{"-c", "x.S"}, c, {}, {}, {"x.S:15:15>TMP.s:16"}, {}, {}, {"TMP.s:16:15>x.o:12"}, {}},
        {{"x.S"},
         c,
         {},
         {},
         {"x.S:15:15>TMP.s:16"},
         {},
         {},
         {"TMP.s:16:15>TMP.o:12"},
         {"TMP.o:12:15"}},
        {{"-c", "x.s"}, c, {}, {}, {}, {}, {}, {"x.s:16:16>x.o:12"}, {}},
        {{"x.s"}, c, {}, {}, {}, {}, {}, {"x.s:16:16>TMP.o:12"}, {"TMP.o:12:16"}},
        // Preprocessing only.
        {{"-E", "a.c", "b.c"}, c, {"a.c:1:1", "b.c:1:1"}, {}, {}, {}, {}, {}, {}},
        {{"-E", "a.c", "-o", "out.i"}, c, {"a.c:1:1>out.i:0"}, {}, {}, {}, {}, {}, {}},
        {{"-E", "-cpp", "a.f", "a.F90", "x.S", "h.h"},
         c,
         {"a.f:9:9", "a.F90:11:11", "x.S:15:15", "h.h:2:2"},
         {},
         {},
         {},
         {},
         {},
         {}},
        {{"-E", "-"}, c, {"-:1:1"}, {}, {}, {}, {}, {}, {}},
        {{"-E", "foo.o", "x.s", "a.i", "-lm"},
         c,
         {},
         {},
         {},
         {},
         {},
         {},
         {"foo.o:12:12", "x.s:12:12", "a.i:12:12", "-lm:12:12"}},
        // Linker inputs.
        {{"-c", "foo.o", "-lm", "noext"},
         c,
         {},
         {},
         {},
         {},
         {},
         {},
         {"foo.o:12:12", "-lm:13:13", "noext:0:0"}},
        {{"-Wl,--as-needed", "foo.o", "libz.so.1"},
         c,
         {},
         {},
         {},
         {},
         {},
         {},
         {"--as-needed:17:17", "foo.o:12:12", "libz.so.1:14:14"}},
    };
    for (const ClassifyCase& k : cases) {
        std::string title;
        for (const std::string& a : k.args)
            title += a + " ";
        SCOPED_TRACE(title + k.lang);
        Reparse(k.args, k.lang);
        EXPECT_EQ(Entries(vyq_PreprocessorFiles), k.pre);
        EXPECT_EQ(Entries(vyq_HeaderFiles), k.headers);
        EXPECT_EQ(Entries(vyq_AsmPreprocFiles), k.asm_pre);
        EXPECT_EQ(Entries(vyq_WorkPreprocessorFiles), k.work);
        EXPECT_EQ(Entries(vyq_CompilerFiles), k.compiler);
        EXPECT_EQ(Entries(vyq_AsmFiles), k.assembler);
        EXPECT_EQ(Entries(vyq_LinkerFiles), k.linker);
    }
}

TEST_F(DriverSteps, TemporariesAreCreatedInTheTemporaryDirectory)
{
    Parse({"a.c", "x.S"});
    for (const vyq_Component_r* list : {&vyq_AsmFiles, &vyq_LinkerFiles}) {
        for (vyq_ComponentFile_r* f = list->head; f; f = f->next) {
            EXPECT_EQ(Canon(f->name).substr(0, 3), "TMP") << f->name;
            struct stat st;
            EXPECT_EQ(stat(f->name, &st), 0) << f->name;
        }
    }
    // Every entry has its own serial number, in order of making.
    int last = 0;
    for (vyq_ComponentFile_r* f = vyq_LinkerFiles.head; f; f = f->next) {
        EXPECT_GT(f->id, last);
        last = f->id;
    }
}

// ---- Names and types ---------------------------------------------------------------------------

TEST_F(DriverSteps, OutputNames)
{
    EXPECT_STREQ(monitor_GenOutFileName("dir/a.b/c", ".o"), "c.o");
    EXPECT_STREQ(monitor_GenOutFileName("sub/x.cpp", ".s"), "x.s");
    EXPECT_STREQ(monitor_GenOutFileName("noext", ".o"), "noext.o");
    scr_SetStringOption("output_name", "given");
    EXPECT_STREQ(monitor_GenOutFileName("sub/x.cpp", ".s"), "given");
}

TEST_F(DriverSteps, FortranCorrection)
{
    struct {
        bool cpp, nocpp;
        int type, expected;
    } cases[] = {
        {false, false, 8, 8}, {false, false, 9, 9}, {false, false, 10, 10}, {false, false, 11, 11},
        {true, false, 8, 9},  {true, false, 9, 9},  {true, false, 10, 11},  {true, false, 11, 11},
        {false, true, 8, 8},  {false, true, 9, 8},  {false, true, 10, 10},  {false, true, 11, 10},
    };
    for (auto& k : cases) {
        scr_SetBoolOption("cpp.option_on", k.cpp);
        scr_SetBoolOption("cpp.option_off", k.nocpp);
        EXPECT_EQ(monitor_CorrectFortranFileType(k.type), k.expected)
            << k.type << " cpp " << k.cpp << " nocpp " << k.nocpp;
    }
    EXPECT_EXIT(monitor_CorrectFortranFileType(VYQ_FILE_C), testing::ExitedWithCode(1),
                "internal compiler error: file type is not a Fortran type");
}

TEST_F(DriverSteps, DriverSuffixTableHasNoWuq)
{
    EXPECT_EQ(vyq_GetFileTypeBySuffix("a.S"), VYQ_FILE_ASM_CPP);
    EXPECT_EQ(vyq_GetFileTypeBySuffix("a.s"), VYQ_FILE_ASM);
    EXPECT_EQ(vyq_GetFileTypeBySuffix("a.wuq"), VYQ_FILE_NONE);
    EXPECT_STREQ(vyq_GetSuffixByFileType(VYQ_FILE_ASM_CPP), ".S");
    EXPECT_STREQ(vyq_GetSuffixByFileType(VYQ_FILE_ASM), ".s");
    EXPECT_STREQ(vyq_GetLangNameByFileType(VYQ_FILE_ASM_CPP), "assembler-with-cpp");
    EXPECT_STREQ(vyq_GetLangNameByFileType(VYQ_FILE_FORTRAN_FREE), "f95");
    EXPECT_EQ(vyq_GetLangNameByFileType(VYQ_FILE_OBJECT), nullptr);
    EXPECT_EQ(vyq_GetLangNameByFileType(VYQ_FILE_LINKER_OPTION), nullptr);
    EXPECT_EQ(vyq_GetFileTypeByLangName("assembler", "-x"), VYQ_FILE_ASM);
}

// ---- Hooks -------------------------------------------------------------------------------------

struct HookCase {
    Strings args;
    const char* lang;
    vyq_Component_r* list;
    vyq_FileHook_t hook;
    Strings words; // for the first entry of list
};

TEST_F(DriverSteps, HooksReplaceThePlaceholder)
{
    const char* c = "run_as_vyq";
    const HookCase cases[] = {
        {{"-c", "a.c"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c", "-o", "TMP.s"}},
        {{"-c", "-o", "x.o", "a.c"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.c", "-auxbase-strip", "x.o", "a.c", "-o", "TMP.s"}},
        {{"-o", "prog", "a.c"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c", "-o", "TMP.s"}},
        {{"-S", "sub/c.c"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "sub/c.c", "-auxbase-strip", "c.o", "sub/c.c", "-o", "c.s"}},
        {{"-fsyntax-only", "a.c"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c"}},
        {{"-c", "a.c"},
         "run_as_vyqxx",
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "-x", "c++", "a.c", "-o", "TMP.s"}},
        {{"-c", "a.F90"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"--preprocessed-source", "-dumpbase", "a.F90", "-auxbase-strip", "a.o", "-x", "f95",
          "TMP.F90", "-o", "TMP.s"}},
        {{"-c", "a.F90"},
         c,
         &vyq_WorkPreprocessorFiles,
         monitor_FileHookPreprocessor,
         {"--lang-fortran", "-dumpbase", "a.F90", "-auxbase-strip", "a.o", "a.F90", "-o",
          "TMP.F90"}},
        {{"-c", "-cpp", "a.f"},
         c,
         &vyq_WorkPreprocessorFiles,
         monitor_FileHookPreprocessor,
         {"--lang-fortran", "-dumpbase", "a.f", "-auxbase-strip", "a.o", "-x", "f77-cpp-input",
          "a.f", "-o", "TMP.f"}},
        {{"-c", "-nocpp", "a.F"},
         c,
         &vyq_CompilerFiles,
         monitor_FileHookCompiler,
         {"-dumpbase", "a.F", "-auxbase-strip", "a.o", "-x", "f77", "a.F", "-o", "TMP.s"}},
        {{"-c", "x.S"},
         c,
         &vyq_AsmPreprocFiles,
         monitor_FileHookPreprocessor,
         {"--lang-asm", "-dumpbase", "x.S", "-auxbase-strip", "x.o", "x.S", "-o", "TMP.s"}},
        {{"-E", "a.c", "-o", "out.i"},
         c,
         &vyq_PreprocessorFiles,
         monitor_FileHookPreprocessor,
         {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c", "-o", "out.i"}},
        {{"-E", "-"},
         c,
         &vyq_PreprocessorFiles,
         monitor_FileHookPreprocessor,
         {"-dumpbase", "-", "-auxbase-strip", "-.o", "-x", "c", "-"}},
        {{"h.h"},
         c,
         &vyq_HeaderFiles,
         monitor_FileHookPCH,
         {"-dumpbase", "h.h", "-auxbase-strip", "h.o", "h.h", "--output-pch=h.h.gch"}},
        {{"h.h"},
         "run_as_vyqxx",
         &vyq_HeaderFiles,
         monitor_FileHookPCH,
         {"-dumpbase", "h.h", "-auxbase-strip", "h.o", "-x", "c++-header", "h.h",
          "--output-pch=h.h.gch"}},
        {{"-c", "x.s"}, c, &vyq_AsmFiles, monitor_FileHookStd, {"x.s", "-o", "x.o"}},
        {{"a.c", "foo.o", "-lm"},
         c,
         &vyq_LinkerFiles,
         monitor_FileHookStdMerge,
         {"TMP.o", "foo.o", "-lm"}},
    };
    for (const HookCase& k : cases) {
        std::string title;
        for (const std::string& a : k.args)
            title += a + " ";
        SCOPED_TRACE(title + k.lang);
        Reparse(k.args, k.lang);
        ASSERT_NE(k.list->head, nullptr);
        vyq_Component_r argv;
        vyq_InitComponent(&argv);
        k.hook(&argv, k.list->head);
        EXPECT_EQ(Words(argv), k.words);
        vyq_DoneComponent(&argv);
    }
}

TEST_F(DriverSteps, WholeProgramEntryIsItsOwnSource)
{
    vyq_ComponentFile_r* whole = monitor_NewFile("__vyq_whole_k2__.c", VYQ_FILE_OBJECT, VYQ_FILE_C);
    vyq_Component_r argv;
    vyq_InitComponent(&argv);
    monitor_FileHookCompilerAux(&argv, whole);
    EXPECT_EQ(Words(argv),
              (Strings{"-dumpbase", "__vyq_whole_k2__.c", "-auxbase-strip", "__vyq_whole_k2__.o"}));
    vyq_DoneComponent(&argv);
}

// ---- Records -----------------------------------------------------------------------------------

TEST_F(DriverSteps, ArgumentListsGrowAndFilesCountPrimaries)
{
    vyq_Component_r comp;
    vyq_InitComponent(&comp);
    EXPECT_EQ(comp.count, 1);
    EXPECT_EQ(comp.argv[0], nullptr);
    for (int i = 0; i < 70; i++)
        vyq_AddComponentOption(&comp, std::to_string(i).c_str());
    EXPECT_EQ(comp.count, 71);
    EXPECT_EQ(comp.capacity, 97);
    EXPECT_STREQ(comp.argv[70], "69");
    vyq_ComponentFile_r* out = monitor_NewFile("o", VYQ_FILE_OBJECT, VYQ_FILE_C);
    vyq_ComponentFile_r* a = vyq_AddComponentFile(&comp, "a", VYQ_FILE_C, VYQ_FILE_C, out);
    vyq_ComponentFile_r* b = vyq_AddComponentFile(&comp, "b", VYQ_FILE_FORTRAN_FIXED,
                                                  VYQ_FILE_FORTRAN_FIXED_CPP, nullptr);
    EXPECT_EQ(out->producer, a);
    EXPECT_EQ(comp.head, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(comp.tail, b);
    EXPECT_EQ(comp.primary, 1);
    vyq_DoneComponent(&comp);
}

// ---- Common options ----------------------------------------------------------------------------

TEST_F(DriverSteps, CompilerOptions)
{
    struct {
        Strings args;
        Strings after_dirs; // everything after --set-internal-dir and --set-sysfs-dir
    } cases[] = {
        {{"a.c"}, {"--mcpu-internal=tavel"}},
        {{"-O2", "-fopenmp", "-v", "-m64", "-mcpu=v9", "-B", "/b1", "-B/b2/", "-DX", "-MD", "a.c"},
         {"--mcpu-internal=ultrasparc3", "-fopenmp", "-pthread", "-v", "-O2", "-isystem",
          "/b1/include", "-isystem", "/b2/include", "-DX", "-MD"}},
        {{"-fopenmp-simd", "-vs", "-O0", "a.c"}, {"--mcpu-internal=tavel", "-fopenmp-simd"}},
        {{"-fwhole", "-O1", "a.c"}, {"--mcpu-internal=tavel", "-fwhole", "-fexceptions", "-O1"}},
        {{"-fwhole-shared", "-fPIC", "-O3", "a.c"},
         {"--mcpu-internal=tavel", "--fwhole-shared", "-fexceptions", "-O3", "-fPIC"}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.args[0]);
        Reparse(k.args);
        vyq_Component_r args;
        vyq_InitComponent(&args);
        monitor_AddCompilerOptions(&args);
        Strings expected{"--set-internal-dir", ui_GetInternalDir(), "--set-sysfs-dir",
                         vyq_FsDirToPassToCompiler};
        expected.insert(expected.end(), k.after_dirs.begin(), k.after_dirs.end());
        EXPECT_EQ(Words(args), expected);
        vyq_DoneComponent(&args);
    }
}

TEST_F(DriverSteps, AssemblerOptions)
{
    struct {
        Strings args;
        Strings words;
    } cases[] = {
        {{"a.c"}, {"-32", "-Atavel"}},
        {{"-m64", "-mcpu=v9", "a.c"}, {"-64", "-Av9b"}},
        {{"-fPIC", "a.c"}, {"-32", "-Atavel", "-K", "PIC"}},
        {{"-fpie", "-mcpu=sorin+", "a.c"}, {"-32", "-Asorin+", "-K", "PIC"}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.args[0]);
        Reparse(k.args);
        vyq_Component_r args;
        vyq_InitComponent(&args);
        monitor_AddAsmOptionsSubArch(&args);
        EXPECT_EQ(Words(args), k.words);
        vyq_DoneComponent(&args);
    }
}

// ---- Running a step ----------------------------------------------------------------------------

class DriverRunComponent : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        program_ = dir_ + "/rec";
        log_ = dir_ + "/rec.log";
        std::ofstream script(program_);
        script << "#!/bin/sh\n"
                  "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; "
                  "printf '\\n'; } >> \"$REC_LOG\"\n"
                  "for a in \"$@\"; do [ -n \"$REC_FAIL_ON\" ] && [ \"$a\" = \"$REC_FAIL_ON\" ] && "
                  "exit 3; done\n"
                  "exit 0\n";
        script.close();
        chmod(program_.c_str(), 0755);
        unlink(log_.c_str());
        setenv("REC_LOG", log_.c_str(), 1);
        unsetenv("REC_FAIL_ON");
        vyq_InitComponent(&args_);
        vyq_InitComponent(&files_);
        for (const char* name : {"a.c", "b.c", "h.h"})
            vyq_AddComponentFile(&files_, name, VYQ_FILE_C, VYQ_FILE_C, nullptr);
    }

    void TearDown() override
    {
        vyq_DoneComponent(&args_);
        vyq_DoneComponent(&files_);
        unsetenv("REC_LOG");
        unsetenv("REC_FAIL_ON");
        MonitorTest::TearDown();
    }

    Strings Log()
    {
        std::ifstream in(log_);
        Strings lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    void Args(const Strings& words)
    {
        for (const std::string& w : words)
            vyq_AddComponentOption(&args_, w.c_str());
    }

    std::string program_, log_;
    vyq_Component_r args_, files_;
};

TEST_F(DriverRunComponent, OnceForEachFile)
{
    Args({"-x", VYQ_FILENAME_PLACEHOLDER, "-y"});
    EXPECT_EQ(monitor_RunComponent(program_.c_str(), &args_, &files_, false, monitor_FileHookStd),
              0);
    EXPECT_EQ(Log(),
              (Strings{"rec [-x] [a.c] [-y]", "rec [-x] [b.c] [-y]", "rec [-x] [h.h] [-y]"}));
}

TEST_F(DriverRunComponent, OnceWithAllFiles)
{
    Args({VYQ_FILENAME_PLACEHOLDER, "-y"});
    EXPECT_EQ(
        monitor_RunComponent(program_.c_str(), &args_, &files_, true, monitor_FileHookStdMerge), 0);
    EXPECT_EQ(Log(), (Strings{"rec [a.c] [b.c] [h.h] [-y]"}));
}

TEST_F(DriverRunComponent, OnceWithoutFiles)
{
    Args({"--help=1", "", "a b"});
    EXPECT_EQ(monitor_RunComponent(program_.c_str(), &args_, nullptr, false, nullptr), 0);
    EXPECT_EQ(Log(), (Strings{"rec [--help=1] [] [a b]"}));
}

TEST_F(DriverRunComponent, EmptyListRunsNothing)
{
    vyq_Component_r empty;
    vyq_InitComponent(&empty);
    Args({VYQ_FILENAME_PLACEHOLDER});
    EXPECT_EQ(monitor_RunComponent(program_.c_str(), &args_, &empty, false, monitor_FileHookStd),
              0);
    EXPECT_EQ(Log(), Strings{});
    vyq_DoneComponent(&empty);
}

TEST_F(DriverRunComponent, FailureStopsTheStep)
{
    setenv("REC_FAIL_ON", "b.c", 1);
    Args({VYQ_FILENAME_PLACEHOLDER});
    EXPECT_EQ(monitor_RunComponent(program_.c_str(), &args_, &files_, false, monitor_FileHookStd),
              3);
    EXPECT_EQ(Log(), (Strings{"rec [a.c]", "rec [b.c]"}));
}

TEST_F(DriverRunComponent, MissingFileIsFatal)
{
    vyq_AddComponentFile(&files_, "gone.c", VYQ_FILE_C, VYQ_FILE_C, nullptr);
    // Libraries and linker words are not files; "-" is standard input.
    vyq_AddComponentFile(&files_, "-lgone", VYQ_FILE_LIBRARY, VYQ_FILE_LIBRARY, nullptr);
    vyq_AddComponentFile(&files_, "--gone", VYQ_FILE_LINKER_OPTION, VYQ_FILE_LINKER_OPTION,
                         nullptr);
    vyq_AddComponentFile(&files_, "-", VYQ_FILE_C, VYQ_FILE_C, nullptr);
    Args({VYQ_FILENAME_PLACEHOLDER});
    EXPECT_EXIT(monitor_RunComponent(program_.c_str(), &args_, &files_, false, monitor_FileHookStd),
                testing::ExitedWithCode(1),
                "^vyq: error: file or directory 'gone\\.c' is absent or inaccesable");
    EXPECT_EQ(Log(), Strings{});
}

// ---- The run without steps ---------------------------------------------------------------------

TEST_F(DriverSteps, RunsWithoutSteps)
{
    EXPECT_EXIT(
        {
            Parse({"-c"});
            exit(vyq_Run());
        },
        testing::ExitedWithCode(1), "^vyq: error: no input files\n$");
    EXPECT_EXIT(
        {
            Parse({"-c", "foo.o", "-lm", "-Wl,-z,now"});
            exit(vyq_Run());
        },
        testing::ExitedWithCode(0),
        "^vyq: warning: linker input file \"foo\\.o\" unused because linking not done\n"
        "vyq: warning: linker input file \"-lm\" unused because linking not done\n$");
    EXPECT_EXIT(
        {
            Parse({"-E", "foo.o"});
            exit(vyq_Run());
        },
        testing::ExitedWithCode(0),
        "^vyq: warning: linker input file \"foo\\.o\" unused because linking not done\n$");
    EXPECT_EXIT(
        {
            Parse({"-fsyntax-only", "x.S", "-S", "x.s"});
            exit(vyq_Run());
        },
        testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(
        {
            Parse({"-v", "-O2"});
            exit(vyq_Run());
        },
        testing::ExitedWithCode(0), "Thread model: posix");
}

} // namespace
