// The two ways the one wuq module is compiled: the non-optimising flow, a fixed list of phases for
// every procedure, and the optimising flow, which gives each procedure to the pass manager.
#include "compiler/vusko_flow.h"

#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "compiler/vusko_ipa.h"
#include "compiler/vusko_options.h"
#include "compiler/vusko_services.h"
#include "support/arith/psform.h"
#include "support/hash.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

// Register kinds of the tail's table correction: virtual integer and float, in and local, out,
// global and float registers; 18 closes the list.
enum : int {
    VUSKO_REGKIND_VIRT_INT = 1,
    VUSKO_REGKIND_VIRT_FLOAT = 2,
    VUSKO_REGKIND_IN_LOCAL = 3,
    VUSKO_REGKIND_OUT = 4,
    VUSKO_REGKIND_GLOBAL = 5,
    VUSKO_REGKIND_FLOAT = 8,
    VUSKO_REGKIND_END = 18,
};

static bool vusko_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

void vusko_EndPhase(const char* name)
{
    vusko_Services.vusko_DonePhaseInternal(1, name);
}

void vusko_RunFlowSteps(const vusko_FlowStep_r* steps, size_t count, vusko_FlowContext_r* c)
{
    for (size_t i = 0; i < count; i++) {
        const vusko_FlowStep_r& step = steps[i];
        if (step.option != nullptr && !vusko_IsOn(step.option)) continue;
        if (step.when != nullptr && !step.when(c)) continue;
        step.run(c);
        if (step.phase != nullptr) vusko_EndPhase(step.phase);
    }
}

static void vusko_SetProcState(void* proc, int state)
{
    state_SetStateValue(wuq_AsProc(proc)->states, state, 1);
}

static bool vusko_HasCode(void* proc)
{
    return wuq_AsProc(proc)->start_oper != nullptr;
}

// The next unit of a headed list, or null after the last one.
static list_Unit_r* vusko_NextUnit(list_Unit_r* list, list_Unit_r* unit)
{
    list_Unit_r* next = unit->next;
    return next == list ? nullptr : next;
}

void vusko_ForEachProcWithCode(void (*step)(void* proc))
{
    list_Unit_r* list = wuq_CreateProcsList(1);
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = vusko_NextUnit(list, u))
        step(list_GetRef(u));
    list_DeleteDir(list, 0);
}

void vusko_RunOpt(void (*step)(void* proc))
{
    list_Unit_r* list = wuq_CreateProcsList(1);
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = vusko_NextUnit(list, u)) {
        void* proc = list_GetRef(u);
        if (wuq_IsProcToBeOptimized(proc)) step(proc);
    }
    list_DeleteDir(list, 0);
}

void vusko_ForEachProcWithCode(vusko_ProcService_t step)
{
    list_Unit_r* list = wuq_CreateProcsList(1);
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = vusko_NextUnit(list, u))
        (vusko_Services.*step)(list_GetRef(u));
    list_DeleteDir(list, 0);
}

void vusko_RunOpt(vusko_ProcService_t step)
{
    list_Unit_r* list = wuq_CreateProcsList(1);
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = vusko_NextUnit(list, u)) {
        void* proc = list_GetRef(u);
        if (wuq_IsProcToBeOptimized(proc)) (vusko_Services.*step)(proc);
    }
    list_DeleteDir(list, 0);
}

static void vusko_MakeProcCFG(void* proc)
{
    vusko_Services_r& s = vusko_Services;
    void* graph = s.cfg_MakeProcCFG(proc);
    s.cfa_MakeLoopTreeHavlak(graph);
    s.cfo_EliminateInfiniteLoops(graph);
    s.opt_ProcessPragmasForProc(proc);
}

void vusko_InitCFG()
{
    vusko_ForEachProcWithCode(vusko_MakeProcCFG);
}

// The operations kept with the procedure's operation store.
static uint32_t vusko_GetProcOpersNum(void* proc)
{
    const mem_Pool_r* pool = wuq_AsProc(proc)->oper_pool;
    return pool != nullptr ? (uint32_t)pool->live : 0;
}

