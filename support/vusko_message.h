// Process exits of every program of the suite, the compiler's phase boundary and the one report of
// an internal inconsistency ("internal compiler error").
#ifndef VYQ_SUPPORT_VUSKO_MESSAGE_H
#define VYQ_SUPPORT_VUSKO_MESSAGE_H

// Status 1 when a delayed error was reported, else 0.
[[noreturn]] void vusko_PlainExit();
// Status 1.
[[noreturn]] void vusko_FatalExit();
// Status 1 when a delayed error was reported; otherwise returns.
void vusko_FatalExitIfDelayedErrors();
// Reports "internal compiler error: <reason>, at <file>:<line>" as a user error; status 1.
// Called through VYQ_ICE / VYQ_CHECK (support/ice.h), which supply the place.
[[noreturn]] void vusko_InternalErrorRelease(const char* reason, const char* file, int line);
// End of a phase (isPhase non-zero): stop on delayed errors, then release the automatic pools.
void vusko_DonePhaseInternal(unsigned int isPhase, const char* name);

#endif
