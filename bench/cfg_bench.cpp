// Control-flow graph services over wuq procedures of 1k to 64k blocks, in the shapes that stress
// them: a straight chain of blocks, a ladder of if/else diamonds, one SWITCH with a case per block,
// a chain of INVOKEs sharing one landing pad, a sequence of try/catch statements each with a
// landing pad of its own, a chain with as many blocks nothing reaches, and a ladder of endless
// loops; then the trees over bare graphs of 10^4 to 10^6 nodes with many loops: dominators, the
// loop tree's build and rebuild, and the reducibility of its loops.  Wall time per block grows
// with N even where the work does not, as the bodies outgrow the caches; instruction counts
// (callgrind) tell the two apart.  Each run builds the body afresh and times only the service;
// the fitted order (Complexity) must stay at N or N log N, as the compiler's compile time
// depends on it.  Last, the relinking of irv7n procedures of 10^4 to 10^6 blocks from their
// graphs: a ladder of diamonds laid out else before then, and a ladder of loops whose latches fall
// back to their bodies, so that most exits change their form.
#define VYQ_FRIMO32_PER_BUILD // the irv7n bodies use this build's operation names
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_wuq.h"
#include "cfg/cfa_domfront.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_order.h"
#include "cfg/cfg_unreach.h"
#include "cfg/cfo_infloop.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "support/arith/const.h"
#include "support/bitv.h"
#include "support/graph.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"
#include "support/sparseset.h"
#include "support/state_register.h"
#include "wuq/wuq.h"
#include "wuq/wuq_blockdiv.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_invoke.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

namespace {

enum Shape { CHAIN, LADDER, SWITCH, INVOKE, DEAD, SPIN, TRY };
const char* const kShapeNames[] = {"chain", "ladder", "switch", "invoke", "dead", "spin", "try"};

enum Service { BUILD, COLLECT, INFLOOPS, INVOKE_OPT, SPLIT_WRITES };
const char* const kServiceNames[] = {"cfg_MakeProcCFG", "cfg_CollectGarbage",
                                     "cfo_EliminateInfiniteLoops", "wuq_RunInvokeOpt",
                                     "wuq_SplitInvokeWrites"};

// One procedure of the module being built, appended to with the constructors.
struct Body {
    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;
    void* last = nullptr;
    void* g = nullptr; // the INVOKEs' callee
    void* h = nullptr; // called on the landing pad
    void* x = nullptr;
    void* r = nullptr;
    std::vector<void*> spins; // blocks that only jump to themselves

    wuq_Oper_r* Add(void* op) { return wuq_AsOper(last = op); }
    wuq_Oper_r* Label() { return wuq_AsOper(wuq_MakeOperEnter(last, nullptr)); }
    void Place(void* enter)
    {
        wuq_LinkOpers(last, enter);
        last = enter;
    }
    wuq_Oper_r* Read(void* obj) { return Add(wuq_MakeOperRead(obj, 1, last)); }
    void Write(void* obj, void* v) { Add(wuq_MakeOperWrite(obj, 1, v, last)); }
    wuq_Oper_r* Const(uint64_t n)
    {
        return Add(wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, n), last));
    }
    void End(void* to) { Add(wuq_MakeOperEnd(to, last)); }
    void Branch(void* t, void* f)
    {
        wuq_Oper_r* a = Read(x);
        wuq_Oper_r* k = Const(0);
        wuq_Oper_r* c = Add(wuq_MakeOperCmp(WUQ_OPER_SLT_I, a, k, last));
        Add(wuq_MakeOperBranch(c, t, f, last));
    }
    void Ret()
    {
        Add(wuq_MakeOperReturn(nullptr, last));
        wuq_LinkOpers(last, proc->exit_enter);
    }
    // A block of its own work: x = x.
    void Work() { Write(x, Read(x)); }
};

