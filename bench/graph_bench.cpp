// Depth-first numbering and strongly connected components of large graphs against a plain
// adjacency-array (CSR) implementation of the same searches visiting edges in the same order.
// Sizes run from 250,000 to 1,000,000 nodes with three edges a node, so the per-item times show
// whether both stay linear; a single scan over every edge of the package's graph gives the floor
// that its node and edge records put under any search.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "support/graph.h"
#include "support/graph_scc.h"
#include "support/graph_walk.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

namespace {

// Edge lists by source: a backbone i -> i + 1 keeps every node reachable from node 0; the other
// two edges of a node go near it (shape "local", like branches and loops of a procedure) or
// anywhere (shape "random").
struct EdgeSet {
    int nodes;
    std::vector<std::vector<int>> succs; // in successor-list order
};

EdgeSet MakeEdges(int nodes, bool local)
{
    std::mt19937 rng(20240607u + (unsigned)nodes + (local ? 1u : 0u));
    EdgeSet set{nodes, std::vector<std::vector<int>>(nodes)};
    for (int i = 0; i < nodes; i++) {
        if (i + 1 < nodes) set.succs[i].push_back(i + 1);
        while ((int)set.succs[i].size() < 3) {
            int to = local ? i + (int)(rng() % 129) - 64 : (int)(rng() % (unsigned)nodes);
            if (to < 0 || to >= nodes) continue;
            set.succs[i].push_back(to);
        }
    }
    return set;
}

// The graph package's graph of an edge set; nodes are made in order 0.., so the node list runs
// from the last, and node 0 is the start.
struct PkgGraph {
    void* graph;
    std::vector<void*> nodes;
};

PkgGraph MakePkgGraph(const EdgeSet& set)
{
    PkgGraph p;
    p.graph = graph_NewGraph(nullptr, 1, 0, 0, 0, 8, 8, 1, 1);
    graph_SetGraphNodePool(p.graph, graph_NewNodePool(8, 1, 0, 1, set.nodes));
    graph_SetGraphEdgePool(p.graph, 0, graph_NewEdgePool(8, 0, 1, 3 * set.nodes));
    p.nodes.reserve(set.nodes);
    for (int i = 0; i < set.nodes; i++)
        p.nodes.push_back(graph_InitNode(p.graph, nullptr));
    // New edges go to the front of the list: make them last first.
    for (int i = 0; i < set.nodes; i++)
        for (size_t k = set.succs[i].size(); k-- > 0;)
            graph_MakeEdge(nullptr, p.nodes[i], p.nodes[set.succs[i][k]]);
    return p;
}

// Compressed sparse rows: the successors of v are targets[first[v] .. first[v + 1]).
struct Csr {
    int nodes;
    std::vector<int> first;
    std::vector<int> targets;
};

Csr MakeCsr(const EdgeSet& set)
{
    Csr c{set.nodes, std::vector<int>(set.nodes + 1), {}};
    for (int i = 0; i < set.nodes; i++) {
        c.first[i] = (int)c.targets.size();
        c.targets.insert(c.targets.end(), set.succs[i].begin(), set.succs[i].end());
    }
    c.first[set.nodes] = (int)c.targets.size();
    return c;
}

// The plain depth-first numbering: pre-order and reverse post-order from start.
int CsrNumbering(const Csr& c, int start, std::vector<int>& pre, std::vector<int>& rpo,
                 std::vector<int>& finished, std::vector<std::pair<int, int>>& stack)
{
    std::fill(pre.begin(), pre.end(), -1);
    std::fill(rpo.begin(), rpo.end(), -1);
    int preorder = 0;
    int count = 0;
    stack.clear();
    pre[start] = preorder++;
    stack.emplace_back(start, c.first[start]);
    while (!stack.empty()) {
        auto& [v, e] = stack.back();
        if (e == c.first[v + 1]) {
            finished[count++] = v;
            stack.pop_back();
            continue;
        }
        int w = c.targets[e++];
        if (pre[w] < 0) {
            pre[w] = preorder++;
            stack.emplace_back(w, c.first[w]);
        }
    }
    for (int k = 0; k < count; k++)
        rpo[finished[k]] = count - 1 - k;
    return count;
}

// The plain Tarjan search, nodes taken from the last to the first as the package's node list
// runs; components of more than one node go to `order` with their starts in `starts`.
struct CsrScc {
    std::vector<int> disc, low, stack, order, starts;
    std::vector<uint8_t> state; // 0 unvisited, 1 on the stack, 2 finished
    std::vector<std::pair<int, int>> frames;
};

int CsrComponents(const Csr& c, CsrScc& s)
{
    std::fill(s.state.begin(), s.state.end(), 0);
    s.order.clear();
    s.starts.clear();
    int counter = 0;
    for (int root = c.nodes - 1; root >= 0; root--) {
        if (s.state[root] != 0) continue;
        auto open = [&](int v) {
            s.disc[v] = s.low[v] = ++counter;
            s.state[v] = 1;
            s.stack.push_back(v);
            s.frames.emplace_back(v, c.first[v]);
        };
        open(root);
        while (!s.frames.empty()) {
            auto& [v, e] = s.frames.back();
            if (e < c.first[v + 1]) {
                int w = c.targets[e];
                if (s.state[w] == 0) {
                    open(w); // e is advanced when w is done
                    continue;
                }
                if (s.state[w] == 1 && s.disc[w] < s.disc[v])
                    s.low[v] = std::min(s.low[v], s.low[w]);
                e++;
                continue;
            }
            int node = v;
            s.frames.pop_back();
            if (s.low[node] == s.disc[node]) {
                if (s.stack.back() == node) {
                    s.stack.pop_back();
                    s.state[node] = 2;
                } else {
                    s.starts.push_back((int)s.order.size());
                    int top;
                    do {
                        top = s.stack.back();
                        s.stack.pop_back();
                        s.order.push_back(top);
                        s.state[top] = 2;
                    } while (top != node);
                }
            }
            if (!s.frames.empty()) {
                auto& [parent, pe] = s.frames.back();
                if (s.low[node] < s.disc[node])
                    s.low[parent] = std::min(s.low[parent], s.low[node]);
                pe++;
            }
        }
    }
    return (int)s.starts.size();
}

struct Fixture {
    EdgeSet edges;
    PkgGraph pkg;
    Csr csr;
};

// Graphs are built once per size and shape and kept for the whole run.
Fixture& GetFixture(int nodes, bool local)
{
    static std::map<std::pair<int, bool>, Fixture*> cache;
    Fixture*& f = cache[{nodes, local}];
    if (f == nullptr) {
        f = new Fixture;
        f->edges = MakeEdges(nodes, local);
        f->pkg = MakePkgGraph(f->edges);
        f->csr = MakeCsr(f->edges);
    }
    return *f;
}

void SetCounters(benchmark::State& state, int nodes)
{
    state.SetItemsProcessed(state.iterations() * (int64_t)nodes * 4); // nodes + edges
    state.counters["nodes"] = nodes;
}

void BM_GraphNumbering(benchmark::State& state)
{
    Fixture& f = GetFixture((int)state.range(0), state.range(1) != 0);
    int reached = 0;
    for (auto _ : state) {
        reached = graph_BaseNumberingInSpace(f.pkg.graph, f.pkg.nodes[0], GRAPH_DIR_SUCC, 0, 0);
        benchmark::DoNotOptimize(reached);
    }
    if (reached != f.edges.nodes) state.SkipWithError("not every node reached");
    SetCounters(state, f.edges.nodes);
}

void BM_CsrNumbering(benchmark::State& state)
{
    Fixture& f = GetFixture((int)state.range(0), state.range(1) != 0);
    int n = f.edges.nodes;
    std::vector<int> pre(n), rpo(n), finished(n);
    std::vector<std::pair<int, int>> stack;
    stack.reserve(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(CsrNumbering(f.csr, 0, pre, rpo, finished, stack));
    // Both searches must agree, or the comparison means nothing.
    graph_BaseNumberingInSpace(f.pkg.graph, f.pkg.nodes[0], GRAPH_DIR_SUCC, 0, 0);
    for (int i = 0; i < n; i++)
        if (graph_GetNodeNumber(f.pkg.nodes[i], GRAPH_NUM_RPO) != rpo[i] ||
            graph_GetNodeNumber(f.pkg.nodes[i], GRAPH_NUM_PREORDER) != pre[i]) {
            state.SkipWithError("numberings differ");
            break;
        }
    SetCounters(state, n);
}

void BM_GraphComponents(benchmark::State& state)
{
    Fixture& f = GetFixture((int)state.range(0), state.range(1) != 0);
    int components = 0;
    for (auto _ : state) {
        list_Unit_r* r = graph_FindSCCInSpace(f.pkg.graph, 0, 0);
        state.PauseTiming();
        components = list_LengthDir(r, 0);
        list_DeleteListOfLists(r);
        state.ResumeTiming();
    }
    state.counters["components"] = components;
    SetCounters(state, f.edges.nodes);
}

void BM_CsrComponents(benchmark::State& state)
{
    Fixture& f = GetFixture((int)state.range(0), state.range(1) != 0);
    int n = f.edges.nodes;
    CsrScc s;
    s.disc.resize(n);
    s.low.resize(n);
    s.state.resize(n);
    s.stack.reserve(n);
    s.order.reserve(n);
    s.frames.reserve(n);
    int components = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(components = CsrComponents(f.csr, s));
    list_Unit_r* r = graph_FindSCCInSpace(f.pkg.graph, 0, 0);
    if (list_LengthDir(r, 0) != components) state.SkipWithError("component counts differ");
    list_DeleteListOfLists(r);
    state.counters["components"] = components;
    SetCounters(state, n);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int local = 0; local < 2; local++)
        for (int n : {250000, 500000, 1000000})
            b->Args({n, local});
    b->ArgNames({"nodes", "local"});
    b->Unit(benchmark::kMillisecond);
}

// One pass over every edge of the package's graph, reading each far node's record: the least any
// search over these graphs costs, whatever its algorithm.
void BM_GraphEdgeScan(benchmark::State& state)
{
    Fixture& f = GetFixture((int)state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        long sum = 0;
        for (void* n = graph_GetFirstNode(f.pkg.graph); n != nullptr; n = graph_GetNextNode(n))
            for (void* e = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_SUCC, 0); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
                sum += graph_GetNodeRec(graph_GetEdgeNode(e, GRAPH_DIR_SUCC))->marks[0];
        benchmark::DoNotOptimize(sum);
    }
    SetCounters(state, f.edges.nodes);
}

BENCHMARK(BM_GraphEdgeScan)->Apply(Sizes);
BENCHMARK(BM_GraphNumbering)->Apply(Sizes);
BENCHMARK(BM_CsrNumbering)->Apply(Sizes);
BENCHMARK(BM_GraphComponents)->Apply(Sizes);
BENCHMARK(BM_CsrComponents)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    hash_Init();
    list_Init();
    graph_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
