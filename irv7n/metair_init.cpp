// The meta IR as the main flow drives it: its start and end and the IR level its operations act
// on.
#include "irv7n/metair_init.h"

#include "cfg/cfg_graph.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "wuq/wuq_module.h"

void metair_Init() {}

void metair_Done() {}

void metair_InitGlobIRType(vusko_IRType_t type)
{
    metair_IRType = type;
}

void metair_InitMainData(metair_MainData_t* data, void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    data->module = wuq_GetProcModule(proc);
    data->proc = proc;
    data->cfg = p->cfg;
    data->form = metair_IRType == VUSKO_IR_TYPE_WUQ ? proc : p->irv7n;
    data->duGraph = metair_GetProcDUGraph(proc);
    data->loopTree = p->cfg != nullptr ? cfg_GetGraphLoopTree(p->cfg) : nullptr;
}
