// The compilation flows and the back end's start and end, run over a real wuq module with every
// service of the other subsystems replaced by a stand-in that records its call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "compiler/vusko_flow.h"
#include "compiler/vusko_ipa.h"
#include "compiler/vusko_main.h"
#include "compiler/vusko_options.h"
#include "compiler/vusko_services.h"
#include "support/arith/tools_startup.h"
#include "support/names.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_procoper.h"

namespace {

// ---- The record of calls -----------------------------------------------------------------------

std::vector<std::string> calls;
// Names of the procedures, graphs and irv7n forms the log shows instead of addresses.
std::map<const void*, std::string> names;

std::string ArgText(const void* p)
{
    if (p == nullptr) return "0";
    auto it = names.find(p);
    return it != names.end() ? it->second : "*";
}
template <typename T>
std::string ArgText(T v)
{
    if constexpr (std::is_pointer_v<T>)
        return ArgText((const void*)v);
    else
        return std::to_string((long)v);
}

void Record(const char* name, const std::vector<std::string>& args)
{
    std::string text = name;
    if (!args.empty()) {
        text += "(";
        for (size_t i = 0; i < args.size(); i++)
            text += (i ? "," : "") + args[i];
        text += ")";
    }
    calls.push_back(text);
}

template <const char* Name, typename F>
struct Recorder;
template <const char* Name, typename R, typename... A>
struct Recorder<Name, R (*)(A...)> {
    static R Call(A... args)
    {
        Record(Name, {ArgText(args)...});
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

// The variadic service gets a stand-in of its own below.
template <const char* Name, typename R, typename... A>
struct Recorder<Name, R (*)(A..., ...)> {
    static R Call(A... args, ...)
    {
        Record(Name, {ArgText(args)...});
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

#define VUSKO_TEST_NAME(result, name, params) constexpr char rec_##name[] = #name;
VUSKO_SERVICES(VUSKO_TEST_NAME)
#undef VUSKO_TEST_NAME

// The register kinds up to the closing 18.
void RecordCorrectProcRegTbls(void* proc, ...)
{
    std::vector<std::string> args{ArgText(proc)};
    va_list ap;
    va_start(ap, proc);
    for (int kind = va_arg(ap, int);; kind = va_arg(ap, int)) {
        args.push_back(std::to_string(kind));
        if (kind == 18) break;
    }
    va_end(ap);
    Record("irv7nopt_CorrectProcRegTbls", args);
}

void RecordEndPhase(unsigned int, const char*)
{
    calls.push_back("|");
}

// Graphs and irv7n forms as the flows see them: the procedure keeps them.
std::deque<cfg_Graph_r> graphs;
std::deque<int> irs;

void* MakeProcCFG(void* proc)
{
    graphs.emplace_back();
    void* graph = &graphs.back();
    names[graph] = "G" + names[proc];
    ((wuq_Proc_r*)proc)->cfg = graph;
    state_SetStateValue(((wuq_Proc_r*)proc)->states, CFG_PROC_STATE_CFG_BUILT, 1);
    Record("cfg_MakeProcCFG", {ArgText(proc)});
    return graph;
}

void ConvertProcOpt(void* proc)
{
    irs.emplace_back();
    names[&irs.back()] = "R" + names[proc];
    ((wuq_Proc_r*)proc)->irv7n = &irs.back();
    Record("wuq2v7n_ConvertProcOpt", {ArgText(proc)});
}

void InstallRecorders()
{
#define VUSKO_TEST_INSTALL(result, name, params)                                                   \
    vusko_Services.name = &Recorder<rec_##name, decltype(vusko_Services.name)>::Call;
    VUSKO_SERVICES(VUSKO_TEST_INSTALL)
#undef VUSKO_TEST_INSTALL
    vusko_Services.irv7nopt_CorrectProcRegTbls = RecordCorrectProcRegTbls;
    vusko_Services.vusko_DonePhaseInternal = RecordEndPhase;
    vusko_Services.cfg_MakeProcCFG = MakeProcCFG;
    vusko_Services.wuq2v7n_ConvertProcOpt = ConvertProcOpt;
}

// The calls from the first one equal to `from` up to the first one equal to `to`, both included.
std::vector<std::string> Slice(const std::string& from, const std::string& to)
{
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& c : calls) {
        if (c == from) in = true;
        if (in) out.push_back(c);
        if (in && c == to) break;
    }
    return out;
}

// Whether `want` occurs in the calls in this order (other calls may come between).
bool HasInOrder(const std::vector<std::string>& want)
{
    size_t i = 0;
    for (const std::string& c : calls)
        if (i < want.size() && c == want[i]) i++;
    return i == want.size();
}

size_t Count(const std::string& call)
{
    size_t n = 0;
    for (const std::string& c : calls)
        n += c == call;
    return n;
}

// ---- The fixture -------------------------------------------------------------------------------

class VuskoFlowTest : public testing::Test {
protected:
    void SetUp() override
    {
        wuq_Init();
        module = wuq_NewModule("m.c", WUQ_LANG_C);
        calls.clear();
        names.clear();
        names[module] = "M";
        InstallRecorders();
    }
    void TearDown() override
    {
        vusko_ResetServices();
        for (const std::string& name : options)
            scr_DeleteOption(name.c_str());
        wuq_Finish();
        graphs.clear();
        irs.clear();
    }

public:
    // A procedure of the module; with code it has START, ENTER and STOP and `extra` more
    // operations.
    wuq_Proc_r* NewProc(const char* name, bool code = true, int extra = 0)
    {
        void* obj = wuq_NewProcObjUser(name, wuq_VoidFuncClass, module, WUQ_SCOPE_GLOBAL, 0);
        wuq_Proc_r* proc = (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
        if (code) {
            wuq_InitProcOper(proc);
            for (int i = 0; i < extra; i++)
                wuq_InitOper(proc->oper_pool);
        }
        names[proc] = name;
        return proc;
    }

protected:
    void SetOption(const char* name)
    {
        scr_SetBoolOption(name, 1);
        options.push_back(name);
    }

    void* module = nullptr;
    std::vector<std::string> options;
};

// The fixed tail of one procedure f, as the non-optimising flows end it.
const std::vector<std::string> kTailOfF = {
    "irv7nopt_CorrectProcRegTbls(f,1,2,3,4,5,8,18)",
    "cfo_EliminateInfiniteLoops(Gf)", "|",
    "dfo_RenameParams(f)", "dfo_MarkCallParams(f)", "|",
    "dfo_AllocReturnArguments(f)", "|",
    "cfg_CorrectGraphNodesSize(f)", "|",
    "dfa_CreateProcDFGraph(f)", "|",
    "cfo_AddUCFEdges(Gf,0)", "dfa_PrepareProcDUGraphContext(f)", "dfa_ConstrDUGraphForProc(f)",
    "dfa_ElimDUGraphRednPhiNodes(f)", "|",
    "dfo_RestoreBaseRegsForCallOpers(Gf)", "|",
    "dfo_ElimProcDeadCodeOpt(f)", "|",
    "dfo_ApplyMovOptForProcNonOpt(f)", "|",
    "lpo_IsProcParallel(f)",
    "opt_ExpandVSO(f)", "|",
    "cfo_LinkGraph(Gf,0)", "|",
    "exp_ExpandMacroOpersMiddle(Gf,0)", "|",
    "exp_ExpandMacroOpers(Gf,0)", "|",
    "dfo_RemoveProcMultiFmtOpers(f)", "|",
    "cfa_BuildDomTreeReachability(Gf)", "cda_ConstrProcDepGraphFast(f,1)", "|",
    "cgv7nopt_RebuildLongBranches(Rf)", "|",
    "cgv7nopt_InitBackEnd(Rf)", "cgv7nopt_ScheduleESB4IR(Rf)", "|",
    "dfo_DeleteReturnArguments(f)", "|",
    "cgv7nopt_GenerateCode4IR(Rf)", "cgkmdes_PrintProc(Rf,0)", "cgv7nopt_CloseBackEnd(Rf)", "|",
    "cfa_DeleteDomTreeReachability(Gf)", "dfa_DestroyDUGraphForProc(f)",
    "dfa_DeleteProcDFGraph(f)", "|",
    "mdes_FinishReg", "opt_DeleteProc(f,0)",
};

// ---- Back-end start and end --------------------------------------------------------------------

TEST_F(VuskoFlowTest, BackEndStartsAndEndsEveryModuleInItsOrder)
{
    vusko_InitBackEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "fpa_Init",      "tools_Init",    "mdes_Init",     "wuq_Init",
                         "cfg_Init",      "cfa_Init",      "cfo_Init",      "exp_Init",
                         "dfa_Init",      "dfo_Init",      "lda_Init",      "lpo_Init",
                         "opt_Init",      "prof_Init",     "mco_Init",      "metair_Init",
                         "ipa_Init",      "ipo_Init",      "pca_Init",      "cda_Init",
                         "pco_Init",      "irv7nopt_Init", "symtab_Init",   "qvt2wuq_Init",
                         "wuq2v7n_Init",  "cgv7nopt_Init", "gsh_Init",      "dbgn_Init",
                         "ilf_Init",      "ias_Init",      "cgkmdes_Init"}));
    calls.clear();
    vusko_FinishBackEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "cgkmdes_Finish", "dbgn_Finish", "ilf_Finish", "ias_Finish",
                         "symtab_Finish", "cfg_Finish", "wuq_Finish", "irv7nopt_Done",
                         "metair_Done", "dfo_Done", "lda_Done", "lpo_Done", "irv7n_Finish",
                         "mdes_Finish", "const_Finish", "tools_Finish"}));
}

