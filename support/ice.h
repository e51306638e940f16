// Internal consistency checks: a failed check is an internal compiler error that says which
// check failed and where, so a user's report or a death test can tell one from another.
#ifndef VYQ_SUPPORT_ICE_H
#define VYQ_SUPPORT_ICE_H

#include "support/vusko_message.h"

// "internal compiler error: <reason>, at <file>:<line>", then the internal-error exit.
#define VYQ_ICE(reason) vusko_InternalErrorRelease((reason), __FILE__, __LINE__)

// The internal error above unless cond holds.
#define VYQ_CHECK(cond, reason)                                                                \
    ((cond) ? static_cast<void>(0) : VYQ_ICE(reason))

#endif
