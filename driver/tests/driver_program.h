// Test fixture that runs the built driver in a scratch directory with recording stand-ins of the
// compilers, the assembler, the linker and the profile tool found first through -B.
#ifndef VYQ_DRIVER_TESTS_DRIVER_PROGRAM_H
#define VYQ_DRIVER_TESTS_DRIVER_PROGRAM_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/tests/program_run.h"
#include "vyq_build_config.h"

// Each stand-in appends its name and words as one line to $REC_LOG and the temporaries of TMPDIR
// that exist while it runs to $REC_TMP_LOG; it then runs $REC_DO (default "exit 3") when its name
// or one of its words equals $REC_ON, creates the file its -o or --output-pch= names, and writes
// one line to standard output when it preprocesses without -o.
class DriverProgram : public ::testing::Test {
protected:
    using Strings = std::vector<std::string>;

    struct Result {
        int status;       // the exit status, or 128 plus the signal that ended the driver
        std::string out;  // standard output
        std::string err;  // standard error
        Strings runs;     // one line per program run: its name and words
        Strings numbered; // the same lines with the temporaries told apart: TMP1.s, TMP2.o...
        Strings temps;    // per run, "name:" and the temporaries that existed, numbered as above
                          // when a run names them, else TMP and the suffix
        Strings files;    // what the run left in the current directory, beside the inputs
        Strings tmp_left; // what the run left in TMPDIR
    };

    struct Options {
        const char* program = "vyq";   // vyq, vyq++ or vyqfortran
        bool prefix = true;            // put the stand-ins' -B first
        const char* fail_on = nullptr; // REC_ON
        const char* action = nullptr;  // REC_DO
        Strings env;                   // "NAME=VALUE" sets, "NAME" unsets, after the defaults
    };

    static void SetUpTestSuite()
    {
        char tmpl[] = "/tmp/vyqtest_program_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        for (const char* sub : {"/bin", "/rec", "/tmp"})
            ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
        for (const char* tool : {"gurvet", "gurvet64", "frimo", "frimo64", "as", "ld", "dranvo"}) {
            std::string path = dir_ + "/bin/" + tool;
            std::ofstream script(path);
            script << "#!/bin/sh\n"
                      "me=${0##*/}\n"
                      "{ printf '%s' \"$me\"; for a in \"$@\"; do printf ' %s' \"$a\"; done; "
                      "printf '\\n'; } >> \"$REC_LOG\"\n"
                      "{ printf '%s:' \"$me\"; for f in \"$TMPDIR\"/vyq_*; do [ -e \"$f\" ] && "
                      "printf ' %s' \"$f\"; done; printf '\\n'; } >> \"$REC_TMP_LOG\"\n"
                      "for a in \"$me\" \"$@\"; do [ -n \"$REC_ON\" ] && [ \"$a\" = \"$REC_ON\" ] "
                      "&& eval \"${REC_DO:-exit 3}\"; done\n"
                      "out=; prev=\n"
                      "for a in \"$@\"; do [ \"$prev\" = -o ] && out=$a; case $a in "
                      "--output-pch=*) out=${a#--output-pch=};; esac; prev=$a; done\n"
                      "if [ -n \"$out\" ]; then : > \"$out\"; "
                      "elif [ \"$1\" = -E ]; then echo \"preprocessed by $me\"; fi\n"
                      "exit 0\n";
            script.close();
            chmod(path.c_str(), 0755);
        }
        for (const char* name :
             {"a.c", "b.c", "a.cpp", "a.i", "a.ii", "h.h", "x.S", "a.F90", "foo.o"})
            std::ofstream(dir_ + "/" + name).close();
        inputs_ = List(dir_);
    }

    static void TearDownTestSuite() { Remove(dir_); }

    static Result Run(const Strings& args, const char* fail_on = nullptr)
    {
        Options options;
        options.fail_on = fail_on;
        return Run(args, options);
    }

