// The target's wide-character type, as the options chose it.
#include "compiler/vusko_target.h"

#include "support/scr.h"

int vusko_IsTargetUShortWchar()
{
    return scr_GetBoolOptionWithDefault("fe.qvt.ushort_wchar", 0) != 0;
}

int vusko_GetTargetWcharSize()
{
    return vusko_IsTargetUShortWchar() ? 2 : 4;
}
