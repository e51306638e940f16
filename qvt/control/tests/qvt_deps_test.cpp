// The make rule of the files the front end opened, in the -M, -MD, -MF, -MT, -MQ, -MP and
// SUNPRO_DEPENDENCIES forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "qvt/control/qvt_callbacks.h"
#include "qvt/control/tests/qvt_run_fixture.h"

namespace {

using namespace qvt_run_test;

class Deps : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        scr_SetStringOption("lang_src_file", "/tmp/cc1.c");
        scr_SetStringOption("dumpbase", "a.c");
        scr_SetStringOption("auxbase_strip", "a.o");
        qvt_Makedep = 1;
    }

    // Records the files (a trailing '!' marks a system header) and writes the rule to a stream.
    static std::string Write(std::initializer_list<const char*> files)
    {
        for (const char* f : files) {
            std::string name = f;
            bool system = name.back() == '!';
            if (system) {
                name.pop_back();
            }
            qvt_callback_AddIncludeFile(name.c_str(), system);
        }
        FILE* out = tmpfile();
        qvt_callback_PostPreprocess(out);
        rewind(out);
        std::string text;
        for (int c; (c = fgetc(out)) != EOF;) {
            text += (char)c;
        }
        fclose(out);
        return text;
    }
};

TEST_F(Deps, RuleListsEveryFileOnceAfterThePrimarySource)
{
    EXPECT_EQ(Write({"/tmp/cc1.c", "b.h", "c.h", "b.h", "s.h!"}),
              "a.o: a.c \\\n b.h \\\n c.h \\\n s.h\n");
    // The list was emptied by the write.
    EXPECT_EQ(Write({"/tmp/cc1.c"}), "a.o: a.c\n");
}

TEST_F(Deps, FormsOfTheRule)
{
    const struct {
        const char* name;
        std::function<void()> set;
        std::string expected;
    } cases[] = {
        {"MM", [] { qvt_MakedepOmitSystem = 1; }, "a.o: a.c \\\n b.h\n"},
        {"MT", [] { scr_SetStringOption("make_depends_target", "$out dir/x.o"); },
         "$out dir/x.o: a.c \\\n b.h \\\n s.h\n"},
        {"MQ",
         [] {
             scr_SetStringOption("make_depends_target", "$out");
             scr_SetBoolOption("make_depends_target_quoted", 1);
         },
         "$$out: a.c \\\n b.h \\\n s.h\n"},
        {"MP", [] { scr_SetBoolOption("make_depends_phony", 1); },
         "a.o: a.c \\\n b.h \\\n s.h\n\nb.h: \n\ns.h: \n"},
        {"SUNPRO", [] { scr_SetBoolOption("make_depends_omit_filename", 1); },
         "a.o:  \\\n b.h \\\n s.h\n"},
        {"pch",
         [] {
             scr_SetBoolOption("precompiled_header", 1);
             scr_SetStringOption("precompiled_header_file", "a.h.gch");
         },
         "a.h.gch: a.c \\\n b.h \\\n s.h\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* k :
             {"make_depends_target", "make_depends_target_quoted", "make_depends_phony",
              "make_depends_omit_filename", "precompiled_header"}) {
            scr_DeleteOption(k);
        }
        qvt_MakedepOmitSystem = 0;
        c.set();
        EXPECT_EQ(Write({"/tmp/cc1.c", "b.h", "s.h!", "b.h"}), c.expected);
    }
}

TEST_F(Deps, StandardInputIsNotListed)
{
    scr_SetStringOption("lang_src_file", "-");
    scr_DeleteOption("dumpbase");
    EXPECT_EQ(Write({"-", "b.h"}), "a.o:  \\\n b.h\n");
}

TEST_F(Deps, NothingIsRecordedWithoutDependencyOutput)
{
    qvt_Makedep = 0;
    EXPECT_EQ(Write({"/tmp/cc1.c", "b.h"}), "");
}

TEST_F(Deps, DependencyFileIsWrittenOrAppended)
{
    char dir[] = "/tmp/vyq_deps_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/a.d";
    scr_SetStringOption("make_depends_filename", path.c_str());
    EXPECT_EQ(Write({"/tmp/cc1.c", "b.h"}), "");
    scr_SetBoolOption("make_depends_append", 1);
    Write({"/tmp/cc1.c", "c.h"});
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a.o: a.c \\\n b.h\na.o: a.c \\\n c.h\n");
    remove(path.c_str());
    rmdir(dir);
}

using DepsDeathTest = Deps;

TEST_F(DepsDeathTest, UnwritableDependencyFileIsTheUsersError)
{
    scr_SetStringOption("make_depends_filename", "/nonexistent/dir/a.d");
    EXPECT_EXIT(Write({"/tmp/cc1.c"}), testing::ExitedWithCode(1),
                "failed to open dependency file /nonexistent/dir/a.d");
}

} // namespace
