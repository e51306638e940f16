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

static wuq_Proc_r* vusko_Proc(void* proc)
{
    return (wuq_Proc_r*)proc;
}

static void vusko_SetProcState(void* proc, int state)
{
    state_SetStateValue(vusko_Proc(proc)->states, state, 1);
}

static bool vusko_HasCode(void* proc)
{
    return vusko_Proc(proc)->start_oper != nullptr;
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
    const mem_Pool_r* pool = vusko_Proc(proc)->oper_pool;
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

static void vusko_CompileProcTail(void* proc, void* ir, void* graph)
{
    vusko_Services_r& s = vusko_Services;
    cfg_SetGraphCallWeightOn(graph, 1);
    s.irv7nopt_CorrectProcRegTbls(proc, VUSKO_REGKIND_VIRT_INT, VUSKO_REGKIND_VIRT_FLOAT,
                                  VUSKO_REGKIND_IN_LOCAL, VUSKO_REGKIND_OUT, VUSKO_REGKIND_GLOBAL,
                                  VUSKO_REGKIND_FLOAT, VUSKO_REGKIND_END);
    s.cfo_EliminateInfiniteLoops(graph);
    vusko_EndPhase("cfo_EliminateInfiniteLoops");
    s.dfo_RenameParams(proc);
    s.dfo_MarkCallParams(proc);
    vusko_EndPhase("dfo_MarkCallParams");
    s.dfo_AllocReturnArguments(proc);
    vusko_EndPhase("dfo_AllocReturnArguments");
    s.cfg_CorrectGraphNodesSize(proc);
    vusko_EndPhase("cfg_CorrectGraphNodesSize");
    s.dfa_CreateProcDFGraph(proc);
    vusko_EndPhase("dfa_CreateProcDFGraph");
    s.cfo_AddUCFEdges(graph, nullptr);
    s.dfa_PrepareProcDUGraphContext(proc);
    s.dfa_ConstrDUGraphForProc(proc);
    s.dfa_ElimDUGraphRednPhiNodes(proc);
    vusko_EndPhase("dfa_ElimDUGraphRednPhiNodes");
    s.dfo_RestoreBaseRegsForCallOpers(graph);
    vusko_EndPhase("dfo_RestoreBaseRegsForCallOpers");
    s.dfo_ElimProcDeadCodeOpt(proc);
    vusko_EndPhase("dfo_ElimProcDeadCodeOpt");
    s.dfo_ApplyMovOptForProcNonOpt(proc);
    vusko_EndPhase("dfo_ApplyMovOptForProcNonOpt");
    if (s.lpo_IsProcParallel(proc)) {
        s.vect_ExpandFictVectOpersInProc(proc);
        vusko_EndPhase("vect_ExpandFictVectOpersInProc");
    }
    s.opt_ExpandVSO(proc);
    vusko_EndPhase("opt_ExpandVSO");
    s.cfo_LinkGraph(graph, nullptr);
    vusko_EndPhase("cfo_LinkGraph");
    s.exp_ExpandMacroOpersMiddle(graph, 0);
    vusko_EndPhase("exp_ExpandMacroOpersMiddle");
    s.exp_ExpandMacroOpers(graph, 0);
    vusko_EndPhase("exp_ExpandMacroOpers");
    s.dfo_RemoveProcMultiFmtOpers(proc);
    vusko_EndPhase("dfo_RemoveProcMultiFmtOpers");
    s.cfa_BuildDomTreeReachability(graph);
    s.cda_ConstrProcDepGraphFast(proc, 1);
    vusko_EndPhase("cda_ConstrProcDepGraphFast");
    s.cgv7nopt_RebuildLongBranches(ir);
    vusko_EndPhase("cgv7nopt_RebuildLongBranches");
    s.cgv7nopt_InitBackEnd(ir);
    s.cgv7nopt_ScheduleESB4IR(ir);
    vusko_EndPhase("cgv7nopt_ScheduleESB4IR");
    s.dfo_DeleteReturnArguments(proc);
    vusko_EndPhase("dfo_DeleteReturnArguments");
    s.cgv7nopt_GenerateCode4IR(ir);
    s.cgkmdes_PrintProc(ir, 0);
    s.cgv7nopt_CloseBackEnd(ir);
    vusko_EndPhase("cgv7nopt_CloseBackEnd");
    s.cfa_DeleteDomTreeReachability(graph);
    s.dfa_DestroyDUGraphForProc(proc);
    s.dfa_DeleteProcDFGraph(proc);
    vusko_EndPhase("dfa_DeleteProcDFGraph");
    s.mdes_FinishReg();
    s.opt_DeleteProc(proc, 0);
}

// ---- The non-optimising flow -------------------------------------------------------------------

// The module-wide preparation when profiling or OpenMP is asked for without optimisation.
static void vusko_NonOptPrepareProfileOMP(void* module)
{
    vusko_Services_r& s = vusko_Services;
    bool omp = vusko_IsOn("omp");
    s.ipo_CanonIndexExpr(0);
    vusko_EndPhase("ipo_CanonIndexExpr");
    vusko_InitCFG();
    vusko_EndPhase("vusko_InitCFG");
    if (omp) {
        s.ipo_OMPElimExpr();
        vusko_EndPhase("ipo_OMPElimExpr");
        s.ipo_ProcessOMP();
        vusko_EndPhase("ipo_ProcessOMP");
    } else if (vusko_IsOn("omp_simd_only")) {
        s.ipo_ProcessOMPSIMD();
        vusko_EndPhase("ipo_ProcessOMPSIMD");
    }
    if (vusko_IsOn("gen_profile") || vusko_IsOn("load_profile")) {
        s.mco_WhileDo2DoWhile();
        vusko_EndPhase("mco_WhileDo2DoWhile");
        s.prof_StartProfilePhase(module);
        vusko_EndPhase("prof_StartProfilePhase");
    }
    if (omp) {
        s.ipo_MakeInitCallsForParal();
        vusko_EndPhase("ipo_MakeInitCallsForParal");
    }
}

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

void vusko_NonOptCompile(void* module)
{
    vusko_Services_r& s = vusko_Services;
    if (vusko_IsOn("save_wuq")) {
        s.wuq_SetPackMoment(0);
        vusko_ForEachProcWithCode(&vusko_Services_r::wuq_SetProcOpersLexBlockRef);
        vusko_EndPhase("wuq_SetProcOpersLexBlockRef");
        s.wuq_PutWUQToFile();
    }
    if (vusko_IsOn("gen_profile") || vusko_IsOn("omp") || vusko_IsOn("omp_simd_only") ||
        vusko_IsOn("load_profile"))
        vusko_NonOptPrepareProfileOMP(module);
    s.cfg_EnableCounterRangeCheck();
    if (vusko_IsOn("gnu_test_coverage") || vusko_IsOn("gnu_profile_arcs")) {
        s.prof_MakeModuleCFG(module);
        s.prof_SpillReturnNodeInModule(module);
        s.prof_StartCoverage(module);
        s.prof_PrepareAfterCoverage();
        vusko_EndPhase("prof_PrepareAfterCoverage");
    }
    s.wuq_SupportStaticObjNamesUniqueness(module);
    vusko_EndPhase("wuq_SupportStaticObjNamesUniqueness");

    vusko_CreateModuleProcsListForOpt(module);
    s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    s.cfg_SetCurrentProcWUQ(1);
    vusko_InitCFG();
    vusko_RunOpt(&vusko_Services_r::wuq_DeleteProcLexTree);
    vusko_EndPhase("wuq_DeleteProcLexTree");

    s.wuq_ConsistOpersDefUseClasses(module);
    vusko_EndPhase("wuq_ConsistOpersDefUseClasses");
    s.ipo_RemoveRedundantForks();
    vusko_EndPhase("ipo_RemoveRedundantForks");
    s.ipo_PerformInlineNonOpt();
    vusko_EndPhase("ipo_PerformInlineNonOpt");
    vusko_RunOpt(&vusko_Services_r::btr_ReplaceBuiltinsNonOpt);
    vusko_EndPhase("btr_ReplaceBuiltinsNonOpt");
    s.ipo_SupportAutoObjNamesUniqueness();
    vusko_EndPhase("ipo_SupportAutoObjNamesUniqueness");
    s.ipo_SetObjsAddrUsed();
    vusko_EndPhase("ipo_SetObjsAddrUsed");
    s.ipo_RemoveRedundantObjs(nullptr);
    vusko_EndPhase("ipo_RemoveRedundantObjs");

    list_Unit_r* list = vusko_CreateModuleProcsListForOpt(module);
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        void* proc = list_GetRef(u);
        u = vusko_NextUnit(list, u);
        if (s.wuq2v7n_IsProcShouldSkipCodeGen(proc))
            s.opt_DeleteProc(proc, 0);
        else
            wuq_SetProcToBeOptimized(proc, 0);
    }

    vusko_ForEachListProc(list, s.ipo_SetProcContextOpersObj);
    vusko_EndPhase("ipo_SetProcContextOpersObj");
    vusko_ForEachListProc(list, vusko_SetProcObjsAccessAttrsFinal);
    vusko_EndPhase("ipo_SetProcObjsAccessAttrs");
    vusko_ForEachListProc(list, s.mco_OptimizeProcSwitchStatements);
    vusko_EndPhase("mco_OptimizeProcSwitchStatements");
    vusko_ForEachListProc(list, s.wuq_RemoveRedundantProcObjs);
    vusko_EndPhase("wuq_RemoveRedundantProcObjs");

    s.wuq2v7n_LayoutModuleObjs(module);
    if (vusko_IsOn("asm_entries_first")) s.cgkmdes_PrintAsmEntries();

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

        void* ir = vusko_Proc(proc)->irv7n;
        void* graph;
        if (s.lpo_IsProcParallel(proc)) {
            graph = vusko_Proc(proc)->cfg;
        } else {
            s.metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
            graph = s.cfg_MakeProcCFG(proc);
            s.cfa_MakeLoopTreeHavlak(graph);
        }
        vusko_CompileProcTail(proc, ir, graph);
    }
}

