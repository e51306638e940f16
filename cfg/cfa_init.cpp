// Control-flow analysis as the main flow starts it: the packed loop-tree registration.
#include "cfg/cfa_init.h"

#include "support/pending.h"

// VYQ_PENDING("cfa_Init"): optional, no loop tree is packed or unpacked until the loop trees
// exist.
void cfa_Init() {}

