// The registered points of the optimisation-line manager: one wrapper per phase that a line can
// run, and their registration.  A wrapper adds nothing to its phase but the choice of entry, the
// arguments and, for a few points, a condition or a short sequence of entries.
#include "compiler/gos_points.h"

#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfo_infloop.h"
#include "cfg/cfo_phases.h"
#include "compiler/gos_core.h"
#include "compiler/builtins/opt_phases.h"
#include "compiler/builtins/opt_translate.h"
#include "compiler/builtins/opt_vso.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfo_phases.h"
#include "ipa/ipo_phases.h"
#include "loops/lpo_phases.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/cgv7nopt_phases.h"
#include "target/mdes.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_operutil.h"
#include "wuq/wuq_procflags.h"
#include "wuq2v7n/wuq2v7n_phases.h"

// Procedure states that wrappers read or set.
enum : int {
    GOS_PROC_STATE_PPG = 17,     // a predicate partition graph exists
    GOS_PROC_STATE_LDA = 22,     // a loop dependence analysis exists
    GOS_PROC_STATE_IF_CONV = 36, // the procedure holds if-converted code
};

// The contact text of every registration; the manager does not keep it.
static const char* const GOS_CONTACT = "vyq";

// ---- What a wrapper works on --------------------------------------------------------------------
// The procedure's control-flow graph.
static void* ProcGraph(void* proc)
{
    return ((wuq_Proc_r*)proc)->cfg;
}

// The procedure's irv7n form.
static void* ProcIR(void* proc)
{
    return ((wuq_Proc_r*)proc)->irv7n;
}

static unsigned IsProcState(void* proc, int state)
{
    return wuq_GetProcState(proc, state);
}

// ---- Arguments ----------------------------------------------------------------------------------
// Each declares (types 0 and 1) or fetches by position (type 2) one argument and reads its value;
// the default is made anew for every call, as the manager releases it.
static unsigned ArgBool(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag,
                        const char* name, unsigned dflt, const char* option = nullptr)
{
    gos_Var_r* var =
        gos_GetArg(keeper, type, bag, name, option, nullptr, gos_NewVarBool(keeper, dflt));
    return var ? gos_GetVarBool(var) : dflt;
}

static int ArgInt(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag,
                  const char* name, int dflt, const char* option = nullptr)
{
    gos_Var_r* var =
        gos_GetArg(keeper, type, bag, name, option, nullptr, gos_NewVarInt(keeper, dflt));
    return var ? gos_GetVarInt(var) : dflt;
}

static double ArgFloat(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag,
                       const char* name, double dflt, const char* option = nullptr)
{
    gos_Var_r* var =
        gos_GetArg(keeper, type, bag, name, option, nullptr, gos_NewVarFloat(keeper, dflt));
    return var ? gos_GetVarFloat(var) : dflt;
}