int vusko_CmpProcSize(void* a, void* b)
{
    uint32_t na = vusko_GetProcOpersNum(a);
    uint32_t nb = vusko_GetProcOpersNum(b);
    return na > nb ? 1 : (na < nb ? -1 : 0);
}

static list_CmpRes_t vusko_CmpProcUnitSize(list_Unit_r* first, list_Unit_r* second)
{
    return vusko_CmpProcSize(list_GetRef(first), list_GetRef(second));
}

list_Unit_r* vusko_CreateModuleProcsListForOpt(void* module)
{
    list_Unit_r* list = ((wuq_Module_r*)module)->proc_list;
    if (list_First(list) != nullptr && vusko_IsOn("sort_proc_list"))
        list = list_SortInternal(list, 0, vusko_CmpProcUnitSize, "vusko_CmpProcSize");
    return list;
}

// ---- The fixed tail ----------------------------------------------------------------------------

static bool vusko_IsProcParallel(const vusko_FlowContext_r* c)
{
    return vusko_Services.lpo_IsProcParallel(c->proc);
}

static void vusko_StartProcTail(vusko_FlowContext_r* c)
{
    vusko_Services_r& s = vusko_Services;
    cfg_SetGraphCallWeightOn(c->graph, 1);
    s.irv7nopt_CorrectProcRegTbls(c->proc, VUSKO_REGKIND_VIRT_INT, VUSKO_REGKIND_VIRT_FLOAT,
                                  VUSKO_REGKIND_IN_LOCAL, VUSKO_REGKIND_OUT, VUSKO_REGKIND_GLOBAL,
                                  VUSKO_REGKIND_FLOAT, VUSKO_REGKIND_END);
    s.cfo_EliminateInfiniteLoops(c->graph);
}

static const vusko_FlowStep_r vusko_ProcTailSteps[] = {
    {nullptr, nullptr, vusko_StartProcTail, "cfo_EliminateInfiniteLoops"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_RenameParams(c->proc); s.dfo_MarkCallParams(c->proc)),
     "dfo_MarkCallParams"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_AllocReturnArguments(c->proc)), "dfo_AllocReturnArguments"},
    {nullptr, nullptr, VUSKO_STEP(s.cfg_CorrectGraphNodesSize(c->proc)),
     "cfg_CorrectGraphNodesSize"},
    {nullptr, nullptr, VUSKO_STEP(s.dfa_CreateProcDFGraph(c->proc)), "dfa_CreateProcDFGraph"},
    {nullptr, nullptr,
     VUSKO_STEP(s.cfo_AddUCFEdges(c->graph, nullptr); s.dfa_PrepareProcDUGraphContext(c->proc);
                s.dfa_ConstrDUGraphForProc(c->proc); s.dfa_ElimDUGraphRednPhiNodes(c->proc)),
     "dfa_ElimDUGraphRednPhiNodes"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_RestoreBaseRegsForCallOpers(c->graph)),
     "dfo_RestoreBaseRegsForCallOpers"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_ElimProcDeadCodeOpt(c->proc)), "dfo_ElimProcDeadCodeOpt"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_ApplyMovOptForProcNonOpt(c->proc)),
     "dfo_ApplyMovOptForProcNonOpt"},
    {nullptr, vusko_IsProcParallel, VUSKO_STEP(s.vect_ExpandFictVectOpersInProc(c->proc)),
     "vect_ExpandFictVectOpersInProc"},
    {nullptr, nullptr, VUSKO_STEP(s.opt_ExpandVSO(c->proc)), "opt_ExpandVSO"},
    {nullptr, nullptr, VUSKO_STEP(s.cfo_LinkGraph(c->graph, nullptr)), "cfo_LinkGraph"},
    {nullptr, nullptr, VUSKO_STEP(s.exp_ExpandMacroOpersMiddle(c->graph, 0)),
     "exp_ExpandMacroOpersMiddle"},
    {nullptr, nullptr, VUSKO_STEP(s.exp_ExpandMacroOpers(c->graph, 0)), "exp_ExpandMacroOpers"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_RemoveProcMultiFmtOpers(c->proc)),
     "dfo_RemoveProcMultiFmtOpers"},
    {nullptr, nullptr,
     VUSKO_STEP(s.cfa_BuildDomTreeReachability(c->graph); s.cda_ConstrProcDepGraphFast(c->proc, 1)),
     "cda_ConstrProcDepGraphFast"},
    {nullptr, nullptr, VUSKO_STEP(s.cgv7nopt_RebuildLongBranches(c->ir)),
     "cgv7nopt_RebuildLongBranches"},
    {nullptr, nullptr, VUSKO_STEP(s.cgv7nopt_InitBackEnd(c->ir); s.cgv7nopt_ScheduleESB4IR(c->ir)),
     "cgv7nopt_ScheduleESB4IR"},
    {nullptr, nullptr, VUSKO_STEP(s.dfo_DeleteReturnArguments(c->proc)),
     "dfo_DeleteReturnArguments"},
    {nullptr, nullptr,
     VUSKO_STEP(s.cgv7nopt_GenerateCode4IR(c->ir); s.cgkmdes_PrintProc(c->ir, 0);
                s.cgv7nopt_CloseBackEnd(c->ir)),
     "cgv7nopt_CloseBackEnd"},
    {nullptr, nullptr,
     VUSKO_STEP(s.cfa_DeleteDomTreeReachability(c->graph); s.dfa_DestroyDUGraphForProc(c->proc);
                s.dfa_DeleteProcDFGraph(c->proc)),
     "dfa_DeleteProcDFGraph"},
    {nullptr, nullptr, VUSKO_STEP(s.mdes_FinishReg(); s.opt_DeleteProc(c->proc, 0)), nullptr},
};

