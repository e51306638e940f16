// Control-flow phase entries that are still to come.
#include "cfg/cfo_phases.h"

#include "support/pending.h"

// VYQ_PENDING("cfg_CorrectGraphNodesSize"): optional, nodes keep the sizes they were built with and
// nothing changed; joining and splitting irv7n nodes come with the irv7n graph edits (where to cut
// a node is cfg_FindNodeSizeSplitPoint's answer already).
unsigned cfg_CorrectGraphNodesSize(void*)
{
    return 0;
}

// VYQ_PENDING("cfg_JoinNodesInProc"): optional, the nodes stay apart and none was joined.
unsigned cfg_JoinNodesInProc(void*)
{
    return 0;
}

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
