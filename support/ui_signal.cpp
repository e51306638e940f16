// Process start and end, the signal handler and the exit hooks it shares with atexit.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "support/ice.h"
#include "support/koi8.h"
#include "support/ui_message.h"
#include "support/ui_options.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

// Hooks are read by the signal handler, which may interrupt a registration: a slot is filled
// before the count that publishes it.
static ui_AtExitHook_t ui_AtExitHooks[UI_AT_EXIT_HOOKS_MAX];
static std::atomic<unsigned int> ui_AtExitNumHooks;

// The stack SIGSEGV is handled on, so that a stack overflow still removes the temporary files.
static void* ui_SigAltStack;

// Never less than this, whatever the system's minimum: the handler runs the hooks on it.
enum : size_t { UI_SIG_ALT_STACK_MIN = 16384 };

void ui_AtExitAndSignal(ui_AtExitHook_t hook)
{
    unsigned int num = ui_AtExitNumHooks.load();
    VYQ_CHECK(num < UI_AT_EXIT_HOOKS_MAX, "too many exit hooks");
    ui_AtExitHooks[num] = hook;
    ui_AtExitNumHooks.store(num + 1);
    atexit(hook);
}

// Only async-signal-safe calls from here on, and in the hooks.
void ui_SignalHandler(int sig)
{
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);

    unsigned int num = ui_AtExitNumHooks.load();
    for (unsigned int i = 0; i < num; i++)
        ui_AtExitHooks[i]();

    // The parent sees the process die by the signal itself.
    raise(sig);
    _exit(1);
}

static void ui_SetSignalAction(int sig, void (*handler)(int), int flags)
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    if (sigaction(sig, &sa, nullptr) != 0) {
        ui_UserErrorWithErrno(errno, "%s", "не удалось установить обработчик сигнала"_koi8);
    }
}

// An alternate stack that cannot be had is done without.
static void ui_InstallSigAltStack()
{
    long sys_size = sysconf(_SC_SIGSTKSZ);
    size_t size = sys_size > static_cast<long>(UI_SIG_ALT_STACK_MIN) ? static_cast<size_t>(sys_size)
                                                                     : UI_SIG_ALT_STACK_MIN;
    // Installing the handlers again reuses the stack of the first time.
    static size_t installed_size;
    if (ui_SigAltStack == nullptr) {
        ui_SigAltStack = malloc(size);
        installed_size = size;
        if (ui_SigAltStack == nullptr) return;
    }
    stack_t ss = {};
    ss.ss_sp = ui_SigAltStack;
    ss.ss_size = installed_size;
    if (sigaltstack(&ss, nullptr) != 0) {
        free(ui_SigAltStack);
        ui_SigAltStack = nullptr;
    }
}

void ui_InitSignal()
{
    const int once = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        ui_SetSignalAction(sig, ui_SignalHandler, once);
    ui_InstallSigAltStack();
    ui_SetSignalAction(SIGSEGV, ui_SignalHandler, once | (ui_SigAltStack ? SA_ONSTACK : 0));
    ui_SetSignalAction(SIGFPE, ui_SignalHandler, once);
    ui_SetSignalAction(SIGILL, ui_SignalHandler, once);
    ui_SetSignalAction(SIGUSR1, ui_SignalHandler, SA_NODEFER);

    ui_SetSignalAction(SIGCHLD, SIG_DFL, 0);
}

void ui_Init(const char*)
{
    ui_InitSignal();
    ui_InitTmp();
    ui_InitOptions();
}

void ui_Finish()
{
    ui_FinishOptions();
    if (ui_SigAltStack != nullptr) {
        // The system must stop using the stack before it is freed.
        stack_t ss = {};
        ss.ss_flags = SS_DISABLE;
        sigaltstack(&ss, nullptr);
        free(ui_SigAltStack);
        ui_SigAltStack = nullptr;
    }
}
