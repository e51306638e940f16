// The objects a def-use graph tracks: which objects can be put in SSA form, the set of a
// procedure's own objects, and the complete set with the objects used outside the procedure.
#ifndef VYQ_DATAFLOW_DFA_OBJSETS_H
#define VYQ_DATAFLOW_DFA_OBJSETS_H

#include "dataflow/dfa_dug.h"

// 1 when every access of the object is an explicit read or write of it.
int dfa_IsObjEnableDUGConstr(void* obj);
// The wuq level set of the procedure's own scalar objects.
dfa_DugObjs_r* dfa_FormSSAProcObjsSet(void* proc);
// The complete set for the current IR level, outsideObjs filled.
dfa_DugObjs_r* dfa_ComputeDUGraphObjSetForProc(void* proc);
// Walks the next and previous operations of a block at either level.
void* dfa_GetNextOper(void* oper);
void* dfa_GetPrevOper(void* oper);

#endif
