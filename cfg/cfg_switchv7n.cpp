// Jump tables of irv7n switch nodes: the table a node's indirect branch goes through, filled from
// the node's case edges, and a table of its own for a copied switch node.
#include "cfg/cfg_switchv7n.h"

#include <cstdint>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_switch.h"
#include "support/array.h"
#include "support/ice.h"

// The extension record keeps the number one up, so that a cleared record means no table.
int cfg_GetNodeSwitchTable(const void* node)
{
    cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
    return ext != nullptr ? (int)(intptr_t)ext->switch_table - 1 : -1;
}

void cfg_SetNodeSwitchTable(void* node, int table)
{
    cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
    VYQ_CHECK(ext != nullptr, "switch table of a node with no extension");
    ext->switch_table = (void*)(intptr_t)(table + 1);
}

void cfg_SetUpIRV7NSwitchTable(void* node)
{
    int table = cfg_GetNodeSwitchTable(node);
    VYQ_CHECK(table >= 0, "irv7n switch node without a jump table");
    unsigned n = cfg_GetNodeSwitchAltsNum(node);
    arr_Array_t* entries = arr_NewArray(ARR_TYPE_REF, 0, (int)n, ARR_INIT_ZERO);
    void** elems = (void**)arr_GetElems(entries);
    irv7n_Oper_r* dflt = nullptr;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (cfg_GetEdgeType(e) != CFG_EDGE_SWITCH) continue;
        irv7n_Oper_r* to = (irv7n_Oper_r*)cfg_GetNodeFirstOper(cfg_GetEdgeTarget(e));
        unsigned v = cfg_GetEdgeSwitchNum(e);
        if (v == CFG_EDGE_SWITCH_DEFAULT) {
            dflt = to;
            continue;
        }
        // An entry past the table would be written outside it.
        VYQ_CHECK(v < n, "case value outside its jump table");
        elems[v] = to;
    }
    irv7n_FillSwitchTable(table, entries, dflt, irv7n_GetSwitchTableMode());
    arr_DeleteArray(entries);
}
