// The size limit (in operations) that applies to one control-flow node, from the graph's three
// node size limits and the node's place in the loop tree.
#ifndef VYQ_CFG_CFG_SIZELIMIT_H
#define VYQ_CFG_CFG_SIZELIMIT_H

// Whether "long_blocks" was in force when the graph's limits were last set.
extern int cfg_IsLongBlocks;

// cfg_SetNodeSizeLimits (declared with the phases) sets the three limits: the kept
// "block_size_limit" (at least 8) when asked and set, all unlimited, or by the IR level.

// count 0 means the graph's current node count. The hard limit is the limit plus a quarter of
// it, but at least 8 more. Either out pointer may be null.
void cfg_GetNodeSizeLimit(void* node, int count, int* limit, int* hard_limit);

#endif
