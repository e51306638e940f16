// Data-flow optimisation services the macro-operation expansion calls before their own issue
// builds them: the least versions.
#include "dataflow/dfo_pending35.h"

// VYQ_PENDING("dfo_ElimRedundantConstMovesForNode"): optional, the node keeps every move.
void dfo_ElimRedundantConstMovesForNode(void*) {}
