// Questions other phases ask the predicate analysis about operations: disjointness, reordering,
// known compare outcomes and predicate diagrams, answered safely where no information exists.
#include "dataflow/predicates/pca_query.h"

#include "dataflow/predicates/pca_init.h"
#include "support/arith/bdd.h"

// Without the predicate-path graph and its matrix nothing is known to be disjoint or freely
// reorderable, and no compare outcome is known: every caller then keeps its conservative path.
// VYQ_PENDING("pca_ConstrGraphDisjointMatrix"): optional, the answers below are the safe ones.
int pca_IsDisjoint(const void*, const void*)
{
    return 0;
}

int pca_IsDisjointOpers(const void*, const void*)
{
    return 0;
}

int pca_IsOpersDisjoint(const void*, const void*)
{
    return 0;
}

int pca_IsReordering(const void*, const void*)
{
    return 0;
}

int pca_IsConstOperCMP(const void*, int*)
{
    return 0;
}

// VYQ_PENDING("pca_InitBDDInfoForProc"): optional, with no diagrams of predicates every operation
// depends on the constant true predicate.
bdd_Diag_r* pca_GetOperPredctBDD(const void*)
{
    return pca_GetTrueBDD();
}
