// The link step: the linker's argument list and file order for the command-line situations that
// change it, the whole-program link's gathering, compiling and final links, and (through the
// built driver and stand-in tools) the command lines the linker really gets.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vyq_build_config.h"
#include <gtest/gtest.h>

#include "driver/tests/fake_tools.h"
#include "driver/ui_component.h"
#include "driver/vyq_config.h"
#include "driver/vyq_link.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/scr.h"
#include "support/ui_real.h"

namespace {

// Every store key the link reads; each case starts with none of them set.
const char* const kLinkKeys[] = {"link_type.static",
                                 "link_type.shared",
                                 "link_type.pie",
                                 "link_type.relocatable",
                                 "link.no_defaultlibs",
                                 "link.no_startfiles",
                                 "link.no_stdlib",
                                 "export_dynamic",
                                 "shared_libgcc",
                                 "static_libgcc",
                                 "static_libstdcxx",
                                 "static_libgfortran",
                                 "pg_mode",
                                 "unaligned",
                                 "pthreads",
                                 "omp",
                                 "fautopar",
                                 "need_libgcov",
                                 "gen_profile",
                                 "kgen_profile",
                                 "prof_atomic_add",
                                 "use_profile",
                                 "whole_mode",
                                 "whole_shared",
                                 "run_as_vyq",
                                 "run_as_vyqxx",
                                 "run_as_vyqfortran",
                                 "output_name",
                                 "profile_name",
                                 "LinkerOptions_Independent",
                                 "LinkerOptions_UserPaths",
                                 "LinkerOptions_Finish",
                                 "Linker2Options_Independent",
                                 "prefixes_B",
                                 "prefixes_LIBRARY_PATH",
                                 "test.link.paths"};

const char* const kStartFiles[] = {"crt1.o",   "gcrt1.o",    "Scrt1.o",       "crti.o",
                                   "crtn.o",   "crtbegin.o", "crtbeginS.o",   "crtbeginT.o",
                                   "crtend.o", "crtendS.o",  "crtunaligned.o"};

// "b:key" sets a flag, "s:key=value" a string, "l:key=value" appends to a list.
void ApplySetting(const std::string& setting)
{
    std::string body = setting.substr(2);
    size_t eq = body.find('=');
    switch (setting[0]) {
    case 'b':
        scr_SetBoolOption(body.c_str(), 1);
        break;
    case 's':
        scr_SetStringOption(body.substr(0, eq).c_str(), body.substr(eq + 1).c_str());
        break;
    case 'l':
        scr_AddStringToList(body.substr(0, eq).c_str(), body.substr(eq + 1).c_str());
        break;
    default:
        FAIL() << "bad setting " << setting;
    }
}

std::string Expand(const std::string& word)
{
    if (word[0] == '@') return monitor_Find(word.c_str() + 1, false, false);
    std::string s = word;
    ReplaceAll(s, "{fs}", ui_GetSysFSDir());
    ReplaceAll(s, "{rt}", ui_GetSysRunTimeFSDir());
    ReplaceAll(s, "{int}", ui_GetInternalDir());
    return s;
}

Words ExpandAll(const Words& words)
{
    Words out;
    for (const std::string& w : words)
        out.push_back(Expand(w));
    return out;
}

Words ArgsOf(const vyq_Component_r& comp)
{
    Words out;
    for (int i = 1; i < comp.count; i++)
        out.push_back(comp.argv[i] ? comp.argv[i] : "<null>");
    return out;
}

Words FilesOf(const vyq_Component_r& comp)
{
    Words out;
    for (vyq_ComponentFile_r* f = comp.head; f; f = f->next)
        out.push_back(f->name);
    return out;
}

// What the linker's command line is: the files in place of the placeholder.
Words MergeFiles(const vyq_Component_r& args, const vyq_Component_r& files)
{
    Words out;
    for (const std::string& w : ArgsOf(args)) {
        if (w == VYQ_FILENAME_PLACEHOLDER) {
            for (const std::string& f : FilesOf(files))
                out.push_back(f);
        } else {
            out.push_back(w);
        }
    }
    return out;
}

void FreeFiles(vyq_Component_r* comp)
{
    for (vyq_ComponentFile_r* f = comp->head; f;) {
        vyq_ComponentFile_r* next = f->next;
        vyq_FreeComponentFile(f);
        f = next;
    }
    vyq_DoneComponent(comp);
}

// The type every added entry must carry: start files 18 (so they are checked to exist), -l
// words 13 and other words 17 (so they are not).  Entries of the linker list keep their own.
void CheckTypes(const vyq_Component_r& files, const vyq_Component_r& linker_files)
{
    vyq_ComponentFile_r* input = linker_files.head;
    for (vyq_ComponentFile_r* f = files.head; f; f = f->next) {
        std::string name = f->name;
        if (input && name == input->name) {
            EXPECT_EQ(f->type, input->type) << name;
            EXPECT_EQ(f->source_type, input->source_type) << name;
            input = input->next;
            continue;
        }
        bool start = false;
        for (const char* s : kStartFiles)
            if (name == monitor_Find(s, false, false)) start = true;
        int want = start                      ? VYQ_FILE_START
                   : name.rfind("-l", 0) == 0 ? VYQ_FILE_LIBRARY
                   : name[0] == '-'           ? VYQ_FILE_LINKER_OPTION
                                              : -1;
        EXPECT_EQ(f->type, want) << name;
        EXPECT_EQ(f->source_type, want) << name;
    }
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : kLinkKeys)
            scr_DeleteOption(key);
        vyq_InitFileLists();
        if (!ui_GetInternalDir()) ui_SetInternalDir("/opt/test/vyq-home/1.0.0/p43-tavel-linux");
        char tmpl[] = "/tmp/vyq_link_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_cwd_ = std::filesystem::current_path();
        // The last, empty search prefix finds the start files here unless the installation has
        // its own.
        std::filesystem::current_path(dir_);
        for (const char* s : kStartFiles)
            WriteFile(dir_ + "/" + s, "");
        if (monitor_GetPtrMode() != 1) GTEST_SKIP() << "the tables are those of the 32-bit mode";
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::current_path(old_cwd_, ec);
        std::filesystem::remove_all(dir_, ec);
        for (const char* key : kLinkKeys)
            scr_DeleteOption(key);
        vyq_DoneFileLists();
    }

    // Runs the link's builders for the settings and the linker list; the linker's command line.
    Words BuildLink(const Words& settings, const std::vector<std::pair<const char*, int>>& inputs)
    {
        for (const std::string& s : settings)
            ApplySetting(s);
        for (auto& [name, type] : inputs)
            vyq_AddComponentFile(&vyq_LinkerFiles, name, type, type, nullptr);
        vyq_Component_r args, files;
        vyq_InitComponent(&args);
        vyq_InitComponent(&files);
        bool held = monitor_AddLinkerOptionsHead(&args);
        monitor_AddLinkerFiles(&files, &vyq_LinkerFiles);
        monitor_AddLinkerOptionsTail(&args, held);
        CheckTypes(files, vyq_LinkerFiles);
        Words out = MergeFiles(args, files);
        vyq_DoneComponent(&args);
        FreeFiles(&files);
        return out;
    }

    std::string dir_;
    std::filesystem::path old_cwd_;
};

