// The module-wide phases that must see all procedures at once, run over the whole wuq module
// before any procedure gets its optimisation line.
#include "compiler/vusko_ipa.h"

#include "compiler/vusko_flow.h"
#include "compiler/vusko_services.h"
#include "support/scr.h"

static bool vusko_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

// ---- The sequence ------------------------------------------------------------------------------

// The clean-up of objects around the structure transformations and after inlining.
static void vusko_RemoveRedundantObjs(const char* phase)
{
    vusko_Services.ipo_SetObjsAddrUsed();
    vusko_Services.ipo_RemoveRedundantObjs(nullptr);
    vusko_EndPhase(phase);
}

static void vusko_InterprocPrepare(void* module)
{
    vusko_Services_r& s = vusko_Services;
    vusko_ForEachProcWithCode(&vusko_Services_r::wuq_SetProcOpersLexBlockRef);
    vusko_EndPhase("wuq_SetProcOpersLexBlockRef");
    s.ipa_UnusedButSetVarsWarnings();
    vusko_EndPhase("ipa_UnusedButSetVarsWarnings");
    s.ipo_CanonIndexExpr(0);
    vusko_EndPhase("ipo_CanonIndexExpr");
    vusko_InitCFG();
    vusko_EndPhase("vusko_InitCFG");

    bool omp = vusko_IsOn("omp");
    if (omp) {
        if (vusko_IsOn("canon_calls")) {
            s.ipo_CanonCalls();
            vusko_EndPhase("ipo_CanonCalls");
        }
        s.ipo_ConstProp(0);
        vusko_EndPhase("ipo_ConstProp");
        s.ipo_ApplyPtrOpt(0);
        vusko_EndPhase("ipo_ApplyPtrOpt");
        s.ipo_SetObjsAddrUsed();
        vusko_EndPhase("ipo_SetObjsAddrUsed");
        s.ipo_OMPElimExpr();
        vusko_EndPhase("ipo_OMPElimExpr");
        s.ipo_ProcessOMP();
        vusko_EndPhase("ipo_ProcessOMP");
    } else if (vusko_IsOn("omp_simd_only")) {
        s.ipo_ProcessOMPSIMD();
        vusko_EndPhase("ipo_ProcessOMPSIMD");
    }
    if (vusko_IsOn("apply_autopar") || omp) {
        s.ipo_MakeInitCallsForParal();
        vusko_EndPhase("ipo_MakeInitCallsForParal");
    }
    s.mco_WhileDo2DoWhile();
    vusko_EndPhase("mco_WhileDo2DoWhile");
    if (vusko_IsOn("gnu_test_coverage") || vusko_IsOn("gnu_profile_arcs")) {
        s.prof_SpillReturnNodeInModule(module);
        s.prof_StartCoverage(module);
        vusko_EndPhase("prof_StartCoverage");
    }
    // With a profile the forks and loops stay as the profile counted them.
    if (!vusko_IsOn("gen_profile") && !vusko_IsOn("load_profile")) {
        s.ipo_RemoveRedundantForks();
        vusko_EndPhase("ipo_RemoveRedundantForks");
        s.cfo_HandleIrrLoops();
        vusko_EndPhase("cfo_HandleIrrLoops");
    }
    s.prof_StartProfilePhase(module);
    vusko_EndPhase("prof_StartProfilePhase");
    s.wuq_ConsistOpersDefUseClasses(module);
    vusko_EndPhase("wuq_ConsistOpersDefUseClasses");
    s.wuq_RenumberOpers();
    vusko_EndPhase("wuq_RenumberOpers");
}

// The fork recognition answers with what it made, which the sequence does not need.
static void vusko_Forks(void* proc)
{
    vusko_Services.mco_Forks(proc);
}

