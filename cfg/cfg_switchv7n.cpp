// Jump tables of irv7n switch nodes: the table a node's indirect branch goes through, filled from
// the node's case edges, and a table of its own for a copied switch node.
#include "cfg/cfg_switchv7n.h"

#include <cstdint>
#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_switch.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/arith/const.h"
#include "support/array.h"
#include "support/graph.h"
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

void cfg_DropNodeSwitchTable(void* node)
{
    int table = cfg_GetNodeSwitchTable(node);
    if (table >= 0) {
        irv7n_DeleteSwitchTable(table);
        cfg_GetNodeExt(node)->switch_table = nullptr;
    }
    cfg_SetNodeSwitchAltsNum(node, 0);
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

// The def-use edges of irv7n operations.
static const int DU_SPACE = 2;

// Whether the argument is the address of the table: an address constant (not a literal of
// kind 2, a code label) based on the integer constant of the table's symbol number.
static bool IsTableAddr(const irv7n_Operand_r* a, int table)
{
    if (irv7n_GetOperandType(a) != IRV7N_OPND_LIT_ADDR || irv7n_GetOperandLitKind(a) == 2)
        return false;
    const void* c = a->value.constant;
    if (c == nullptr || const_GetType(c) != const_TYPE_ADDR ||
        const_GetAddrBaseType(c) != const_ADDR_BASE_CONST)
        return false;
    const void* base = const_GetAddrBaseConst(c);
    return base != nullptr && const_GetType(base) == const_TYPE_INT &&
           const_GetIntConstZExtValue(base) == (uint64_t)(uint32_t)table;
}

list_Unit_r* cfg_FindSwitchAddrOpers(void* node, int table)
{
    list_Unit_r* found = list_New(nullptr);
    void* exit = cfg_GetNodeFirstSucc(node);
    irv7n_Oper_r* branch = exit != nullptr ? (irv7n_Oper_r*)cfg_GetEdgeOper(exit) : nullptr;
    if (branch == nullptr) return found;
    void* ir = cfg_GetGraphRec(cfg_GetNodeGraph(node))->ir_data;
    mem_Pool_r* opers = irv7n_GetIRRec(ir)->opersPool;
    unsigned marker = irv7nopt_NewMarker(ir);
    // Depth first as a recursion would go, the sources of each operation in edge order; an
    // operation reached along several paths is visited once.
    std::vector<void*> stack{branch};
    std::vector<void*> sources;
    while (!stack.empty()) {
        void* x = stack.back();
        stack.pop_back();
        if (graph_IsNodeMarked(x, marker)) continue;
        graph_MarkNode(x, marker);
        if (mem_GetEntryPool(x) == opers) {
            irv7n_Oper_r* op = (irv7n_Oper_r*)x;
            int pos = 1;
            bool hit = false;
            for (irv7n_Operand_r* a = op->argsList; a != nullptr && !hit; a = a->next, pos++)
                if (IsTableAddr(a, table)) {
                    list_Unit_r* u = list_InsertDir(found, 1);
                    u->data[0].ref = op;
                    u->data[1].num = pos;
                    hit = true;
                }
            if (hit) continue;
        }
        sources.clear();
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, DU_SPACE); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            sources.push_back(graph_GetEdgeNode(e, GRAPH_DIR_PRED));
        for (size_t i = sources.size(); i-- > 0;)
            stack.push_back(sources[i]);
    }
    irv7nopt_FreeMarker(marker, ir);
    return found;
}

void cfg_CopyIRV7NSwitchTable(void* node, void* copy)
{
    int old = cfg_GetNodeSwitchTable(node);
    VYQ_CHECK(old >= 0, "irv7n switch node without a jump table");
    void* ir = cfg_GetGraphRec(cfg_GetNodeGraph(node))->ir_data;
    unsigned n = cfg_GetNodeSwitchAltsNum(node);
    int table = irv7n_CreateSwitchTable(ir, (int)n, irv7n_GetSwitchTableMode());
    cfg_SetNodeSwitchTable(copy, table);
    list_Unit_r* addrs = cfg_FindSwitchAddrOpers(node, old);
    for (list_Unit_r* u = list_First(addrs); u != nullptr; u = u->next) {
        irv7n_Oper_r* op = (irv7n_Oper_r*)u->data[0].ref;
        irv7n_Oper_r* dup = (irv7n_Oper_r*)graph_GetNodeCopy(op);
        VYQ_CHECK(dup != nullptr, "table address operation not copied");
        irv7n_Operand_r* a = irv7n_GetOperNumArgs(dup) >= u->data[1].num
                                 ? irv7n_GetOperArg(dup, u->data[1].num)
                                 : nullptr;
        VYQ_CHECK(a != nullptr, "copied table address lost its argument");
        const void* c = a->value.constant;
        const void* base = const_GetAddrBaseConst(c);
        irv7n_Operand_r fresh = *a;
        fresh.next = nullptr;
        fresh.value.constant = const_MakeAddrConst(
            const_GetSize(c), const_MakeIntConst(const_GetSize(base), (uint64_t)table),
            const_GetAddrOffset(c), const_GetAddrBaseType(c));
        irv7nopt_ChangeOperArg(dup, a, irv7nopt_NewTempOperand(ir, &fresh), 0);
    }
    list_DeleteDir(addrs, 0);
}
