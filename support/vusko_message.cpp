// Process exits, the phase boundary and the internal-error report.
#include "support/vusko_message.h"

#include <cstdlib>

#include "support/mem_manager.h"
#include "support/ui_message.h"

void vusko_PlainExit()
{
    exit(ui_HasDelayedErrors() ? 1 : 0);
}

void vusko_FatalExit()
{
    exit(1);
}

void vusko_FatalExitIfDelayedErrors()
{
    if (ui_HasDelayedErrors()) {
        vusko_FatalExit();
    }
}

void vusko_InternalErrorRelease(const char* reason, const char* file, int line)
{
    // No Russian twin: the text is what users quote in bug reports.
    ui_UserError("internal compiler error: %s, at %s:%d", reason, file, line);
}

void vusko_DonePhaseInternal(unsigned int isPhase, const char* name)
{
    (void)name;
    if (isPhase == 0) {
        return;
    }
    // Exit first: a phase after a delayed error must not run, even on fresh pools.
    vusko_FatalExitIfDelayedErrors();
    mem_DeleteAutoPools(0);
}
