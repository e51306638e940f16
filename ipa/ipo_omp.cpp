// OpenMP lowering is not built yet.
#include "ipa/ipo_omp.h"

#include "support/pending.h"

void ipo_OMPPragmaProcessing(void*, void*)
{
    VYQ_PENDING("ipo_OMPPragmaProcessing");
}
