// Data-flow optimisations as the main flow starts and ends them, and the two that it calls
// outside the optimisation lines.
#include "dataflow/dfo_init.h"

// VYQ_PENDING("dfo_Init"): optional, the peephole data serve only the optimisations, which are
// pending themselves.
void dfo_Init() {}

// VYQ_PENDING("dfo_Done"): optional, dfo_Init made none.
void dfo_Done() {}

// VYQ_PENDING("dfo_ApplyMovOptForProcNonOpt"): optional, the moves stay, as with "DFO_MOVOPT"
// excluded.
void dfo_ApplyMovOptForProcNonOpt(void*) {}

// VYQ_PENDING("dfo_ExtendLocalVarsIntTypes"): optional, the variables keep their types, as with
// "DFO_ELVIT" excluded.
void dfo_ExtendLocalVarsIntTypes() {}