// A body of about n blocks of the shape, its blocks paired.
void BuildBody(Body& b, Shape shape, int n)
{
    b.module = wuq_NewModule("b.cc", WUQ_LANG_CXX);
    b.proc = (wuq_Proc_r*)wuq_NewProc(bench_NewProcObj(b.module), 0, 0);
    b.last = wuq_InitProcOper(b.proc);
    void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
    b.g = wuq_NewStaticObj("g", fn_cls, b.module, WUQ_SCOPE_GLOBAL, 0);
    b.h = wuq_NewStaticObj("h", fn_cls, b.module, WUQ_SCOPE_GLOBAL, 0);
    b.x = wuq_NewUserAutoObj("x", wuq_SInt32Class, b.proc);
    b.r = wuq_NewUserAutoObj("r", wuq_SInt32Class, b.proc);

    switch (shape) {
    case CHAIN: {
        wuq_Oper_r* next = b.Label();
        b.End(next);
        for (int i = 0; i < n; i++) {
            b.Place(next);
            b.Work();
            next = b.Label();
            b.End(next);
        }
        b.Place(next);
        b.Ret();
        break;
    }
    case LADDER: {
        wuq_Oper_r* cond = b.Label();
        b.End(cond);
        for (int i = 0; i < n / 3; i++) {
            wuq_Oper_r* t = b.Label();
            wuq_Oper_r* f = b.Label();
            wuq_Oper_r* join = b.Label();
            b.Place(cond);
            b.Branch(t, f);
            b.Place(t);
            b.Work();
            b.End(join);
            b.Place(f);
            b.End(join);
            cond = join;
        }
        b.Place(cond);
        b.Ret();
        break;
    }
    case SWITCH: {
        wuq_Oper_r* head = b.Label();
        wuq_Oper_r* join = b.Label();
        b.End(head);
        b.Place(head);
        std::vector<wuq_Oper_r*> cases(n);
        wuq_Oper_r* v = b.Read(b.x);
        wuq_Oper_r* sw = b.Add(wuq_MakeOperSwitch(v, b.last));
        void* e = nullptr;
        for (int i = 0; i < n; i++) {
            cases[i] = b.Label();
            e = wuq_AddOperSwitchLabel(sw, wuq_MakeConstIntHost(wuq_SInt32Class, i), cases[i], e);
        }
        wuq_AddOperSwitchLabel(sw, nullptr, join, e);
        for (int i = 0; i < n; i++) {
            b.Place(cases[i]);
            b.Work();
            b.End(join);
        }
        b.Place(join);
        b.Ret();
        break;
    }
    case INVOKE: {
        wuq_Oper_r* pad = b.Label();
        wuq_SetOperLabelLandingPad(pad, 1);
        wuq_Oper_r* next = b.Label();
        wuq_Oper_r* ret = b.Label();
        b.End(next);
        for (int i = 0; i < n; i++) {
            b.Place(next);
            wuq_Oper_r* inv = b.Add(wuq_MakeOperInvoke(b.g, 1, pad, b.last));
            b.Write(b.r, inv);
            next = i + 1 < n ? b.Label() : ret;
            b.End(next);
        }
        b.Place(pad);
        b.Add(wuq_MakeOperCall(b.h, 1, b.last));
        b.End(ret);
        b.Place(ret);
        b.Ret();
        break;
    }
    case TRY: {
        // A sequence of try { g(); } catch (...) {} statements: each INVOKE has a landing pad of
        // its own that goes on with the next statement.
        wuq_Oper_r* next = b.Label();
        b.End(next);
        for (int i = 0; i < n / 2; i++) {
            wuq_Oper_r* pad = b.Label();
            wuq_SetOperLabelLandingPad(pad, 1);
            wuq_Oper_r* after = b.Label();
            b.Place(next);
            wuq_Oper_r* inv = b.Add(wuq_MakeOperInvoke(b.g, 1, pad, b.last));
            b.Write(b.r, inv);
            b.End(after);
            b.Place(pad);
            b.Add(wuq_MakeOperCall(b.h, 1, b.last));
            b.End(after);
            next = after;
        }
        b.Place(next);
        b.Ret();
        break;
    }
    case DEAD: {
        // Half the blocks live in a chain, half are garbage jumping to the common return block.
        wuq_Oper_r* ret = b.Label();
        wuq_Oper_r* next = b.Label();
        b.End(next);
        for (int i = 0; i < n / 2; i++) {
            b.Place(next);
            b.Work();
            next = i + 1 < n / 2 ? b.Label() : ret;
            b.End(next);
        }
        for (int i = 0; i < n / 2; i++) {
            b.Place(b.Label());
            b.Work();
            b.End(ret);
        }
        b.Place(ret);
        b.Ret();
        break;
    }
    case SPIN: {
        // A ladder whose every rung may fall into an endless loop of one block.
        wuq_Oper_r* cond = b.Label();
        b.End(cond);
        std::vector<wuq_Oper_r*> spins;
        for (int i = 0; i < n / 2; i++) {
            wuq_Oper_r* s = b.Label();
            wuq_Oper_r* next = b.Label();
            b.Place(cond);
            b.Branch(s, next);
            b.Place(s);
            b.End(s);
            spins.push_back(s);
            cond = next;
        }
        b.Place(cond);
        b.Ret();
        b.spins.assign(spins.begin(), spins.end());
        break;
    }
    }
    wuq_CreateProcBlocks(b.proc);
}