static void vusko_CompileProcTail(void* proc, void* ir, void* graph)
{
    vusko_FlowContext_r c{};
    c.proc = proc;
    c.ir = ir;
    c.graph = graph;
    vusko_RunFlowSteps(vusko_ProcTailSteps, &c);
}

// ---- The non-optimising flow -------------------------------------------------------------------

static bool vusko_IsNotOmp(const vusko_FlowContext_r*)
{
    return !vusko_IsOn("omp");
}

static bool vusko_IsProfile(const vusko_FlowContext_r*)
{
    return vusko_IsOn("gen_profile") || vusko_IsOn("load_profile");
}

static bool vusko_IsProfileOrOmp(const vusko_FlowContext_r*)
{
    return vusko_IsOn("gen_profile") || vusko_IsOn("omp") || vusko_IsOn("omp_simd_only") ||
           vusko_IsOn("load_profile");
}

static bool vusko_IsCoverage(const vusko_FlowContext_r*)
{
    return vusko_IsOn("gnu_test_coverage") || vusko_IsOn("gnu_profile_arcs");
}

// The module-wide preparation when profiling or OpenMP is asked for without optimisation.
static const vusko_FlowStep_r vusko_NonOptProfileOMPSteps[] = {
    {nullptr, nullptr, VUSKO_STEP(s.ipo_CanonIndexExpr(0)), "ipo_CanonIndexExpr"},
    {nullptr, nullptr, VUSKO_STEP(vusko_InitCFG()), "vusko_InitCFG"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_OMPElimExpr()), "ipo_OMPElimExpr"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_ProcessOMP()), "ipo_ProcessOMP"},
    {"omp_simd_only", vusko_IsNotOmp, VUSKO_STEP(s.ipo_ProcessOMPSIMD()), "ipo_ProcessOMPSIMD"},
    {nullptr, vusko_IsProfile, VUSKO_STEP(s.mco_WhileDo2DoWhile()), "mco_WhileDo2DoWhile"},
    {nullptr, vusko_IsProfile, VUSKO_STEP(s.prof_StartProfilePhase(c->module)),
     "prof_StartProfilePhase"},
    {"omp", nullptr, VUSKO_STEP(s.ipo_MakeInitCallsForParal()), "ipo_MakeInitCallsForParal"},
};

