// Control-flow and loop-shape optimisations as the main flow runs them outside the lines: the
// start, loop shapes and the procedures' forks.
#include "loops/mco_init.h"

#include "support/pending.h"

// VYQ_PENDING("mco_Init"): optional, the table serves only the optimisations, which are pending
// themselves.
void mco_Init() {}

void* mco_Forks(void*)
{
    VYQ_PENDING("mco_Forks");
}

void mco_WhileDo2DoWhile()
{
    VYQ_PENDING("mco_WhileDo2DoWhile");
}
