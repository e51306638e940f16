// Predicate analysis is not built yet.
#include "dataflow/pca_paths.h"

#include "support/pending.h"

void pca_CorrectPPGAfterNodesBecomeReachable(void*, void*)
{
    VYQ_PENDING("pca_CorrectPPGAfterNodesBecomeReachable");
}
