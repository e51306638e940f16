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

static bool vusko_IsOmp(const vusko_FlowContext_r*)
{
    return vusko_IsOn("omp");
}

static bool vusko_IsNotOmp(const vusko_FlowContext_r*)
{
    return !vusko_IsOn("omp");
}

static bool vusko_IsParallel(const vusko_FlowContext_r*)
{
    return vusko_IsOn("apply_autopar") || vusko_IsOn("omp");
}

static bool vusko_IsCoverage(const vusko_FlowContext_r*)
{
    return vusko_IsOn("gnu_test_coverage") || vusko_IsOn("gnu_profile_arcs");
}

// With a profile the forks and loops stay as the profile counted them.
static bool vusko_IsWithoutProfile(const vusko_FlowContext_r*)
{
    return !vusko_IsOn("gen_profile") && !vusko_IsOn("load_profile");
}

static bool vusko_IsChanged(const vusko_FlowContext_r* c)
{
    return c->changed != 0;
}

static bool vusko_IsChangedWithMemOpt(const vusko_FlowContext_r* c)
{
    return c->changed != 0 && vusko_IsOn("mem_opt");
}

static bool vusko_IsChangedWithConstProp(const vusko_FlowContext_r* c)
{
    return c->changed != 0 && vusko_IsOn("ipo_const_prop");
}

static bool vusko_IsStructPeelOrSplit(const vusko_FlowContext_r*)
{
    return vusko_IsOn("structpeel") || vusko_IsOn("structsplit");
}

static bool vusko_IsInline(const vusko_FlowContext_r*)
{
    return vusko_IsOn("inline");
}

// The fork recognition answers with what it made, which the sequence does not need.
static void vusko_Forks(void* proc)
{
    vusko_Services.mco_Forks(proc);
}

// The clean-up of objects around the structure transformations and after inlining.
#define VUSKO_REMOVE_REDUNDANT_OBJS                                                                \
    VUSKO_STEP(s.ipo_SetObjsAddrUsed(); s.ipo_RemoveRedundantObjs(nullptr)),                       \
        "ipo_RemoveRedundantObjs"

