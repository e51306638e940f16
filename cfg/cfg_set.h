// Node and edge sets that graph edits pass around, the per-edge information an edge set carries,
// reachability between nodes in the whole graph or inside a loop, and small edge counts.
#ifndef VYQ_CFG_CFG_SET_H
#define VYQ_CFG_CFG_SET_H

#include "cfg/cfg_graph.h"
#include "support/array.h"
#include "support/hash.h"

// What to do with an edge of a set: the four flags hold 0 or 1; packed, move is bit 0, keep bit 1,
// the outside back-edge value bit 2 and the inside one bit 3.
struct cfg_EdgeInfo_t {
    int move;     // an edge from outside the node set is redirected
    int keep;     // an edge from inside the set stays
    int back_out; // the back-edge bit the edge gets when moved from outside
    int back_in;  // the back-edge bit it gets from inside
};

// A set of nodes or edges: a reference-keyed table with an integer per entry.
hash_Table_r* cfg_NewSet();
void cfg_DeleteSet(hash_Table_r* set);
void cfg_DeleteSetCheck(hash_Table_r* set);
// Adds the edge unless present and stores the packed information in its entry.
void cfg_IncludeEdgeIntoSet(hash_Table_r* set, void* edge, const cfg_EdgeInfo_t* info);
hash_Table_r* cfg_IncludeEdgesIntoSet(hash_Table_r* set, list_Unit_r* edges, const cfg_EdgeInfo_t* info);
// Move and keep 0, both back-edge values the value.
void cfg_InitEdgeInfo(cfg_EdgeInfo_t* info, int value);
void cfg_UnPackEdgeInfo(long packed, cfg_EdgeInfo_t* info);
hash_Table_r* cfg_MakeNodeSetCopy(hash_Table_r* set);
// Adds the recorded copy of every member that has one.
void cfg_ExpandNodeSet(hash_Table_r* set);
// The recorded copies of the members, added to the target (a new set when null); returns it.
hash_Table_r* cfg_MakeNodeSetReflection(hash_Table_r* set, hash_Table_r* target);

// Marks every node reachable from the node along control successors (dir 0) or predecessors;
// back edges are followed only with the flag.
void cfg_MarkReachableNodes(void* node, graph_Dir_t dir, unsigned marker, int withBack);
// The same walk without marking the node itself (unless a cycle leads back to it).
void cfg_MarkReachableFrom(void* node, graph_Dir_t dir, unsigned marker, int withBack);
// 1 when a can be reached from b along edges of the direction (0: successors); with the flag no
// back edge is crossed. A node reaches itself.
int cfg_IsNodeReachable(void* a, void* b, graph_Dir_t dir, int noBack);
// The same without back edges and only through nodes of the loop.
int cfg_IsNodeReachableInLoop(void* a, void* b, graph_Dir_t dir, void* loop);
arr_Array_t* cfg_DeleteReachabilityInfo(arr_Array_t* info);
unsigned cfg_IsNodesReachable(arr_Array_t* info, void* from, void* to);
// Follows the edge and then the first successor of every empty node to the first node that is
// not empty, or back to the edge's source; *last gets the edge that led into it.
void* cfg_FindNonEmptySucc2(void* edge, void** last);
void cfg_EnableTrace(void* graph, void* stream, const char* name);

int cfg_GetEdgeOwnNumber(void* edge);
int cfg_GetNodeSuccsNumber(void* node);
int cfg_GetNodeSuccsNumberInSpace(void* node, cfg_Space_t space);
int cfg_GetNodeEdgesNumber(void* node, graph_Dir_t dir);
int cfg_GetNodeEdgesNumberInSpace(void* node, graph_Dir_t dir, cfg_Space_t space);

#endif