// ---- The non-optimising flow -------------------------------------------------------------------

TEST_F(VuskoFlowTest, NonOptimisingFlowPreparesTheModuleThenTakesEachProcedureThroughTheTail)
{
    wuq_Proc_r* f = NewProc("f");
    wuq_Proc_r* g = NewProc("g");
    // g produces no code: it is deleted before any procedure is translated.
    static void* skipped;
    skipped = g;
    vusko_Services.wuq2v7n_IsProcShouldSkipCodeGen = [](void* proc) -> unsigned int {
        Record("wuq2v7n_IsProcShouldSkipCodeGen", {ArgText(proc)});
        return proc == skipped;
    };
    vusko_NonOptCompile(module);

    EXPECT_EQ(Slice("cfg_EnableCounterRangeCheck", "wuq2v7n_LayoutModuleObjs(M)"),
              (std::vector<std::string>{
                  "cfg_EnableCounterRangeCheck",
                  "wuq_SupportStaticObjNamesUniqueness(M)", "|",
                  "metair_InitGlobIRType(0)", "cfg_SetCurrentProcWUQ(1)",
                  "cfg_MakeProcCFG(f)", "cfa_MakeLoopTreeHavlak(Gf)",
                  "cfo_EliminateInfiniteLoops(Gf)", "opt_ProcessPragmasForProc(f)",
                  "cfg_MakeProcCFG(g)", "cfa_MakeLoopTreeHavlak(Gg)",
                  "cfo_EliminateInfiniteLoops(Gg)", "opt_ProcessPragmasForProc(g)",
                  "wuq_DeleteProcLexTree(f)", "wuq_DeleteProcLexTree(g)", "|",
                  "wuq_ConsistOpersDefUseClasses(M)", "|",
                  "ipo_RemoveRedundantForks", "|",
                  "ipo_PerformInlineNonOpt", "|",
                  "btr_ReplaceBuiltinsNonOpt(f)", "btr_ReplaceBuiltinsNonOpt(g)", "|",
                  "ipo_SupportAutoObjNamesUniqueness", "|",
                  "ipo_SetObjsAddrUsed", "|",
                  "ipo_RemoveRedundantObjs(0)", "|",
                  "wuq2v7n_IsProcShouldSkipCodeGen(f)",
                  "wuq2v7n_IsProcShouldSkipCodeGen(g)", "opt_DeleteProc(g,0)",
                  // The recorded deletion leaves g in the list: the steps below still see it.
                  "ipo_SetProcContextOpersObj(f)", "ipo_SetProcContextOpersObj(g)", "|",
                  "ipo_SetProcObjsAccessAttrs(f,1)", "ipo_SetProcObjsAccessAttrs(g,1)", "|",
                  "mco_OptimizeProcSwitchStatements(f)",
                  "mco_OptimizeProcSwitchStatements(g)", "|",
                  "wuq_RemoveRedundantProcObjs(f)", "wuq_RemoveRedundantProcObjs(g)", "|",
                  "wuq2v7n_LayoutModuleObjs(M)"}));
    // Nothing of the profile or OpenMP preparation without its options.
    EXPECT_EQ(calls.front(), "cfg_EnableCounterRangeCheck");

    std::vector<std::string> head = Slice("cfg_InitNodesExtendedPart(f)", "cfa_MakeLoopTreeHavlak(Gf)");
    EXPECT_EQ(head, (std::vector<std::string>{
                        "cfg_InitNodesExtendedPart(f)", "opt_PrepareBeforeWUQ2V7N(f)",
                        "wuq2v7n_ConvertProcOpt(f)", "opt_FinishAfterWUQ2V7N(f,0)",
                        "cgv7nopt_ResetProcDumpPrintOptions(f)", "lpo_IsProcParallel(f)",
                        "metair_InitGlobIRType(2)", "cfg_MakeProcCFG(f)",
                        "cfa_MakeLoopTreeHavlak(Gf)"}));
    // The graph rebuilt on irv7n is the one the tail works on (named like the first).
    EXPECT_EQ(Slice("irv7nopt_CorrectProcRegTbls(f,1,2,3,4,5,8,18)", "opt_DeleteProc(f,0)"),
              kTailOfF);
    EXPECT_TRUE(cfg_IsGraphCallWeightOn(f->cfg));
    EXPECT_FALSE(wuq_IsProcToBeOptimized(f));
    EXPECT_TRUE(wuq_GetProcState(f, CFG_PROC_STATE_IRV7N));
    EXPECT_EQ(Count("irv7nopt_CorrectProcRegTbls(g,1,2,3,4,5,8,18)"), 1u);
}

