// wuq persistence and linking as the main flow calls them: reading and writing packed
// modules, linking modules into one and consistent operation classes.
#include "wuq/wuq_init.h"

#include "support/pending.h"

void wuq_ConsistOpersDefUseClasses(void*)
{
    VYQ_PENDING("wuq_ConsistOpersDefUseClasses");
}

void wuq_GetWUQFromFile(const char*)
{
    VYQ_PENDING("wuq_GetWUQFromFile");
}

void* wuq_LinkModules()
{
    VYQ_PENDING("wuq_LinkModules");
}

void wuq_PutWUQToFile()
{
    VYQ_PENDING("wuq_PutWUQToFile");
}

void wuq_SetPackMoment(wuq_SaveWUQOptions_t)
{
    VYQ_PENDING("wuq_SetPackMoment");
}
