// Test helpers for running the built driver with stand-in tools found through -B: stand-ins that
// log their words, the reader of that log, and the run of the driver in a scratch directory.
#ifndef VYQ_DRIVER_TESTS_FAKE_TOOLS_H
#define VYQ_DRIVER_TESTS_FAKE_TOOLS_H

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Words = std::vector<std::string>;
// Each tool run of a log: the tool's name and its words.
using Runs = std::vector<std::pair<std::string, Words>>;

inline std::string Join(const Words& words)
{
    std::string s;
    for (const std::string& w : words)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

inline void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
}

// A stand-in for a tool: logs its name and words, one a line, and ends with $FAKE_STATUS.
inline void WriteFakeTool(const std::string& path)
{
    WriteFile(path,
              "#!/bin/sh\n"
              "{ echo \"== ${0##*/}\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
              ">> \"$FAKE_LOG\"\n"
              "exit ${FAKE_STATUS:-0}\n",
              0755);
}

// The runs in a log: each tool's words after its "== name" line.
inline Runs ParseLog(const std::string& text)
{
    Runs runs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0)
            runs.push_back({line.substr(3), {}});
        else if (!runs.empty())
            runs.back().second.push_back(line);
    }
    return runs;
}

// Runs the built driver PROG in DIR with the stand-ins of DIR/tools first on its search path,
// a plain environment (English, TMPDIR=DIR/tmp, the stand-ins logging to LOG and ending with
// STATUS) plus ENV_EXTRA; its stdout and stderr go to DIR/stdout and DIR/stderr. Its status.
inline int RunDriver(const std::string& prog, const std::string& dir, const Words& words,
                     const std::string& log, const std::string& status = "0",
                     const std::string& env_extra = "")
{
    Words argv_s = {std::string(VYQ_BINARY_DIR) + "/driver/" + prog, "-B" + dir + "/tools/"};
    for (const std::string& w : words)
        argv_s.push_back(w);
    std::vector<char*> argv;
    for (std::string& w : argv_s)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    Words env_s = {"PATH=/usr/bin:/bin", "FAKE_LOG=" + log, "FAKE_STATUS=" + status, "LANG=C",
                   "TMPDIR=" + dir + "/tmp"};
    if (!env_extra.empty()) env_s.push_back(env_extra);
    std::vector<char*> env;
    for (std::string& w : env_s)
        env.push_back(w.data());
    env.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        int err = open((dir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int out = open((dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        dup2(out, 1);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

#endif