// The loop tree of the spin ladder: a root holding every node and a loop per spinning block.
void MakeSpinLoopTree(Body& b, void* graph)
{
    void* tree = cfg_InitLoopTree(graph);
    void* root = cfg_NewLoop(tree);
    cfg_SetLoopTreeRoot(tree, root);
    cfg_SetLoopHead(root, cfg_GetGraphStart(graph));
    cfg_SetLoopReducible(root, 1);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        cfg_SetNodeLoop(n, root);
    for (void* s : b.spins) {
        void* node = wuq_AsOper(s)->cls;
        void* l = cfg_NewLoop(tree);
        graph_MakeEdgeInStdSpace(root, l, CFG_SPACE_LOOP);
        cfg_LinkLoopWithSource(l, node);
        cfg_SetLoopReducible(l, 1);
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeTarget(e) == node) cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
    }
}

void DropGraph(wuq_Proc_r* proc)
{
    void* graph = proc->cfg;
    if (graph == nullptr) return;
    // The hand-made loop tree goes whole; the tree's own deletion wants the loop optimiser.
    if (void* tree = cfg_GetGraphLoopTree(graph)) {
        cfg_DeleteIsolatedGraph(tree);
        cfg_SetGraphLoopTree(graph, nullptr);
    }
    cfg_DeleteProcCFG(proc);
}

void BM_Service(benchmark::State& state, Shape shape, Service service)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        wuq_Init();
        cfg_Init();
        vusko_IRType_t saved_ir = metair_IRType;
        metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
        Body b;
        BuildBody(b, shape, n);
        void* graph = nullptr;
        if (service == COLLECT) {
            graph = cfg_MakeProcCFGWUQ(b.proc);
        } else if (service != BUILD) {
            graph = cfg_MakeProcCFG(b.proc);
            if (shape == SPIN) MakeSpinLoopTree(b, graph);
            if (service == INVOKE_OPT) wuq_SetObjNoThrow(b.g, 1);
        }

        auto t0 = std::chrono::steady_clock::now();
        switch (service) {
        case BUILD:
            benchmark::DoNotOptimize(cfg_MakeProcCFG(b.proc));
            break;
        case COLLECT:
            benchmark::DoNotOptimize(cfg_CollectGarbage(graph, nullptr));
            break;
        case INFLOOPS:
            benchmark::DoNotOptimize(cfo_EliminateInfiniteLoops(graph));
            break;
        case INVOKE_OPT:
            benchmark::DoNotOptimize(wuq_RunInvokeOpt(b.proc));
            break;
        case SPLIT_WRITES:
            wuq_SplitInvokeWrites(b.proc);
            break;
        }
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

        DropGraph(b.proc);
        metair_IRType = saved_ir;
        wuq_Finish();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

void Register(Shape shape, Service service)
{
    std::string name = std::string(kServiceNames[service]) + "/" + kShapeNames[shape];
    benchmark::RegisterBenchmark(name.c_str(), BM_Service, shape, service)
        ->RangeMultiplier(4)
        ->Range(1 << 10, 1 << 16)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Complexity();
}

void RegisterAll()
{
    for (Shape s : {CHAIN, LADDER, SWITCH, INVOKE, DEAD, SPIN}) {
        Register(s, BUILD);
        Register(s, COLLECT);
    }
    for (Shape s : {CHAIN, LADDER, SWITCH, INVOKE, SPIN})
        Register(s, INFLOOPS);
    for (Shape s : {INVOKE, TRY}) {
        Register(s, INVOKE_OPT);
        Register(s, SPLIT_WRITES);
    }
}

