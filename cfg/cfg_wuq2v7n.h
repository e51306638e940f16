// Switching a procedure's graph from wuq to irv7n as the translation goes: each node is rebound
// to the irv7n block made for it, its exits to the operations that now take them.
#ifndef VYQ_CFG_CFG_WUQ2V7N_H
#define VYQ_CFG_CFG_WUQ2V7N_H

// Every conversion makes ENTER and END (or STOP) partners, the node's block and ENTER's node.
// The start node's END takes its first exit that is no UCF edge.
void cfg_ConvertStartWUQNode2IRV7N(void* node, void* enter, void* end);
// Without a branch the END takes the node's exit, with one the branch does.
void cfg_ConvertSimpleWUQNode2IRV7N(void* node, void* enter, void* end, void* branch);
// The transfer (a branch or an invoke) takes the edge given, the END the other exit.
void cfg_ConvertIfWUQNode2IRV7N(void* node, void* enter, void* end, void* transfer, void* edge);
// The return operation just before the END takes the exit to the stop node.
void cfg_ConvertReturnWUQNode2IRV7N(void* node, void* enter, void* end);
void cfg_ConvertStopWUQNode2IRV7N(void* node, void* enter, void* stop);
// The indirect branch just before the END takes every case edge; each records its case value
// (the default 1024). When the cases fill all `entries` table entries the default edge goes (its
// probability to the most probable case under a profile). A case value the edge cannot hold is an
// internal error naming the procedure. Returns the node.
void* cfg_ConvertSwitchWUQNode2IRV7N(void* node, void* enter, void* end, unsigned entries,
                                     int table);
// The graph is on irv7n from now on: its form and IR type recorded, the procedure marked bound.
void cfg_ConvertWUQGraph2IRV7N(void* graph, unsigned ir_type, void* form);

#endif