void vusko_NonOptProcCompile(void* proc)
{
    vusko_Services_r& s = vusko_Services;
    wuq_SetProcToBeOptimized(proc, 0);
    if (!s.lpo_IsProcParallel(proc)) {
        s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
        s.cfg_SetCurrentProcWUQ(1);
        vusko_EndPhase("cfg_SetCurrentProcWUQ");
        if (!wuq_GetProcState(proc, CFG_PROC_STATE_CFG_BUILT)) {
            void* graph = s.cfg_MakeProcCFG(proc);
            s.cfa_MakeLoopTreeHavlak(graph);
            s.opt_ProcessPragmasForProc(proc);
            vusko_EndPhase("cfg_MakeProcCFG");
        }
        s.wuq_DeleteProcLexTree(proc);
        s.btr_ReplaceBuiltinsNonOpt(proc);
        vusko_EndPhase("btr_ReplaceBuiltinsNonOpt");
        s.ipo_SetProcContextOpersObj(proc);
        vusko_EndPhase("ipo_SetProcContextOpersObj");
        s.ipo_SetProcObjsAccessAttrs(proc, 1);
        vusko_EndPhase("ipo_SetProcObjsAccessAttrs");
        s.mco_OptimizeProcSwitchStatements(proc);
        vusko_EndPhase("mco_OptimizeProcSwitchStatements");
        s.wuq_RemoveRedundantProcObjs(proc);
        vusko_EndPhase("wuq_RemoveRedundantProcObjs");
        s.opt_PrepareBeforeWUQ2V7N(proc);
        s.wuq2v7n_ConvertProcOpt(proc);
        s.opt_FinishAfterWUQ2V7N(proc, 0);
    }
    // The graph was converted with the procedure; a parallel procedure has both already.
    vusko_CompileProcTail(proc, vusko_Proc(proc)->irv7n, vusko_Proc(proc)->cfg);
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
static void vusko_OptCompileModuleAnalyses(void* module, unsigned int recursion)
{
    vusko_Services_r& s = vusko_Services;
    s.wuq_SupportStaticObjNamesUniqueness(module);
    vusko_EndPhase("wuq_SupportStaticObjNamesUniqueness");
    if (vusko_IsOn("apply_autopar")) {
        s.ipo_ExpandStaticObjsScopeForParall();
        vusko_EndPhase("ipo_ExpandStaticObjsScopeForParall");
    }
    if (vusko_IsOn("ipa_analysis")) {
        s.ipo_RenameLocals();
        vusko_EndPhase("ipo_RenameLocals");
    }
    if (vusko_IsOn("ipa_align")) {
        s.ipa_AlignPropagation();
        vusko_EndPhase("ipa_AlignPropagation");
        s.ipo_ApplyPtrOpt(1);
        vusko_EndPhase("ipo_ApplyPtrOpt");
        s.ipo_SetObjsAddrUsed();
        vusko_EndPhase("ipo_SetObjsAddrUsed");
    }
    if (vusko_IsOn("ipa_analysis")) {
        s.ipa_StartDetectingPureFunctions(1);
        vusko_EndPhase("ipa_StartDetectingPureFunctions");
        s.ipa_StrictAliasingAnalysis();
        vusko_EndPhase("ipa_StrictAliasingAnalysis");
    }
    if (vusko_IsOn("ipa_simple")) {
        s.ipa_SimpleIPA();
        vusko_EndPhase("ipa_SimpleIPA");
    }
    s.ipa_DeleteGlobalNameStore();
    s.ipa_CgCalculateProcsGeneralCount();
    s.ipa_CgCalcRecursiveProcs(recursion);
    vusko_EndPhase("ipa_CgCalcRecursiveProcs");
    s.ipa_CgDestroyCallGraph();
    s.ipo_GlobalsRanging();
    vusko_EndPhase("ipo_GlobalsRanging");
    s.btr_ExpandMemBuiltins();
    vusko_EndPhase("btr_ExpandMemBuiltins");
}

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
    vusko_OptCompileModuleAnalyses(module, recursion);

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