// ---- Trees over bare graphs ----------------------------------------------------------------------
// The dominator, post-dominator and loop-tree builds on graphs of bare nodes, 10^4 to 10^6 nodes:
// a chain, a ladder of diamonds, many sibling loops, one deep nest whose innermost latch leaves
// to every level, a ladder of two-entry loops, and random reducible graphs.
enum TreeShape { T_CHAIN, T_DIAMONDS, T_SIBLINGS, T_NEST, T_IRREDUCIBLE, T_RANDOM };
const char* const kTreeShapeNames[] = {"chain", "diamonds", "siblings", "nest_exits", "irreducible",
                                       "random"};
// The DJ graph over a built dominator tree; the object-set frontiers of 64 objects defined in four
// random nodes each (the def-use constructor's use); the frontier of one set of n/100 nodes.
enum TreeService {
    T_DOM,
    T_PDOM,
    T_HAVLAK,
    T_DJ,
    T_IDF_OBJECTS,
    T_IDF_SET,
    T_REBUILD,
    T_REDUCIBILITY,
    T_LOOP_NUMBERING
};
const char* const kTreeServiceNames[] = {"cfa_DominFast",
                                         "cfa_PDominFast",
                                         "cfa_MakeLoopTreeHavlak",
                                         "cfa_BuildDJGraph",
                                         "cfa_CalcIterDomFrontForObjSet",
                                         "cfa_CalcIterDomFrontOnSparseset",
                                         "cfg_RebuildLoopTree",
                                         "cfg_CorrectLoopsReducibility",
                                         "cfg_LoopBasedRPOCLNumbering"};

// What the frontier services need built beforehand, untimed.
void PrepareFrontiers(void* graph, TreeService service)
{
    if (service != T_DJ && service != T_IDF_OBJECTS && service != T_IDF_SET) return;
    cfa_DominFast(graph);
    if (service == T_DJ) return;
    cfa_MakeLoopTreeHavlak(graph);
    cfg_EnableRPONumbering(graph, GRAPH_DIR_SUCC, 0);
    cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
}

// Runs one frontier service on the prepared graph with inputs from the seed.
void RunFrontiers(void* graph, TreeService service, int n, std::chrono::duration<double>& spent)
{
    std::mt19937 rng(n);
    int count = graph_GetMaxCompactNumber(graph) + 1;
    if (service == T_IDF_OBJECTS) {
        arr_Array_t* d = arr_NewArray(ARR_TYPE_BITV, 0, count, ARR_INIT_ZERO);
        arr_Array_t* r = arr_NewArray(ARR_TYPE_BITV, 0, count, ARR_INIT_ZERO);
        mem_Pool_r* pool = bitv_NewPool(64);
        void** ds = (void**)arr_GetElems(d);
        for (int o = 0; o < 64; o++)
            for (int k = 0; k < 4; k++) {
                int c = (int)(rng() % (unsigned)count);
                if (ds[c] == nullptr) ds[c] = bitv_NewInitInPool(64, pool);
                bitv_SetBit_1(ds[c], o);
            }
        auto t0 = std::chrono::steady_clock::now();
        cfa_CalcIterDomFrontForObjSet(graph, GRAPH_DIR_SUCC, d, r, nullptr, 0);
        spent = std::chrono::steady_clock::now() - t0;
        void** rs = (void**)arr_GetElems(r);
        for (int c = 0; c < count; c++)
            if (rs[c] != nullptr) bitv_DeleteR(rs[c]);
        arr_DeleteArray(d);
        arr_DeleteArray(r);
        bitv_DeletePool(pool);
        return;
    }
    void* a = sparseset_Create((unsigned)count, nullptr, "a");
    for (int k = 0; k < n / 100; k++)
        sparseset_AddMember(a, (unsigned)(rng() % (unsigned)count));
    auto t0 = std::chrono::steady_clock::now();
    void* p = cfa_CalcIterDomFrontOnSparseset(graph, CFG_DJ_GRAPH, a, nullptr);
    spent = std::chrono::steady_clock::now() - t0;
    sparseset_Delete(a, "a");
    sparseset_Delete(p, "p");
}

struct BareGraph {
    void* graph = nullptr;
    std::vector<void*> nodes;
    void Node(int count)
    {
        for (int i = 0; i < count; i++)
            nodes.push_back(cfg_InitNode(graph));
    }
    void Edge(int a, int b) { cfg_InitEdge(nodes[a], nodes[b], CFG_SPACE_CONTROL); }
};

