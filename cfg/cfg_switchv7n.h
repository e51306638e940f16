// Jump tables of irv7n switch nodes: the table a node's indirect branch goes through, filled from
// the node's case edges, and a table of its own for a copied switch node.
#ifndef VYQ_CFG_CFG_SWITCHV7N_H
#define VYQ_CFG_CFG_SWITCHV7N_H

#include "support/list.h"

// The symbol number of the node's jump table, -1 for none.
int cfg_GetNodeSwitchTable(const void* node);
void cfg_SetNodeSwitchTable(void* node, int table);
// The node gives up its table (deleted: it is the node's alone, and its entries may name blocks
// that go next) and its entry count.
void cfg_DropNodeSwitchTable(void* node);
// Fills the node's table from its case edges: each case value's entry leads to its edge's
// destination block, the entries no case fills to the default edge's (or are left empty).
void cfg_SetUpIRV7NSwitchTable(void* node);
// A new list of the operations that take the table's address on the def-use paths into the
// node's indirect branch: each unit holds the operation and the argument position (from 1).
list_Unit_r* cfg_FindSwitchAddrOpers(void* node, int table);
// The copy gets a new table of the same size; the copies of the operations that took the old
// table's address take the new one's.
void cfg_CopyIRV7NSwitchTable(void* node, void* copy);

#endif
