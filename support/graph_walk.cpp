// Graph walks, depth-first numbering, sorting by a numbering and reachability. Every traversal
// keeps its own stack of (node, current edge) frames instead of recursing, so a procedure of any
// size walks in bounded native stack while visiting nodes, edges and callbacks in exactly the
// order of the recursive search.
#include "support/graph_walk.h"

#include <cstdlib>
#include <cstring>

#include "support/ice.h"
#include "support/tools_real.h"

namespace {

struct Frame {
    void* node;
    void* edge; // the edge being looked at; null once the node's edges are done
};

// A stack of frames that starts in place and grows on the heap.
struct FrameStack {
    Frame* frames;
    int depth;
    int capacity;
    Frame local[64];
};

// Edges of one list of one space.
struct OneSpace {
    int space;
    void* First(void* node, graph_Dir_t dir) const
    {
        return graph_GetNodeFirstEdgeInSpace(node, dir, space);
    }
    static void* Next(void* edge, graph_Dir_t dir) { return graph_GetEdgeNextInSpace(edge, dir); }
};

// Edges of the spaces of a pattern, lowest space first.
struct ByPattern {
    unsigned pattern;
    void* First(void* node, graph_Dir_t dir) const
    {
        return graph_GetFirstEdgeByPattern(node, dir, pattern);
    }
    void* Next(void* edge, graph_Dir_t dir) const
    {
        return graph_GetNextEdgeByPattern(edge, dir, pattern);
    }
};

} // namespace

static void StackInit(FrameStack* s)
{
    s->frames = s->local;
    s->depth = 0;
    s->capacity = (int)(sizeof s->local / sizeof s->local[0]);
}

static void StackFree(FrameStack* s)
{
    if (s->frames != s->local) std::free(s->frames);
}

static void StackGrow(FrameStack* s)
{
    int capacity = s->capacity * 2;
    Frame* frames = (Frame*)mem_Malloc((size_t)capacity * sizeof(Frame));
    std::memcpy(frames, s->frames, (size_t)s->depth * sizeof(Frame));
    StackFree(s);
    s->frames = frames;
    s->capacity = capacity;
}

static inline void StackPush(FrameStack* s, void* node, void* edge)
{
    if (__builtin_expect(s->depth == s->capacity, 0)) StackGrow(s);
    s->frames[s->depth].node = node;
    s->frames[s->depth].edge = edge;
    s->depth++;
}

// ---- Walks -------------------------------------------------------------------------------------

// Whether every accepted edge into the node (from the walk's point of view) has been walked.
template <class Edges>
static bool IsAllInEdgesWalked(const graph_WalkInfo_t* w, void* node, Edges edges)
{
    for (void* e = edges.First(node, w->reverseDir); e != nullptr; e = edges.Next(e, w->reverseDir))
        if ((w->filter == nullptr || w->filter(e)) && !graph_IsEdgeMarked(e, w->marker))
            return false;
    return true;
}

// The depth-first walk: a node is marked and pre-visited when first reached, each accepted edge
// is marked and its far end entered, and the node is post-visited when its edges are done. Any
// callback may stop the walk, which skips every post-visit still pending.
// The topological walk differs only in entering: a node other than the start is entered only
// once all its accepted incoming edges carry the marker; until then reaching it does nothing,
// and the walk of its last incoming edge enters it.
template <bool Topological, class Edges>
static void WalkDepthFirst(graph_WalkInfo_t* w, void* start, Edges edges)
{
    const unsigned marker = w->marker;
    const graph_Dir_t dir = w->dir;
    const graph_VisitFunc_t pre = w->pre;
    const graph_VisitFunc_t post = w->post;
    const graph_EdgeFilter_t filter = w->filter;

    if (graph_IsNodeMarked(start, marker)) return;
    graph_MarkNode(start, marker);
    if (pre != nullptr) {
        w->result = pre(start, w);
        if (w->stop) return;
    }
    FrameStack s;
    StackInit(&s);
    StackPush(&s, start, edges.First(start, dir));
    while (s.depth > 0) {
        Frame* f = &s.frames[s.depth - 1];
        void* e = f->edge;
        if (e == nullptr) {
            void* node = f->node;
            s.depth--;
            if (post != nullptr) {
                w->result = post(node, w);
                if (w->stop) break;
            }
            if (s.depth > 0) {
                Frame* parent = &s.frames[s.depth - 1];
                parent->edge = edges.Next(parent->edge, dir);
            }
            continue;
        }
        if (filter != nullptr && !filter(e)) {
            f->edge = edges.Next(e, dir);
            continue;
        }
        graph_MarkEdge(e, marker);
        void* far = graph_GetEdgeNode(e, dir);
        if (graph_IsNodeMarked(far, marker) ||
            (Topological && far != w->start && !IsAllInEdgesWalked(w, far, edges))) {
            f->edge = edges.Next(e, dir);
            continue;
        }
        graph_MarkNode(far, marker);
        if (pre != nullptr) {
            w->result = pre(far, w);
            if (w->stop) break;
        }
        StackPush(&s, far, edges.First(far, dir));
    }
    StackFree(&s);
}