// About n nodes of the shape; node 0 is the start, the last node the stop.
void BuildBare(BareGraph& g, TreeShape shape, int n)
{
    g.graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    switch (shape) {
    case T_CHAIN:
        g.Node(n);
        for (int i = 0; i + 1 < n; i++)
            g.Edge(i, i + 1);
        break;
    case T_DIAMONDS: // top, then, else per step; the next top joins them
        g.Node(3 * (n / 3) + 1);
        for (int t = 0; t + 3 < (int)g.nodes.size(); t += 3) {
            g.Edge(t, t + 1);
            g.Edge(t, t + 2);
            g.Edge(t + 1, t + 3);
            g.Edge(t + 2, t + 3);
        }
        break;
    case T_SIBLINGS: // head, latch per step
        g.Node(2 * (n / 2) + 1);
        for (int h = 0; h + 2 < (int)g.nodes.size(); h += 2) {
            g.Edge(h, h + 1);
            g.Edge(h + 1, h);
            g.Edge(h + 1, h + 2);
        }
        break;
    case T_NEST: { // heads 1..k, latch of head i is 2k+1-i, stop 2k+1
        int k = n / 2 - 1;
        g.Node(2 * k + 2);
        auto latch = [k](int i) { return 2 * k + 1 - i; };
        g.Edge(0, 1);
        for (int i = 1; i < k; i++)
            g.Edge(i, i + 1);
        g.Edge(k, latch(k));
        for (int i = k; i >= 1; i--) {
            g.Edge(latch(i), i > 1 ? latch(i - 1) : 2 * k + 1);
            g.Edge(latch(i), i);
        }
        for (int i = 1; i + 1 < k; i++)
            g.Edge(latch(k), latch(i));
        break;
    }
    case T_IRREDUCIBLE: // a, x, y per step: a enters both x and y, which branch to each other
        g.Node(3 * (n / 3) + 1);
        for (int a = 0; a + 3 < (int)g.nodes.size(); a += 3) {
            g.Edge(a, a + 1);
            g.Edge(a, a + 2);
            g.Edge(a + 1, a + 2);
            g.Edge(a + 2, a + 1);
            g.Edge(a + 1, a + 3);
            g.Edge(a + 2, a + 3);
        }
        break;
    case T_RANDOM: { // a random forward graph, then back edges only to dominators
        std::mt19937 rng(n);
        g.Node(n);
        for (int i = 1; i < n; i++)
            g.Edge((int)(std::max(0, i - 1 - (int)(rng() % 8))), i);
        for (int i = 0; i + 1 < n; i++)
            if (rng() % 2) g.Edge(i, std::min(n - 1, i + 1 + (int)(rng() % 16)));
        cfg_SetGraphStart(g.graph, g.nodes[0]);
        cfa_DominFast(g.graph);
        for (int i = 1; i < n; i++) {
            if (rng() % 4) continue;
            void* d = g.nodes[i];
            for (int up = (int)(rng() % 6); up > 0; up--) {
                void* e = graph_GetNodeFirstEdgeInSpace(d, GRAPH_DIR_PRED, CFG_SPACE_DOM);
                if (e == nullptr) break;
                d = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            }
            cfg_InitEdge(g.nodes[i], d, CFG_SPACE_CONTROL);
        }
        cfg_ClearTree(g.graph, CFG_TREE_DOM);
        break;
    }
    }
    cfg_SetGraphStart(g.graph, g.nodes.front());
    cfg_SetGraphStop(g.graph, g.nodes.back());
}

