// The optimiser support package: start, procedure deletion, loop pragmas and the small
// per-procedure clean-ups run before the lines.
#include "compiler/builtins/opt_init.h"

#include "support/pending.h"

void opt_Init() {}

void opt_DeleteProc(void*, unsigned int)
{
    VYQ_PENDING("opt_DeleteProc");
}

// VYQ_PENDING("opt_SetNoEnvInProc"): optional, the calls then stay and ask the environment at run
// time.
void opt_SetNoEnvInProc(void*) {}

// VYQ_PENDING("opt_MinMaxRecognition"): optional, no option sets "mmr_opt", so the phase changes
// nothing anyway.
void opt_MinMaxRecognition(void*) {}

// VYQ_PENDING("opt_Bool2Int"): optional, the computations stay boolean, as with "OPT_B2I"
// excluded.
void opt_Bool2Int(void*) {}
