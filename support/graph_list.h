// The edge-list surgery that the graph package's two modules share: linking an edge at the front
// of a node's list and taking it out again. Internal to the package; clients use graph.h.
#ifndef VYQ_SUPPORT_GRAPH_LIST_H
#define VYQ_SUPPORT_GRAPH_LIST_H

#include "support/graph.h"

// The space an edge belongs to.
static inline int graph_GetSpaceOf(const graph_Edge_r* e)
{
    return (int)(e->space_num >> GRAPH_EDGE_SPACE_SHIFT);
}

// Puts the edge at the front of the owner's list of direction d in the space.
static inline void graph_LinkFront(void* edge, graph_Edge_r* e, graph_Node_r* owner, int space,
                                   int d)
{
    void* head = owner->lists[space][d];
    e->next[d] = head;
    e->prev[d] = nullptr;
    if (head != nullptr) graph_GetEdgeRec(head)->prev[d] = edge;
    owner->lists[space][d] = edge;
}

// Takes the edge out of the list of direction d it is in (its end in direction d ^ 1 owns it).
static inline void graph_Unlink(graph_Edge_r* e, int d)
{
    void* next = e->next[d];
    void* prev = e->prev[d];
    if (prev != nullptr)
        graph_GetEdgeRec(prev)->next[d] = next;
    else
        graph_GetNodeRec(e->ends[d ^ 1])->lists[graph_GetSpaceOf(e)][d] = next;
    if (next != nullptr) graph_GetEdgeRec(next)->prev[d] = prev;
}

#endif
