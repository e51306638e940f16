// Test helpers of the driver's command line and steps: a fixture that parses a command line in a
// scratch directory holding the inputs, and readers of the store lists and file lists.
#ifndef VYQ_DRIVER_TESTS_MONITOR_TEST_UTIL_H
#define VYQ_DRIVER_TESTS_MONITOR_TEST_UTIL_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/scr.h"
#include "support/ui_message.h"

// Every test parses in a fresh driver state, in English without wrapping or colours, from inside
// a scratch directory that holds the input files and receives the temporary files (TMPDIR).
class MonitorTest : public ::testing::Test {
protected:
    inline static std::string dir_;

    static void SetUpTestSuite()
    {
        char tmpl[] = "/tmp/vyq_monitor_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd_ = cwd;
        const char* tmpdir = getenv("TMPDIR");
        had_tmpdir_ = tmpdir != nullptr;
        if (tmpdir) old_tmpdir_ = tmpdir;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        setenv("TMPDIR", dir_.c_str(), 1);
        for (const char* name :
             {"a.c", "b.c", "a.cpp", "h.h", "h.hpp", "a.i", "a.f", "a.F", "a.f90", "a.F90", "x.S",
              "x.s", "foo.o", "libz.a", "libz.so.1", "noext", "x.h.gch"})
            Touch(name);
        ASSERT_EQ(mkdir("sub", 0755), 0);
        Touch("sub/c.c");
    }

    static void TearDownTestSuite()
    {
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        if (had_tmpdir_)
            setenv("TMPDIR", old_tmpdir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::string cmd = "rm -rf '" + dir_ + "'";
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    }

    void SetUp() override
    {
        saved_ = {ui_IsLangEnglish, ui_OptionConvertKOI8ToUTF8, ui_IsColorizeMessages,
                  ui_MessageMaxWidth, ui_OptionNoWarnings};
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = false;
        ui_IsColorizeMessages = false;
        ui_MessageMaxWidth = 0;
        ui_OptionNoWarnings = false;
        vyq_Init();
    }

    void TearDown() override
    {
        vyq_Done();
        monitor_LangFlagName = "run_as_vyq";
        ui_IsLangEnglish = saved_.english;
        ui_OptionConvertKOI8ToUTF8 = saved_.convert;
        ui_IsColorizeMessages = saved_.colorize;
        ui_MessageMaxWidth = saved_.width;
        ui_OptionNoWarnings = saved_.no_warnings;
    }

    // Parses "vyq" followed by words as the driver does, up to and including classification.
    static void Parse(const std::vector<std::string>& words, const char* lang_flag = "run_as_vyq")
    {
        static std::vector<std::string> storage;
        static std::vector<char*> argv;
        storage = words;
        storage.insert(storage.begin(), "vyq");
        argv.clear();
        for (std::string& w : storage)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        monitor_LangFlagName = lang_flag;
        monitor_ParseOptions((int)storage.size(), argv.data(), vyq_ProcessPrimaryMonitorOptions);
    }

    // A temporary name of this run as "TMP" followed by its suffix; other names unchanged.
    static std::string Canon(const char* name)
    {
        std::string s = name ? name : "(null)";
        std::string prefix = dir_ + "/vyq_";
        if (s.compare(0, prefix.size(), prefix) == 0 && s.size() >= prefix.size() + 6)
            return "TMP" + s.substr(prefix.size() + 6);
        return s;
    }

    // "name:type:source type", then ">output" with the output's type when there is one.
    static std::vector<std::string> Entries(const vyq_Component_r& list)
    {
        std::vector<std::string> out;
        for (vyq_ComponentFile_r* f = list.head; f; f = f->next) {
            std::string s = Canon(f->name) + ":" + std::to_string(f->type) + ":" +
                            std::to_string(f->source_type);
            if (f->output)
                s += ">" + Canon(f->output->name) + ":" + std::to_string(f->output->type);
            out.push_back(s);
        }
        return out;
    }

    static std::vector<std::string> ListOption(const char* name)
    {
        std::vector<std::string> out;
        for (list_Unit_r* u = scr_GetFirstListUnit(name); u; u = u->prev)
            out.push_back(scr_GetListUnitString(u));
        return out;
    }

    // The words of an argument list after the program slot, temporaries canonical.
    static std::vector<std::string> Words(const vyq_Component_r& comp)
    {
        std::vector<std::string> out;
        for (int i = 1; i < comp.count; i++)
            out.push_back(Canon(comp.argv[i]));
        return out;
    }

    static std::string Str(const char* name)
    {
        const char* s = scr_GetStringOption(name);
        return s ? s : "(unset)";
    }

    static bool On(const char* name) { return scr_GetBoolOptionWithDefault(name, 0) != 0; }

    // A regular expression that matches text literally.
    static std::string Literal(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (strchr("\\^$.|?*+()[]{}", c)) out += '\\';
            out += c;
        }
        return out;
    }

    static void Touch(const char* name)
    {
        FILE* f = fopen(name, "w");
        ASSERT_NE(f, nullptr) << name;
        fclose(f);
    }

private:
    struct Saved {
        bool english, convert, colorize;
        unsigned int width;
        bool no_warnings;
    };
    Saved saved_{};
    inline static std::string old_cwd_;
    inline static std::string old_tmpdir_;
    inline static bool had_tmpdir_ = false;
};

#endif
