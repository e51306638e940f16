// Profile correction over a procedure's loop tree.
#include "profile/prof_correct.h"

#include "support/pending.h"

// VYQ_PENDING("prof_CorrectProcProfile"): optional, the counters only guide optimisation; left
// uncorrected they are stale estimates, never wrong code.
void prof_CorrectProcProfile(void*) {}