static const vusko_FlowStep_r vusko_InterprocSteps[] = {
    // Preparation.
    {nullptr, nullptr,
     VUSKO_STEP(vusko_ForEachProcWithCode(&vusko_Services_r::wuq_SetProcOpersLexBlockRef)),
     "wuq_SetProcOpersLexBlockRef"},
    {nullptr, nullptr, VUSKO_STEP(s.ipa_UnusedButSetVarsWarnings()),
     "ipa_UnusedButSetVarsWarnings"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_CanonIndexExpr(0)), "ipo_CanonIndexExpr"},
    {nullptr, nullptr, VUSKO_STEP(vusko_InitCFG()), "vusko_InitCFG"},
    {"canon_calls", vusko_IsOmp, VUSKO_STEP(s.ipo_CanonCalls()), "ipo_CanonCalls"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_ConstProp(0)), "ipo_ConstProp"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_ApplyPtrOpt(0)), "ipo_ApplyPtrOpt"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_SetObjsAddrUsed()), "ipo_SetObjsAddrUsed"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_OMPElimExpr()), "ipo_OMPElimExpr"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_ProcessOMP()), "ipo_ProcessOMP"},
    {"omp_simd_only", vusko_IsNotOmp, VUSKO_STEP(s.ipo_ProcessOMPSIMD()), "ipo_ProcessOMPSIMD"},
    {nullptr, vusko_IsParallel, VUSKO_STEP(s.ipo_MakeInitCallsForParal()),
     "ipo_MakeInitCallsForParal"},
    {nullptr, nullptr, VUSKO_STEP(s.mco_WhileDo2DoWhile()), "mco_WhileDo2DoWhile"},
    {nullptr, vusko_IsCoverage,
     VUSKO_STEP(s.prof_SpillReturnNodeInModule(c->module); s.prof_StartCoverage(c->module)),
     "prof_StartCoverage"},
    {nullptr, vusko_IsWithoutProfile, VUSKO_STEP(s.ipo_RemoveRedundantForks()),
     "ipo_RemoveRedundantForks"},
    {nullptr, vusko_IsWithoutProfile, VUSKO_STEP(s.cfo_HandleIrrLoops()), "cfo_HandleIrrLoops"},
    {nullptr, nullptr, VUSKO_STEP(s.prof_StartProfilePhase(c->module)), "prof_StartProfilePhase"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_ConsistOpersDefUseClasses(c->module)),
     "wuq_ConsistOpersDefUseClasses"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_RenumberOpers()), "wuq_RenumberOpers"},

    // The steps over every procedure.
    {nullptr, nullptr,
     VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::cfo_ChangeProcExitNodeSuccToReturn)),
     "cfo_ChangeProcExitNodeSuccToReturn"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_RunInvokeOptForModule()), "wuq_RunInvokeOptForModule"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::wuq_SplitInvokeWrites)),
     "wuq_SplitInvokeWrites"},
    {nullptr, nullptr,
     VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::btr_ExpandBuiltinsEarlyInProc);
                vusko_RunOpt(&vusko_Services_r::opt_SetNoEnvInProc)),
     "opt_SetNoEnvInProc"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::opt_MinMaxRecognition)),
     "opt_MinMaxRecognition"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::opt_Bool2Int)), "opt_Bool2Int"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::ipo_ConstPropForProcRO)),
     "ipo_ConstPropForProcRO"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_DeleteNullPointerChecks()), "ipo_DeleteNullPointerChecks"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::pco_PropagateConditionsValues)),
     "pco_PropagateConditionsValues"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(vusko_Forks)), "mco_Forks"},
    {nullptr, nullptr, VUSKO_STEP(s.ipa_SourceProgramWarnings()), "ipa_SourceProgramWarnings"},
    {nullptr, nullptr, VUSKO_STEP(s.cfo_HandleIrrLoops()), "cfo_HandleIrrLoops"},
    {nullptr, nullptr, VUSKO_STEP(s.btr_ReplaceMathFunctions()), "btr_ReplaceMathFunctions"},

    // Data layout.
    {"mathvect", nullptr, VUSKO_STEP(s.ipo_ApplyMathvect()), "ipo_ApplyMathvect"},
    {"tail_rec", nullptr, VUSKO_STEP(s.ipo_TailRecursion()), "ipo_TailRecursion"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SetObjsAddrUsed()), "ipo_SetObjsAddrUsed"},
    {"mem_opt", nullptr, VUSKO_STEP(s.ipo_ApplyMemOptimization()), "ipo_ApplyMemOptimization"},
    {"sarr2arrs", nullptr, VUSKO_STEP(c->changed = s.ipo_ApplyStructsArrToArraysSet()),
     "ipo_ApplyStructsArrToArraysSet"},
    {"sarr2arrs", vusko_IsChangedWithMemOpt, VUSKO_STEP(s.ipo_ApplyMemOptimization()),
     "ipo_ApplyMemOptimization"},
    {nullptr, vusko_IsStructPeelOrSplit, VUSKO_REMOVE_REDUNDANT_OBJS},
    {"structpeel", nullptr, VUSKO_STEP(s.ipo_StructPeel()), "ipo_StructPeel"},
    {"structsplit", nullptr, VUSKO_STEP(s.ipo_StructSplit()), "ipo_StructSplit"},
    {nullptr, vusko_IsStructPeelOrSplit, VUSKO_REMOVE_REDUNDANT_OBJS},

    // Inlining.
    {"canon_calls", nullptr, VUSKO_STEP(s.ipo_CanonCalls()), "ipo_CanonCalls"},
    {"ml2g", nullptr, VUSKO_STEP(s.ipo_ConvMainLocals2Globals()), "ipo_ConvMainLocals2Globals"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_AttributePropagation()), "ipo_AttributePropagation"},
    {"ipo_const_prop", nullptr, VUSKO_STEP(s.ipo_ConstantPropagation(1)),
     "ipo_ConstantPropagation"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_ConstProp(1)), "ipo_ConstProp"},
    {"opt_mem_fun", nullptr, VUSKO_STEP(s.ipo_PerformSmartInline()), "ipo_PerformSmartInline"},
    {nullptr, nullptr, VUSKO_STEP(s.btr_OptStringBuiltins()), "btr_OptStringBuiltins"},
    {"ipa_analysis", nullptr, VUSKO_STEP(s.ipa_StartDetectingPureFunctions(0)),
     "ipa_StartDetectingPureFunctions"},
    {"call_under_cond", nullptr, VUSKO_STEP(s.ipo_CallUnderCond()), "ipo_CallUnderCond"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_ApplyPtrOpt(1)), "ipo_ApplyPtrOpt"},
    {"whole", nullptr, VUSKO_REMOVE_REDUNDANT_OBJS},
    {"ipo_unptr", vusko_IsInline, VUSKO_STEP(s.ipo_Unptr()), "ipo_Unptr"},
    {"ipo_unvirt", vusko_IsInline, VUSKO_STEP(s.ipo_Unvirt()), "ipo_Unvirt"},
    {"ipo_typeunptr", vusko_IsInline, VUSKO_STEP(s.ipo_TypeUnptr()), "ipo_TypeUnptr"},
    {"ipo_profunptr", vusko_IsInline, VUSKO_STEP(s.ipo_ProfileUnptr()), "ipo_ProfileUnptr"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_DeleteInhInfo(); s.ipa_CgDestroyCallGraph()), nullptr},
    {"part_inline", nullptr, VUSKO_STEP(s.ipo_SetProcsAllocaAttr(0); s.ipo_PerformPartInline()),
     "ipo_PerformPartInline"},
    {nullptr, nullptr,
     VUSKO_STEP(s.ipo_SetProcsAllocaAttr(1); s.ipo_PerformInline(); s.ipo_SetProcsAllocaAttr(0)),
     "ipo_PerformInline"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SupportAutoObjNamesUniqueness()),
     "ipo_SupportAutoObjNamesUniqueness"},
    {"inline", nullptr, VUSKO_STEP(s.prof_ProfilePhase()), "prof_ProfilePhase"},
    {nullptr, nullptr, VUSKO_REMOVE_REDUNDANT_OBJS},

    // After inlining.
    {"cloning", nullptr, VUSKO_STEP(s.ipo_ProcCloning()), "ipo_ProcCloning"},
    {"glob_struct_decomp", nullptr, VUSKO_STEP(s.ipo_GlobalStructuresDecomposition()),
     "ipo_GlobalStructuresDecomposition"},
    {"ipo_const_prop_cond", nullptr, VUSKO_STEP(c->changed = s.ipo_ConstPropQ()), "ipo_ConstPropQ"},
    {"ipo_const_prop_cond", vusko_IsChanged, VUSKO_STEP(s.ipo_ApplyPtrOpt(1)), "ipo_ApplyPtrOpt"},
    {"ipo_const_prop_cond", vusko_IsChangedWithConstProp, VUSKO_STEP(s.ipo_ConstantPropagation(1)),
     "ipo_ConstantPropagation"},
    {"struct_to_int", nullptr, VUSKO_STEP(s.ipo_ReplaceStructByInt()), "ipo_ReplaceStructByInt"},
    {"extend_types", nullptr, VUSKO_STEP(s.dfo_ExtendLocalVarsIntTypes()),
     "dfo_ExtendLocalVarsIntTypes"},
    {nullptr, nullptr, VUSKO_STEP(s.ipa_CgDestroyCallGraph()), nullptr},
};

void vusko_OptCompileInterproc(void* module)
{
    vusko_FlowContext_r c{};
    c.module = module;
    vusko_RunFlowSteps(vusko_InterprocSteps, &c);
}