struct NonOptPrepareCase {
    std::vector<const char*> options;
    std::vector<std::string> steps; // from the start up to the counter range check
};

TEST_F(VuskoFlowTest, NonOptimisingFlowRunsProfileAndOpenMPStepsOnlyWhenAsked)
{
    const NonOptPrepareCase cases[] = {
        {{"omp"},
         {"ipo_CanonIndexExpr(0)", "|", "|", "ipo_OMPElimExpr", "|", "ipo_ProcessOMP", "|",
          "ipo_MakeInitCallsForParal", "|", "cfg_EnableCounterRangeCheck"}},
        {{"omp_simd_only"},
         {"ipo_CanonIndexExpr(0)", "|", "|", "ipo_ProcessOMPSIMD", "|",
          "cfg_EnableCounterRangeCheck"}},
        {{"load_profile"},
         {"ipo_CanonIndexExpr(0)", "|", "|", "mco_WhileDo2DoWhile", "|",
          "prof_StartProfilePhase(M)", "|", "cfg_EnableCounterRangeCheck"}},
        {{"save_wuq"},
         {"wuq_SetPackMoment(0)", "wuq_SetProcOpersLexBlockRef(f)", "|", "wuq_PutWUQToFile",
          "cfg_EnableCounterRangeCheck"}},
        {{"gnu_profile_arcs"}, {"cfg_EnableCounterRangeCheck"}},
    };
    for (const NonOptPrepareCase& c : cases) {
        SCOPED_TRACE(c.options[0]);
        TearDown();
        SetUp();
        NewProc("f");
        for (const char* o : c.options)
            SetOption(o);
        vusko_NonOptCompile(module);
        // The graphs of vusko_InitCFG come between the first two boundaries.
        std::vector<std::string> got;
        for (const std::string& s : calls) {
            if (s.rfind("cfg_MakeProcCFG", 0) == 0 || s.rfind("cfa_Make", 0) == 0 ||
                s.rfind("cfo_Eliminate", 0) == 0 || s.rfind("opt_ProcessPragmas", 0) == 0)
                continue;
            got.push_back(s);
            if (s == "cfg_EnableCounterRangeCheck") break;
        }
        EXPECT_EQ(got, c.steps);
    }
    // Coverage comes right after the range check.
    EXPECT_TRUE(HasInOrder({"cfg_EnableCounterRangeCheck", "prof_MakeModuleCFG(M)",
                            "prof_SpillReturnNodeInModule(M)", "prof_StartCoverage(M)",
                            "prof_PrepareAfterCoverage", "|",
                            "wuq_SupportStaticObjNamesUniqueness(M)"}));
}

