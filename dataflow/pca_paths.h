// Predicate paths as the control-flow graph meets them: resetting path indexes when an edit
// makes nodes reachable from others.
#ifndef VYQ_DATAFLOW_PCA_PATHS_H
#define VYQ_DATAFLOW_PCA_PATHS_H

// The node became reachable from source: the predicate-path indexes of its operations go.
void pca_CorrectPPGAfterNodesBecomeReachable(void* source, void* node);

#endif
