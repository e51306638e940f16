// The peephole optimiser's per-procedure data, as the optimiser's form of a procedure makes and
// ends it.
#include "dataflow/dfo_peephole.h"

// VYQ_PENDING("dfo_NewPeepholeInfo"): optional, the peephole tables are not built, so there is
// nothing per procedure to keep.
void* dfo_NewPeepholeInfo(void*)
{
    return nullptr;
}

void* dfo_DeletePeepholeInfo(void*)
{
    return nullptr;
}
