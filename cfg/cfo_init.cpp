// Control-flow optimisations as the main flow starts them: the start of the component and the
// module-wide handling of irreducible loops.
#include "cfg/cfo_init.h"

#include "support/pending.h"

void cfo_Init() {}

void cfo_HandleIrrLoops()
{
    VYQ_PENDING("cfo_HandleIrrLoops");
}