static unsigned IsStoreBool(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

// ---- Wrapper shapes -----------------------------------------------------------------------------
#define GOS_WRAPPER(name)                                                                          \
    static void name([[maybe_unused]] gos_Keeper_r* keeper,                                        \
                     [[maybe_unused]] gos_ExecPointType_t type,                                    \
                     [[maybe_unused]] gos_ParamsBag_r* bag, [[maybe_unused]] void* proc)

// A point that lines may name and that does nothing.
#define GOS_PLACEHOLDER(name)                                                                      \
    GOS_WRAPPER(name) {}

// A point without arguments whose execution runs the statements given.
#define GOS_PLAIN(name, ...)                                                                       \
    GOS_WRAPPER(name)                                                                              \
    {                                                                                              \
        if (type == GOS_EXEC_POINT_RUN) {                                                          \
            __VA_ARGS__;                                                                           \
        }                                                                                          \
    }

// A point with one argument, fetched by the declaration given, whose execution runs the
// statements given.
#define GOS_ONE_ARG(name, declaration, ...)                                                        \
    GOS_WRAPPER(name)                                                                              \
    {                                                                                              \
        declaration;                                                                               \
        if (type == GOS_EXEC_POINT_RUN) {                                                          \
            __VA_ARGS__;                                                                           \
        }                                                                                          \
    }

// ---- Placeholders -------------------------------------------------------------------------------
GOS_PLACEHOLDER(gos_ApbRrmova)
GOS_PLACEHOLDER(gos_Arracc)
GOS_PLACEHOLDER(gos_ArraccAmFlag)
GOS_PLACEHOLDER(gos_ArrPadOpt)
GOS_PLACEHOLDER(gos_ArrPadCollect)
GOS_PLACEHOLDER(gos_Chains)
GOS_PLACEHOLDER(gos_InitGos)
GOS_PLACEHOLDER(gos_IrBaseDone)
GOS_PLACEHOLDER(gos_LitClear)
GOS_PLACEHOLDER(gos_Rbe)
GOS_PLACEHOLDER(gos_Softpipe)

// ---- Plain phases -------------------------------------------------------------------------------
GOS_PLAIN(gos_AddrMovsOpt, dfo_OptimizeAddressMovs(proc))
GOS_PLAIN(gos_AddrOpt, dfo_OptimizeAddressCalculationsInProc(proc))
GOS_PLAIN(gos_Alignopt, vect_AlignOpt(proc))
GOS_PLAIN(gos_AsmWarnings, opt_CheckAsmForWarnings(proc); dfo_ElimFromAsmSignInProc(proc))
GOS_PLAIN(gos_Asr, lpo_MakeASRInProc(proc, nullptr))
GOS_PLAIN(gos_BackEndInit, cgv7nopt_InitBackEnd(ProcIR(proc)))
GOS_PLAIN(gos_Bitopt, dfo_ApplyBitOptForProc(proc))
GOS_PLAIN(gos_BlackHole, cfo_BlackHole(ProcGraph(proc), 0))
GOS_PLAIN(gos_BitLoopElimination, lpo_BitLoopElimination(proc))
GOS_PLAIN(gos_BreakChains, lpo_BreakProcLoopsRecurChains(proc))
GOS_PLAIN(gos_BtrFinal, btr_ReplaceBuiltinsFinal(proc))
GOS_PLAIN(gos_CanonControl, mco_CanonControl(ProcGraph(proc), 1, 0))
GOS_PLAIN(gos_CanonLoops, mco_CanonAllLoops(ProcGraph(proc)))
GOS_PLAIN(gos_CanonLoopsLight, lda_CanonLoopsLight(proc))
GOS_PLAIN(gos_CASE, dfo_ApplyCASE(proc))
GOS_PLAIN(gos_Clear, cfg_ClearGraph(ProcGraph(proc)); mco_InsertEmptyNodeOnBackDefEdge(proc))
GOS_PLAIN(gos_CodeGen, cgv7nopt_GenerateCode4IR(ProcIR(proc)))
GOS_PLAIN(gos_CodePrint, cgkmdes_PrintProc(ProcIR(proc), 0))
GOS_PLAIN(gos_Conars, dfo_ApplyProcConnectAreas(proc))
GOS_PLAIN(gos_ContextToOpers, ipo_SetProcContextOpersObj(proc))
GOS_PLAIN(gos_ConvolveLoops, lpo_ConvolveLoopsForProc(proc))
GOS_PLAIN(gos_Dce, dfo_ElimProcDeadCodeOpt(proc))
GOS_PLAIN(gos_Dep, cda_ConstrProcDepGraphFast(proc, 0))
GOS_PLAIN(gos_DepDel, cda_DeleteProcDepGraph(proc))
GOS_PLAIN(gos_Df, dfa_CreateProcDFGraph(proc))
GOS_PLAIN(gos_DfDel, dfa_DeleteProcDFGraph(proc))
GOS_PLAIN(gos_DFAPtrs, dfa_RestrictPtrs(proc); dfa_StructPtrs(proc); dfa_OptimizePtrsResults(proc);
          lpo_AnalyseLoopsForU2SWUQ(proc))
// A tree still valid from an earlier phase is kept: building it again would be an error.
GOS_PLAIN(gos_Dom, if (!cfg_GetGraphState(ProcGraph(proc), CFG_GRAPH_STATE_DOM))
                       cfa_DominFast(ProcGraph(proc)))
GOS_PLAIN(gos_DomDel, cfg_ClearTree(ProcGraph(proc), CFG_TREE_DOM))
GOS_PLAIN(gos_DomReach, cfa_BuildDomTreeReachability(ProcGraph(proc)))
GOS_PLAIN(gos_DomReachDel, cfa_DeleteDomTreeReachability(ProcGraph(proc)))
GOS_PLAIN(gos_Dug, dfa_ConstrDUGraphForProc(proc))
GOS_PLAIN(gos_DugClear, dfa_ClearProcDUGraph(proc))
GOS_PLAIN(gos_DugContext, dfa_PrepareProcDUGraphContext(proc))
GOS_PLAIN(gos_DugContextDel, dfa_DeleteProcDUGraphContext(proc))
GOS_PLAIN(gos_DugDel, dfa_DestroyDUGraphForProc(proc))
GOS_PLAIN(gos_WuqToIrv7n, opt_PrepareBeforeWUQ2V7N(proc); wuq2v7n_ConvertProcOpt(proc);
          opt_FinishAfterWUQ2V7N(proc, 1))
GOS_PLAIN(gos_ElimAntideps, pco_EliminateAntiDeps(proc))
GOS_PLAIN(gos_ElimMultiFmt, dfo_RemoveProcMultiFmtOpers(proc))
GOS_PLAIN(gos_ElimRednPref, lpo_EliminateRedundantPrefetch(proc))
GOS_PLAIN(gos_ElimRednPhi, dfa_ElimDUGraphRednPhiNodes(proc))
GOS_PLAIN(gos_ElimSxtFinal, dfo_RmRedundantSxtForProc(proc))
GOS_PLAIN(gos_EmretExcl, pco_ExcludeEmptyReturnNodes(proc))
GOS_PLAIN(gos_Erps, dfo_ElimProcPredctStores(proc))
GOS_PLAIN(gos_ErpsWuq, dfo_ElimProcPredctStoresWUQ(proc))
GOS_PLAIN(gos_ESS, lpo_ApplyEnhancedSoftpipeScheduling(proc))
GOS_PLAIN(gos_ExitToReturn, cfo_ChangeProcExitNodeSuccToReturn(proc))
GOS_PLAIN(gos_ExpVars, dfo_ApplyExpVarsForProc(proc))
GOS_PLAIN(gos_ExpandVSO, opt_ExpandVSO(proc))
GOS_PLAIN(gos_FloatIndvarsrm, lpo_ElimReduntantFloatInductiveVariables(proc))
GOS_PLAIN(gos_Forks, mco_CanonControl(ProcGraph(proc), 0, 0))
GOS_PLAIN(gos_Gcp, dfo_ApplyGlobalCopyPropagation(proc, 1))
GOS_PLAIN(gos_GcpSimple, dfo_ApplyGlobalCopyPropagation(proc, 0))
GOS_PLAIN(gos_Gcpd, dfo_ApplyGcpdForProc(proc))
GOS_PLAIN(gos_GlobToGr, ipo_ChangeGlobalToGlobReg(proc))
GOS_PLAIN(gos_GOTopt, opt_ApplyGOTopt(proc))
GOS_PLAIN(gos_GSH, gsh_MakeGlobalSchedForProc(proc))
GOS_PLAIN(gos_IfOpt, pco_MakeIfOptForProc(proc))
GOS_PLAIN(gos_Infloops, cfo_EliminateInfiniteLoops(ProcGraph(proc)))
GOS_PLAIN(gos_InvupRestrict, lpo_InitDataForInvupRestriction(proc))
GOS_PLAIN(gos_InvupRestrictDel, lpo_DeleteDataForInvupRestriction(proc))
GOS_PLAIN(gos_IphiCreate, dfo_CreateProcIphiNodes(proc))
GOS_PLAIN(gos_IphiDelete, dfo_DeleteProcIphiNodes(proc))
GOS_PLAIN(gos_IphiReduce, dfo_ReduceProcIphiNodes(proc))
GOS_PLAIN(gos_JoinNodes, cfg_JoinNodesInProc(proc))
GOS_PLAIN(gos_Lda, lda_ProcAnalysisMetair(proc))
GOS_PLAIN(gos_LdaExact, vect_EnableLDAExact(proc))
GOS_PLAIN(gos_LdaOptions, dfa_SetArrayDelinearisationIRV7N(wuq_IsProcForceDelin(proc)))
GOS_PLAIN(gos_LinvarsRestore, lpo_RestoreLinearVars(proc))
GOS_PLAIN(gos_LinvarsPrestore, lpo_PrestoreLinearVars(proc))
GOS_PLAIN(gos_Llcm, lpo_ApplyProcLoopLazyCodeMotion(proc))
GOS_PLAIN(gos_LocArrayDce, dfo_ElimProcRednLocalArrayWrites(proc))
GOS_PLAIN(gos_Locrea, lpo_MakeProcLocalReassoc(proc))
GOS_PLAIN(gos_LocStructDecomp, ipo_LocalStructuresDecomposition(proc))
GOS_PLAIN(gos_LocStructsUnite, ipo_LocalStructuresUnification(proc))
GOS_PLAIN(gos_LoopInterchange, lpo_ApplyLoopInterchange(proc))
GOS_PLAIN(gos_LiftSXT, lpo_LiftSXT(proc))
GOS_PLAIN(gos_MarkhotCfglink, cfo_LinkGraph(ProcGraph(proc), nullptr))
GOS_PLAIN(gos_MarkhotLocal, cfo_MarkhotLocal(ProcGraph(proc)))
GOS_PLAIN(gos_MinimizeMft, dfa_MinimizeProcMultiFmtOpers(proc))
GOS_PLAIN(gos_MovOpt, dfo_ApplyMovOptForProc(proc))
GOS_PLAIN(gos_NodesSizes, cfg_CorrectGraphNodesSize(proc))
GOS_PLAIN(gos_ParallelNests, lpo_ParallelLoopNests(proc, keeper))
GOS_PLAIN(gos_PartUnroll, lpo_PartialUnroll(proc))
GOS_PLAIN(gos_PdomDel, cfg_ClearTree(ProcGraph(proc), CFG_TREE_PDOM))
GOS_PLAIN(gos_Pdom, cfa_PDominFast(ProcGraph(proc)))
GOS_PLAIN(gos_Peeling, mco_PeelLoops(ProcGraph(proc)))
GOS_PLAIN(gos_PeepholeWuq, dfo_ApplyWuqPeepholeForProc(proc))
GOS_PLAIN(gos_PeepholeLightOpen, dfo_OpenLightPeephole(proc))
GOS_PLAIN(gos_PeepholeLightClose, dfo_CloseLightPeephole(proc))
GOS_PLAIN(gos_PeepholeFloat, dfo_ApplyFloatPeephole(proc))
GOS_PLAIN(gos_PeepholeLibCalls, dfo_ApplyLibCallsPeephole(proc))
GOS_PLAIN(gos_Ppg, pca_ConstrGraphDisjointMatrix(ProcGraph(proc)))
GOS_PLAIN(gos_PpgDel, pca_DeletePPG(ProcGraph(proc)))
GOS_PLAIN(gos_Pre, dfo_ElimPatialRednsForProc(proc))
GOS_PLAIN(gos_Prefetch, lpo_MakePrefetchForProc(proc, mdes_GetMAUDelayTimeL2()))
GOS_PLAIN(gos_PredctSimp, pco_SimplifyPredicatesForProc(proc))
GOS_PLAIN(gos_PropCmpVals, pco_PropagateConditionsValues(proc))
GOS_PLAIN(gos_PtrOpt, ipo_ApplyPtrOptInProc(proc, 1))
GOS_PLAIN(gos_Rce, pco_EliminateRedundantCalls(proc))
GOS_PLAIN(gos_RegionsDel, cfo_ClearRegionsForProc(proc))
GOS_PLAIN(gos_RemLocObjs, wuq_RemoveRedundantProcObjs(proc))
GOS_PLAIN(gos_RenameParams, dfo_RenameParams(proc); dfo_MarkCallParams(proc))
GOS_PLAIN(gos_Reroll, lpo_StartReroll(proc))
GOS_PLAIN(gos_RestoreCallsBregs, dfo_RestoreBaseRegsForCallOpers(ProcGraph(proc)))
GOS_PLAIN(gos_RetArgs, dfo_AllocReturnArguments(proc))
GOS_PLAIN(gos_RetArgsDel, dfo_DeleteReturnArguments(proc))
GOS_PLAIN(gos_Rivie, lpo_MakeRIVIEForProc(proc))
GOS_PLAIN(gos_Rpred, dfo_RenameProcPredct(proc, 0))
GOS_PLAIN(gos_Rvrp, dfo_ReduceVirtRegsPressure(proc))
GOS_PLAIN(gos_RebuildLongBranches, cgv7nopt_RebuildLongBranches(ProcIR(proc)))
GOS_PLAIN(gos_ScheduleCode, cgv7nopt_ScheduleESB4IR(ProcIR(proc)))
GOS_PLAIN(gos_ShiftCounters, lpo_ShiftCountersForLoops(proc))
GOS_PLAIN(gos_SimpleSoftpipe, lpo_ApplySoftwarePipelining(proc))
GOS_PLAIN(gos_Srtmd, dfo_ScalarRTMDApply(proc))
GOS_PLAIN(gos_Strred, lpo_StrengthReductionProc(proc, 1))
GOS_PLAIN(gos_StrredAdd, lpo_StrengthReductionAddForProc(proc))
GOS_PLAIN(gos_Switch, mco_OptimizeProcSwitchStatements(proc))
GOS_PLAIN(gos_Tailrec, ipo_TailRecursionForProc(proc))
GOS_PLAIN(gos_Tls, opt_ApplyTLSopt(proc))
GOS_PLAIN(gos_Ucf, cfo_AddUCFEdges(ProcGraph(proc), nullptr))
GOS_PLAIN(gos_UnderCondBreak, lpo_UnderCondBreak(proc))
GOS_PLAIN(gos_Unropt, lpo_OptimizeInnermostUnrolledLoops(proc))
GOS_PLAIN(gos_ValnumDel, dfa_DeleteProcVNInfo(proc))
GOS_PLAIN(gos_Vect, vect_VectorizeProc(proc, 0))
GOS_PLAIN(gos_VectAcyclic, vect_VectorizeProc(proc, 1))
GOS_PLAIN(gos_VectCanon, vect_PrepareIdiomRecognition(proc, 1))
GOS_PLAIN(gos_VectExpand, vect_ExpandFictVectOpersInProc(proc))
GOS_PLAIN(gos_VectFinish, vect_FinishVectorization(proc))
GOS_PLAIN(gos_VectIdiom, vect_IdiomRecognition(proc))
GOS_PLAIN(gos_VectUnroll, lpo_MakeLoopsUnrollForVect(proc))

// ---- Short sequences and conditional phases -----------------------------------------------------
// Releases everything the line's analyses left on the procedure.
GOS_WRAPPER(gos_BackEndClose)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    cgv7nopt_CloseBackEnd(ProcIR(proc));
    if (IsProcState(proc, GOS_PROC_STATE_LDA)) lda_DeleteProcAnalysisInfo(proc);
    if (IsProcState(proc, GOS_PROC_STATE_PPG)) pca_DeletePPG(ProcGraph(proc));
    cda_DeleteProcDepGraph(proc);
    dfa_DestroyDUGraphForProc(proc);
    dfa_DeleteProcDFGraph(proc);
    vect_ResetEPCorrectors(proc);
    mco_ResetL2SLimits(proc);
}