static void* WalkCommon(void* start, graph_Dir_t dir, unsigned pattern, int space, unsigned marker,
                        graph_WalkType_t type, graph_VisitFunc_t pre, graph_VisitFunc_t post,
                        graph_EdgeFilter_t filter)
{
    graph_WalkInfo_t w;
    w.stop = 0;
    w.result = nullptr;
    w.start = start;
    w.dir = dir;
    w.reverseDir = dir ^ 1;
    w.pattern = pattern;
    w.space = space;
    w.marker = marker;
    w.pre = pre;
    w.post = post;
    w.filter = filter;

    bool marking =
        type != GRAPH_WALK_TOPOLOGICAL && filter == nullptr && pre == nullptr && post == nullptr;
    // A marking walk with a marker of its own would leave nothing behind that anyone could see.
    if (marking && marker == GRAPH_NO_MARKER) return nullptr;
    void* graph = graph_GetNodeGraph(start);
    bool own = marker == GRAPH_NO_MARKER;
    if (own) w.marker = graph_NewMarker(graph);

    if (type == GRAPH_WALK_TOPOLOGICAL)
        WalkDepthFirst<true>(&w, start, ByPattern{pattern});
    else if (filter == nullptr && !marking && space >= 0)
        WalkDepthFirst<false>(&w, start, OneSpace{space});
    else
        WalkDepthFirst<false>(&w, start, ByPattern{pattern});

    if (own) graph_FreeMarker(graph, w.marker);
    return w.result;
}

void* graph_Walk(void* start, graph_Dir_t dir, unsigned marker, graph_WalkType_t type,
                 graph_VisitFunc_t pre, graph_VisitFunc_t post, graph_EdgeFilter_t filter)
{
    return WalkCommon(start, dir, GRAPH_ALL_SPACES, -1, marker, type, pre, post, filter);
}

void* graph_WalkInSpace(void* start, graph_Dir_t dir, int space, unsigned marker,
                        graph_WalkType_t type, graph_VisitFunc_t pre, graph_VisitFunc_t post,
                        graph_EdgeFilter_t filter)
{
    return WalkCommon(start, dir, 1u << space, space, marker, type, pre, post, filter);
}

void* graph_MarkReachableNodesByPattern(void* start, graph_Dir_t dir, unsigned pattern,
                                        unsigned marker, graph_EdgeFilter_t filter)
{
    WalkCommon(start, dir, pattern, -1, marker, GRAPH_WALK_DEPTH_FIRST, nullptr, nullptr, filter);
    return start;
}

// ---- Depth-first numbering ---------------------------------------------------------------------

