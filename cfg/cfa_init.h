// Control-flow analysis as the main flow starts it: the packed loop-tree registration.
#ifndef VYQ_CFG_CFA_INIT_H
#define VYQ_CFG_CFA_INIT_H

// Registers the loop tree as packed per-procedure information.
void cfa_Init();

#endif