GOS_WRAPPER(gos_AddrCounterMove)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (IsStoreBool("addrcounter_move") || IsStoreBool("addrcounter_move_debug") ||
        IsStoreBool("addrcounter_move_transfer_all") ||
        IsStoreBool("addrcounter_move_transfer_all_debug"))
        dfo_AddrCounterMove(proc);
}

GOS_WRAPPER(gos_LSCP)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (IsStoreBool("lscp") || IsStoreBool("lscp_debug")) dfo_ApplyLocalStructCopyPropagation(proc);
}

GOS_WRAPPER(gos_RangeIfOpt)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (IsStoreBool("dfo_rangeifopt")) dfo_RangeControl(ProcGraph(proc));
}

GOS_WRAPPER(gos_LdaDel)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (IsProcState(proc, GOS_PROC_STATE_LDA)) lda_DeleteProcAnalysisInfo(proc);
}

GOS_WRAPPER(gos_IfConvSimple)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    pco_MakeProcSimpleIfConv(proc);
    state_SetStateValue(((wuq_Proc_r*)proc)->states, GOS_PROC_STATE_IF_CONV, 1);
}

// The lists of reading, writing and calling operations hang off the loops: a procedure without
// a loop tree has none to build or delete.
static void* ProcRootLoop(void* proc)
{
    void* tree = cfg_GetProcLoopTree(proc);
    return tree ? cfg_GetGraphStart(tree) : nullptr;
}

