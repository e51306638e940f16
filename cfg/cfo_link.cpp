// The linking phase around cfg_LinkGraph: the working slots and pool of the profile-driven order,
// the def-use correctors while the graph changes, and the rebuild of what was valid before.
#include "cfg/cfo_link.h"

#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_fallv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_linkprof.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_tree.h"
#include "cfg/cfo_phases.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_joinedges.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/metair_level.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/cgv7nopt_phases.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

// A use that stays when the operation goes: a phi node, or an operation that does not end its
// block (the block's end goes with the branch being removed).
static bool UseOutlivesOper(dfa_DUGraph_r* dug, void* use)
{
    if (!dfa_IsOperNode(dug, use)) return true;
    void* node = dfa_GetOperCFGNode(use);
    return node != nullptr && use != cfg_GetNodeLastOper(node);
}

void cfo_RmOperCorrector(void* oper, void*)
{
    void* proc = metair_IsLevelIrv7n() ? irv7n_GetIRRec(irv7n_GetEntryIR(oper))->proc : wuq_GetOperProc(oper);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return;
    int space = dfa_GetDUSpace();
    // The value the operation gave is gone: what still reads it sees an undefined value.
    for (void* e = graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_SUCC, space); e != nullptr;) {
        void* next = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
        if (UseOutlivesOper(dug, graph_GetEdgeNode(e, GRAPH_DIR_SUCC)))
            graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, dug->entryNode);
        e = next;
    }
}

void cfo_ElimLoopsOverlapedRednBranchesRec(void* loop)
{
    std::vector<void*> stack{loop};
    std::vector<void*> children;
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        if (!cfg_IsLoopMarkedForOverlap(l)) {
            // Children in the tree's edge order: pushed reversed, so the first is taken first.
            children.clear();
            for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
                 e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
                children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
            for (size_t i = children.size(); i-- > 0;)
                stack.push_back(children[i]);
            continue;
        }
        void* head = cfg_GetLoopHead(l);
        if (head == nullptr || cfg_GetNodeType(head) != CFG_NODE_HYPER ||
            cfg_GetNodeFirstSucc(head) == nullptr)
            continue;
        void* exit = cfg_GetNodeFirstSucc(head);
        if (cfg_IsEdgeBack(exit)) exit = cfg_GetNextSucc(exit);
        if (exit == nullptr) continue;
        // The head's fall-through should be its first exit: when it is not, the head's branch and
        // fall-through exchange roles, looked at for the moment as those of a two-way node.
        void* fall = cfg_GetIRV7NOperCFGRef(cfg_GetNodeLastOper(head));
        if (fall == nullptr || cfg_GetEdgeTarget(fall) == cfg_GetEdgeTarget(exit)) {
            // The first exit becomes the fall-through itself, its branch going.
            if (!cfg_IsEdgeSourceIRV7NFall(exit)) cfg_IRV7NHyperExit2Fall(exit);
            continue;
        }
        cfg_SetNodeType(head, CFG_NODE_IF);
        void* taken = cfg_ParseIRV7nIfNode(head, nullptr);
        if (taken != nullptr && cfg_IsIRV7NEdgeConvertibleToFall(taken))
            cfg_InterchangeIRV7NCond(head, nullptr);
        cfg_SetNodeType(head, CFG_NODE_HYPER);
    }
}

void cfo_LinkGraph(void* graph, const char*)
{
    void* proc = cfg_GetGraphProc(graph);
    // What was valid when the phase began is valid when it ends: read before the edits, which drop
    // a DJ graph they cannot correct.
    bool dom = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM) != 0;
    bool pdom = cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM) != 0;
    bool dj = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ) != 0;
    bool rdj = cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ) != 0;
    // Unreachable nodes go before the correctors are in place: only the relinking is theirs.
    cfg_PrepareGraphForLink(graph);
    // Exactly the slots taken here go back: a slot the caller holds stays taken.
    cfg_TempAttr_t slot = cfg_AllocNewTempAttr(graph);
    VYQ_CHECK(slot != CFG_TEMP_ATTR_NONE, "no free temporary slot");
    cfg_AllocNewTempAttrProf(graph);
    cfg_TempAttr_t prof_slot = cfg_ProfAttr;
    cfg_InitProfPool();
    bool dug = wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH) != 0;
    if (dug) {
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_MERGE_EDGES, dfa_CorrectDUGBeforeJoinEdges);
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_INSERT_NODE_ON_EDGE,
                                  dfa_CorrectDUGAfterInsertNodeOnEdge);
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, cfo_RmOperCorrector);
    }
    if (metair_IRType != 0) {
        if (void* tree = cfg_GetGraphLoopTree(graph))
            cfo_ElimLoopsOverlapedRednBranchesRec(cfg_GetLoopTreeRoot(tree));
    }
    cfg_LinkGraph(graph, nullptr);
    cfg_FreeTempAttr(graph, slot);
    cfg_FreeTempAttr(graph, prof_slot);
    cfg_ClearProfPool();
    if (dug) {
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_MERGE_EDGES, dfa_CorrectDUGBeforeJoinEdges);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_INSERT_NODE_ON_EDGE,
                                     dfa_CorrectDUGAfterInsertNodeOnEdge);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, cfo_RmOperCorrector);
    }
    if (dom) {
        cfg_ClearTree(graph, CFG_TREE_DOM);
        cfa_DominFast(graph);
    }
    if (pdom) {
        cfg_ClearTree(graph, CFG_TREE_PDOM);
        cfa_PDominFast(graph);
    }
    if (dj) cfa_RebuildDJGraph(graph, CFG_DJ_GRAPH);
    if (rdj) cfa_RebuildDJGraph(graph, CFG_RDJ_GRAPH);
    cda_DeleteProcDepGraph(proc);
    if (metair_IRType != 0 && wuq_GetProcState(proc, CFG_PROC_STATE_PROFILE))
        VYQ_PENDING("prof_CorrectDeadEdgeProbs");
}
