// Predicate-path indexes of operations: what the non-optimising flow and the graph edits keep
// and hand on, with the two special values every reader must tell apart.
#ifndef VYQ_DATAFLOW_PREDICATES_PCA_PPGINDEX_H
#define VYQ_DATAFLOW_PREDICATES_PCA_PPGINDEX_H

#include <cstdint>

// The index of an operation's predicate path in the procedure's predicate-path graph.
typedef int32_t pca_OperPpg_t;
enum : pca_OperPpg_t {
    // No index given yet: operations are made with it.
    PCA_PPG_NONE = -2,
    // Nothing known about the paths the operation lies on: the conjunction of them all.
    PCA_PPG_UNKNOWN = -1,
    PCA_PPG_ALL_CONJUNCT = PCA_PPG_UNKNOWN,
};

pca_OperPpg_t pca_GetOperPPGIndex(const void* oper);
// Sets the all-conjunct index; the index argument is not used.
void pca_SetOperPPGIndex(void* oper, pca_OperPpg_t index);
void pca_SetOperAllConjunctIndexList(void* oper);
// Whether the operation's index is none or unknown.
int pca_IsOperAllConjunctByPPGList(const void* oper);
// 1 when the indexes are equal and the first is not unknown.
int pca_IsPpgIndexesEQ(pca_OperPpg_t a, pca_OperPpg_t b);
// The second operation inherits the first one's index: taken when it has none, kept when equal,
// all-conjunct when either is unknown or the first has none.
void pca_InheriteOperPPGIndexList(void* from, void* to);

#endif
