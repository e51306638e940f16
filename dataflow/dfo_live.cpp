// Liveness of single operations for dead-code elimination: the services other subsystems call.
#include "dataflow/dfo_live.h"

#include "support/pending.h"

// VYQ_PENDING("dfo_IsOperLiveWUQ"): optional, dead-code elimination is not built yet; calling
// every operation live only keeps operations that could have gone.
unsigned int dfo_IsOperLiveWUQ(void*, void*)
{
    return 1;
}
