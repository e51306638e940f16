// Whether nodes may be copied: a switch node's copy gets a table of its own, which only works when
// every operation taking the old table's address is copied with it.
#ifndef VYQ_CFG_CFG_NODECOPY_H
#define VYQ_CFG_CFG_NODECOPY_H

#include "support/hash.h"

// 1 unless the node is a switch node whose table address is taken in a node without the marker.
// The flag is not used.
int cfg_IsNodeCanBeCopied(void* node, unsigned marker, int flag);
// Whether every switch node of the set passes that test with the set's nodes marked.
int cfg_IsNodeSetCanBeCopied(hash_Table_r* set, void* graph, int flag);

#endif
