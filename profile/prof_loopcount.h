// Loop iteration counts from a procedure's profile.
#ifndef VYQ_PROFILE_PROF_LOOPCOUNT_H
#define VYQ_PROFILE_PROF_LOOPCOUNT_H

// The loop's average iteration count as an estimate: 1 without a profile or for a zero count,
// -1 (unknown) when it cannot be told.
double prof_GetLoopAverCounter(void* loop);

#endif