static void vusko_InterprocProcSteps()
{
    vusko_Services_r& s = vusko_Services;
    vusko_RunOpt(&vusko_Services_r::cfo_ChangeProcExitNodeSuccToReturn);
    vusko_EndPhase("cfo_ChangeProcExitNodeSuccToReturn");
    s.wuq_RunInvokeOptForModule();
    vusko_EndPhase("wuq_RunInvokeOptForModule");
    vusko_RunOpt(&vusko_Services_r::wuq_SplitInvokeWrites);
    vusko_EndPhase("wuq_SplitInvokeWrites");
    vusko_RunOpt(&vusko_Services_r::btr_ExpandBuiltinsEarlyInProc);
    vusko_RunOpt(&vusko_Services_r::opt_SetNoEnvInProc);
    vusko_EndPhase("opt_SetNoEnvInProc");
    vusko_RunOpt(&vusko_Services_r::opt_MinMaxRecognition);
    vusko_EndPhase("opt_MinMaxRecognition");
    vusko_RunOpt(&vusko_Services_r::opt_Bool2Int);
    vusko_EndPhase("opt_Bool2Int");
    vusko_RunOpt(&vusko_Services_r::ipo_ConstPropForProcRO);
    vusko_EndPhase("ipo_ConstPropForProcRO");
    s.ipo_DeleteNullPointerChecks();
    vusko_EndPhase("ipo_DeleteNullPointerChecks");
    vusko_RunOpt(&vusko_Services_r::pco_PropagateConditionsValues);
    vusko_EndPhase("pco_PropagateConditionsValues");
    vusko_RunOpt(vusko_Forks);
    vusko_EndPhase("mco_Forks");
    s.ipa_SourceProgramWarnings();
    vusko_EndPhase("ipa_SourceProgramWarnings");
    s.cfo_HandleIrrLoops();
    vusko_EndPhase("cfo_HandleIrrLoops");
    s.btr_ReplaceMathFunctions();
    vusko_EndPhase("btr_ReplaceMathFunctions");
}

static void vusko_InterprocDataLayout()
{
    vusko_Services_r& s = vusko_Services;
    if (vusko_IsOn("mathvect")) {
        s.ipo_ApplyMathvect();
        vusko_EndPhase("ipo_ApplyMathvect");
    }
    if (vusko_IsOn("tail_rec")) {
        s.ipo_TailRecursion();
        vusko_EndPhase("ipo_TailRecursion");
    }
    s.ipo_SetObjsAddrUsed();
    vusko_EndPhase("ipo_SetObjsAddrUsed");
    bool mem_opt = vusko_IsOn("mem_opt");
    if (mem_opt) {
        s.ipo_ApplyMemOptimization();
        vusko_EndPhase("ipo_ApplyMemOptimization");
    }
    if (vusko_IsOn("sarr2arrs")) {
        unsigned int changed = s.ipo_ApplyStructsArrToArraysSet();
        vusko_EndPhase("ipo_ApplyStructsArrToArraysSet");
        if (changed && mem_opt) {
            s.ipo_ApplyMemOptimization();
            vusko_EndPhase("ipo_ApplyMemOptimization");
        }
    }
    bool peel = vusko_IsOn("structpeel");
    bool split = vusko_IsOn("structsplit");
    if (peel || split) {
        vusko_RemoveRedundantObjs("ipo_RemoveRedundantObjs");
        if (peel) {
            s.ipo_StructPeel();
            vusko_EndPhase("ipo_StructPeel");
        }
        if (split) {
            s.ipo_StructSplit();
            vusko_EndPhase("ipo_StructSplit");
        }
        vusko_RemoveRedundantObjs("ipo_RemoveRedundantObjs");
    }
}

