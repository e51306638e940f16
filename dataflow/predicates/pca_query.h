// Questions other phases ask the predicate analysis about operations: disjointness, reordering,
// known compare outcomes and predicate diagrams, answered safely where no information exists.
#ifndef VYQ_DATAFLOW_PREDICATES_PCA_QUERY_H
#define VYQ_DATAFLOW_PREDICATES_PCA_QUERY_H

struct bdd_Diag_r;

// Whether two operations lie on disjoint predicate paths.
int pca_IsDisjoint(const void* a, const void* b);
// Whether two operations never both execute (paths or diagrams).
int pca_IsDisjointOpers(const void* a, const void* b);
// Whether two operations are disjoint by the predicate diagrams of their procedure.
int pca_IsOpersDisjoint(const void* a, const void* b);
// Whether two operations may be reordered because of their predicates.
int pca_IsReordering(const void* a, const void* b);
// 1 with the outcome in *value when the operation is an integer compare with a known outcome.
int pca_IsConstOperCMP(const void* oper, int* value);
// The diagram of the predicate the operation depends on.
bdd_Diag_r* pca_GetOperPredctBDD(const void* oper);

#endif