int graph_BaseNumberingInSpace(void* graph, void* start, graph_Dir_t dir, int space, int base)
{
    if (base == -1) base = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        graph_SetNodeNumber(n, GRAPH_NUM_RPO, -1);
        graph_SetNodeNumber(n, GRAPH_NUM_PREORDER, -1);
    }

    // One walk gives the pre-order numbers and the post-order sequence; the reverse post-order
    // numbers need the count of reached nodes, so they are written from the sequence afterwards.
    int limit = graph_GetNodesNumber(graph);
    void** finished = (void**)mem_Malloc((size_t)(limit > 0 ? limit : 1) * sizeof(void*));
    int count = 0;
    int preorder = base;
    unsigned marker = graph_NewMarker(graph);

    FrameStack s;
    StackInit(&s);
    graph_MarkNode(start, marker);
    graph_SetNodeNumber(start, GRAPH_NUM_PREORDER, preorder++);
    StackPush(&s, start, graph_GetNodeFirstEdgeInSpace(start, dir, space));
    while (s.depth > 0) {
        Frame* f = &s.frames[s.depth - 1];
        void* e = f->edge;
        if (e == nullptr) {
            // More nodes than the graph holds: the lists reach into another graph.
            VYQ_CHECK(count != limit, "walk reached nodes of another graph");
            finished[count++] = f->node;
            s.depth--;
            if (s.depth > 0) {
                Frame* parent = &s.frames[s.depth - 1];
                parent->edge = graph_GetEdgeNextInSpace(parent->edge, dir);
            }
            continue;
        }
        const graph_Edge_r* er = graph_GetEdgeRec(e);
        void* next = er->next[dir];
        void* far = er->ends[dir];
        if (graph_IsNodeMarked(far, marker)) {
            f->edge = next;
            continue;
        }
        graph_MarkNode(far, marker);
        graph_SetNodeNumber(far, GRAPH_NUM_PREORDER, preorder++);
        StackPush(&s, far, graph_GetNodeFirstEdgeInSpace(far, dir, space));
    }
    StackFree(&s);
    graph_FreeMarker(graph, marker);

    int rpo = base + count;
    for (int i = 0; i < count; i++)
        graph_SetNodeNumber(finished[i], GRAPH_NUM_RPO, --rpo);
    std::free(finished);
    return base + count;
}

// ---- Sorting the node list ---------------------------------------------------------------------

namespace {
struct SortItem {
    uint32_t key;
    void* node;
};
} // namespace

static int CompareSortItems(const void* a, const void* b)
{
    uint32_t x = ((const SortItem*)a)->key;
    uint32_t y = ((const SortItem*)b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

void* graph_SortNodesByNumber(void* graph, graph_Numbering_t numbering, graph_ListDir_t listDir)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    int count = (int)g->node_count;
    if (count == 0) {
        VYQ_CHECK(g->first_node == nullptr, "graph counts no nodes but lists some");
        return graph;
    }
    SortItem* items = (SortItem*)mem_Malloc((size_t)count * sizeof(SortItem));
    int n = 0;
    for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        VYQ_CHECK(n != count, "graph lists more nodes than it counts");
        items[n].key = (uint32_t)graph_GetNodeNumber(node, numbering);
        items[n].node = node;
        n++;
    }
    VYQ_CHECK(n == count, "graph lists fewer nodes than it counts");
    tools_QuickSort((char*)items, count, (int)sizeof(SortItem), CompareSortItems);

    // Relink along `next` in ascending order, or in descending order for list direction 1.
    void* prev = nullptr;
    for (int k = 0; k < count; k++) {
        void* node = items[listDir == GRAPH_LIST_BACKWARD ? count - 1 - k : k].node;
        graph_Node_r* rec = graph_GetNodeRec(node);
        rec->prev = prev;
        rec->next = nullptr;
        if (prev == nullptr)
            g->first_node = node;
        else
            graph_GetNodeRec(prev)->next = node;
        prev = node;
    }
    std::free(items);
    return graph;
}

// ---- Reachability ------------------------------------------------------------------------------

static inline bitv_Vect_r* ReachVect(bitv_Vect_r** vects, void* node)
{
    return vects[graph_GetNodeNumber(node, GRAPH_NUM_COMPACT)];
}

// from's set joins into to's; *changed records whether to's set gained a bit. Sets only grow
// during an analysis, so "a vector changed in the pass" is "some union added a bit to it".
static inline void ReachJoin(const bitv_Vect_r* from, bitv_Vect_r* to, bool* changed)
{
    if (changed != nullptr && !*changed && !bitv_IsLess(from, to)) *changed = true;
    bitv_Disjunct(from, to, to);
}

