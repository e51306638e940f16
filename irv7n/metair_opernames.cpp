// Block-end and return operation names by IR level.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation numbers are this build's
#include "irv7n/metair_opernames.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/metair_level.h"
#include "wuq/wuq_oper.h"

unsigned metair_GetEndOperName()
{
    return metair_IsLevelIrv7n() ? (unsigned)IRV7N_OP_END : (unsigned)WUQ_OPER_END;
}

unsigned metair_GetReturnOperName()
{
    return metair_IsLevelIrv7n() ? (unsigned)IRV7N_OP_RETURN : (unsigned)WUQ_OPER_RET;
}
