// Strongly connected components by Tarjan's search. The search keeps its own stack of
// (node, current edge) frames rather than recursing once per node on a path, so the discovery
// numbers, low links and component order are those of the recursive search at any graph size.
#include "support/graph_scc.h"

#include <cstdlib>
#include <cstring>

#include "support/mem_manager.h"

namespace {

struct Frame {
    void* node;
    void* edge; // the edge being looked at; null once the current list is done
    int list;   // 0 while walking the first space's list, 1 the second's
};

// The state of one search.
struct Search {
    graph_Dir_t dir; // successors (the one-space search) or predecessors (the pair)
    int space1;
    int space2;        // -1 when there is no second list to walk
    unsigned finished; // placed in a component, or dropped as trivial
    unsigned onStack;  // derived from `finished`: one slot, so one state at a time
    bool includeTrivial;
    bool append; // components go to the back of the result (pair search)
    int counter; // the last discovery number given
    list_Unit_r* result;
    void** stack; // nodes of unfinished components; the top is the last
    int stackDepth;
    int stackCapacity;
    Frame* frames;
    int frameDepth;
    int frameCapacity;
};

} // namespace

static inline int Disc(void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_RPO);
}

static inline int Low(void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_CLIENT);
}

static inline void LowerLow(void* node, int low)
{
    if (low < Low(node)) graph_SetNodeNumber(node, GRAPH_NUM_CLIENT, low);
}

static void* GrowArray(void* old, int count, int* capacity, size_t size)
{
    int grown = *capacity * 2;
    void* fresh = mem_Malloc((size_t)grown * size);
    std::memcpy(fresh, old, (size_t)count * size);
    std::free(old);
    *capacity = grown;
    return fresh;
}

static inline void* FirstEdge(const Search* s, void* node, int list)
{
    return graph_GetNodeFirstEdgeInSpace(node, s->dir, list == 0 ? s->space1 : s->space2);
}

// Discovers the node: discovery number and low link, on the stack, a frame of its own.
static void Open(Search* s, void* node)
{
    graph_SetNodeNumber(node, GRAPH_NUM_RPO, s->counter);
    graph_SetNodeNumber(node, GRAPH_NUM_CLIENT, s->counter);
    graph_MarkNode(node, s->onStack);
    if (__builtin_expect(s->stackDepth == s->stackCapacity, 0))
        s->stack = (void**)GrowArray(s->stack, s->stackDepth, &s->stackCapacity, sizeof(void*));
    s->stack[s->stackDepth++] = node;
    if (__builtin_expect(s->frameDepth == s->frameCapacity, 0))
        s->frames = (Frame*)GrowArray(s->frames, s->frameDepth, &s->frameCapacity, sizeof(Frame));
    Frame* f = &s->frames[s->frameDepth++];
    f->node = node;
    f->edge = FirstEdge(s, node, 0);
    f->list = 0;
}

// All edges of the node are done: when it is the root of a component, the component is the
// node and everything above it on the stack.
static void Close(Search* s, void* node)
{
    if (Low(node) != Disc(node)) return;
    if (s->stack[s->stackDepth - 1] == node && !s->includeTrivial) {
        s->stackDepth--;
        graph_MarkNode(node, s->finished);
        return;
    }
    list_Unit_r* component = list_New(nullptr);
    if (s->append)
        list_InsRefDir(s->result, 0, component);
    else
        list_InsRef(s->result, component);
    void* top;
    do {
        top = s->stack[--s->stackDepth];
        list_InsRef(component, top);
        graph_MarkNode(top, s->finished);
    } while (top != node);
}

static void Process(Search* s, void* root)
{
    const graph_Dir_t dir = s->dir;
    Open(s, root);
    while (s->frameDepth > 0) {
        Frame* f = &s->frames[s->frameDepth - 1];
        void* e = f->edge;
        if (e == nullptr) {
            if (f->list == 0 && s->space2 >= 0) {
                f->list = 1;
                f->edge = FirstEdge(s, f->node, 1);
                continue;
            }
            void* node = f->node;
            s->frameDepth--;
            Close(s, node);
            if (s->frameDepth > 0) {
                Frame* parent = &s->frames[s->frameDepth - 1];
                if (Low(node) < Disc(node)) LowerLow(parent->node, Low(node));
                parent->edge = graph_GetEdgeNextInSpace(parent->edge, dir);
            }
            continue;
        }
        void* w = graph_GetEdgeNode(e, dir);
        if (graph_IsNodeMarked(w, s->finished)) {
            f->edge = graph_GetEdgeNextInSpace(e, dir);
        } else if (graph_IsNodeMarked(w, s->onStack)) {
            if (Disc(w) < Disc(f->node)) LowerLow(f->node, Low(w));
            f->edge = graph_GetEdgeNextInSpace(e, dir);
        } else {
            s->counter++;
            Open(s, w); // f is stale from here on
        }
    }
}

static list_Unit_r* FindSCC(void* graph, graph_Dir_t dir, int space1, int space2,
                            unsigned includeTrivial, bool append)
{
    Search s;
    s.dir = dir;
    s.space1 = space1;
    s.space2 = space2;
    s.includeTrivial = includeTrivial != 0;
    s.append = append;
    s.counter = 0;
    s.result = list_New(nullptr);
    int n = graph_GetNodesNumber(graph);
    s.stackCapacity = n > 16 ? n : 16;
    s.stack = (void**)mem_Malloc((size_t)s.stackCapacity * sizeof(void*));
    s.stackDepth = 0;
    s.frameCapacity = s.stackCapacity;
    s.frames = (Frame*)mem_Malloc((size_t)s.frameCapacity * sizeof(Frame));
    s.frameDepth = 0;
    s.finished = graph_NewMarker(graph);
    s.onStack = graph_DeriveMarker(s.finished, graph);

    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        if (graph_IsNodeMarked(node, s.finished) || graph_IsNodeMarked(node, s.onStack)) continue;
        s.counter++;
        Process(&s, node);
    }

    graph_FreeMarker(graph, s.finished);
    std::free(s.stack);
    std::free(s.frames);
    return s.result;
}

list_Unit_r* graph_FindSCCInSpace(void* graph, int space, unsigned includeTrivial)
{
    return FindSCC(graph, GRAPH_DIR_SUCC, space, -1, includeTrivial, false);
}

list_Unit_r* graph_FindSCCInSpacePair(void* graph, int space1, int space2, unsigned includeTrivial)
{
    return FindSCC(graph, GRAPH_DIR_PRED, space1, space1 == space2 ? -1 : space2, includeTrivial,
                   true);
}
