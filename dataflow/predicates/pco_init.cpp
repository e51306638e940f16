// The start of the conditional optimisations.
// There is nothing to set up.
#include "dataflow/predicates/pco_init.h"

void pco_Init() {}