unsigned int IsEveryProcParallel(void* proc)
{
    Record("lpo_IsProcParallel", {ArgText(proc)});
    return 1;
}

// A procedure made by automatic parallelisation is already in irv7n with its graph.
TEST_F(VuskoFlowTest, ParallelProcedureKeepsItsFormsAndExpandsItsVectorOperations)
{
    vusko_Services.lpo_IsProcParallel = IsEveryProcParallel;
    std::vector<std::string> tail = kTailOfF;
    auto test = std::find(tail.begin(), tail.end(), "lpo_IsProcParallel(f)");
    tail.insert(test + 1, {"vect_ExpandFictVectOpersInProc(f)", "|"});

    wuq_Proc_r* f = NewProc("f");
    graphs.emplace_back();
    f->cfg = &graphs.back();
    names[f->cfg] = "Gf";
    irs.emplace_back();
    f->irv7n = &irs.back();
    names[f->irv7n] = "Rf";
    vusko_NonOptProcCompile(f);
    std::vector<std::string> want{"lpo_IsProcParallel(f)"};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(calls, want);
    EXPECT_FALSE(wuq_IsProcToBeOptimized(f));

    // The whole non-optimising flow translates it but builds no graph on irv7n for it.
    TearDown();
    SetUp();
    NewProc("f");
    vusko_Services.lpo_IsProcParallel = IsEveryProcParallel;
    vusko_NonOptCompile(module);
    EXPECT_EQ(Slice("cgv7nopt_ResetProcDumpPrintOptions(f)", "opt_DeleteProc(f,0)").size(),
              tail.size() + 2);
    EXPECT_TRUE(HasInOrder(tail));
    EXPECT_EQ(Count("metair_InitGlobIRType(2)"), 0u);
    EXPECT_EQ(Count("cfg_MakeProcCFG(f)"), 1u);
}

// ---- The optimising flow -----------------------------------------------------------------------

