// The start of the dependence-graph component.
// There is nothing to set up.
#include "target/cda_init.h"

void cda_Init() {}
