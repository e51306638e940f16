// Profiling as the main flow runs it: start, instrumentation or loading of the profile,
// coverage and the prediction of probabilities.
#ifndef VYQ_PROFILE_PROF_INIT_H
#define VYQ_PROFILE_PROF_INIT_H

// Nothing to set up.
void prof_Init();
// Graphs and loop trees of the module's procedures, for profiling.
void prof_MakeModuleCFG(void* module);
// Rebuilds graphs and loop trees after coverage instrumentation.
void prof_PrepareAfterCoverage();
// Prediction of probabilities over the used procedures.
void prof_ProfilePhase();
// Return operations moved into nodes of their own where a node also calls.
void prof_SpillReturnNodeInModule(void* module);
// Coverage instrumentation and the notes file of the module.
void prof_StartCoverage(void* module);
// Instruments all procedures, or loads the profile for use.
void prof_StartProfilePhase(void* module);

#endif