TEST_F(VuskoFlowTest, OptimisingFlowGivesMarkedProceduresToTheirLinesAndTheOthersTheFixedTail)
{
    NewProc("f");
    wuq_Proc_r* g = NewProc("g");
    NewProc("p", false); // no code
    wuq_Proc_r* h = NewProc("h");
    wuq_SetProcToBeOptimized(h, 0);
    static void* skipped;
    skipped = g;
    vusko_Services.wuq2v7n_IsProcShouldSkipCodeGen = [](void* proc) -> unsigned int {
        return proc == skipped;
    };
    // f's line makes a procedure, which is compiled in its turn after the others.
    static VuskoFlowTest* self;
    self = this;
    vusko_Services.gos_CompileProc = [](void* proc) {
        Record("gos_CompileProc", {ArgText(proc)});
        if (names[proc] == "f") self->NewProc("f_par");
    };
    SetOption("O2");
    SetOption("restore_linked_wuq");
    vusko_OptCompile(module);

    EXPECT_EQ(scr_GetBoolOptionWithDefault("is_opt_O2", 0), 1u);
    // The interprocedural sequence is skipped for a module restored after linking.
    EXPECT_EQ(Count("ipo_CanonIndexExpr(0)"), 0u);
    EXPECT_EQ(Slice("metair_InitGlobIRType(0)", "wuq_DisableGlobalOpersNumbering"),
              (std::vector<std::string>{
                  "metair_InitGlobIRType(0)", "wuq_SetModuleProcsUniqueNameId(M)",
                  "ipa_CreateFunctionAttributeTable", "wuq_EnableGlobalOpersNumbering",
                  "wuq_SupportStaticObjNamesUniqueness(M)", "|", "ipa_DeleteGlobalNameStore",
                  "ipa_CgCalculateProcsGeneralCount", "ipa_CgCalcRecursiveProcs(0)", "|",
                  "ipa_CgDestroyCallGraph", "ipo_GlobalsRanging", "|", "btr_ExpandMemBuiltins",
                  "|", "wuq2v7n_LayoutModuleObjs(M)", "wuq_DisableGlobalOpersNumbering"}));
    EXPECT_EQ(Slice("wuq_DisableGlobalOpersNumbering", "gos_CompileProc(f)"),
              (std::vector<std::string>{
                  "wuq_DisableGlobalOpersNumbering", "gos_Init", "gos_LoadKeeperLines",
                  "gos_AssignLines2Procs(*)", "lpo_IsProcParallel(f)",
                  "metair_InitGlobIRType(0)", "cfg_SetCurrentProcWUQ(1)",
                  "cfg_InitNodesExtendedPart(f)", "cgv7nopt_ResetProcDumpPrintOptions(f)",
                  "gos_CompileProc(f)"}));
    EXPECT_EQ(Slice("gos_CompileProc(f)", "opt_DeleteProc(p,0)"),
              (std::vector<std::string>{"gos_CompileProc(f)", "gos_GetKeeperNewProcsObjs",
                                        "gos_SetKeeperNewProcsObjs(0)", "mdes_FinishReg",
                                        "opt_DeleteProc(f,0)", "opt_DeleteProc(g,0)",
                                        "opt_DeleteProc(p,0)"}));
    // h, not to be optimised, takes the fixed sequence on its existing graph.
    EXPECT_TRUE(HasInOrder({"cgv7nopt_ResetProcDumpPrintOptions(h)", "lpo_IsProcParallel(h)",
                            "metair_InitGlobIRType(0)", "cfg_SetCurrentProcWUQ(1)", "|",
                            "cfg_MakeProcCFG(h)", "cfa_MakeLoopTreeHavlak(Gh)",
                            "opt_ProcessPragmasForProc(h)", "|", "wuq_DeleteProcLexTree(h)",
                            "btr_ReplaceBuiltinsNonOpt(h)", "|", "ipo_SetProcContextOpersObj(h)",
                            "|", "ipo_SetProcObjsAccessAttrs(h,1)", "|",
                            "mco_OptimizeProcSwitchStatements(h)", "|",
                            "wuq_RemoveRedundantProcObjs(h)", "|", "opt_PrepareBeforeWUQ2V7N(h)",
                            "wuq2v7n_ConvertProcOpt(h)", "opt_FinishAfterWUQ2V7N(h,0)",
                            "irv7nopt_CorrectProcRegTbls(h,1,2,3,4,5,8,18)",
                            "cfo_EliminateInfiniteLoops(Gh)", "|"}));
    EXPECT_EQ(Count("gos_CompileProc(h)"), 0u);
    EXPECT_EQ(Count("gos_CompileProc(f_par)"), 1u);
    EXPECT_TRUE(HasInOrder({"opt_DeleteProc(h,0)", "gos_CompileProc(f_par)",
                            "opt_DeleteProc(f_par,0)", "ipa_DeleteAnalysisGlobals",
                            "dfa_DeleteAnalysisGlobals", "ipo_DeleteGlobalsList",
                            "wuq_DeleteStaticObj(*)"}));
    // Every procedure object of the module goes, then the module-wide analyses and the manager.
    EXPECT_EQ(Count("wuq_DeleteStaticObj(*)"), 5u);
    std::vector<std::string> tail(calls.end() - 2, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ipa_DestroyFunctionAttributeTable", "gos_Done"}));
}

TEST_F(VuskoFlowTest, OptimisingFlowRunsTheInterproceduralSequenceUnlessRestored)
{
    NewProc("f");
    SetOption("O3");
    vusko_OptCompile(module);
    EXPECT_TRUE(HasInOrder({"ipa_CreateFunctionAttributeTable", "wuq_SetProcOpersLexBlockRef(f)",
                            "ipa_DestroyFunctionAttributeTable"}));
    EXPECT_EQ(Count("wuq_EnableGlobalOpersNumbering"), 0u);
    EXPECT_EQ(Count("ipa_CgCalcRecursiveProcs(1)"), 1u);
}

struct LevelCase {
    const char* level;
    unsigned int o1, o2, o3;
};

TEST_F(VuskoFlowTest, OptimisingSetUpTurnsTheLevelIntoLevelBooleans)
{
    const LevelCase cases[] = {
        {"O1", 1, 0, 0}, {"O2", 1, 1, 0}, {"O3", 1, 1, 1}, {"O4", 1, 1, 1}, {"none", 0, 0, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        for (const char* key : {"is_opt_O1", "is_opt_O2", "is_opt_O3"})
            scr_DeleteOption(key);
        SetOption(c.level);
        vusko_OptCompileInit();
        vusko_DoneFastListOptions();
        scr_DeleteOption(c.level);
        EXPECT_EQ(scr_GetBoolOptionWithDefault("is_opt_O1", 0), c.o1);
        EXPECT_EQ(scr_GetBoolOptionWithDefault("is_opt_O2", 0), c.o2);
        EXPECT_EQ(scr_GetBoolOptionWithDefault("is_opt_O3", 0), c.o3);
    }
    EXPECT_EQ(scr_GetBoolOptionWithDefault("bug122309", 0), 1u);
    EXPECT_EQ(scr_GetBoolOptionWithDefault("no_call_dam", 0), 1u);
    EXPECT_EQ(scr_GetBoolOptionWithDefault("apply_autopar", 0), 0u);
    SetOption("parallel_nests");
    SetOption("parallel_init");
    vusko_OptCompileInit();
    vusko_DoneFastListOptions();
    EXPECT_EQ(scr_GetBoolOptionWithDefault("apply_autopar", 0), 1u);
    EXPECT_EQ(scr_GetBoolOptionWithDefault("ivr_all", 0), 1u);
    for (const char* key : {"is_opt_O1", "is_opt_O2", "is_opt_O3", "apply_autopar", "ivr_all"})
        scr_DeleteOption(key);
}

TEST_F(VuskoFlowTest, ProcedureListIsSortedSmallestFirstOnlyWhenAsked)
{
    NewProc("big", true, 9);
    NewProc("small", true, 1);
    NewProc("mid1", true, 4);
    NewProc("mid2", true, 4);
    auto order = [&] {
        std::vector<std::string> out;
        list_Unit_r* list = vusko_CreateModuleProcsListForOpt(module);
        for (list_Unit_r* u = list_First(list); u != nullptr && u != list; u = u->next)
            out.push_back(names[list_GetRef(u)]);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"big", "small", "mid1", "mid2"}));
    SetOption("sort_proc_list");
    EXPECT_EQ(order(), (std::vector<std::string>{"small", "mid1", "mid2", "big"}));
}

// ---- The interprocedural sequence --------------------------------------------------------------

