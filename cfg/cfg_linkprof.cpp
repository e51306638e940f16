// The profile-driven link order: its storage is built; the numbering itself is not yet, and only
// a procedure with a usable profile asks for it.
#include "cfg/cfg_linkprof.h"

#include "support/ice.h"
#include "support/pending.h"

cfg_TempAttr_t cfg_ProfAttr = CFG_TEMP_ATTR_NONE;
mem_Pool_r* cfg_ProfAttrPool = nullptr;

void* cfg_AllocNewTempAttrProf(void* graph)
{
    cfg_ProfAttr = cfg_AllocNewTempAttr(graph);
    VYQ_CHECK(cfg_ProfAttr != CFG_TEMP_ATTR_NONE, "no free temporary slot");
    return graph;
}

void cfg_InitProfPool()
{
    cfg_ProfAttrPool = mem_NewPoolFixed(8, 32);
}

void cfg_ClearProfPool()
{
    if (cfg_ProfAttrPool != nullptr) mem_DeletePool(cfg_ProfAttrPool);
    cfg_ProfAttrPool = nullptr;
}

int cfg_MakeLinkProfileNumbering(void*)
{
    VYQ_PENDING("cfg_MakeLinkProfileNumbering");
}