void BM_Tree(benchmark::State& state, TreeShape shape, TreeService service)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        cfg_Init();
        BareGraph g;
        BuildBare(g, shape, n);
        PrepareFrontiers(g.graph, service);
        std::chrono::duration<double> spent{};
        // The services that edit a loop tree start from a built one.
        if (service == T_REBUILD || service == T_REDUCIBILITY || service == T_LOOP_NUMBERING)
            cfa_MakeLoopTreeHavlak(g.graph);
        auto t0 = std::chrono::steady_clock::now();
        switch (service) {
        case T_DOM:
            cfa_DominFast(g.graph);
            break;
        case T_PDOM:
            cfa_PDominFast(g.graph);
            break;
        case T_HAVLAK:
            benchmark::DoNotOptimize(cfa_MakeLoopTreeHavlak(g.graph));
            break;
        case T_DJ:
            benchmark::DoNotOptimize(cfa_BuildDJGraph(g.graph, CFG_DJ_GRAPH));
            break;
        case T_IDF_OBJECTS:
        case T_IDF_SET:
            RunFrontiers(g.graph, service, n, spent);
            break;
        case T_REBUILD:
            benchmark::DoNotOptimize(cfg_RebuildLoopTree(g.graph));
            break;
        case T_REDUCIBILITY:
            cfg_CorrectLoopsReducibility(g.graph, 1);
            break;
        case T_LOOP_NUMBERING:
            benchmark::DoNotOptimize(cfg_LoopBasedRPOCLNumbering(g.graph, 0, GRAPH_NUM_RPO));
            break;
        }
        auto t1 = std::chrono::steady_clock::now();
        if (service != T_IDF_OBJECTS && service != T_IDF_SET) spent = t1 - t0;
        state.SetIterationTime(spent.count());
        if (void* tree = cfg_GetGraphLoopTree(g.graph)) cfg_DeleteIsolatedGraph(tree);
        cfg_DeleteIsolatedGraph(g.graph);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

void RegisterTrees()
{
    for (TreeShape s : {T_CHAIN, T_DIAMONDS, T_SIBLINGS, T_NEST, T_IRREDUCIBLE, T_RANDOM})
        for (TreeService v : {T_DOM, T_PDOM, T_HAVLAK, T_DJ, T_IDF_OBJECTS, T_IDF_SET, T_REBUILD,
                              T_REDUCIBILITY, T_LOOP_NUMBERING}) {
            std::string name = std::string(kTreeServiceNames[v]) + "/" + kTreeShapeNames[s];
            benchmark::RegisterBenchmark(name.c_str(), BM_Tree, s, v)
                ->RangeMultiplier(10)
                ->Range(10000, 1000000)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Complexity();
        }
}

// ---- irv7n relinking --------------------------------------------------------------------------
enum LinkShape { L_DIAMONDS, L_LOOPS };
const char* const kLinkShapeNames[] = {"diamonds", "loops"};

// An irv7n procedure laid out by hand with its graph node by node.
struct V7nBody {
    void* ir = nullptr;
    wuq_Proc_r* proc = nullptr;
    void* graph = nullptr;
    irv7n_Oper_r* last = nullptr;
    irv7n_Operand_r pred{};

    irv7n_Oper_r* Op(irv7n_OperName_t name, const irv7n_Operand_r* arg = nullptr,
                     const irv7n_Operand_r* p = nullptr)
    {
        irv7n_Oper_r* x =
            irv7n_NewOperInternal(ir, name, arg, arg != nullptr ? 1 : 0, p, nullptr, 0, last);
        last = x;
        return x;
    }
    // A block: its start, a BRANCH to `to` when given (guarded when asked), its END.
    irv7n_Oper_r* Block(irv7n_OperName_t start, irv7n_Oper_r* to = nullptr, bool guarded = false)
    {
        irv7n_Oper_r* b = Op(start);
        if (to != nullptr) {
            irv7n_Operand_r a;
            irv7nopt_InitOperandByConst(
                &a, const_MakeIntConst(32, (uint64_t)(uint32_t)to->identNum), 4);
            Op(IRV7N_OP_BRANCH, &a, guarded ? &pred : nullptr);
        }
        irv7nopt_SetBlockPair(b, Op(IRV7N_OP_END));
        return b;
    }
    irv7n_Oper_r* Forward() { return Op(IRV7N_OP_ENTER); }
    void* Node(irv7n_Oper_r* start) { return cfg_MakeNodeByIRSource(graph, start, nullptr); }
    void Edge(irv7n_Oper_r* from, irv7n_Oper_r* to, irv7n_Oper_r* oper)
    {
        cfg_MakeEdgeByIRSource(from->block, to->block, oper, nullptr);
    }
    static irv7n_Oper_r* EndOf(irv7n_Oper_r* b) { return irv7nopt_GetBlockPair(b); }
};

