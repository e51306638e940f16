// Loop iteration counts: not built yet.
#include "profile/prof_loopcount.h"

#include "support/pending.h"

double prof_GetLoopAverCounter(void*)
{
    VYQ_PENDING("prof_GetLoopAverCounter");
}