// The libgcc group of each driver in a dynamic link.
#define LIBGCC_C "-lgcc", "--as-needed", "-lgcc_s", "--no-as-needed", "-lvyq", "-lmvec"
#define LIBGCC_S "-lgcc_s", "-lvyq", "-lmvec"
#define LIBGCC_STATIC "-lgcc", "-lgcc_eh", "-lvyq", "-lmvec"
#define DYN_HEAD                                                                                   \
    "--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "-dynamic-linker", "{rt}/lib/ld-linux.so.2"
#define INT_LIB "-L{int}/lib32"

struct LinkCase {
    const char* name;
    Words settings;
    Words expected;
};

TEST_F(LinkTest, CommandLineForEachSituation)
{
    const LinkCase cases[] = {
        {"C program",
         {"b:run_as_vyq"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", LIBGCC_C, "-lc", LIBGCC_C,
          "@crtend.o", "@crtn.o"}},
        {"C++ program",
         {"b:run_as_vyqxx"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", "-lstdc++", "-lm",
          LIBGCC_S, "-lc", LIBGCC_S, "@crtend.o", "@crtn.o"}},
        {"Fortran program",
         {"b:run_as_vyqfortran"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", "-lgfortran", "-lm",
          LIBGCC_S, "-lc", LIBGCC_S, "@crtend.o", "@crtn.o"}},
        {"-static",
         {"b:run_as_vyq", "b:link_type.static"},
         {"--sysroot={fs}", "-melf32_sparc", "-static", INT_LIB, "@crt1.o", "@crti.o",
          "@crtbeginT.o", "a.o", "--start-group", LIBGCC_STATIC, "-lc", "--end-group", "@crtend.o",
          "@crtn.o"}},
        {"-static -pthread in C++",
         {"b:run_as_vyqxx", "b:link_type.static", "b:pthreads"},
         {"--sysroot={fs}", "-melf32_sparc", "-static", INT_LIB, "@crt1.o", "@crti.o",
          "@crtbeginT.o", "a.o", "-lstdc++", "-lm", "--start-group", LIBGCC_STATIC, "-lpthread",
          "-lc", "--end-group", "@crtend.o", "@crtn.o"}},
        {"-shared",
         {"b:run_as_vyq", "b:link_type.shared"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "-shared", INT_LIB, "@crti.o",
          "@crtbeginS.o", "a.o", LIBGCC_C, "-lc", LIBGCC_C, "@crtendS.o", "@crtn.o"}},
        {"-shared -pg: no crt1 at all",
         {"b:run_as_vyqxx", "b:link_type.shared", "b:pg_mode"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "-shared", INT_LIB, "@crti.o",
          "@crtbeginS.o", "a.o", "-lstdc++", "-lm", LIBGCC_S, "-lc", LIBGCC_S, "@crtendS.o",
          "@crtn.o"}},
        {"-pie",
         {"b:run_as_vyqxx", "b:link_type.pie"},
         {DYN_HEAD, "-pie", INT_LIB, "@Scrt1.o", "@crti.o", "@crtbeginS.o", "a.o", "-lstdc++",
          "-lm", LIBGCC_S, "-lc", LIBGCC_S, "@crtendS.o", "@crtn.o"}},
        {"-pie -static: a static link",
         {"b:run_as_vyqxx", "b:link_type.pie", "b:link_type.static"},
         {"--sysroot={fs}", "-melf32_sparc", "-static", INT_LIB, "@crt1.o", "@crti.o",
          "@crtbeginT.o", "a.o", "-lstdc++", "-lm", "--start-group", LIBGCC_STATIC, "-lc",
          "--end-group", "@crtend.o", "@crtn.o"}},
        {"-pg",
         {"b:run_as_vyqxx", "b:pg_mode", "b:link_type.pie"},
         {DYN_HEAD, "-pie", INT_LIB, "@gcrt1.o", "@crti.o", "@crtbeginS.o", "a.o", "-lstdc++",
          "-lm", LIBGCC_S, "-lc", LIBGCC_S, "@crtendS.o", "@crtn.o"}},
        {"-r -o",
         {"b:run_as_vyq", "b:link_type.relocatable", "b:link_type.pie", "s:output_name=r.o"},
         {DYN_HEAD, "-o", "r.o", "--relocatable", INT_LIB, "a.o"}},
        {"-nostdlib", {"b:run_as_vyqxx", "b:link.no_stdlib"}, {DYN_HEAD, INT_LIB, "a.o"}},
        {"-nostartfiles",
         {"b:run_as_vyqxx", "b:link.no_startfiles"},
         {DYN_HEAD, INT_LIB, "a.o", "-lstdc++", "-lm", LIBGCC_S, "-lc", LIBGCC_S}},
        {"-nodefaultlibs",
         {"b:run_as_vyqxx", "b:link.no_defaultlibs"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", "@crtend.o", "@crtn.o"}},
        {"-fopenmp -fautopar -fprofile-generate --coverage in C++",
         {"b:run_as_vyqxx", "b:omp", "b:fautopar", "b:gen_profile", "b:need_libgcov"},
         {DYN_HEAD, INT_LIB,     "@crt1.o",   "@crti.o", "@crtbegin.o", "a.o",    "-ldranvo",
          "-lomp",  "-lqim",     "-lpthread", "-lm",     "-lstdc++",    "-lm",    "-lgcov",
          LIBGCC_S, "-lpthread", "-lc",       LIBGCC_S,  "@crtend.o",   "@crtn.o"}},
        {"-fprofile-generate-kernel",
         {"b:run_as_vyq", "b:gen_profile", "b:kgen_profile", "b:link.no_startfiles"},
         {DYN_HEAD, INT_LIB, "a.o", "-lkdranvo", LIBGCC_C, "-lc", LIBGCC_C}},
        {"-static-libgcc",
         {"b:run_as_vyq", "b:static_libgcc"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", LIBGCC_STATIC, "-lc",
          LIBGCC_STATIC, "@crtend.o", "@crtn.o"}},
        {"-shared-libgcc in C",
         {"b:run_as_vyq", "b:shared_libgcc"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtbegin.o", "a.o", LIBGCC_S, "-lc", LIBGCC_S,
          "@crtend.o", "@crtn.o"}},
        {"-static-libstdc++",
         {"b:run_as_vyqxx", "b:static_libstdcxx", "b:link.no_startfiles"},
         {DYN_HEAD, INT_LIB, "a.o", "-Bstatic", "-lstdc++", "-Bdynamic", "-lm", LIBGCC_S, "-lc",
          LIBGCC_S}},
        {"-static-libstdc++ -static",
         {"b:run_as_vyqxx", "b:static_libstdcxx", "b:link_type.static", "b:link.no_startfiles"},
         {"--sysroot={fs}", "-melf32_sparc", "-static", INT_LIB, "a.o", "-lstdc++", "-lm",
          "--start-group", LIBGCC_STATIC, "-lc", "--end-group"}},
        {"-static-libgfortran",
         {"b:run_as_vyqfortran", "b:static_libgfortran", "b:link.no_startfiles"},
         {DYN_HEAD, INT_LIB, "a.o", "-Bstatic", "-lgfortran", "-Bdynamic", "-lm", LIBGCC_S, "-lc",
          LIBGCC_S}},
        {"-fpermit-unaligned-ldd-std",
         {"b:run_as_vyq", "b:unaligned", "b:link.no_defaultlibs"},
         {DYN_HEAD, INT_LIB, "@crt1.o", "@crti.o", "@crtunaligned.o", "@crtbegin.o", "a.o",
          "@crtend.o", "@crtn.o"}},
        {"-fpermit-unaligned-ldd-std -shared",
         {"b:run_as_vyq", "b:unaligned", "b:link_type.shared", "b:link.no_defaultlibs"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "-shared", INT_LIB, "@crti.o",
          "@crtbeginS.o", "a.o", "@crtendS.o", "@crtn.o"}},
        {"linker words in their places",
         {"b:run_as_vyq", "b:link.no_stdlib", "b:export_dynamic", "b:link_type.pie",
          "l:LinkerOptions_Independent=-e", "l:LinkerOptions_Independent=start",
          "l:LinkerOptions_Independent=-s", "s:output_name=prog", "l:LinkerOptions_UserPaths=-L/x",
          "l:LinkerOptions_UserPaths=-R/y", "l:LinkerOptions_Finish=-T",
          "l:LinkerOptions_Finish=s.ld", "l:Linker2Options_Independent=--last"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "--export-dynamic",
          "-dynamic-linker", "{rt}/lib/ld-linux.so.2", "-pie", "-e", "start", "-s", "-o", "prog",
          "-L/x", "-R/y", INT_LIB, "a.o", "-T", "s.ld", "--last"}},
        {"-fwhole-shared -shared: -shared comes last",
         {"b:run_as_vyq", "b:link_type.shared", "b:whole_mode", "b:whole_shared",
          "b:link.no_stdlib", "l:Linker2Options_Independent=--last"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", INT_LIB, "a.o", "--last",
          "-shared"}},
        {"-shared without whole-program mode keeps its place",
         {"b:run_as_vyq", "b:link_type.shared", "b:whole_shared", "b:link.no_stdlib"},
         {"--sysroot={fs}", "--eh-frame-hdr", "-melf32_sparc", "-shared", INT_LIB, "a.o"}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : kLinkKeys)
            scr_DeleteOption(key);
        vyq_DoneFileLists();
        vyq_InitFileLists();
        Words got = BuildLink(c.settings, {{"a.o", VYQ_FILE_OBJECT}});
        EXPECT_EQ(Join(got), Join(ExpandAll(c.expected)));
    }
}

// -l, -Wl, and -Xlinker entries keep their command-line places among the objects.
TEST_F(LinkTest, LinkerListKeepsCommandLineOrder)
{
    Words got =
        BuildLink({"b:run_as_vyq", "b:link.no_stdlib"}, {{"a.o", VYQ_FILE_OBJECT},
                                                         {"--gc-sections", VYQ_FILE_LINKER_OPTION},
                                                         {"b.o", VYQ_FILE_OBJECT},
                                                         {"-lm", VYQ_FILE_LIBRARY},
                                                         {"-l", VYQ_FILE_LIBRARY},
                                                         {"z", VYQ_FILE_LIBRARY},
                                                         {"libx.so.1", VYQ_FILE_SHARED},
                                                         {"-z", VYQ_FILE_LINKER_OPTION},
                                                         {"now", VYQ_FILE_LINKER_OPTION},
                                                         {"c.o", VYQ_FILE_OBJECT}});
    EXPECT_EQ(Join(got), Join(ExpandAll({DYN_HEAD, INT_LIB, "a.o", "--gc-sections", "b.o", "-lm",
                                         "-l", "z", "libx.so.1", "-z", "now", "c.o"})));
}

// -B and LIBRARY_PATH elements become -L only for existing directories, less one trailing '/'.
TEST_F(LinkTest, UserPathsFromPrefixes)
{
    std::filesystem::create_directory(dir_ + "/lib");
    const char* elements[] = {"lib/", "lib", "/nonexistent/cross-", "", "a.o"};
    for (const char* e : elements)
        scr_AddStringToList("test.link.paths", (dir_ + "/" + e).c_str());
    scr_AddStringToList("test.link.paths", "lib//");
    vyq_Component_r args;
    vyq_InitComponent(&args);
    monitor_AddLinkerOptionsUserPathsB(&args, "test.link.paths");
    // dir_ + "/" is the directory itself.
    EXPECT_EQ(Join(ArgsOf(args)),
              Join({"-L" + dir_ + "/lib", "-L" + dir_ + "/lib", "-L" + dir_, "-Llib/"}));
    vyq_DoneComponent(&args);
}

// ---- Whole-program link ------------------------------------------------------------------------

TEST_F(LinkTest, WholeGatherOptionsDropTheOutputAndAddSystemLibraries)
{
    struct {
        const char* name;
        Words settings;
        Words link_args;
        Words expected;
    } cases[] = {
        {"dynamic",
         {},
         {"--sysroot=/r", "-o", "prog", "-oprog2", "-L/x", VYQ_FILENAME_PLACEHOLDER, "-T", "s.ld"},
         {"--link-mixed-wuq=2", "--relocatable", "-dy", "--binary-wuq-output", "--sysroot=/r",
          "-L/x", VYQ_FILENAME_PLACEHOLDER, "-T", "s.ld", "-L{fs}/usr/local/lib", "-L{fs}/lib",
          "-L{fs}/usr/lib", "-o", "W.wuq"}},
        {"static",
         {"b:link_type.static"},
         {"-static", VYQ_FILENAME_PLACEHOLDER},
         {"--link-mixed-wuq=2", "--relocatable", "-dn", "--binary-wuq-output", "-static",
          VYQ_FILENAME_PLACEHOLDER, "-L{fs}/usr/local/lib", "-L{fs}/lib", "-L{fs}/usr/lib", "-o",
          "W.wuq"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : kLinkKeys)
            scr_DeleteOption(key);
        for (const std::string& s : c.settings)
            ApplySetting(s);
        vyq_Component_r link_args, args;
        vyq_InitComponent(&link_args);
        vyq_InitComponent(&args);
        for (const std::string& w : c.link_args)
            vyq_AddComponentOption(&link_args, w.c_str());
        monitor_AddWholeGatherOptions(&args, &link_args, "W.wuq");
        EXPECT_EQ(Join(ArgsOf(args)), Join(ExpandAll(c.expected)));
        vyq_DoneComponent(&link_args);
        vyq_DoneComponent(&args);
    }
}

TEST_F(LinkTest, WholeFilesGatherWithoutProfileLibraryAndFinalLinkTakesTheNewObjectFirst)
{
    struct {
        const char* name;
        std::vector<std::pair<const char*, int>> files;
        Words gather;
        Words final_files;
    } cases[] = {
        {"start files, objects, libraries",
         {{"crt1.o", VYQ_FILE_START},
          {"crti.o", VYQ_FILE_START},
          {"-Bstatic", VYQ_FILE_LINKER_OPTION},
          {"a.o", VYQ_FILE_OBJECT},
          {"-ldranvo", VYQ_FILE_LIBRARY},
          {"b.o", VYQ_FILE_OBJECT},
          {"-lc", VYQ_FILE_LIBRARY},
          {"crtn.o", VYQ_FILE_START}},
         {"crt1.o", "crti.o", "-Bstatic", "a.o", "b.o", "-lc", "crtn.o"},
         {"crt1.o", "crti.o", "-Bstatic", "--ignore-pure-wuq-files", "W.o", "a.o", "-ldranvo",
          "b.o", "-lc", "crtn.o"}},
        {"an object first",
         {{"a.o", VYQ_FILE_OBJECT}, {"-ldranvox", VYQ_FILE_LIBRARY}},
         {"a.o", "-ldranvox"},
         {"--ignore-pure-wuq-files", "W.o", "a.o", "-ldranvox"}},
        {"no object",
         {{"-lx", VYQ_FILE_LIBRARY}, {"-ldranvo", VYQ_FILE_LIBRARY}},
         {"-lx"},
         {"-lx", "-ldranvo"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        vyq_Component_r files, gather;
        vyq_InitComponent(&files);
        vyq_InitComponent(&gather);
        for (auto& [name, type] : c.files)
            vyq_AddComponentFile(&files, name, type, type, nullptr);
        monitor_SplitWholeFiles(&files, &gather, "W.o");
        EXPECT_EQ(Join(FilesOf(gather)), Join(c.gather));
        EXPECT_EQ(Join(FilesOf(files)), Join(c.final_files));
        for (vyq_ComponentFile_r* f = files.head; f; f = f->next) {
            if (strcmp(f->name, "W.o") == 0) {
                EXPECT_EQ(f->type, VYQ_FILE_OBJECT);
            }
            if (strcmp(f->name, "--ignore-pure-wuq-files") == 0) {
                EXPECT_EQ(f->type, VYQ_FILE_LINKER_OPTION);
            }
        }
        int primary = 0;
        for (vyq_ComponentFile_r* f = files.head; f; f = f->next)
            primary += f->type == f->source_type;
        EXPECT_EQ(files.primary, primary);
        FreeFiles(&files);
        FreeFiles(&gather);
    }
}

TEST_F(LinkTest, WholeCompilerOptions)
{
    struct {
        const char* name;
        Words settings;
        Words profile;
    } cases[] = {
        {"plain", {}, {}},
        {"profile generation", {"b:gen_profile"}, {"-fprofile-generate"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : kLinkKeys)
            scr_DeleteOption(key);
        for (const std::string& s : c.settings)
            ApplySetting(s);
        vyq_Component_r common, args;
        vyq_InitComponent(&common);
        vyq_InitComponent(&args);
        monitor_AddCompilerOptions(&common);
        Words expected = ArgsOf(common);
        for (const std::string& w : c.profile)
            expected.push_back(w);
        for (const char* w : {"-dumpbase", "__vyq_whole_k2__.c", "-auxbase-strip",
                              "__vyq_whole_k2__.o", VYQ_FILENAME_PLACEHOLDER, "-o", "W.s"})
            expected.push_back(w);
        EXPECT_EQ(monitor_AddWholeCompilerOptions(&args, "W.s"), 0);
        EXPECT_EQ(Join(ArgsOf(args)), Join(expected));
        vyq_DoneComponent(&common);
        vyq_DoneComponent(&args);
    }
}

// ---- The built driver with stand-in tools ------------------------------------------------------

class LinkProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vyq_link_prog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        tools_ = dir_ + "/tools";
        std::filesystem::create_directory(tools_);
        std::filesystem::create_directory(dir_ + "/tmp");
        for (const char* t : {"ld", "as", "frimo", "frimo64", "gurvet", "gurvet64", "dranvo"})
            WriteFakeTool(tools_ + "/" + t);
        for (const char* s : kStartFiles)
            WriteFile(tools_ + "/" + s, "");
        for (const char* o : {"a.o", "b.o"})
            WriteFile(dir_ + "/" + o, "");
        log_ = dir_ + "/log";
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<std::pair<std::string, Words>> Runs() { return ParseLog(ReadFile(log_)); }

    // The words common to every link of the staged installation, with the stand-ins' -B.
    std::string Expect(Words words)
    {
        for (std::string& w : words) {
            if (w[0] == '@') w = tools_ + "/" + w.substr(1);
            ReplaceAll(w, "{sysroot}", VYQ_DEFAULT_SYSROOT);
            ReplaceAll(w, "{int}",
                       std::string(VYQ_DEFAULT_HOME_DIR) + "/" VYQ_RELEASE_VERSION
                                                           "/p43-tavel-linux");
            ReplaceAll(w, "{tools}", tools_);
            ReplaceAll(w, "{tmp}", dir_ + "/tmp");
        }
        return Join(words);
    }

    std::string dir_, tools_, log_;
};

TEST_F(LinkProgramTest, LinkerCommandLinePerPointerMode)
{
    struct {
        const char* name;
        const char* prog;
        Words words;
        Words expected;
    } cases[] = {
        {"C++, 32-bit",
         "vyq++",
         {"a.o", "-Wl,--gc-sections", "b.o", "-lm"},
         {"--sysroot={sysroot}",
          "--eh-frame-hdr",
          "-melf32_sparc",
          "-dynamic-linker",
          "/lib/ld-linux.so.2",
          "-L{tools}",
          "-L{int}/lib32",
          "@crt1.o",
          "@crti.o",
          "@crtbegin.o",
          "a.o",
          "--gc-sections",
          "b.o",
          "-lm",
          "-lstdc++",
          "-lm",
          LIBGCC_S,
          "-lc",
          LIBGCC_S,
          "@crtend.o",
          "@crtn.o"}},
        {"C, 64-bit, static",
         "vyq",
         {"-m64", "-static", "a.o", "-o", "prog", "-Wl2,--last", "-T", "s.ld"},
         {"--sysroot={sysroot}",
          "-melf64_sparc",
          "-static",
          "-o",
          "prog",
          "-L{tools}",
          "-L{int}/lib64",
          "@crt1.o",
          "@crti.o",
          "@crtbeginT.o",
          "a.o",
          "--start-group",
          LIBGCC_STATIC,
          "-lc",
          "--end-group",
          "@crtend.o",
          "@crtn.o",
          "-T",
          "s.ld",
          "--last"}},
        {"Fortran, 64-bit, -shared -nostartfiles",
         "vyqfortran",
         {"-m32", "-m64", "-shared", "-nostartfiles", "-Xlinker", "-Bsymbolic", "a.o"},
         {"--sysroot={sysroot}", "--eh-frame-hdr", "-melf64_sparc", "-shared", "-L{tools}",
          "-L{int}/lib64", "-Bsymbolic", "a.o", "-lgfortran", "-lm", LIBGCC_S, "-lc", LIBGCC_S}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(log_);
        ASSERT_EQ(RunDriver(c.prog, dir_, c.words, log_), 0) << ReadFile(dir_ + "/stderr");
        auto runs = Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].first, "ld");
        EXPECT_EQ(Join(runs[0].second), Expect(c.expected));
    }
}

TEST_F(LinkProgramTest, FailingLinkerStatusIsTheDriversStatus)
{
    EXPECT_EQ(RunDriver("vyq", dir_, {"a.o"}, log_, "3"), 3);
    EXPECT_EQ(Runs().size(), 1u);
}

TEST_F(LinkProgramTest, MissingStartFileIsFatal)
{
    // An installation without crtunaligned.o: an empty home directory.
    std::filesystem::remove(tools_ + "/crtunaligned.o");
    const std::string home = dir_ + "/empty-home";
    std::filesystem::create_directories(home);
    ASSERT_EQ(
        RunDriver("vyq", dir_, {"-set-home-dir", home, "-print-file-name=crtunaligned.o"}, log_),
        0);
    ASSERT_EQ(ReadFile(dir_ + "/stdout"), "crtunaligned.o\n");

    // Only a link that needs it misses it.
    EXPECT_EQ(RunDriver("vyq", dir_,
                        {"-set-home-dir", home, "-fpermit-unaligned-ldd-std", "-shared", "a.o"},
                        log_),
              0)
        << ReadFile(dir_ + "/stderr");
    std::filesystem::remove(log_);
    EXPECT_EQ(
        RunDriver("vyq", dir_, {"-set-home-dir", home, "-fpermit-unaligned-ldd-std", "a.o"}, log_),
        1);
    EXPECT_NE(ReadFile(dir_ + "/stderr").find("\"crtunaligned.o\" not found"), std::string::npos)
        << ReadFile(dir_ + "/stderr");
    EXPECT_FALSE(std::filesystem::exists(log_)) << "the linker must not run";
}

TEST_F(LinkProgramTest, WholeProgramLink)
{
    WriteFile(dir_ + "/prof.sum", "");
    ASSERT_EQ(RunDriver("vyq", dir_,
                        {"-fwhole", "-O2", "-fprofile-generate", "-nostartfiles", "a.o", "b.o",
                         "-lm", "-o", "prog"},
                        log_),
              0)
        << ReadFile(dir_ + "/stderr");
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, "ld");
    EXPECT_EQ(runs[1].first, "frimo");
    EXPECT_EQ(runs[2].first, "as");
    EXPECT_EQ(runs[3].first, "ld");

    // The temporaries W, S and O, by suffix, from the compiler's and assembler's words.
    const Words& comp = runs[1].second;
    ASSERT_GE(comp.size(), 3u);
    std::string wuq = comp[comp.size() - 3];
    ASSERT_EQ(comp[comp.size() - 2], "-o");
    std::string s = comp.back();
    EXPECT_EQ(wuq.rfind(dir_ + "/tmp/vyq_", 0), 0u) << wuq;
    EXPECT_EQ(wuq.substr(wuq.size() - 4), ".wuq");
    EXPECT_EQ(s.substr(s.size() - 2), ".s");
    const Words& as = runs[2].second;
    ASSERT_GE(as.size(), 3u);
    EXPECT_EQ(as[as.size() - 3], s);
    EXPECT_EQ(as[as.size() - 2], "-o");
    std::string obj = as.back();
    EXPECT_EQ(obj.substr(obj.size() - 2), ".o");

    std::string comp_text = Join(comp);
    EXPECT_NE(comp_text.find("-fwhole -fexceptions -O2"), std::string::npos) << comp_text;
    EXPECT_NE(comp_text.find("-fprofile-generate -dumpbase __vyq_whole_k2__.c -auxbase-strip "
                             "__vyq_whole_k2__.o " +
                             wuq + " -o " + s),
              std::string::npos)
        << comp_text;

    Words libs = {"-ldranvo", LIBGCC_C, "-lc", LIBGCC_C};
    Words gather_libs = {LIBGCC_C, "-lc", LIBGCC_C};
    Words head = {"--sysroot={sysroot}", "--eh-frame-hdr", "-melf32_sparc", "-dynamic-linker",
                  "/lib/ld-linux.so.2"};
    Words gather = {"--link-mixed-wuq=2", "--relocatable", "-dy", "--binary-wuq-output"};
    gather.insert(gather.end(), head.begin(), head.end());
    for (const char* w : {"-L{tools}", "-L{int}/lib32", "a.o", "b.o", "-lm"})
        gather.push_back(w);
    gather.insert(gather.end(), gather_libs.begin(), gather_libs.end());
    for (const char* w :
         {"-L{sysroot}/usr/local/lib", "-L{sysroot}/lib", "-L{sysroot}/usr/lib", "-o"})
        gather.push_back(w);
    EXPECT_EQ(Join(runs[0].second), Expect(gather) + " " + wuq);

    Words final_link = head;
    for (const char* w : {"-o", "prog", "-L{tools}", "-L{int}/lib32", "--ignore-pure-wuq-files"})
        final_link.push_back(w);
    final_link.push_back(obj);
    for (const char* w : {"a.o", "b.o", "-lm"})
        final_link.push_back(w);
    final_link.insert(final_link.end(), libs.begin(), libs.end());
    EXPECT_EQ(Join(runs[3].second), Expect(final_link));

    // The temporaries are gone once the driver has ended.
    for (const std::string& t : {wuq, s, obj})
        EXPECT_FALSE(std::filesystem::exists(t)) << t;
}

TEST_F(LinkProgramTest, WholeProgramStopsAtTheFirstFailure)
{
    ASSERT_EQ(RunDriver("vyq", dir_, {"-fwhole", "-O2", "a.o"}, log_, "5"), 5);
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, "ld");
    EXPECT_EQ(runs[0].second.at(0), "--link-mixed-wuq=2");
}

} // namespace
