// Run-time memory disambiguation is not built yet: it never registers its corrector.
#include "loops/lpo_rsa.h"

#include "support/pending.h"

int lpo_RSACorrectorControlDelOper = 0;

void lpo_DeleteOperRSACorrector(void*, void*)
{
    VYQ_PENDING("lpo_DeleteOperRSACorrector");
}
