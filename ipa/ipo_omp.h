// OpenMP lowering's hooks into the control-flow graph: the pragma processing is told of the nodes
// that a graph loses while it is built.
#ifndef VYQ_IPA_IPO_OMP_H
#define VYQ_IPA_IPO_OMP_H

// Transform corrector for a deleted node (node, unused).
void ipo_OMPPragmaProcessing(void* node, void* unused);

#endif