GOS_WRAPPER(gos_Rwclist)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (void* root = ProcRootLoop(proc)) lda_ConstrLoopReadWriteCallOpersList(root);
}

GOS_WRAPPER(gos_RwclistDel)
{
    if (type != GOS_EXEC_POINT_RUN) return;
    if (void* root = ProcRootLoop(proc)) lda_DeleteLoopReadWriteCallOpersList(root);
}

// ---- Phases with arguments ----------------------------------------------------------------------
GOS_ONE_ARG(gos_CombOpers,
            unsigned restricted = ArgBool(keeper, type, bag, "is_restricted_size", 0,
                                          "is_restricted_size"),
            dfo_ConstrProcCombOpers(proc, restricted))

GOS_WRAPPER(gos_DeadCodeSolver)
{
    int level = ArgInt(keeper, type, bag, "level", 0, "dcs_level");
    unsigned kill = ArgBool(keeper, type, bag, "kill", 0, "dcs_kill");
    if (type == GOS_EXEC_POINT_RUN) {
        cfo_MakeDCSForProc(proc, (unsigned)level, kill);
    }
}

GOS_ONE_ARG(gos_ElimSxt, unsigned final_opts = ArgBool(keeper, type, bag, "final_opts", 0),
            dfo_ElimProcSignExtensions(proc, final_opts))

