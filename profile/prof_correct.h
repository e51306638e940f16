// Keeping a procedure's profile counters consistent after its control flow changed.
#ifndef VYQ_PROFILE_PROF_CORRECT_H
#define VYQ_PROFILE_PROF_CORRECT_H

// Corrects the profile counters of the whole procedure, walking its loop tree from the root.
void prof_CorrectProcProfile(void* proc);

#endif