// One pass over the nodes reachable from start. The unmarked variant joins a node's successors
// into it once all its edges have been walked; the marked variant joins each far node right
// after handling it and skips the edges that carry edgeMarker.
static void ReachPass(void* start, int space, graph_Dir_t dir, bitv_Vect_r** vects, bool marked,
                      unsigned edgeMarker, bool* changed)
{
    void* graph = graph_GetNodeGraph(start);
    unsigned marker = graph_NewMarker(graph);
    graph_MarkNode(start, marker);

    FrameStack s;
    StackInit(&s);
    StackPush(&s, start, graph_GetNodeFirstEdgeInSpace(start, dir, space));
    while (s.depth > 0) {
        Frame* f = &s.frames[s.depth - 1];
        void* e = f->edge;
        if (e == nullptr) {
            void* node = f->node;
            bitv_Vect_r* v = ReachVect(vects, node);
            if (!marked)
                for (void* x = graph_GetNodeFirstEdgeInSpace(node, dir, space); x != nullptr;
                     x = graph_GetEdgeNextInSpace(x, dir))
                    ReachJoin(ReachVect(vects, graph_GetEdgeNode(x, dir)), v, changed);
            s.depth--;
            if (s.depth > 0) {
                Frame* parent = &s.frames[s.depth - 1];
                if (marked) ReachJoin(v, ReachVect(vects, parent->node), changed);
                parent->edge = graph_GetEdgeNextInSpace(parent->edge, dir);
            }
            continue;
        }
        if (marked && graph_IsEdgeMarked(e, edgeMarker)) {
            f->edge = graph_GetEdgeNextInSpace(e, dir);
            continue;
        }
        void* far = graph_GetEdgeNode(e, dir);
        if (graph_IsNodeMarked(far, marker)) {
            if (marked) ReachJoin(ReachVect(vects, far), ReachVect(vects, f->node), changed);
            f->edge = graph_GetEdgeNextInSpace(e, dir);
            continue;
        }
        graph_MarkNode(far, marker);
        bitv_Vect_r* v = ReachVect(vects, far);
        int own = graph_GetNodeNumber(far, GRAPH_NUM_COMPACT);
        if (changed != nullptr && !bitv_GetBit(v, own)) *changed = true;
        bitv_SetBit_1(v, own);
        StackPush(&s, far, graph_GetNodeFirstEdgeInSpace(far, dir, space));
    }
    StackFree(&s);
    graph_FreeMarker(graph, marker);
}

static arr_Array_t* MakeReachability(void* start, int space, int size, graph_Dir_t dir,
                                     unsigned single, bool marked, unsigned edgeMarker)
{
    int n = size != 0 ? size : graph_GetMaxCompactNumber(graph_GetNodeGraph(start)) + 1;
    arr_Array_t* info = bitv_CreateInitArray(n, n);
    bitv_Vect_r** vects = (bitv_Vect_r**)arr_GetElems(info);
    bitv_SetBit_1(ReachVect(vects, start), graph_GetNodeNumber(start, GRAPH_NUM_COMPACT));
    if (single == 1) {
        ReachPass(start, space, dir, vects, marked, edgeMarker, nullptr);
        return info;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        ReachPass(start, space, dir, vects, marked, edgeMarker, &changed);
    }
    return info;
}

arr_Array_t* graph_MakeReachabilityAnalysisInSpace(void* start, int space, int size,
                                                   graph_Dir_t dir, unsigned single)
{
    return MakeReachability(start, space, size, dir, single, false, 0);
}

arr_Array_t* graph_MakeReachabilityAnalysisInSpaceMarked(void* start, int space,
                                                         unsigned edgeMarker, unsigned single)
{
    return MakeReachability(start, space, 0, GRAPH_DIR_SUCC, single, true, edgeMarker);
}

arr_Array_t* graph_DeleteReachabilityInfo(arr_Array_t* info)
{
    return bitv_DeleteArray(info);
}

void* graph_GetNodeFirstReachableNode(void* node, arr_Array_t* info,
                                      graph_ReachableSearch_t* search)
{
    bitv_Vect_r* v =
        ((bitv_Vect_r**)arr_GetElems(info))[graph_GetNodeNumber(node, GRAPH_NUM_COMPACT)];
    int bit = bitv_FindFirstNonZeroBitNum(v);
    if (bit < 0) return nullptr;
    search->bit = bit;
    search->vect = v;
    search->graph = graph_GetNodeGraph(node);
    return graph_GetNodeByCompactNumber(search->graph, bit);
}

void* graph_GetNodeNextReachableNode(graph_ReachableSearch_t* search)
{
    int bit = bitv_FindNextNonZeroBitNum(search->vect, search->bit);
    if (bit < 0) return nullptr;
    search->bit = bit;
    return graph_GetNodeByCompactNumber(search->graph, bit);
}
