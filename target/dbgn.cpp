// Debugging information of the compiled unit, written from the front ends' IL.
// Active only when debug output is on.
#include "target/dbgn.h"

#include "support/pending.h"

// VYQ_PENDING("dbgn_Init"): optional, its tables serve only dbgn_WriteDebugInfo, which is pending
// itself.
void dbgn_Init() {}

void dbgn_WriteDebugInfo()
{
    VYQ_PENDING("dbgn_WriteDebugInfo");
}

// VYQ_PENDING("dbgn_Finish"): optional, dbgn_Init made nothing to free.
void dbgn_Finish() {}

// VYQ_PENDING("dbgn_RemoveWuqRef"): optional, no reference to a wuq entity is kept until the
// tables of dbgn_Init exist, so there is nothing to forget.
void dbgn_RemoveWuqRef(void*) {}
