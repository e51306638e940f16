// Command lines of the driver's child processes and their running.
#include "driver/ui_exec.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/buff.h"
#include "support/koi8.h"
#include "support/mem_manager.h"
#include "support/str.h"
#include "support/ui_message.h"

// Records and word units come from the module's own pools, so a driver that runs thousands of
// steps reuses the same few units.
static mem_Pool_r* ui_ExecPool;
static mem_Pool_r* ui_ExecParamPool;

ui_Exec_r* ui_CreateExec(const char* program)
{
    if (ui_ExecPool == nullptr) {
        ui_ExecPool = mem_NewPoolFixed(sizeof(ui_Exec_r), 16);
        ui_ExecParamPool = slist_NewPool();
    }
    ui_Exec_r* exec = (ui_Exec_r*)mem_NewEntry(ui_ExecPool);
    exec->program = str_GetStrDup(program);
    exec->param_count = 0;
    exec->params = nullptr;
    exec->last = nullptr;
    return exec;
}

void ui_ChangeExecProg(ui_Exec_r* exec, const char* program)
{
    free(exec->program);
    exec->program = str_GetStrDup(program);
}

void ui_AddExecParam(ui_Exec_r* exec, const char* word)
{
    slist_Unit_r* unit = slist_InsRefInPool(nullptr, str_GetStrDup(word), ui_ExecParamPool);
    if (exec->last != nullptr) {
        exec->last->next = unit;
    } else {
        exec->params = unit;
    }
    exec->last = unit;
    exec->param_count++;
}

// A word the user could not read back from the printed line without quotes.
static bool ui_IsParamNeedQuotes(const char* word)
{
    return word[0] == '\0' || strpbrk(word, " \"()") != nullptr;
}

int ui_RunExec(ui_Exec_r* exec, bool verbose)
{
    char** argv = (char**)mem_Malloc(sizeof(char*) * (size_t)(exec->param_count + 2));
    int n = 0;
    argv[n++] = exec->program;
    for (slist_Unit_r* u = exec->params; u != nullptr; u = u->next) {
        argv[n++] = (char*)u->ref;
    }
    argv[n] = nullptr;

    if (verbose) {
        // One message for the whole line keeps it from being interleaved with anything else.
        buff_Buffer_t* line = buff_Newf("-> %s", exec->program);
        for (int i = 1; i < n; i++) {
            buff_Sprintf(line, ui_IsParamNeedQuotes(argv[i]) ? " '%s'" : " %s", argv[i]);
        }
        buff_PutSymbol(line, '\n');
        ui_UserVerbose("%s", buff_GetStrUnsafe(line));
        buff_Delete(line);
    }

    fflush(nullptr);
    int status = ui_Spawn(argv, verbose);
    fflush(nullptr);

    free(argv);
    free(exec->program);
    exec->program = nullptr;
    return status;
}

// The child reports why it could not become the program and ends at once: exit hooks belong to
// the driver (they would remove the driver's temporary files), so they must not run here.
[[noreturn]] static void ui_SpawnChildFailed(const char* program, int err)
{
    if (err == ENOENT) {
        ui_UserErrorNoExit(ui_Text("component %s not found", "компонента %s не найдена"_koi8),
                           program);
    } else {
        ui_UserErrorNoExit("execve() call error (%s)", strerror(err));
    }
    fflush(nullptr);
    _exit(1);
}

int ui_Spawn(char** argv, bool verbose)
{
    pid_t pid = fork();
    if (pid < 0) ui_UserErrorWithErrno(errno, "fork() call error");
    if (pid == 0) {
        execvp(argv[0], argv);
        ui_SpawnChildFailed(argv[0], errno);
    }

    int wstatus = 0;
    pid_t got;
    // A signal caught by the driver while it waits is no reason to lose its child.
    do {
        got = waitpid(pid, &wstatus, 0);
    } while (got < 0 && errno == EINTR);
    if (got != pid) ui_UserErrorWithErrno(errno, "wait() call error");

    if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) return 0;
    if (WIFSIGNALED(wstatus)) {
        int sig = WTERMSIG(wstatus);
        const char* descr = strsignal(sig);
        ui_UserMessage(ui_Text("Execution of %s terminated by signal \"%s\" (%d)\n",
                               "Выполнение %s прервано сигналом \"%s\" (%d)\n"_koi8),
                       argv[0], descr != nullptr ? descr : "?", sig);
        return 128 + sig;
    }
    int code = WEXITSTATUS(wstatus);
    if (verbose) {
        ui_UserVerbose(ui_Text("Execution of %s completed with error (return code %d)\n",
                               "Выполнение %s завершилось с ошибкой (код возврата %d)\n"_koi8),
                       argv[0], code);
    }
    return code;
}

void ui_DeleteExec(ui_Exec_r* exec)
{
    slist_Unit_r* u = exec->params;
    while (u != nullptr) {
        free(u->ref);
        u = slist_Remove(u, nullptr);
    }
    free(exec->program);
    mem_FreeEntry(exec);
}
