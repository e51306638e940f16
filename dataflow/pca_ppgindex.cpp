// Predicate-path index lists wait for the predicate analysis.
#include "dataflow/pca_ppgindex.h"

#include "support/pending.h"

void pca_InheriteOperPPGIndexList(void*, void*)
{
    VYQ_PENDING("pca_InheriteOperPPGIndexList");
}
