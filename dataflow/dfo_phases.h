// The data-flow analyses, data-flow optimisations and predicate optimisations that the
// optimisation lines run on a procedure: the entries of their phases.
#ifndef VYQ_DATAFLOW_DFO_PHASES_H
#define VYQ_DATAFLOW_DFO_PHASES_H

#include <cstdint>

#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugcontext.h"

// Data-flow analysis.
void dfa_ClearProcDUGraph(void* proc);
void dfa_CreateProcDFGraph(void* proc);
void dfa_DeleteProcDFGraph(void* proc);
void dfa_DeleteProcVNInfo(void* proc);
void dfa_ElimDUGraphRednPhiNodes(void* proc);
void dfa_MinimizeProcMultiFmtOpers(void* proc);
void dfa_OptimizePtrsResults(void* proc);
void dfa_RestrictPtrs(void* proc);
void dfa_SetArrayDelinearisationIRV7N(unsigned enable);
void dfa_StructPtrs(void* proc);
void* dfa_ValueNumberingForProc(void* proc, unsigned mem);

// Data-flow optimisations: moves, dead code, registers and sign extensions.
void dfo_AllocReturnArguments(void* proc);
unsigned dfo_ApplyMovOptForProc(void* proc);
void dfo_DeleteReturnArguments(void* proc);
void dfo_ElimFromAsmSignInProc(void* proc);
void dfo_ElimProcDeadCodeOpt(void* proc);
void dfo_ElimProcRednLocalArrayWrites(void* proc);
void dfo_MarkCallParams(void* proc);
void dfo_ReduceVirtRegsPressure(void* proc);
void dfo_RemoveProcMultiFmtOpers(void* proc);
void dfo_RenameParams(void* proc);
void dfo_RenameProcPredct(void* proc, unsigned mode);
void dfo_RestoreBaseRegsForCallOpers(void* graph);
void dfo_RmRedundantSxtForProc(void* proc);
void dfo_ScalarRTMDApply(void* proc);

// The extended peephole's flags: ten 32-bit words; every setter clears all ten first.
struct dfo_PeepholeFlags_t {
    uint32_t late_opts; // run the reductive peephole on each node first
    int32_t rule_level; // rule level of the low-level rules
    uint32_t groupA;    // further low-level rules
    uint32_t is_mini;   // set only by the mini setting
    uint32_t is_strict;
    uint32_t rule_groups; // mask of the transformation groups that may answer
    uint32_t is_local;
    uint32_t enable_dims;
    uint32_t reserved8;
    uint32_t reserved9;
};
static_assert(sizeof(dfo_PeepholeFlags_t) == 40, "ten 32-bit words");
// Data-flow optimisations: peepholes and induction phi nodes.
unsigned dfo_ApplyExtPeephole(void* proc, dfo_PeepholeFlags_t* flags);
void dfo_ApplyFloatPeephole(void* proc);
void dfo_ApplyLibCallsPeephole(void* proc);
void dfo_ApplyWuqPeepholeForProc(void* proc);
void dfo_CloseLightPeephole(void* proc);
void dfo_CreateProcIphiNodes(void* proc);
void dfo_DeleteProcIphiNodes(void* proc);
void dfo_OpenLightPeephole(void* proc);
void dfo_ReduceProcIphiNodes(void* proc);
void dfo_SetPeepholeDefaultFlags(void* proc, dfo_PeepholeFlags_t* flags);
void dfo_SetPeepholeMiniDefaultFlags(void* proc, dfo_PeepholeFlags_t* flags);

// Data-flow optimisations: copies, addresses, redundancies.
void dfo_AddrCounterMove(void* proc);
void dfo_ApplyBitOptForProc(void* proc);
void dfo_ApplyCASE(void* proc);
void dfo_ApplyExpVarsForProc(void* proc);
void dfo_ApplyGcpdForProc(void* proc);
void dfo_ApplyGlobalCopyPropagation(void* proc, unsigned full);
void dfo_ApplyLocalStructCopyPropagation(void* proc);
void dfo_ApplyProcConnectAreas(void* proc);
void dfo_ConstrProcCombOpers(void* proc, unsigned is_restricted_size);
void dfo_ElimPatialRednsForProc(void* proc);
void dfo_ElimProcPredctStores(void* proc);
void dfo_ElimProcPredctStoresWUQ(void* proc);
void dfo_ElimProcSignExtensions(void* proc, unsigned final_opts);
void dfo_OptimizeAddressCalculationsInProc(void* proc);
void dfo_OptimizeAddressMovs(void* proc);
void dfo_RangeControl(void* graph);

// Predicate analysis and conditional optimisations.
void pca_ConstrGraphDisjointMatrix(void* graph);
void pca_DeletePPG(void* graph);
void pco_EliminateAntiDeps(void* proc);
void pco_EliminateRedundantCalls(void* proc);
void pco_ExcludeEmptyReturnNodes(void* proc);
void pco_ExpressionBalancingInProc(void* proc, int apply_limit);
void pco_MakeIfOptForProc(void* proc);
void pco_MakeProcSimpleIfConv(void* proc);
void pco_PropagateConditionsValues(void* proc);
void pco_SimplifyPredicatesForProc(void* proc);

#endif
