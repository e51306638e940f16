// The current IR level and its checks.
#include "irv7n/metair_level.h"

#include "support/ice.h"
#include "wuq/wuq_module.h"

vusko_IRType_t metair_IRType = (vusko_IRType_t)4;

int metair_IsLevelIrv7n()
{
    if (metair_IRType == VUSKO_IR_TYPE_WUQ) return 0;
    VYQ_CHECK(metair_IRType == VUSKO_IR_TYPE_IRV7N, "meta IR level is neither wuq nor irv7n");
    return 1;
}

void metair_CheckLevelIrv7n()
{
    VYQ_CHECK(metair_IRType == VUSKO_IR_TYPE_IRV7N, "meta operation needs the irv7n level");
}

void metair_CheckLevelForProc(const void* proc)
{
    bool low = ((const wuq_Proc_r*)proc)->irv7n != nullptr;
    VYQ_CHECK(metair_IRType == (low ? VUSKO_IR_TYPE_IRV7N : VUSKO_IR_TYPE_WUQ),
              "meta IR level is not the procedure's");
}
