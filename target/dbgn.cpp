// Debugging information of the compiled unit, written from the front ends' IL.
// Active only when debug output is on.
#include "target/dbgn.h"

#include "support/pending.h"

void dbgn_Init()
{
    VYQ_PENDING("dbgn_Init");
}

void dbgn_WriteDebugInfo()
{
    VYQ_PENDING("dbgn_WriteDebugInfo");
}

void dbgn_Finish()
{
    VYQ_PENDING("dbgn_Finish");
}
