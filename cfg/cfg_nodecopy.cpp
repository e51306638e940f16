// Whether nodes may be copied: a switch node's copy gets a table of its own, which only works when
// every operation taking the old table's address is copied with it.
#include "cfg/cfg_nodecopy.h"

#include "cfg/cfg_graph.h"
#include "support/graph.h"

int cfg_IsNodeCanBeCopied(void* node, unsigned, int)
{
    if (cfg_GetNodeType(node) != CFG_NODE_SWITCH) return 1;
    cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
    // Without a jump table (every wuq SWITCH) nothing outside the node refers to the node.
    if (ext == nullptr || ext->switch_table == nullptr) return 1;
    // VYQ_PENDING("cfg_FindSwitchAddrOpers"): optional, until the table's address operations can
    // be found a node with a table is never copied, so no copy can keep using the old table.
    return 0;
}

int cfg_IsNodeSetCanBeCopied(hash_Table_r* set, void* graph, int flag)
{
    unsigned mark = graph_NewMarker(graph);
    for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e))
        graph_MarkNode(hash_GetEntryRef(e), mark);
    int ok = 1;
    for (hash_Entry_r* e = hash_GetFirstEntry(set); ok && e != nullptr; e = hash_GetNextEntry(e)) {
        void* n = hash_GetEntryRef(e);
        if (cfg_GetNodeType(n) == CFG_NODE_SWITCH) ok = cfg_IsNodeCanBeCopied(n, mark, flag);
    }
    graph_FreeMarker(graph, mark);
    return ok;
}
