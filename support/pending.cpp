// The report of a pending service that a run reached.
#include "support/pending.h"

#include "support/ui_message.h"

void vyq_PendingReached(const char* name)
{
    ui_UserError("internal compiler error: service '%s' is not available yet", name);
    __builtin_unreachable();
}
