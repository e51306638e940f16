// The analysis makes no per-loop records yet: only a loop holding one could ask to return it.
#include "loops/lda_cinfo.h"

#include "support/pending.h"

void lda_DeleteLoopCinfo(void* cinfo)
{
    if (cinfo != nullptr) VYQ_PENDING("lda_DeleteLoopCinfo");
}
