// Predicate-path index lists of operations, as graph edits hand them on to new operations.
#ifndef VYQ_DATAFLOW_PCA_PPGINDEX_H
#define VYQ_DATAFLOW_PCA_PPGINDEX_H

// The second operation inherits the first one's predicate-path index list.
void pca_InheriteOperPPGIndexList(void* from, void* to);

#endif