// About n blocks: the entry, the shape's blocks, a return block and the stop block. A block that
// branches to a later one is made after it, so that its target's number is known.
void BuildV7nBody(V7nBody& b, LinkShape shape, int n)
{
    b.graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    cfg_SetGraphProc(b.graph, b.proc);
    b.proc->cfg = b.graph;
    cfg_GetGraphRec(b.graph)->ir_data = b.ir;
    b.pred = irv7nopt_InitPredctOperand(irv7nopt_AllocReg(b.ir, IRV7N_OPND_VIRT_PRED, 18), 1);
    irv7n_Oper_r* entry = b.Block(IRV7N_OP_BEGPROC);
    b.Node(entry);
    cfg_SetGraphStart(b.graph, entry->block);
    irv7n_Oper_r* stop = b.Op(IRV7N_OP_ENTER);
    irv7nopt_SetBlockPair(stop, b.Op(IRV7N_OP_STOP));
    b.Node(stop);
    cfg_SetGraphStop(b.graph, stop->block);
    irv7n_Oper_r* ret = b.Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* r = b.Op(IRV7N_OP_RETURN);
    irv7nopt_SetBlockPair(ret, b.Op(IRV7N_OP_END));
    b.Node(ret);
    b.Edge(ret, stop, r);
    // Built back to front: each piece goes on to `next`.
    irv7n_Oper_r* next = ret;
    if (shape == L_DIAMONDS) {
        for (int i = 0; i < n / 3; i++) {
            irv7n_Oper_r* el = b.Block(IRV7N_OP_ENTER, next);
            irv7n_Oper_r* th = b.Block(IRV7N_OP_ENTER);
            irv7n_Oper_r* cond = b.Block(IRV7N_OP_ENTER, el, true);
            b.Node(el);
            b.Node(th);
            b.Node(cond);
            b.Edge(el, next, b.EndOf(el)->prev);
            b.Edge(th, next, b.EndOf(th));
            b.Edge(cond, el, b.EndOf(cond)->prev);
            b.Edge(cond, th, b.EndOf(cond));
            next = cond;
        }
    } else {
        for (int i = 0; i < n / 2; i++) {
            irv7n_Oper_r* body = b.Block(IRV7N_OP_ENTER);
            irv7n_Oper_r* latch = b.Block(IRV7N_OP_ENTER, next, true);
            b.Node(body);
            b.Node(latch);
            b.Edge(body, latch, b.EndOf(body));
            b.Edge(latch, next, b.EndOf(latch)->prev);
            b.Edge(latch, body, b.EndOf(latch));
            next = body;
        }
    }
    b.Edge(entry, next, b.EndOf(entry));
}

void BM_LinkIRV7N(benchmark::State& state, LinkShape shape)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        wuq_Init();
        cfg_Init();
        irv7nopt_Init();
        vusko_IRType_t saved_ir = metair_IRType;
        void* module = wuq_NewModule("b.cc", WUQ_LANG_CXX);
        V7nBody b;
        b.proc = (wuq_Proc_r*)wuq_NewProc(bench_NewProcObj(module), 0, 0);
        b.ir = irv7nopt_CreateIR(1, b.proc);
        b.proc->irv7n = b.ir;
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
        state_SetStateValue(b.proc->states, CFG_PROC_STATE_IRV7N, 1);
        state_SetStateValue(b.proc->states, CFG_PROC_STATE_RELINK, 1);
        BuildV7nBody(b, shape, n);
        cfa_MakeLoopTreeHavlak(b.graph);

        auto t0 = std::chrono::steady_clock::now();
        cfg_LinkIRV7NGraph(b.graph, nullptr);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

        DropGraph(b.proc);
        b.proc->irv7n = nullptr;
        irv7nopt_DeleteIR(b.ir);
        metair_IRType = saved_ir;
        wuq_Finish();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

void RegisterLinks()
{
    for (LinkShape s : {L_DIAMONDS, L_LOOPS}) {
        std::string name = std::string("cfg_LinkIRV7NGraph/") + kLinkShapeNames[s];
        benchmark::RegisterBenchmark(name.c_str(), BM_LinkIRV7N, s)
            ->RangeMultiplier(10)
            ->Range(10000, 1000000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Complexity();
    }
}

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    scr_Init();
    names_Init();
    RegisterAll();
    RegisterTrees();
    RegisterLinks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
