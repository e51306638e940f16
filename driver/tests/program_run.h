// Running a built program from a test: in a child process with the standard streams redirected
// to files, after the test has set the child's environment.
#ifndef VYQ_DRIVER_TESTS_PROGRAM_RUN_H
#define VYQ_DRIVER_TESTS_PROGRAM_RUN_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string test_ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs words[0] with its words: standard input from /dev/null, output and errors into the files
// out and err, in dir when it is not empty, in the C locale, with env() called in the child to
// set the rest of its environment. Returns the exit status, or 128 plus the ending signal.
template <class Env>
int test_RunProgram(std::vector<std::string> words, const std::string& dir, const std::string& out,
                    const std::string& err, Env env)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int in_fd = open("/dev/null", O_RDONLY);
        int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
            dup2(err_fd, 2) < 0)
            _exit(125);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        setenv("LC_ALL", "C", 1);
        env();
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

inline int test_RunProgram(std::vector<std::string> words, const std::string& dir,
                           const std::string& out, const std::string& err)
{
    return test_RunProgram(std::move(words), dir, out, err, [] {});
}

#endif
