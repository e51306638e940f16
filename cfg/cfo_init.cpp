// Control-flow optimisations as the main flow starts them: the start of the component and the
// module-wide and per-procedure handling of irreducible loops.
#include "cfg/cfo_init.h"

#include "support/pending.h"

void cfo_Init() {}

void cfo_HandleIrrLoops()
{
    VYQ_PENDING("cfo_HandleIrrLoops");
}

// VYQ_PENDING("cfo_HandleIrrLoopsForProc"): optional, irreducible loops stay as they are, as
// with the stage "CFO_REDUCE_LOOPS" switched off.
void* cfo_HandleIrrLoopsForProc(void* proc)
{
    return proc;
}
