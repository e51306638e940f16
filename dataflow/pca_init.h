// The start of predicate analysis.
// It reads its one option.
#ifndef VYQ_DATAFLOW_PCA_INIT_H
#define VYQ_DATAFLOW_PCA_INIT_H

// Reads the option ppg_ldtst.
void pca_Init();

#endif
