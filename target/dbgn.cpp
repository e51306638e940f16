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

// VYQ_PENDING("dbgn_RemoveWuqRef"): optional, no reference to a wuq entity is kept until the
// tables of dbgn_Init exist, so there is nothing to forget.
void dbgn_RemoveWuqRef(void*) {}
