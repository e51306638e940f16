// Services the dead-code elimination and the data-flow start ask of subsystems not built yet: the
// least versions.
#include "dataflow/dfo_pending36.h"

#include "support/pending.h"

// VYQ_PENDING("ipa_IsObjProcAlwaysReturns"): optional, nothing is learnt about callees yet; "may
// not return" keeps every call, which is always sound.
unsigned int ipa_IsObjProcAlwaysReturns(void*)
{
    return 0;
}

// VYQ_PENDING("dfo_InitPeephole"): optional, the peephole optimisations are not built, so their
// tables are not made.
void dfo_InitPeephole() {}

// VYQ_PENDING("dfo_DonePeephole"): optional, dfo_InitPeephole made nothing.
void dfo_DonePeephole() {}

// VYQ_PENDING("dfo_IsProcNoWindow"): the irv7n form has no no-window mark yet and nothing makes a
// windowless procedure, so every procedure has its window and its incoming parameters in %i.
unsigned int dfo_IsProcNoWindow(void*)
{
    return 0;
}
