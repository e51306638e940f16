// The start of predicate analysis: its option, and the diagram graph that holds the constant
// predicate when no procedure has diagrams of its own.
#include "dataflow/predicates/pca_init.h"

#include "support/arith/bdd.h"
#include "support/scr.h"

static unsigned pca_PpgLdTst = 0;
// One graph for the whole run: the constant true diagram never changes.
static bdd_Graph_r* pca_ConstGraph = nullptr;

void pca_Init()
{
    pca_PpgLdTst = scr_GetBoolOptionWithDefault("ppg_ldtst", 0) != 0;
}

unsigned pca_IsPpgLdTst()
{
    return pca_PpgLdTst;
}

bdd_Diag_r* pca_GetTrueBDD()
{
    if (pca_ConstGraph == nullptr) pca_ConstGraph = bdd_NewGraph(0, 0);
    return pca_ConstGraph->true_diag;
}
