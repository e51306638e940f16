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

// VYQ_PENDING("ipo_TailRecursionForProc"): optional, the procedure is left as it is.
void ipo_TailRecursionForProc(void*) {}