GOS_ONE_ARG(gos_ExpandMacro, unsigned is_opt = ArgBool(keeper, type, bag, "is_opt", 0),
            exp_ExpandMacroOpers(ProcGraph(proc), is_opt))

GOS_ONE_ARG(gos_ExpandMiddle, unsigned is_opt_line = ArgBool(keeper, type, bag, "is_opt_line", 0),
            exp_ExpandMacroOpersMiddle(ProcGraph(proc), is_opt_line))

GOS_ONE_ARG(gos_ExprBaln, int apply_limit = ArgInt(keeper, type, bag, "apply_limit", 2000000),
            pco_ExpressionBalancingInProc(proc, apply_limit))

// An occurrence runs only when its "late" matches -floop-fusion-late, so that a line can carry
// both an early and a late fusion and exactly one of them works.
GOS_WRAPPER(gos_Fusion)
{
    unsigned late = ArgBool(keeper, type, bag, "late", 0);
    if (type == GOS_EXEC_POINT_RUN && (late != 0) == IsStoreBool("late_fusion")) {
        lpo_LoopFusion(proc);
        cfg_ClearTree(ProcGraph(proc), CFG_TREE_PDOM);
    }
}

GOS_ONE_ARG(gos_GSR, unsigned loops_only = ArgBool(keeper, type, bag, "loops_only", 0),
            lpo_MakeGlobSRInProc(proc, loops_only))

GOS_ONE_ARG(gos_Indvarsrm, unsigned to_base = ArgBool(keeper, type, bag, "to_base", 0),
            lpo_ElimReduntantInductiveVariables(proc, to_base))

GOS_ONE_ARG(gos_LdaAbstract, unsigned single = ArgBool(keeper, type, bag, "single", 1),
            lda_AbstractProcAnalysis(proc, single))

GOS_ONE_ARG(gos_Linv, int linv_step = ArgInt(keeper, type, bag, "linv_step", 0),
            lpo_ApplyLinvForProc(proc, linv_step))

GOS_ONE_ARG(gos_Loop2Scalar,
            unsigned no_loop_macro = ArgBool(keeper, type, bag, "no_loop_macro", 0),
            mco_Loops2Scalar(proc, no_loop_macro))

// The arguments of "loop_macro" in their order of declaration, each with the loop
// macro-optimisation that its false value switches off.
static const struct {
    const char* name;
    opt_LoopMacroOptimizations_t opt;
} gos_LoopMacroArgs[] = {
    {"exp_short_int_vars", 1},
    {"collapsing", 2},
    {"loop2scalar", 8},
    {"linv", 4},
    {"rtmd", 5},
    {"lu", 7},
    {"group_lu", 6},
    {"peeling", 9},
    {"split_index", 10},
    {"split_ineq", 11},
    {"split_condition", 12},
    {"indvarsrm", 13},
    {"exp_int_var", 14},
    {"peephole", 15},
    {"canon_control", 16},
    {"rvrp", 17},
};