    // Runs the built driver in the scratch directory; afterwards removes what the run made there
    // and in TMPDIR, so that every run starts from the inputs alone.
    static Result Run(const Strings& args, const Options& options)
    {
        std::string log = dir_ + "/rec/run.log";
        std::string tmp_log = dir_ + "/rec/tmp.log";
        std::string out = dir_ + "/rec/run.out";
        std::string err = dir_ + "/rec/run.err";
        unlink(log.c_str());
        unlink(tmp_log.c_str());
        std::string program = std::string(VYQ_BINARY_DIR "/driver/") + options.program;
        Strings words{program};
        if (options.prefix) words.push_back("-B" + dir_ + "/bin/");
        words.insert(words.end(), args.begin(), args.end());
        int status = test_RunProgram(words, dir_, out, err, [&] {
            setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
            setenv("REC_LOG", log.c_str(), 1);
            setenv("REC_TMP_LOG", tmp_log.c_str(), 1);
            for (const char* name : {"REC_ON", "REC_DO", "LC_MESSAGES", "GCC_COLORS",
                                     "TUVO_CFLAGS_FILE", "LIBRARY_PATH", "TUVO_PROF_DIR"})
                unsetenv(name);
            if (options.fail_on) setenv("REC_ON", options.fail_on, 1);
            if (options.action) setenv("REC_DO", options.action, 1);
            for (const std::string& e : options.env) {
                size_t eq = e.find('=');
                if (eq == std::string::npos)
                    unsetenv(e.c_str());
                else
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
        });
        Result r{status,
                 Read(out),
                 Read(err),
                 {},
                 {},
                 {},
                 {},
                 {}};
        std::map<std::string, std::string> numbers;
        for (const std::string& line : Lines(Read(log))) {
            r.runs.push_back(Canon(line));
            r.numbered.push_back(Canon(line, &numbers));
        }
        for (const std::string& line : Lines(Read(tmp_log))) {
            std::istringstream words_in(line);
            std::string word, text;
            words_in >> text;
            Strings names;
            while (words_in >> word)
                names.push_back(Canon(word, &numbers, false));
            std::sort(names.begin(), names.end());
            for (const std::string& n : names)
                text += " " + n;
            r.temps.push_back(text);
        }
        for (const std::string& name : List(dir_)) {
            if (std::find(inputs_.begin(), inputs_.end(), name) == inputs_.end()) {
                ListMade(name, &r.files, &numbers);
                Remove(dir_ + "/" + name);
            }
        }
        for (const std::string& name : List(dir_ + "/tmp")) {
            r.tmp_left.push_back(name);
            Remove(dir_ + "/tmp/" + name);
        }
        return r;
    }

    static std::string Read(const std::string& path) { return test_ReadFile(path); }

    static void Write(const std::string& name, const std::string& text = "")
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    }

    // Temporaries become TMP (or TMP and their number in order of first appearance), those of
    // TMPDIR without their directory; the installation's directories become short names.
    static std::string Canon(std::string line,
                             std::map<std::string, std::string>* numbers = nullptr,
                             bool number_new = true)
    {
        static const std::string internal =
            std::string(VYQ_DEFAULT_HOME_DIR) + "/" + VYQ_RELEASE_VERSION + "/p43-tavel-linux";
        std::regex temp("(" + dir_ + "/tmp/|[A-Za-z0-9_.]+/|^)vyq_[A-Za-z0-9]{6}");
        std::string canon;
        std::sregex_iterator end;
        size_t last = 0;
        for (std::sregex_iterator m(line.begin(), line.end(), temp); m != end; ++m) {
            canon += line.substr(last, m->position() - last);
            std::string name = "TMP";
            if (numbers) {
                std::string key = m->str();
                if (key.compare(0, 2, "./") == 0) key.erase(0, 2);
                auto it = numbers->find(key);
                if (it != numbers->end())
                    name = it->second;
                else if (number_new)
                    name = (*numbers)[key] = "TMP" + std::to_string(numbers->size() + 1);
            }
            canon += ((*m)[1] == dir_ + "/tmp/" ? "" : (*m)[1].str()) + name;
            last = m->position() + m->length();
        }
        canon += line.substr(last);
        canon = std::regex_replace(canon, std::regex(internal), "INTERNAL");
        return std::regex_replace(canon, std::regex(dir_), "DIR");
    }

    // The words every compiler-proper run starts with, with the optimisation level if any.
    static std::string Common(const std::string& opt = "")
    {
        return std::string(" --set-internal-dir INTERNAL --set-sysfs-dir ") + VYQ_DEFAULT_SYSROOT +
               " --mcpu-internal=tavel" + (opt.empty() ? "" : " " + opt) +
               " -isystem DIR/bin/include";
    }

    inline static std::string dir_;

private:
    static Strings Lines(const std::string& text)
    {
        Strings lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static Strings List(const std::string& dir)
    {
        Strings names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A new entry of the scratch directory, and everything in it when it is a directory.
    static void ListMade(const std::string& name, Strings* files,
                         std::map<std::string, std::string>* numbers)
    {
        struct stat st;
        bool is_dir = stat((dir_ + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        files->push_back(Canon(name, numbers) + (is_dir ? "/" : ""));
        if (is_dir)
            for (const std::string& sub : List(dir_ + "/" + name))
                ListMade(name + "/" + sub, files, numbers);
    }

    static void Remove(const std::string& path)
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (ec) ADD_FAILURE() << "cannot remove " << path << ": " << ec.message();
    }

    inline static Strings inputs_;
};

#endif
