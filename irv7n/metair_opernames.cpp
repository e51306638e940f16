// Block-end and return operation names by IR level.  The irv7n names wait for the low-level IR.
#include "irv7n/metair_opernames.h"

#include "irv7n/metair_level.h"
#include "support/pending.h"
#include "wuq/wuq_oper.h"

unsigned metair_GetEndOperName()
{
    if (metair_IRType != 0) VYQ_PENDING("metair_GetEndOperName");
    return WUQ_OPER_END;
}

unsigned metair_GetReturnOperName()
{
    if (metair_IRType != 0) VYQ_PENDING("metair_GetReturnOperName");
    return WUQ_OPER_RET;
}