GOS_WRAPPER(gos_LoopMacro)
{
    constexpr int n = (int)(sizeof(gos_LoopMacroArgs) / sizeof(gos_LoopMacroArgs[0]));
    unsigned on[n];
    for (int i = 0; i < n; i++) {
        on[i] = ArgBool(keeper, type, bag, gos_LoopMacroArgs[i].name, 1);
    }
    if (type != GOS_EXEC_POINT_RUN) {
        return;
    }
    int mask = opt_InitLoopMacroOpts(1);
    for (int i = 0; i < n; i++) {
        if (!on[i]) {
            mask = opt_DisableLoopMacroOpt(mask, gos_LoopMacroArgs[i].opt);
        }
    }
    opt_LoopMacroOptimizations(proc, mask);
}

GOS_ONE_ARG(gos_Maw, int maw_level = ArgInt(keeper, type, bag, "maw_level", 2),
            vect_MakeMAWInProc(proc, maw_level))

GOS_ONE_ARG(gos_Nesting, double prob = ArgFloat(keeper, type, bag, "prob", -1.0, "nesting_prob"),
            mco_PerformLoopNestingForProc(proc, prob))

GOS_ONE_ARG(gos_ObjsAttrs, unsigned is_final = ArgBool(keeper, type, bag, "is_final", 0),
            ipo_SetProcObjsAccessAttrs(proc, is_final))

// Sets the graph's node size limits and call weight, and passes the software-pipelining switch
// on through the store.  The store key "swp.ext" is written on every call, registration included.
GOS_WRAPPER(gos_Options)
{
    unsigned clear = ArgBool(keeper, type, bag, "clear", 0);
    int block_size_limit = ArgInt(keeper, type, bag, "block_size_limit",
                                  (int)scr_GetIntOptionWithDefault("block_size_limit", 0));
    int block_call_weight = ArgInt(keeper, type, bag, "block_call_weight",
                                   (int)scr_GetIntOptionWithDefault("block_call_weight", 0));
    if (clear) {
        scr_DeleteOption("swp.ext");
    } else {
        scr_SetBoolOption("swp.ext", ArgBool(keeper, type, bag, "swp.ext", 0, "LPO_SOFTPIPE"));
    }
    if (type != GOS_EXEC_POINT_RUN) {
        return;
    }
    void* graph = ProcGraph(proc);
    cfg_GetGraphRec(graph)->kept_block_size_limit = (uint16_t)block_size_limit;
    cfg_SetCallOperJoinWeight(graph, (unsigned)block_call_weight);
    cfg_SetGraphCallWeightOn(graph, 1);
    cfg_SetNodeSizeLimits(graph, 0, 1);
}

GOS_WRAPPER(gos_Peephole)
{
    unsigned late_opts = ArgBool(keeper, type, bag, "late_opts", 0);
    int rule_level = ArgInt(keeper, type, bag, "rule_level", 1);
    unsigned groupA = ArgBool(keeper, type, bag, "groupA", 0);
    if (type != GOS_EXEC_POINT_RUN) {
        return;
    }
    dfo_PeepholeFlags_t flags;
    dfo_SetPeepholeDefaultFlags(proc, &flags);
    flags.late_opts = late_opts;
    flags.rule_level = rule_level;
    flags.groupA = groupA;
    dfo_ApplyExtPeephole(proc, &flags);
}

GOS_WRAPPER(gos_PeepholeMini)
{
    if (type == GOS_EXEC_POINT_RUN) {
        dfo_PeepholeFlags_t flags;
        dfo_SetPeepholeMiniDefaultFlags(proc, &flags);
        dfo_ApplyExtPeephole(proc, &flags);
    }
}

GOS_WRAPPER(gos_Regions)
{
    cfo_RegionsPars_t pars;
    pars.heur1 = ArgFloat(keeper, type, bag, "regn_heur1", 0.037, "regn_heur1");
    pars.heur2 = ArgFloat(keeper, type, bag, "regn_heur2", 0.06, "regn_heur2");
    pars.heur3 = ArgFloat(keeper, type, bag, "regn_heur3", 0.03, "regn_heur3");
    pars.bound_size = ArgBool(keeper, type, bag, "bound_size", 0);
    if (type == GOS_EXEC_POINT_RUN) {
        cfo_MakeRegionsForProc(proc, &pars);
    }
}

GOS_WRAPPER(gos_Sle)
{
    int optim_level = ArgInt(keeper, type, bag, "optim_level", 0);
    unsigned try_lda = ArgBool(keeper, type, bag, "try_lda", 0);
    if (type == GOS_EXEC_POINT_RUN) {
        lpo_ApplySleForProc(proc, optim_level, try_lda);
    }
}

GOS_ONE_ARG(gos_U2S, unsigned is_simple = ArgBool(keeper, type, bag, "is_simple", 0),
            lpo_ConvUnsignedIndVarsToSigned(proc, is_simple, 0))

GOS_WRAPPER(gos_UnrollSimple)
{
    unsigned restricted = ArgBool(keeper, type, bag, "is_restricted_size", 0, "is_restricted_size");
    unsigned is_vect = ArgBool(keeper, type, bag, "is_vect", 0);
    if (type == GOS_EXEC_POINT_RUN) {
        lpo_MakeInnermostLoopsUnrollSimple(proc, restricted, is_vect);
    }
}

