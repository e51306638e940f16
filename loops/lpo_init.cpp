// The loop optimiser as the main flow sees it: its start and end and the procedures made by
// automatic parallelisation.
#include "loops/lpo_init.h"

#include "support/pending.h"

// VYQ_PENDING("lpo_Init"): optional, the options are read by the loop phases alone, which are
// pending themselves.
void lpo_Init() {}

void lpo_Done() {}

void lpo_InitForParallelProc(void*)
{
    VYQ_PENDING("lpo_InitForParallelProc");
}

// VYQ_PENDING("lpo_IsProcParallel"): optional, no phase makes such procedures yet, so none is.
unsigned int lpo_IsProcParallel(void*)
{
    return 0;
}
