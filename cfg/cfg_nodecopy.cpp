// Whether nodes may be copied: a switch node's copy gets a table of its own, which only works when
// every operation taking the old table's address is copied with it.
#include "cfg/cfg_nodecopy.h"

#include "cfg/cfg_graph.h"
#include "cfg/cfg_switchv7n.h"
#include "irv7n/irv7n_ir.h"
#include "support/graph.h"

int cfg_IsNodeCanBeCopied(void* node, unsigned marker, int)
{
    if (cfg_GetNodeType(node) != CFG_NODE_SWITCH) return 1;
    cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
    // Without a jump table (every wuq SWITCH) nothing outside the node refers to the node.
    if (ext == nullptr || ext->switch_table == nullptr) return 1;
    // Those operations are found along the def-use graph; without it none is known, and a copy
    // could go on jumping through the old table.
    void* ir = cfg_GetGraphRec(cfg_GetNodeGraph(node))->ir_data;
    if (ir == nullptr || irv7n_GetIRRec(ir)->duGraph == nullptr) return 0;
    // The copy's table is given to the copies of the operations taking the old one's address: all
    // of them must be copied along.
    list_Unit_r* addrs = cfg_FindSwitchAddrOpers(node, cfg_GetNodeSwitchTable(node));
    int ok = 1;
    for (list_Unit_r* u = list_First(addrs); ok && u != nullptr; u = u->next) {
        void* at = ((irv7n_Oper_r*)u->data[0].ref)->block;
        ok = at != nullptr && graph_IsNodeMarked(at, marker);
    }
    list_DeleteDir(addrs, 0);
    return ok;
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
