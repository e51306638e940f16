// DJ graphs: not built yet, so no graph ever holds one valid.
#include "cfg/cfg_djgraph.h"

#include "support/pending.h"

void cfg_ClearDJGraph(void*, cfg_DJGraphType_t)
{
    VYQ_PENDING("cfg_ClearDJGraph");
}

void cfa_BuildDJGraph(void*, cfg_DJGraphType_t)
{
    VYQ_PENDING("cfa_BuildDJGraph");
}