// step on every procedure of a list that the step may not shrink.
static void vusko_ForEachListProc(list_Unit_r* list, void (*step)(void* proc))
{
    for (list_Unit_r* u = list_First(list); u != nullptr; u = vusko_NextUnit(list, u))
        step(list_GetRef(u));
}

static void vusko_SetProcObjsAccessAttrsFinal(void* proc)
{
    vusko_Services.ipo_SetProcObjsAccessAttrs(proc, 1);
}

// A procedure that code generation skips goes; the others are compiled without optimisation.
static void vusko_NonOptSelectProcs(list_Unit_r* list)
{
    vusko_Services_r& s = vusko_Services;
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        void* proc = list_GetRef(u);
        u = vusko_NextUnit(list, u);
        if (s.wuq2v7n_IsProcShouldSkipCodeGen(proc))
            s.opt_DeleteProc(proc, 0);
        else
            wuq_SetProcToBeOptimized(proc, 0);
    }
}

static void vusko_NonOptCompileProcs(list_Unit_r* list)
{
    vusko_Services_r& s = vusko_Services;
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        void* proc = list_GetRef(u);
        u = vusko_NextUnit(list, u);
        vusko_SetProcState(proc, CFG_PROC_STATE_IRV7N);
        s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
        s.cfg_SetCurrentProcWUQ(1);
        s.cfg_InitNodesExtendedPart(proc);
        s.opt_PrepareBeforeWUQ2V7N(proc);
        s.wuq2v7n_ConvertProcOpt(proc);
        s.opt_FinishAfterWUQ2V7N(proc, 0);
        s.cgv7nopt_ResetProcDumpPrintOptions(proc);
        wuq_SetProcToBeOptimized(proc, 0);

        void* ir = wuq_AsProc(proc)->irv7n;
        void* graph;
        if (s.lpo_IsProcParallel(proc)) {
            graph = wuq_AsProc(proc)->cfg;
        } else {
            s.metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
            graph = s.cfg_MakeProcCFG(proc);
            s.cfa_MakeLoopTreeHavlak(graph);
        }
        vusko_CompileProcTail(proc, ir, graph);
    }
}

