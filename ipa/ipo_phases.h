// The interprocedural optimisations that the optimisation lines run on one procedure at a
// time: pointer cleanup, structure decomposition, object attributes and tail recursion.
#ifndef VYQ_IPA_IPO_PHASES_H
#define VYQ_IPA_IPO_PHASES_H

#include "ipa/ipo_obj.h" // ipo_SetProcContextOpersObj, ipo_SetProcObjsAccessAttrs

// Interprocedural optimisations, one procedure at a time.
void ipo_ApplyPtrOptInProc(void* proc, unsigned mode);
void ipo_ChangeGlobalToGlobReg(void* proc);
void ipo_LocalStructuresDecomposition(void* proc);
void ipo_LocalStructuresUnification(void* proc);
void ipo_TailRecursionForProc(void* proc);

#endif
