// The start of the conditional optimisations.
// There is nothing to set up.
#ifndef VYQ_DATAFLOW_PREDICATES_PCO_INIT_H
#define VYQ_DATAFLOW_PREDICATES_PCO_INIT_H

// Nothing to set up.
void pco_Init();

#endif