static const vusko_FlowStep_r vusko_NonOptSteps[] = {
    {"save_wuq", nullptr,
     VUSKO_STEP(s.wuq_SetPackMoment(0);
                vusko_ForEachProcWithCode(&vusko_Services_r::wuq_SetProcOpersLexBlockRef)),
     "wuq_SetProcOpersLexBlockRef"},
    {"save_wuq", nullptr, VUSKO_STEP(s.wuq_PutWUQToFile()), nullptr},
    {nullptr, vusko_IsProfileOrOmp, VUSKO_STEP(vusko_RunFlowSteps(vusko_NonOptProfileOMPSteps, c)),
     nullptr},
    {nullptr, nullptr, VUSKO_STEP(s.cfg_EnableCounterRangeCheck()), nullptr},
    {nullptr, vusko_IsCoverage,
     VUSKO_STEP(s.prof_MakeModuleCFG(c->module); s.prof_SpillReturnNodeInModule(c->module);
                s.prof_StartCoverage(c->module); s.prof_PrepareAfterCoverage()),
     "prof_PrepareAfterCoverage"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_SupportStaticObjNamesUniqueness(c->module)),
     "wuq_SupportStaticObjNamesUniqueness"},
    {nullptr, nullptr,
     VUSKO_STEP(vusko_CreateModuleProcsListForOpt(c->module);
                s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ); s.cfg_SetCurrentProcWUQ(1);
                vusko_InitCFG(); vusko_RunOpt(&vusko_Services_r::wuq_DeleteProcLexTree)),
     "wuq_DeleteProcLexTree"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_ConsistOpersDefUseClasses(c->module)),
     "wuq_ConsistOpersDefUseClasses"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_RemoveRedundantForks()), "ipo_RemoveRedundantForks"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_PerformInlineNonOpt()), "ipo_PerformInlineNonOpt"},
    {nullptr, nullptr, VUSKO_STEP(vusko_RunOpt(&vusko_Services_r::btr_ReplaceBuiltinsNonOpt)),
     "btr_ReplaceBuiltinsNonOpt"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SupportAutoObjNamesUniqueness()),
     "ipo_SupportAutoObjNamesUniqueness"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SetObjsAddrUsed()), "ipo_SetObjsAddrUsed"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_RemoveRedundantObjs(nullptr)), "ipo_RemoveRedundantObjs"},
    {nullptr, nullptr,
     VUSKO_STEP(c->procs = vusko_CreateModuleProcsListForOpt(c->module);
                vusko_NonOptSelectProcs(c->procs)),
     nullptr},
    {nullptr, nullptr, VUSKO_STEP(vusko_ForEachListProc(c->procs, s.ipo_SetProcContextOpersObj)),
     "ipo_SetProcContextOpersObj"},
    {nullptr, nullptr,
     VUSKO_STEP(vusko_ForEachListProc(c->procs, vusko_SetProcObjsAccessAttrsFinal)),
     "ipo_SetProcObjsAccessAttrs"},
    {nullptr, nullptr,
     VUSKO_STEP(vusko_ForEachListProc(c->procs, s.mco_OptimizeProcSwitchStatements)),
     "mco_OptimizeProcSwitchStatements"},
    {nullptr, nullptr, VUSKO_STEP(vusko_ForEachListProc(c->procs, s.wuq_RemoveRedundantProcObjs)),
     "wuq_RemoveRedundantProcObjs"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq2v7n_LayoutModuleObjs(c->module)), nullptr},
    {"asm_entries_first", nullptr, VUSKO_STEP(s.cgkmdes_PrintAsmEntries()), nullptr},
    {nullptr, nullptr, VUSKO_STEP(vusko_NonOptCompileProcs(c->procs)), nullptr},
};

void vusko_NonOptCompile(void* module)
{
    vusko_FlowContext_r c{};
    c.module = module;
    vusko_RunFlowSteps(vusko_NonOptSteps, &c);
}

static bool vusko_IsProcGraphToBuild(const vusko_FlowContext_r* c)
{
    return !wuq_GetProcState(c->proc, CFG_PROC_STATE_CFG_BUILT);
}

// The conversion of a procedure that is not parallel.
static const vusko_FlowStep_r vusko_NonOptProcSteps[] = {
    {nullptr, nullptr,
     VUSKO_STEP(s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ); s.cfg_SetCurrentProcWUQ(1)),
     "cfg_SetCurrentProcWUQ"},
    {nullptr, vusko_IsProcGraphToBuild,
     VUSKO_STEP(void* graph = s.cfg_MakeProcCFG(c->proc); s.cfa_MakeLoopTreeHavlak(graph);
                s.opt_ProcessPragmasForProc(c->proc)),
     "cfg_MakeProcCFG"},
    {nullptr, nullptr,
     VUSKO_STEP(s.wuq_DeleteProcLexTree(c->proc); s.btr_ReplaceBuiltinsNonOpt(c->proc)),
     "btr_ReplaceBuiltinsNonOpt"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SetProcContextOpersObj(c->proc)),
     "ipo_SetProcContextOpersObj"},
    {nullptr, nullptr, VUSKO_STEP(s.ipo_SetProcObjsAccessAttrs(c->proc, 1)),
     "ipo_SetProcObjsAccessAttrs"},
    {nullptr, nullptr, VUSKO_STEP(s.mco_OptimizeProcSwitchStatements(c->proc)),
     "mco_OptimizeProcSwitchStatements"},
    {nullptr, nullptr, VUSKO_STEP(s.wuq_RemoveRedundantProcObjs(c->proc)),
     "wuq_RemoveRedundantProcObjs"},
    {nullptr, nullptr,
     VUSKO_STEP(s.opt_PrepareBeforeWUQ2V7N(c->proc); s.wuq2v7n_ConvertProcOpt(c->proc);
                s.opt_FinishAfterWUQ2V7N(c->proc, 0)),
     nullptr},
};

