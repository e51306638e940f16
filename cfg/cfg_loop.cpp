// Loop trees and loop records: making the tree over a control-flow graph and its loops.
#include "cfg/cfg_loop.h"

#include <cstring>

#include "support/pending.h"
#include "wuq/wuq_module.h"

cfg_LoopWalkInfo_t cfg_LoopWalkInfo;
char cfg_ReleasedLoopHead = 0;

void* cfg_InitLoopTree(void* cfgraph)
{
    void* tree = cfg_InitGraph(CFG_GRAPH_LOOP_TREE, 0);
    cfg_SetGraphLoopTree(tree, cfgraph);
    cfg_SetGraphLoopTree(cfgraph, tree);
    cfg_SetGraphProc(tree, cfg_GetGraphProc(cfgraph));
    return tree;
}

void cfg_SetLoopTreeRoot(void* tree, void* loop)
{
    cfg_SetGraphStart(tree, loop);
}

// The loop-dependence record of a new loop; only procedures that the loop dependence analysis
// keeps a record for want one, whether or not their loops have been analysed yet.
static void* cfg_NewLoopCinfo(void* proc)
{
    if (proc == nullptr || !wuq_GetProcState(proc, CFG_PROC_STATE_LDA_DATA)) return nullptr;
    VYQ_PENDING("lda_NewLoopCinfo");
}

void* cfg_NewLoop(void* tree)
{
    void* loop = graph_InitNode(tree, nullptr);
    cfg_Loop_r* l = cfg_GetLoopRec(loop);
    std::memset(l, 0, sizeof *l);
    l->lda_cinfo = cfg_NewLoopCinfo(cfg_GetGraphProc(tree));
    l->min_iters = 1;
    l->hw_unroll = 1;
    l->unroll = 1;
    l->small[0] = 255;
    l->small[1] = 255;
    l->flags_a = CFG_LOOP_FLAGS_A_INIT;
    l->flags_b = CFG_LOOP_FLAGS_B_INIT;
    return loop;
}

void cfg_LinkLoopWithSource(void* loop, void* node)
{
    cfg_SetLoopHead(loop, node);
    cfg_SetNodeLoop(node, loop);
    cfg_SetNodeFlag(node, CFG_NODE_FLAG_LOOP_HEAD, 1);
}

void* cfg_ChangeLoopHead(void* loop, void* node)
{
    if (void* old = cfg_GetLoopHead(loop)) cfg_SetNodeFlag(old, CFG_NODE_FLAG_LOOP_HEAD, 0);
    cfg_LinkLoopWithSource(loop, node);
    return loop;
}