GOS_ONE_ARG(gos_Valnum, unsigned mem = ArgBool(keeper, type, bag, "mem", 0),
            dfa_ValueNumberingForProc(proc, mem))

GOS_ONE_ARG(gos_VectPeephole,
            unsigned restricted = ArgBool(keeper, type, bag, "is_restricted_size", 0,
                                          "is_restricted_size"),
            vect_ApplyVectPeepholeForProc(proc, restricted, (unsigned)-32))

GOS_WRAPPER(gos_WrComb)
{
    unsigned par = ArgBool(keeper, type, bag, "par", 0);
    unsigned basic_only = ArgBool(keeper, type, bag, "basic_only", 0);
    if (type == GOS_EXEC_POINT_RUN) {
        lpo_ApplyWriteCombining(proc, par, basic_only);
    }
}

// ---- Registration -------------------------------------------------------------------------------
// Every point in registration order; position GOS_ERPS_POSITION is chosen at registration.
static const struct {
    const char* name;
    gos_PointFunc_t func;
} gos_PointTable[] = {
    {"addr_mov_opt", gos_AddrMovsOpt},
    {"addrcounter_move", gos_AddrCounterMove},
    {"addropt", gos_AddrOpt},
    {"alignopt", gos_Alignopt},
    {"apb_rrmova", gos_ApbRrmova},
    {"arracc", gos_Arracc},
    {"arracc_amflag", gos_ArraccAmFlag},
    {"arr_pad_opt", gos_ArrPadOpt},
    {"arr_pad_collect", gos_ArrPadCollect},
    {"asm_warnings", gos_AsmWarnings},
    {"asr", gos_Asr},
    {"back_end_close", gos_BackEndClose},
    {"back_end_init", gos_BackEndInit},
    {"bitopt", gos_Bitopt},
    {"black_hole", gos_BlackHole},
    {"ble", gos_BitLoopElimination},
    {"break_chains", gos_BreakChains},
    {"btr_final", gos_BtrFinal},
    {"canon_control", gos_CanonControl},
    {"canon_loops", gos_CanonLoops},
    {"canon_loops_light", gos_CanonLoopsLight},
    {"case", gos_CASE},
    {"chains", gos_Chains},
    {"clear", gos_Clear},
    {"code_gen", gos_CodeGen},
    {"code_print", gos_CodePrint},
    {"comb_opers", gos_CombOpers},
    {"conars", gos_Conars},
    {"context_to_opers", gos_ContextToOpers},
    {"convolve_loops", gos_ConvolveLoops},
    {"dce", gos_Dce},
    {"dcs", gos_DeadCodeSolver},
    {"dep", gos_Dep},
    {"dep_del", gos_DepDel},
    {"df", gos_Df},
    {"df_del", gos_DfDel},
    {"dfa_ptrs", gos_DFAPtrs},
    {"dom", gos_Dom},
    {"dom_del", gos_DomDel},
    {"dom_reach", gos_DomReach},
    {"dom_reach_del", gos_DomReachDel},
    {"dug", gos_Dug},
    {"dug_clear", gos_DugClear},
    {"dug_context", gos_DugContext},
    {"dug_context_del", gos_DugContextDel},
    {"dug_del", gos_DugDel},
    {"wuq_to_irv7n", gos_WuqToIrv7n},
    {"elim_antideps", gos_ElimAntideps},
    {"elim_multi_fmt", gos_ElimMultiFmt},
    {"elim_redn_pref", gos_ElimRednPref},
    {"elim_redn_phi", gos_ElimRednPhi},
    {"elim_sxt", gos_ElimSxt},
    {"elim_sxt_final", gos_ElimSxtFinal},
    {"emret_excl", gos_EmretExcl},
    {"erps", gos_Erps}, // or "erps_wuq"
    {"ess", gos_ESS},
    {"exit_to_return", gos_ExitToReturn},
    {"exp_vars", gos_ExpVars},
    {"expand_macro", gos_ExpandMacro},
    {"expand_middle", gos_ExpandMiddle},
    {"expand_vso", gos_ExpandVSO},
    {"expr_baln", gos_ExprBaln},
    {"float_indvarsrm", gos_FloatIndvarsrm},
    {"forks", gos_Forks},
    {"fusion", gos_Fusion},
    {"gcp", gos_Gcp},
    {"gcp_simple", gos_GcpSimple},
    {"gcpd", gos_Gcpd},
    {"glob_to_gr", gos_GlobToGr},
    {"got", gos_GOTopt},
    {"gsh", gos_GSH},
    {"gsr", gos_GSR},
    {"if_conv_simple", gos_IfConvSimple},
    {"if_opt", gos_IfOpt},
    {"indvarsrm", gos_Indvarsrm},
    {"infloops", gos_Infloops},
    {"init_gos", gos_InitGos},
    {"invup_restrict", gos_InvupRestrict},
    {"invup_restrict_del", gos_InvupRestrictDel},
    {"iphi_create", gos_IphiCreate},
    {"iphi_delete", gos_IphiDelete},
    {"iphi_reduce", gos_IphiReduce},
    {"ir_base_done", gos_IrBaseDone},
    {"join_nodes", gos_JoinNodes},
    {"lda", gos_Lda},
    {"lda_abstract", gos_LdaAbstract},
    {"lda_del", gos_LdaDel},
    {"lda_exact", gos_LdaExact},
    {"lda_options", gos_LdaOptions},
    {"linv", gos_Linv},
    {"linvars_restore", gos_LinvarsRestore},
    {"linvars_prestore", gos_LinvarsPrestore},
    {"lit_clear", gos_LitClear},
    {"llcm", gos_Llcm},
    {"loc_array_dce", gos_LocArrayDce},
    {"locrea", gos_Locrea},
    {"loc_struct_decomp", gos_LocStructDecomp},
    {"loc_structs_unite", gos_LocStructsUnite},
    {"loop2scalar", gos_Loop2Scalar},
    {"loop_interchange", gos_LoopInterchange},
    {"loop_macro", gos_LoopMacro},
    {"lscp", gos_LSCP},
    {"lsxt", gos_LiftSXT},
    {"maw", gos_Maw},
    {"markhot_cfglink", gos_MarkhotCfglink},
    {"markhot_local", gos_MarkhotLocal},
    {"minimize_mft", gos_MinimizeMft},
    {"movopt", gos_MovOpt},
    {"nesting", gos_Nesting},
    {"nodes_sizes", gos_NodesSizes},
    {"objs_attrs", gos_ObjsAttrs},
    {"options", gos_Options},
    {"parallel_nests", gos_ParallelNests},
    {"part_unroll", gos_PartUnroll},
    {"pdom_del", gos_PdomDel},
    {"pdom", gos_Pdom},
    {"peeling", gos_Peeling},
    {"peephole", gos_Peephole},
    {"peephole_wuq", gos_PeepholeWuq},
    {"peephole_mini", gos_PeepholeMini},
    {"peephole_light_open", gos_PeepholeLightOpen},
    {"peephole_light_close", gos_PeepholeLightClose},
    {"peephole_float", gos_PeepholeFloat},
    {"peephole_lib_calls", gos_PeepholeLibCalls},
    {"ppg", gos_Ppg},
    {"ppg_del", gos_PpgDel},
    {"pre", gos_Pre},
    {"prefetch", gos_Prefetch},
    {"predct_simp", gos_PredctSimp},
    {"prop_cmp_vals", gos_PropCmpVals},
    {"ptr_opt", gos_PtrOpt},
    {"range_if_opt", gos_RangeIfOpt},
    {"rbe", gos_Rbe},
    {"rce", gos_Rce},
    {"regions", gos_Regions},
    {"regions_del", gos_RegionsDel},
    {"rem_loc_objs", gos_RemLocObjs},
    {"rename_params", gos_RenameParams},
    {"reroll", gos_Reroll},
    {"restore_calls_bregs", gos_RestoreCallsBregs},
    {"ret_args", gos_RetArgs},
    {"ret_args_del", gos_RetArgsDel},
    {"rivie", gos_Rivie},
    {"rpred", gos_Rpred},
    {"rvrp", gos_Rvrp},
    {"rwclist", gos_Rwclist},
    {"rwclist_del", gos_RwclistDel},
    {"long_branch", gos_RebuildLongBranches},
    {"schedule_code", gos_ScheduleCode},
    {"shift_counters", gos_ShiftCounters},
    {"sle", gos_Sle},
    {"simple_softpipe", gos_SimpleSoftpipe},
    {"softpipe", gos_Softpipe},
    {"srtmd", gos_Srtmd},
    {"strred", gos_Strred},
    {"strred_add", gos_StrredAdd},
    {"switch", gos_Switch},
    {"tailrec", gos_Tailrec},
    {"tls", gos_Tls},
    {"ucf", gos_Ucf},
    {"u2s", gos_U2S},
    {"undercond_break", gos_UnderCondBreak},
    {"unroll_simple", gos_UnrollSimple},
    {"unropt", gos_Unropt},
    {"valnum", gos_Valnum},
    {"valnum_del", gos_ValnumDel},
    {"vect", gos_Vect},
    {"vect_acycl", gos_VectAcyclic},
    {"vect_canon", gos_VectCanon},
    {"vect_expand", gos_VectExpand},
    {"vect_finish", gos_VectFinish},
    {"vect_idiom", gos_VectIdiom},
    {"vect_peephole", gos_VectPeephole},
    {"vect_unroll", gos_VectUnroll},
    {"wc", gos_WrComb},
};
static_assert(sizeof gos_PointTable / sizeof gos_PointTable[0] == GOS_POINTS_NUM,
              "every point has its row");

// The position (from 0) of the predicated-store elimination, whose wuq form replaces the
// irv7n form under "new_erps_wuq".
#define GOS_ERPS_POSITION 54

void gos_OpenPointRegistration(gos_Keeper_r* keeper)
{
    for (int i = 0; i < GOS_POINTS_NUM; i++) {
        const char* name = gos_PointTable[i].name;
        gos_PointFunc_t func = gos_PointTable[i].func;
        if (i == GOS_ERPS_POSITION && scr_GetBoolOptionWithDefault("new_erps_wuq", 0)) {
            name = "erps_wuq";
            func = gos_ErpsWuq;
        }
        gos_RegisterPoint(keeper, name, func, GOS_CONTACT);
    }
}
