// Per-procedure entries of the interprocedural optimisations; those still to come carry the
// pending mark.
#include "ipa/ipo_phases.h"

#include "support/pending.h"

// VYQ_PENDING("ipo_ApplyPtrOptInProc"): optional, the procedure is left as it is.
void ipo_ApplyPtrOptInProc(void*, unsigned) {}

void ipo_ChangeGlobalToGlobReg(void*)
{
    // Globals stay in memory: no global is given a register on this target.
}

// VYQ_PENDING("ipo_LocalStructuresDecomposition"): optional, the procedure is left as it is.
void ipo_LocalStructuresDecomposition(void*) {}

// VYQ_PENDING("ipo_LocalStructuresUnification"): optional, the procedure is left as it is.
void ipo_LocalStructuresUnification(void*) {}

// VYQ_PENDING("ipo_SetProcContextOpersObj"): optional, no phase that makes context operations is
// built yet.
void ipo_SetProcContextOpersObj(void*) {}

// VYQ_PENDING("ipo_SetProcObjsAccessAttrs"): optional, the attributes set when the procedure was
// made stay, and no phase that changes them is built yet.
void ipo_SetProcObjsAccessAttrs(void*, unsigned) {}

// VYQ_PENDING("ipo_TailRecursionForProc"): optional, the procedure is left as it is.
void ipo_TailRecursionForProc(void*) {}
