// What region and switch handling share on a control-flow graph: the exits of a scheduling
// region, hyper nodes, deleting a recovery node, and the questions on switch nodes and edges.
#ifndef VYQ_CFG_CFG_REGION_H
#define VYQ_CFG_CFG_REGION_H

#include "support/list.h"

// From the head, without crossing region-break edges: with the flag the region-break edges met,
// without it the nodes that have one; a new list, latest found first, or null.
list_Unit_r* cfg_FindRegionExits(void* head, int edges);
// The node becomes a hyper node (kind 7) and its simple and two-way edges its exits; returns it.
void* cfg_ConvNodeToHyperNode(void* node);
// Deletes the recovery node and settles the stop node's dominator and the start node's
// post-dominator while those trees are valid.
void cfg_DeleteRecovNode(void* node);
// wuq: the case constant of the switch edge (null for the default).
void* cfg_GetEdgeSwitchConst(void* edge);
// Whether the switch edge is the default one.
int cfg_IsEdgeSwitchDefault(void* edge);
// The node's first default edge, or null.
void* cfg_GetSwitchDeafultEdge(void* node);
// The number of distinct targets of the node's edges.
int cfg_GetSwitchAlterNumber(void* node);
// A switch node, or a hyper node with switch alternatives.
int cfg_IsNodeContainsSwitch(void* node);
// Whether a switch edge leads into the node.
int cfg_IsNodeSwitchAlt(void* node);

#endif
