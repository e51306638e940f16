// Interprocedural optimisations as the main flow runs them over the whole module: start,
// inlining, constant propagation, devirtualisation, data layout and parallel start-up.
#ifndef VYQ_IPA_IPO_INIT_H
#define VYQ_IPA_IPO_INIT_H

#include "ipa/ipo_aobjsrename.h"  // ipo_SupportAutoObjNamesUniqueness
#include "ipa/ipo_mainloc2glob.h" // ipo_ConvMainLocals2Globals
#include "ipa/ipo_obj.h"          // ipo_SetObjsAddrUsed, which the main flow calls among these

// The inliner's tables of ignored and simple operation kinds.
void ipo_Init();
// Vector variants of math calls in vectorisable loops.
void ipo_ApplyMathvect();
// Memory optimisation of the candidate pointer objects.
void ipo_ApplyMemOptimization();
// Pointer and clean-up optimisations of all procedures.
void ipo_ApplyPtrOpt(unsigned int mode);
// Arrays of structures replaced by sets of arrays; tells whether anything changed.
unsigned int ipo_ApplyStructsArrToArraysSet();
// Function attributes propagated from wrappers and callees.
void ipo_AttributePropagation();
// The call-under-condition transformation.
void ipo_CallUnderCond();
// Canonical calls (structure parameters passed by parts).
void ipo_CanonCalls();
// Canonical array index expressions in all procedures.
void ipo_CanonIndexExpr(unsigned int mode);
// The second interprocedural constant propagation.
void ipo_ConstProp(unsigned int mode);
// Constant propagation of one procedure in read-only mode.
void ipo_ConstPropForProcRO(void* proc);
// Constant values of global variables propagated; tells whether anything changed.
unsigned int ipo_ConstPropQ();
// Interprocedural constant propagation.
void ipo_ConstantPropagation(unsigned int mode);
// Deletes the list of ranked global variables.
void ipo_DeleteGlobalsList();
// Null-pointer checks that never fail removed.
void ipo_DeleteNullPointerChecks();
// Static objects of procedures made reachable from outlined parallel code.
void ipo_ExpandStaticObjsScopeForParall();
// Global structure variables split into a variable per field.
void ipo_GlobalStructuresDecomposition();
// Nothing (the step is empty).
void ipo_GlobalsRanging();
// The parallel initialisation group "_parallel_init_group".
void ipo_MakeInitCallsForParal();
// Redundant expressions around OpenMP run-time calls removed.
void ipo_OMPElimExpr();
// Inlining over the whole program by the size heuristics.
void ipo_PerformInline();
// Inlining of the calls marked for mandatory inlining, without optimisation.
void ipo_PerformInlineNonOpt();
// Partial inlining over the program.
void ipo_PerformPartInline();
// Calls of memset, memcpy and memmove expanded inline.
void ipo_PerformSmartInline();
// Procedures cloned for constant arguments.
void ipo_ProcCloning();
// OpenMP pragmas of all procedures lowered into explicit code.
void ipo_ProcessOMP();
// The OpenMP simd pragmas of all procedures turned into loop pragmas.
void ipo_ProcessOMPSIMD();
// Calls through pointers devirtualised by their value profile.
void ipo_ProfileUnptr();
// Redundant forks removed in all procedures of the module.
void ipo_RemoveRedundantForks();
// Unused static objects and return types removed; hook (may be null) called per procedure.
void ipo_RemoveRedundantObjs(void (*hook)(void* proc));
// Unique names for the local variables of all procedures.
void ipo_RenameLocals();
// Small structures replaced by integers of their size.
void ipo_ReplaceStructByInt();
// Sets or clears the alloca attribute of all procedures.
void ipo_SetProcsAllocaAttr(unsigned int flag);
// Structure peeling.
void ipo_StructPeel();
// Structures split into hot and cold parts.
void ipo_StructSplit();
// Tail-recursive calls turned into loops.
void ipo_TailRecursion();
// Indirect calls devirtualised by type information.
void ipo_TypeUnptr();
// Calls through function pointers with known targets devirtualised.
void ipo_Unptr();
// Virtual calls of C++ classes devirtualised.
void ipo_Unvirt();

#endif