static void vusko_InterprocInline()
{
    vusko_Services_r& s = vusko_Services;
    if (vusko_IsOn("canon_calls")) {
        s.ipo_CanonCalls();
        vusko_EndPhase("ipo_CanonCalls");
    }
    if (vusko_IsOn("ml2g")) {
        s.ipo_ConvMainLocals2Globals();
        vusko_EndPhase("ipo_ConvMainLocals2Globals");
    }
    s.ipo_AttributePropagation();
    vusko_EndPhase("ipo_AttributePropagation");
    if (vusko_IsOn("ipo_const_prop")) {
        s.ipo_ConstantPropagation(1);
        vusko_EndPhase("ipo_ConstantPropagation");
    }
    s.ipo_ConstProp(1);
    vusko_EndPhase("ipo_ConstProp");
    if (vusko_IsOn("opt_mem_fun")) {
        s.ipo_PerformSmartInline();
        vusko_EndPhase("ipo_PerformSmartInline");
    }
    s.btr_OptStringBuiltins();
    vusko_EndPhase("btr_OptStringBuiltins");
    if (vusko_IsOn("ipa_analysis")) {
        s.ipa_StartDetectingPureFunctions(0);
        vusko_EndPhase("ipa_StartDetectingPureFunctions");
    }
    if (vusko_IsOn("call_under_cond")) {
        s.ipo_CallUnderCond();
        vusko_EndPhase("ipo_CallUnderCond");
    }
    s.ipo_ApplyPtrOpt(1);
    vusko_EndPhase("ipo_ApplyPtrOpt");
    if (vusko_IsOn("whole")) vusko_RemoveRedundantObjs("ipo_RemoveRedundantObjs");

    bool inl = vusko_IsOn("inline");
    if (inl) {
        if (vusko_IsOn("ipo_unptr")) {
            s.ipo_Unptr();
            vusko_EndPhase("ipo_Unptr");
        }
        if (vusko_IsOn("ipo_unvirt")) {
            s.ipo_Unvirt();
            vusko_EndPhase("ipo_Unvirt");
        }
        if (vusko_IsOn("ipo_typeunptr")) {
            s.ipo_TypeUnptr();
            vusko_EndPhase("ipo_TypeUnptr");
        }
        if (vusko_IsOn("ipo_profunptr")) {
            s.ipo_ProfileUnptr();
            vusko_EndPhase("ipo_ProfileUnptr");
        }
    }
    s.wuq_DeleteInhInfo();
    s.ipa_CgDestroyCallGraph();
    if (vusko_IsOn("part_inline")) {
        s.ipo_SetProcsAllocaAttr(0);
        s.ipo_PerformPartInline();
        vusko_EndPhase("ipo_PerformPartInline");
    }
    s.ipo_SetProcsAllocaAttr(1);
    s.ipo_PerformInline();
    s.ipo_SetProcsAllocaAttr(0);
    vusko_EndPhase("ipo_PerformInline");
    s.ipo_SupportAutoObjNamesUniqueness();
    vusko_EndPhase("ipo_SupportAutoObjNamesUniqueness");
    if (inl) {
        s.prof_ProfilePhase();
        vusko_EndPhase("prof_ProfilePhase");
    }
    vusko_RemoveRedundantObjs("ipo_RemoveRedundantObjs");
}

static void vusko_InterprocAfterInline()
{
    vusko_Services_r& s = vusko_Services;
    if (vusko_IsOn("cloning")) {
        s.ipo_ProcCloning();
        vusko_EndPhase("ipo_ProcCloning");
    }
    if (vusko_IsOn("glob_struct_decomp")) {
        s.ipo_GlobalStructuresDecomposition();
        vusko_EndPhase("ipo_GlobalStructuresDecomposition");
    }
    if (vusko_IsOn("ipo_const_prop_cond")) {
        unsigned int changed = s.ipo_ConstPropQ();
        vusko_EndPhase("ipo_ConstPropQ");
        if (changed) {
            s.ipo_ApplyPtrOpt(1);
            vusko_EndPhase("ipo_ApplyPtrOpt");
            if (vusko_IsOn("ipo_const_prop")) {
                s.ipo_ConstantPropagation(1);
                vusko_EndPhase("ipo_ConstantPropagation");
            }
        }
    }
    if (vusko_IsOn("struct_to_int")) {
        s.ipo_ReplaceStructByInt();
        vusko_EndPhase("ipo_ReplaceStructByInt");
    }
    if (vusko_IsOn("extend_types")) {
        s.dfo_ExtendLocalVarsIntTypes();
        vusko_EndPhase("dfo_ExtendLocalVarsIntTypes");
    }
    s.ipa_CgDestroyCallGraph();
}

void vusko_OptCompileInterproc(void* module)
{
    vusko_InterprocPrepare(module);
    vusko_InterprocProcSteps();
    vusko_InterprocDataLayout();
    vusko_InterprocInline();
    vusko_InterprocAfterInline();
}