void vusko_NonOptProcCompile(void* proc)
{
    wuq_SetProcToBeOptimized(proc, 0);
    if (!vusko_Services.lpo_IsProcParallel(proc)) {
        vusko_FlowContext_r c{};
        c.proc = proc;
        vusko_RunFlowSteps(vusko_NonOptProcSteps, &c);
    }
    // The graph was converted with the procedure; a parallel procedure has both already.
    vusko_CompileProcTail(proc, wuq_AsProc(proc)->irv7n, wuq_AsProc(proc)->cfg);
}

// ---- The optimising flow -----------------------------------------------------------------------

// Read by the phases they concern.
static const char* const vusko_CompatSwitches[] = {
    "bug120371", "bug84237",  "bug87529",  "bug87555",  "bug129961", "bug115946",
    "bug121156", "bug120710", "bug111137", "bug120697", "bug120693", "bug122309",
};

void vusko_OptCompileInit()
{
    // -O4 has no level boolean of its own: it is -O3 here.
    if (vusko_IsOn("O1")) {
        scr_SetBoolOption("is_opt_O1", 1);
    } else if (vusko_IsOn("O2")) {
        scr_SetBoolOption("is_opt_O1", 1);
        scr_SetBoolOption("is_opt_O2", 1);
    } else if (vusko_IsOn("O3") || vusko_IsOn("O4")) {
        scr_SetBoolOption("is_opt_O1", 1);
        scr_SetBoolOption("is_opt_O2", 1);
        scr_SetBoolOption("is_opt_O3", 1);
    }
    if (vusko_IsOn("use_gcd_test")) psf_SetUseGCDTestFlag(1);
    if (vusko_IsOn("parallel_nests") && vusko_IsOn("parallel_init")) {
        scr_SetBoolOption("ivr_all", 1);
        scr_SetBoolOption("apply_autopar", 1);
    }
    scr_SetBoolOption("parse_pragmas", 1);
    scr_SetBoolOption("no_call_dam", 1);
    for (const char* name : vusko_CompatSwitches)
        scr_SetBoolOption(name, 1);
    vusko_InitFastListOptions();
}

// The module-wide steps between the interprocedural sequence and the procedures' lines.
static const vusko_FlowStep_r vusko_OptModuleAnalysisSteps[] = {
    {nullptr, nullptr, VUSKO_STEP(s.wuq_SupportStaticObjNamesUniqueness(c->module)),
     "wuq_SupportStaticObjNamesUniqueness"},
    {"apply_autopar", nullptr, VUSKO_STEP(s.ipo_ExpandStaticObjsScopeForParall()),
     "ipo_ExpandStaticObjsScopeForParall"},
    {"ipa_analysis", nullptr, VUSKO_STEP(s.ipo_RenameLocals()), "ipo_RenameLocals"},
    {"ipa_align", nullptr, VUSKO_STEP(s.ipa_AlignPropagation()), "ipa_AlignPropagation"},
    {"ipa_align", nullptr, VUSKO_STEP(s.ipo_ApplyPtrOpt(1)), "ipo_ApplyPtrOpt"},
    {"ipa_align", nullptr, VUSKO_STEP(s.ipo_SetObjsAddrUsed()), "ipo_SetObjsAddrUsed"},
    {"ipa_analysis", nullptr, VUSKO_STEP(s.ipa_StartDetectingPureFunctions(1)),
     "ipa_StartDetectingPureFunctions"},
    {"ipa_analysis", nullptr, VUSKO_STEP(s.ipa_StrictAliasingAnalysis()),
     "ipa_StrictAliasingAnalysis"},
    {"ipa_simple", nullptr, VUSKO_STEP(s.ipa_SimpleIPA()), "ipa_SimpleIPA"},
    {nullptr, nullptr,
     VUSKO_STEP(s.ipa_DeleteGlobalNameStore(); s.ipa_CgCalculateProcsGeneralCount();
                s.ipa_CgCalcRecursiveProcs(c->recursion)),
     "ipa_CgCalcRecursiveProcs"},
    {nullptr, nullptr, VUSKO_STEP(s.ipa_CgDestroyCallGraph(); s.ipo_GlobalsRanging()),
     "ipo_GlobalsRanging"},
    {nullptr, nullptr, VUSKO_STEP(s.btr_ExpandMemBuiltins()), "btr_ExpandMemBuiltins"},
};

