// Control-flow phase entries that are still to come.
#include "cfg/cfo_phases.h"

#include "support/pending.h"

// VYQ_PENDING("cfo_BlackHole"): optional, the procedure is left as it is.
void cfo_BlackHole(void*, unsigned) {}

// VYQ_PENDING("cfo_ChangeProcExitNodeSuccToReturn"): optional, the procedure is left as it is.
void cfo_ChangeProcExitNodeSuccToReturn(void*) {}

// VYQ_PENDING("cfo_ClearRegionsForProc"): optional, no regions can be formed yet, so there are no
// marks to clear.
void cfo_ClearRegionsForProc(void*) {}

// VYQ_PENDING("cfo_MakeDCSForProc"): optional, the procedure is left as it is.
void cfo_MakeDCSForProc(void*, unsigned, unsigned) {}

// VYQ_PENDING("cfo_MakeRegionsForProc"): optional, no regions are formed and procedure state 32
// stays clear, so no phase takes the region marks as valid.
void* cfo_MakeRegionsForProc(void* proc, cfo_RegionsPars_t*)
{
    return proc;
}

// VYQ_PENDING("cfo_MarkhotLocal"): optional, no node is marked hot.
void cfo_MarkhotLocal(void*) {}
