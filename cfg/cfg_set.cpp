// Node and edge sets, edge information, reachability and edge counts.
#include "cfg/cfg_set.h"

#include <vector>

#include "cfg/cfg_content.h"
#include "cfg/cfg_loopnest.h"
#include "support/graph_walk.h"

hash_Table_r* cfg_NewSet()
{
    return hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
}

void cfg_DeleteSet(hash_Table_r* set)
{
    hash_DeleteTable(set);
}

void cfg_DeleteSetCheck(hash_Table_r* set)
{
    if (set != nullptr) hash_DeleteTable(set);
}

void cfg_IncludeEdgeIntoSet(hash_Table_r* set, void* edge, const cfg_EdgeInfo_t* info)
{
    long packed = (info->move ? 1 : 0) | (info->keep ? 2 : 0) | (info->back_out ? 4 : 0) |
                  (info->back_in ? 8 : 0);
    hash_SetEntryIntVal(hash_AddRef(set, edge, nullptr), packed);
}

hash_Table_r* cfg_IncludeEdgesIntoSet(hash_Table_r* set, list_Unit_r* edges, const cfg_EdgeInfo_t* info)
{
    for (list_Unit_r* u = edges; u != nullptr; u = u->next)
        cfg_IncludeEdgeIntoSet(set, list_GetRef(u), info);
    return set;
}

void cfg_InitEdgeInfo(cfg_EdgeInfo_t* info, int value)
{
    info->move = 0;
    info->keep = 0;
    info->back_out = value;
    info->back_in = value;
}

void cfg_UnPackEdgeInfo(long packed, cfg_EdgeInfo_t* info)
{
    info->move = (int)(packed & 1);
    info->keep = (int)((packed >> 1) & 1);
    info->back_out = (int)((packed >> 2) & 1);
    info->back_in = (int)((packed >> 3) & 1);
}

hash_Table_r* cfg_MakeNodeSetCopy(hash_Table_r* set)
{
    hash_Table_r* copy = cfg_NewSet();
    for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e))
        hash_SetEntryIntVal(hash_AddRef(copy, hash_GetEntryRef(e), nullptr), hash_GetEntryIntVal(e));
    return copy;
}

void cfg_ExpandNodeSet(hash_Table_r* set)
{
    // Copies are added behind the members; only the members present at the start are read.
    hash_Entry_r* last = hash_GetLastEntry(set);
    for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e)) {
        if (void* copy = graph_GetNodeCopy(hash_GetEntryRef(e))) hash_AddRef(set, copy, nullptr);
        if (e == last) break;
    }
}

hash_Table_r* cfg_MakeNodeSetReflection(hash_Table_r* set, hash_Table_r* target)
{
    if (target == nullptr) target = cfg_NewSet();
    for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e))
        if (void* copy = graph_GetNodeCopy(hash_GetEntryRef(e))) hash_AddRef(target, copy, nullptr);
    return target;
}

void cfg_MarkReachableNodes(void* node, graph_Dir_t dir, unsigned marker, int withBack)
{
    graph_MarkNode(node, marker);
    cfg_MarkReachableFrom(node, dir, marker, withBack);
}

void cfg_MarkReachableFrom(void* node, graph_Dir_t dir, unsigned marker, int withBack)
{
    std::vector<void*> stack{node};
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, dir, CFG_SPACE_CONTROL); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, dir)) {
            if (!withBack && cfg_IsEdgeBack(e)) continue;
            void* other = graph_GetEdgeNode(e, dir);
            if (graph_IsNodeMarked(other, marker)) continue;
            graph_MarkNode(other, marker);
            stack.push_back(other);
        }
    }
}

// Breadth-first from a against the direction until b is met; a loop limits the nodes queued.
static int Reach(void* a, void* b, graph_Dir_t dir, bool noBack, void* loop)
{
    if (a == b) return 1;
    void* graph = cfg_GetNodeGraph(a);
    unsigned marker = graph_NewMarker(graph);
    graph_MarkNode(a, marker);
    std::vector<void*> queue{a};
    graph_Dir_t against = dir ^ 1;
    int found = 0;
    for (size_t i = 0; i < queue.size() && !found; i++) {
        void* n = queue[i];
        if (n == b) {
            found = 1;
            break;
        }
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, against, CFG_SPACE_CONTROL); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, against)) {
            if (noBack && cfg_IsEdgeBack(e)) continue;
            void* other = graph_GetEdgeNode(e, against);
            if (graph_IsNodeMarked(other, marker)) continue;
            graph_MarkNode(other, marker);
            if (loop != nullptr && !cfg_IsLoopContainsLoop(loop, cfg_GetNodeLoop(other))) continue;
            queue.push_back(other);
        }
    }
    graph_FreeMarker(graph, marker);
    return found;
}

int cfg_IsNodeReachable(void* a, void* b, graph_Dir_t dir, int noBack)
{
    return Reach(a, b, dir, noBack != 0, nullptr);
}

int cfg_IsNodeReachableInLoop(void* a, void* b, graph_Dir_t dir, void* loop)
{
    return Reach(a, b, dir, true, loop);
}

arr_Array_t* cfg_DeleteReachabilityInfo(arr_Array_t* info)
{
    return graph_DeleteReachabilityInfo(info);
}

unsigned cfg_IsNodesReachable(arr_Array_t* info, void* from, void* to)
{
    return graph_IsNodesReachable(info, from, to);
}

void* cfg_FindNonEmptySucc2(void* edge, void** last)
{
    void* from = cfg_GetEdgeSource(edge);
    void* e = edge;
    void* n = cfg_GetEdgeTarget(e);
    while (n != from && cfg_IsNodeEmpty(n)) {
        void* next = cfg_GetNodeFirstSucc(n);
        if (next == nullptr) break;
        e = next;
        n = cfg_GetEdgeTarget(e);
    }
    if (last != nullptr) *last = e;
    return n;
}

void cfg_EnableTrace(void*, void*, const char*) {}

int cfg_GetEdgeOwnNumber(void* edge)
{
    return graph_GetEdgeNum(edge) & (int)GRAPH_EDGE_NUM_MASK;
}

int cfg_GetNodeSuccsNumber(void* node)
{
    return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_SUCC, CFG_SPACE_CONTROL);
}

int cfg_GetNodeSuccsNumberInSpace(void* node, cfg_Space_t space)
{
    return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_SUCC, space);
}

int cfg_GetNodeEdgesNumber(void* node, graph_Dir_t dir)
{
    return graph_GetNodeEdgesNumberInSpace(node, dir, CFG_SPACE_CONTROL);
}

int cfg_GetNodeEdgesNumberInSpace(void* node, graph_Dir_t dir, cfg_Space_t space)
{
    return graph_GetNodeEdgesNumberInSpace(node, dir, space);
}
