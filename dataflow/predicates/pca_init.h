// The start of predicate analysis: its option, and the diagram graph that holds the constant
// predicate when no procedure has diagrams of its own.
#ifndef VYQ_DATAFLOW_PREDICATES_PCA_INIT_H
#define VYQ_DATAFLOW_PREDICATES_PCA_INIT_H

struct bdd_Diag_r;

// Reads the option ppg_ldtst.
void pca_Init();
// Whether ppg_ldtst was set at pca_Init.
unsigned pca_IsPpgLdTst();
// The constant true diagram.
bdd_Diag_r* pca_GetTrueBDD();

#endif
