// The start of the dependence-graph component.
// There is nothing to set up.
#ifndef VYQ_TARGET_CDA_INIT_H
#define VYQ_TARGET_CDA_INIT_H

// Nothing to set up.
void cda_Init();

#endif