TEST_F(VuskoFlowTest, InterproceduralSequenceWithNoOptionSwitchedOn)
{
    NewProc("f");
    vusko_OptCompileInterproc(module);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "wuq_SetProcOpersLexBlockRef(f)", "|",
                         "ipa_UnusedButSetVarsWarnings", "|",
                         "ipo_CanonIndexExpr(0)", "|",
                         "cfg_MakeProcCFG(f)", "cfa_MakeLoopTreeHavlak(Gf)",
                         "cfo_EliminateInfiniteLoops(Gf)", "opt_ProcessPragmasForProc(f)", "|",
                         "mco_WhileDo2DoWhile", "|",
                         "ipo_RemoveRedundantForks", "|",
                         "cfo_HandleIrrLoops", "|",
                         "prof_StartProfilePhase(M)", "|",
                         "wuq_ConsistOpersDefUseClasses(M)", "|",
                         "wuq_RenumberOpers", "|",
                         "cfo_ChangeProcExitNodeSuccToReturn(f)", "|",
                         "wuq_RunInvokeOptForModule", "|",
                         "wuq_SplitInvokeWrites(f)", "|",
                         "btr_ExpandBuiltinsEarlyInProc(f)", "opt_SetNoEnvInProc(f)", "|",
                         "opt_MinMaxRecognition(f)", "|",
                         "opt_Bool2Int(f)", "|",
                         "ipo_ConstPropForProcRO(f)", "|",
                         "ipo_DeleteNullPointerChecks", "|",
                         "pco_PropagateConditionsValues(f)", "|",
                         "mco_Forks(f)", "|",
                         "ipa_SourceProgramWarnings", "|",
                         "cfo_HandleIrrLoops", "|",
                         "btr_ReplaceMathFunctions", "|",
                         "ipo_SetObjsAddrUsed", "|",
                         "ipo_AttributePropagation", "|",
                         "ipo_ConstProp(1)", "|",
                         "btr_OptStringBuiltins", "|",
                         "ipo_ApplyPtrOpt(1)", "|",
                         "wuq_DeleteInhInfo", "ipa_CgDestroyCallGraph",
                         "ipo_SetProcsAllocaAttr(1)", "ipo_PerformInline",
                         "ipo_SetProcsAllocaAttr(0)", "|",
                         "ipo_SupportAutoObjNamesUniqueness", "|",
                         "ipo_SetObjsAddrUsed", "ipo_RemoveRedundantObjs(0)", "|",
                         "ipa_CgDestroyCallGraph"}));
}

struct InterprocCase {
    const char* name;
    std::vector<const char*> options;
    std::vector<std::string> present; // in this order
    std::vector<std::pair<std::string, size_t>> counts;
};

TEST_F(VuskoFlowTest, InterproceduralStepsFollowTheirOptions)
{
    const InterprocCase cases[] = {
        {"profile keeps forks and the first loop handling",
         {"gen_profile"},
         {"mco_WhileDo2DoWhile", "prof_StartProfilePhase(M)"},
         {{"ipo_RemoveRedundantForks", 0}, {"cfo_HandleIrrLoops", 1}}},
        {"no parallel start-up without OpenMP or autopar",
         {},
         {},
         {{"ipo_MakeInitCallsForParal", 0}, {"ipo_ProcessOMP", 0}}},
        {"autopar gets the parallel start-up",
         {"apply_autopar"},
         {"ipo_MakeInitCallsForParal", "|", "mco_WhileDo2DoWhile"},
         {{"ipo_ProcessOMP", 0}}},
        {"OpenMP with canonical calls",
         {"omp", "canon_calls"},
         {"ipo_CanonCalls", "|", "ipo_ConstProp(0)", "|", "ipo_ApplyPtrOpt(0)", "|",
          "ipo_SetObjsAddrUsed", "|", "ipo_OMPElimExpr", "|", "ipo_ProcessOMP", "|",
          "ipo_MakeInitCallsForParal", "|", "mco_WhileDo2DoWhile"},
         {{"ipo_CanonCalls", 2}}},
        {"structure peeling alone is cleaned around",
         {"structpeel"},
         {"ipo_SetObjsAddrUsed", "ipo_RemoveRedundantObjs(0)", "|", "ipo_StructPeel", "|",
          "ipo_SetObjsAddrUsed", "ipo_RemoveRedundantObjs(0)", "|", "ipo_AttributePropagation"},
         {{"ipo_StructSplit", 0}}},
        {"coverage", {"gnu_test_coverage"},
         {"mco_WhileDo2DoWhile", "|", "prof_SpillReturnNodeInModule(M)", "prof_StartCoverage(M)",
          "|", "ipo_RemoveRedundantForks"},
         {}},
        {"devirtualisation only with inlining",
         {"ipo_unptr", "ipo_unvirt"},
         {},
         {{"ipo_Unptr", 0}, {"ipo_Unvirt", 0}, {"prof_ProfilePhase", 0}}},
        {"inlining with its devirtualisations and profile phase",
         {"inline", "ipo_unvirt", "ipo_profunptr", "part_inline"},
         {"ipo_Unvirt", "|", "ipo_ProfileUnptr", "|", "wuq_DeleteInhInfo",
          "ipa_CgDestroyCallGraph", "ipo_SetProcsAllocaAttr(0)", "ipo_PerformPartInline", "|",
          "ipo_SetProcsAllocaAttr(1)", "ipo_PerformInline", "ipo_SetProcsAllocaAttr(0)", "|",
          "ipo_SupportAutoObjNamesUniqueness", "|", "prof_ProfilePhase", "|"},
         {{"ipo_Unptr", 0}, {"ipo_TypeUnptr", 0}}},
        {"late options",
         {"cloning", "struct_to_int", "extend_types", "whole", "ipa_analysis"},
         {"ipa_StartDetectingPureFunctions(0)", "|", "ipo_ApplyPtrOpt(1)", "|",
          "ipo_SetObjsAddrUsed", "ipo_RemoveRedundantObjs(0)", "|", "ipo_ProcCloning", "|",
          "ipo_ReplaceStructByInt", "|", "dfo_ExtendLocalVarsIntTypes", "|",
          "ipa_CgDestroyCallGraph"},
         {}},
    };
    for (const InterprocCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        NewProc("f");
        for (const char* o : c.options)
            SetOption(o);
        vusko_OptCompileInterproc(module);
        EXPECT_TRUE(HasInOrder(c.present));
        for (const auto& [call, n] : c.counts)
            EXPECT_EQ(Count(call), n) << call;
    }
}

