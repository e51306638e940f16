// Questions about single operations that the def-use graph's construction and its users share:
// whether an operation leaves the procedure, which registers the graph tracks, bit-field and
// extension parameters, constant predicates, equal arguments, and checks of def-use inputs.
#ifndef VYQ_DATAFLOW_DFA_OPERCLASS_H
#define VYQ_DATAFLOW_DFA_OPERCLASS_H

// Calls, returns, inline assembly and jumps to the procedure's exit node.
int dfa_IsOperLeaveProcIRV7N(void* oper);
int dfa_IsOperLeaveProcWUQ(void* oper);
// By the current IR level.
int dfa_IsOperLeaveProc(void* oper);

#include <cstdint>

#include "dataflow/dfa_dug.h"

// Registers (kind in the high word) the def-use graph tracks: may, and always does.
int dfa_IsRegFlow(void* form, uint64_t reg);
int dfa_IsRegMustFlow(void* form, uint64_t reg);
int dfa_IsArgFlow(const void* arg);
int dfa_IsArgMustFlow(const void* arg);
// Every argument and result a constant or a value register holding an object.
int dfa_IsOperAnalysableInDUG(void* oper);
// A new virtual object of the class, entered in the procedure's graph.
void* dfa_NewVirtObj(void* cls, void* proc);
// The definer of obj behind node, skipping register moves that copy other objects; or null.
void* dfa_SkipNonObjDefs(void* obj, void* node, dfa_DUGraph_r* dug);
// Field and extension parameters (outs may be null); 0 when the descriptor is no constant.
int dfa_GetOperGETFParams(void* oper, unsigned* width, unsigned* offset, unsigned* isSigned);
int dfa_GetOperGETFParamsNoCheck(void* oper, unsigned* width, unsigned* offset, unsigned* isSigned);
int dfa_GetOperINSFParams(void* oper, unsigned* width, unsigned* offset);
int dfa_GetOperSXTParams(void* oper, void** source, unsigned* width, unsigned* isSigned);
int dfa_IsOperExt(void* oper, void** source, unsigned* width, unsigned* isSigned);
// Whether a predicate argument is constant, and its truth value.
int dfa_IsPredctArgConst(void* oper, void* arg, int* value);
int dfa_IsPredctArgTrue(void* oper, void* arg);
int dfa_IsPredctArgFalse(void* oper, void* arg);
// Whether two arguments hold the same value: the same operand with the same definer.
int dfa_IsOpersArgsEQ(void* oper1, void* arg1, void* oper2, void* arg2);
// The option unsafe_call_params, or a procedure not to be optimised.
int dfa_MayCallOrAsmRetDiagnRes(void* proc);
// What reaches a def-use node: the entry, the widest result format, no definition at all, a
// quad-extended definition. The fourth out stays 0.
void dfa_CheckDUNodePreds(dfa_DUGraph_r* dug, void* node, int* reachesEntry, unsigned* maxFormat,
                          int* noDef, int* unused, int* quadExt);
// Always 1: the checker of dfa_dugcheck is the real test of a graph.
int dfa_IsOperDUGCorrect(void* oper);

#endif
