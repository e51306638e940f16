// Profiling as the main flow runs it: start, instrumentation or loading of the profile,
// coverage and the prediction of probabilities.
#include "profile/prof_init.h"

#include "support/pending.h"

void prof_Init() {}

void prof_MakeModuleCFG(void*)
{
    VYQ_PENDING("prof_MakeModuleCFG");
}

void prof_PrepareAfterCoverage()
{
    VYQ_PENDING("prof_PrepareAfterCoverage");
}

void prof_ProfilePhase()
{
    VYQ_PENDING("prof_ProfilePhase");
}

void prof_SpillReturnNodeInModule(void*)
{
    VYQ_PENDING("prof_SpillReturnNodeInModule");
}

void prof_StartCoverage(void*)
{
    VYQ_PENDING("prof_StartCoverage");
}

void prof_StartProfilePhase(void*)
{
    VYQ_PENDING("prof_StartProfilePhase");
}
