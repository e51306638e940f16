// Splitting control-flow nodes (not built yet: the control-flow graph has no nodes so far).
#include "cfg/cfg_split.h"

#include "support/pending.h"

void* cfg_SplitNodeByOper(void*, void*, void*, const char*)
{
    VYQ_PENDING("cfg_SplitNodeByOper");
}
