// The checker every irv7n graph edit test runs before and after an edit: blocks and nodes name
// each other, each edge is bound to exactly one operation of its source block and that operation
// to the edge, branches name their edge's target, and node kinds match their successor counts.
#ifndef VYQ_CFG_TESTS_CFG_V7N_CHECK_H
#define VYQ_CFG_TESTS_CFG_V7N_CHECK_H

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_tree.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "support/arith/const.h"

inline bool cfgck_IsBranch(unsigned n)
{
    return n >= IRV7N_OP_BRANCH && n <= IRV7N_OP_RBRANCH;
}

// Empty when every node of the graph is well formed, else what is wrong.
inline std::string cfgck_CheckV7nGraph(void* graph)
{
    std::ostringstream bad;
    int index = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n), index++) {
        auto* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
        auto* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(n);
        if (first == nullptr || last == nullptr) {
            bad << "node " << index << " has no block; ";
            continue;
        }
        if (cfg_GetIRV7NOperCFGRef(first) != n) bad << "node " << index << ": start names another node; ";
        if (irv7nopt_GetBlockPair(first) != last) bad << "node " << index << ": start and end not partners; ";
        unsigned ln = irv7n_GetOperName(last);
        if (ln != IRV7N_OP_END && ln != IRV7N_OP_STOP) bad << "node " << index << ": block not closed; ";
        for (irv7n_Oper_r* x = first;; x = x->next) {
            if (x == nullptr) {
                bad << "node " << index << ": chain ends inside the block; ";
                break;
            }
            if (x->block != n) bad << "node " << index << ": operation #" << x->identNum << " of another node; ";
            if (x->next != nullptr && x->next->prev != x) bad << "node " << index << ": links disagree; ";
            if (x != first) {
                if (void* ref = cfg_GetIRV7NOperCFGRef(x)) {
                    if (graph_GetEdgeNode(ref, GRAPH_DIR_PRED) != n || cfg_GetEdgeOper(ref) != x)
                        bad << "node " << index << ": #" << x->identNum << " names an edge not bound to it; ";
                }
            }
            if (x == last) break;
        }
        int succs = 0;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            succs++;
            cfg_EdgeType_t k = cfg_GetEdgeType(e);
            if (k == CFG_EDGE_UCF || k == CFG_EDGE_TMP) continue;
            auto* op = (irv7n_Oper_r*)cfg_GetEdgeOper(e);
            if (op == nullptr) {
                bad << "node " << index << ": an edge without operation; ";
                continue;
            }
            if (op->block != n) bad << "node " << index << ": an edge bound outside its source; ";
            if (k != CFG_EDGE_SWITCH && k != CFG_EDGE_KIND8 && cfg_GetIRV7NOperCFGRef(op) != e)
                bad << "node " << index << ": edge's operation names another edge; ";
            void* to = cfg_GetEdgeTarget(e);
            if (cfgck_IsBranch(irv7n_GetOperName(op)) && k != CFG_EDGE_SWITCH) {
                const irv7n_Operand_r* a = irv7n_GetOperArg(op, 0);
                if (a != nullptr && irv7n_IsOperandConst(a) &&
                    (int32_t)const_GetBinaryLow32(a->value.constant) != ((irv7n_Oper_r*)cfg_GetNodeFirstOper(to))->identNum)
                    bad << "node " << index << ": branch names another block; ";
            }
        }
        cfg_NodeType_t kind = cfg_GetNodeType(n);
        if (kind == CFG_NODE_SIMPLE && succs != 1) bad << "node " << index << ": simple with " << succs << " edges; ";
        if (kind == CFG_NODE_IF && succs != 2) bad << "node " << index << ": two-way with " << succs << " edges; ";
    }
    return bad.str();
}

// Every node's parent and level in the dominator and the post-dominator tree, node by node.
inline std::vector<std::pair<void*, int>> cfgck_Trees(void* graph)
{
    std::vector<std::pair<void*, int>> v;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        for (cfg_TreeType_t k : {CFG_TREE_DOM, CFG_TREE_PDOM})
            v.emplace_back(cfg_GetNodeTreePred(n, k), cfg_GetNodeTreeLevel(n, k));
    return v;
}

// Whether both trees are still marked valid and equal those of a fresh build. The trees are
// dropped afterwards.
inline bool cfgck_IsTreesAsFresh(void* graph)
{
    bool valid = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM) && cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM);
    std::vector<std::pair<void*, int>> kept = cfgck_Trees(graph);
    cfg_ClearTree(graph, CFG_TREE_DOM);
    cfg_ClearTree(graph, CFG_TREE_PDOM);
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    bool same = cfgck_Trees(graph) == kept;
    cfg_ClearTree(graph, CFG_TREE_DOM);
    cfg_ClearTree(graph, CFG_TREE_PDOM);
    return valid && same;
}

#endif