TEST_F(VuskoFlowTest, InterproceduralRepeatsFollowWhatTheFirstStepChanged)
{
    struct Case {
        unsigned int changed;
        size_t mem_opts, ptr_opts, const_props;
    };
    static unsigned int changed;
    for (Case c : {Case{0, 1, 1, 1}, Case{1, 2, 2, 2}}) {
        TearDown();
        SetUp();
        NewProc("f");
        for (const char* o : {"mem_opt", "sarr2arrs", "ipo_const_prop_cond", "ipo_const_prop"})
            SetOption(o);
        changed = c.changed;
        vusko_Services.ipo_ApplyStructsArrToArraysSet = [] { return changed; };
        vusko_Services.ipo_ConstPropQ = [] {
            Record("ipo_ConstPropQ", {});
            return changed;
        };
        vusko_OptCompileInterproc(module);
        EXPECT_EQ(Count("ipo_ApplyMemOptimization"), c.mem_opts);
        EXPECT_EQ(Count("ipo_ApplyPtrOpt(1)"), c.ptr_opts);
        EXPECT_EQ(Count("ipo_ConstantPropagation(1)"), c.const_props);
    }
}

// ---- The module and the assembly file ----------------------------------------------------------

TEST_F(VuskoFlowTest, AssemblyFileTakesTheFlowTheOptionsChoose)
{
    struct Case {
        std::vector<const char*> options;
        bool debug;
        bool optimised;
        std::vector<std::string> end;
    };
    const Case cases[] = {
        {{}, false, false,
         {"cgkmdes_PrintGlobalData", "cgkmdes_PrintAsmEntries", "cgkmdes_FinishFile"}},
        {{"any_O"}, true, true,
         {"dbgn_WriteDebugInfo", "cgkmdes_PrintGlobalData", "cgkmdes_PrintAsmEntries",
          "cgkmdes_FinishFile"}},
        // Whole-program compilation of a source is never optimised here.
        {{"any_O", "save_wuq_early", "asm_entries_first"}, false, false,
         {"cgkmdes_PrintGlobalData", "cgkmdes_FinishFile"}},
    };
    int saved_debug = vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG];
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (const char* o : c.options)
            SetOption(o);
        vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG] = c.debug;
        vusko_MakeBackEnd(module, nullptr);
        EXPECT_EQ(calls.front(), "cgkmdes_StartFile(0)");
        EXPECT_EQ(Count("gos_Init"), c.optimised ? 1u : 0u);
        EXPECT_EQ(Count("cfg_EnableCounterRangeCheck"), c.optimised ? 0u : 1u);
        std::vector<std::string> end(calls.end() - c.end.size(), calls.end());
        EXPECT_EQ(end, c.end);
    }
    vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG] = saved_debug;
}

TEST_F(VuskoFlowTest, ModuleIsTranslatedReadAndLinked)
{
    static int linked;
    names[&linked] = "linked";
    vusko_Services.wuq_LinkModules = []() -> void* {
        Record("wuq_LinkModules", {});
        return &linked;
    };
    static int il;
    names[&il] = "IL";
    EXPECT_EQ(vusko_MakeWUQ(1, &il), &linked);
    EXPECT_EQ(calls, (std::vector<std::string>{"ffe2wuq_ConvFFEToWUQ(IL)",
                                               "metair_InitGlobIRType(0)", "wuq_LinkModules"}));
    calls.clear();
    scr_SetStringOption("wuq_src_file", "in.wuq");
    options.push_back("wuq_src_file");
    vusko_MakeWUQ(0, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"metair_InitGlobIRType(0)",
                                               "wuq_GetWUQFromFile(*)", "wuq_LinkModules"}));
    calls.clear();
    back_end();
    EXPECT_EQ(calls, (std::vector<std::string>{"qvt2wuq_ConvQVTToWUQ"}));
}

// ---- The whole compilation ---------------------------------------------------------------------

// What the child of a whole-compilation case must have called: the back end's start and end as
// one entry each, and nothing of the flow between the start and the end of the assembly file.
std::vector<std::string> mainWant;

void ReportMainCalls()
{
    std::vector<std::string> got;
    bool in_flow = false;
    for (const std::string& c : calls) {
        if (c == "cgkmdes_PrintGlobalData") in_flow = false;
        if (in_flow) continue;
        if (c == "cgkmdes_StartFile(*)") in_flow = true;
        if (c == "fpa_Init") {
            got.push_back("vusko_InitBackEnd");
        } else if (c == "cgkmdes_Finish") {
            got.push_back("vusko_FinishBackEnd");
        } else if (!c.ends_with("_Init") && !c.ends_with("_Finish") && !c.ends_with("_Done")) {
            got.push_back(c);
        }
    }
    std::string text;
    for (const std::string& c : got)
        text += c + " ";
    fprintf(stderr, "%s\n", got == mainWant ? "services as expected" : text.c_str());
}

