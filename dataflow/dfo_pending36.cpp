// Services the dead-code elimination asks of subsystems not built yet: the least versions.
#include "dataflow/dfo_pending36.h"

#include "support/pending.h"

// VYQ_PENDING("ipa_IsObjProcAlwaysReturns"): optional, nothing is learnt about callees yet; "may
// not return" keeps every call, which is always sound.
unsigned int ipa_IsObjProcAlwaysReturns(void*)
{
    return 0;
}