// The pools that only one procedure's compilation filled.
static void vusko_ReleaseProcData(void* proc)
{
    vusko_Services_r& s = vusko_Services;
    list_DeleteDir(s.gos_GetKeeperNewProcsObjs(), 0);
    s.gos_SetKeeperNewProcsObjs(nullptr);
    s.mdes_FinishReg();
    s.opt_DeleteProc(proc, 0);
    mem_DeleteAutoPools(0);
    psf_DeleteStdPools();
    list_ClearStdPool();
    hash_ClearStdPools();
}

static void vusko_OptCompileProcs(list_Unit_r* list)
{
    vusko_Services_r& s = vusko_Services;
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        void* proc = list_GetRef(u);
        if (s.wuq2v7n_IsProcShouldSkipCodeGen(proc) || !vusko_HasCode(proc)) {
            u = vusko_NextUnit(list, u);
            s.opt_DeleteProc(proc, 0);
            continue;
        }
        if (s.lpo_IsProcParallel(proc)) {
            s.lpo_InitForParallelProc(proc);
        } else {
            s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
            s.cfg_SetCurrentProcWUQ(1);
            vusko_SetProcState(proc, CFG_PROC_STATE_IRV7N);
            s.cfg_InitNodesExtendedPart(proc);
        }
        s.cgv7nopt_ResetProcDumpPrintOptions(proc);
        if (wuq_IsProcToBeOptimized(proc)) {
            s.gos_CompileProc(proc);
            // Procedures that the line added after this one are compiled in their turn.
            u = vusko_NextUnit(list, u);
            vusko_ReleaseProcData(proc);
        } else {
            u = vusko_NextUnit(list, u);
            vusko_NonOptProcCompile(proc);
        }
    }
}

void vusko_OptCompile(void* module)
{
    vusko_Services_r& s = vusko_Services;
    vusko_OptCompileInit();
    s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    s.wuq_SetModuleProcsUniqueNameId(module);
    s.ipa_CreateFunctionAttributeTable();

    unsigned int recursion;
    if (vusko_IsOn("restore_linked_wuq")) {
        s.wuq_EnableGlobalOpersNumbering();
        recursion = 0;
    } else {
        vusko_OptCompileInterproc(module);
        recursion = 1;
    }
    vusko_FlowContext_r c{};
    c.module = module;
    c.recursion = recursion;
    vusko_RunFlowSteps(vusko_OptModuleAnalysisSteps, &c);

    s.wuq2v7n_LayoutModuleObjs(module);
    if (vusko_IsOn("asm_entries_first")) s.cgkmdes_PrintAsmEntries();

    list_Unit_r* list = vusko_CreateModuleProcsListForOpt(module);
    s.wuq_DisableGlobalOpersNumbering();
    s.gos_Init();
    s.gos_LoadKeeperLines();
    s.gos_AssignLines2Procs(list);
    hash_SetDefaultLiveRange(2);

    vusko_OptCompileProcs(list);

    s.ipa_DeleteAnalysisGlobals();
    s.dfa_DeleteAnalysisGlobals();
    s.ipo_DeleteGlobalsList();
    for (void* obj = wuq_GetModuleFirstProcObj(module); obj != nullptr;) {
        void* next = wuq_GetModuleNextProcObj(obj);
        s.wuq_DeleteStaticObj(obj);
        obj = next;
    }
    s.ipa_DestroyFunctionAttributeTable();
    s.gos_Done();
    vusko_DoneFastListOptions();
}