struct MainCase {
    const char* what;
    std::vector<const char*> args; // after the internal directories
    bool fe_ok;                    // the Fortran front end returns its IL
    int status;
    std::vector<std::string> want;
};

// The child: vusko_Main on the case's command line with every service recorded.
[[noreturn]] void RunMain(const MainCase& c)
{
    calls.clear();
    InstallRecorders();
    static int il;
    names[&il] = "IL";
    if (c.fe_ok)
        vusko_Services.fferun_RunFrontEnd = []() -> void* {
            Record("fferun_RunFrontEnd", {});
            return &il;
        };
    // The flows get a real module, empty.
    vusko_Services.wuq_LinkModules = []() -> void* {
        Record("wuq_LinkModules", {});
        wuq_Init();
        return wuq_NewModule("m.c", WUQ_LANG_C);
    };
    mainWant = c.want;
    atexit(ReportMainCalls);
    std::vector<const char*> args = {"frimo64",         "--set-internal-dir",
                                     "/nonexistent",    "--set-sysfs-dir",
                                     "/",               "--mcpu-internal=ultrasparc3",
                                     "-dumpbase",       "a.c",
                                     "-auxbase-strip",  "a"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(nullptr);
    vusko_Main((int)args.size() - 1, (char**)args.data());
    exit(0);
}

TEST(VuskoMainDeathTest, WholeCompilationRunsTheFrontEndItsInputNeeds)
{
    const std::vector<std::string> fileEnd = {"cgkmdes_StartFile(*)", "cgkmdes_PrintGlobalData",
                                              "cgkmdes_PrintAsmEntries", "cgkmdes_FinishFile",
                                              "vusko_FinishBackEnd"};
    auto compile = [&](std::vector<std::string> head) {
        head.insert(head.end(), fileEnd.begin(), fileEnd.end());
        return head;
    };
    const MainCase cases[] = {
        {"C preprocessing", {"-E", "a.c"}, true, 0,
         {"wuqlower_SetLangSettings", "qvt_RunFrontEnd"}},
        {"Fortran is preprocessed as C", {"-E", "a.f90"}, true, 0,
         {"wuqlower_SetLangSettings", "qvt_RunFrontEnd"}},
        {"Fortran syntax check", {"-fsyntax-only", "a.f90"}, true, 0,
         {"wuqlower_SetLangSettings", "fferun_RunFrontEnd", "fferun_CloseFrontEnd(IL)"}},
        {"Fortran syntax check that fails", {"-fsyntax-only", "a.f90"}, false, 1,
         {"wuqlower_SetLangSettings", "fferun_RunFrontEnd"}},
        {"C", {"a.c", "-o", "-"}, true, 0,
         compile({"wuqlower_SetLangSettings", "vusko_InitBackEnd", "ilf_ProcessILFiles",
                  "qvt_RunFrontEnd", "metair_InitGlobIRType(0)", "wuq_LinkModules"})},
        {"Fortran", {"a.f90", "-o", "-"}, true, 0,
         compile({"wuqlower_SetLangSettings", "vusko_InitBackEnd", "ilf_ProcessILFiles",
                  "fferun_RunFrontEnd", "ffe2wuq_ConvFFEToWUQ(IL)", "metair_InitGlobIRType(0)",
                  "wuq_LinkModules", "fferun_CloseFrontEnd(IL)"})},
        {"Fortran front end that fails", {"a.f90", "-o", "-"}, false, 1,
         {"wuqlower_SetLangSettings", "vusko_InitBackEnd", "ilf_ProcessILFiles",
          "fferun_RunFrontEnd"}},
        // Only the warning-option table of the front end, for the warnings of later phases.
        {"wuq", {"in.wuq", "-o", "-"}, true, 0,
         compile({"wuqlower_SetLangSettings", "vusko_InitBackEnd", "ilf_ProcessILFiles",
                  "qvt_BuildFrontendWOptionsList(0)", "metair_InitGlobIRType(0)",
                  "wuq_GetWUQFromFile(*)", "wuq_LinkModules"})},
    };
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(RunMain(c), testing::ExitedWithCode(c.status), "services as expected");
    }
}

// ---- Support start-up --------------------------------------------------------------------------

TEST(ToolsStartupTest, StartsAfterTheOptionsStoreWithoutDisturbingIt)
{
    scr_SetStringOption("tools_startup_probe", "kept");
    scr_AddStringToList("tools_startup_list", "first");
    tools_Init();
    tools_Init();
    EXPECT_STREQ(scr_GetStringOption("tools_startup_probe"), "kept");
    EXPECT_STREQ(scr_GetListUnitString(scr_GetFirstListUnit("tools_startup_list")), "first");
    // Generated names count on across a second start; a new prefix starts at 1.
    EXPECT_STREQ(names_GenUniqName("tools_startup_count"), "tools_startup_count1");
    tools_Init();
    EXPECT_STREQ(names_GenUniqName("tools_startup_count"), "tools_startup_count2");
    EXPECT_STREQ(names_GenUniqName("tools_startup_fresh"), "tools_startup_fresh1");
    scr_DeleteOption("tools_startup_probe");
    scr_DeleteOption("tools_startup_list");
}

} // namespace
