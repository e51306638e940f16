// Loop trees and loop records: making the tree over a control-flow graph and its loops, copying
// loops and handing a loop's facts on to the loop that replaces it.
#include "cfg/cfg_loop.h"

#include <cstring>

#include "cfg/cfg_looptree.h"
#include "compiler/builtins/opt_looppragma.h"
#include "loops/lda_cinfo.h"
#include "loops/lpo_rsa.h"
#include "profile/prof_thinprof.h"
#include "support/graph_utils.h"
#include "support/pending.h"
#include "wuq/wuq_lexblock.h"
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

// ---- Copies and hand-overs ---------------------------------------------------------------------

static uint32_t Bit(unsigned n)
{
    return 1u << n;
}

// What a copy forgets of flag word A: the reducible mark (the copy's shape is not known yet) and
// every fact about code that was transformed, counters and overlapping, which the copy's code
// must earn again; word B forgets the marks that ask for or record per-loop work.
static const uint32_t kCopyClearsA = Bit(12) | Bit(11) | Bit(10) | Bit(9) | Bit(7) | Bit(5) |
                                     Bit(4) | Bit(3) | Bit(2) | Bit(1);
static const uint32_t kCopyClearsB = Bit(27) | Bit(26) | Bit(23) | Bit(18) | Bit(17) | Bit(15) |
                                     Bit(13);
static const uint32_t kCopySetsB = Bit(25) | Bit(22) | Bit(21) | Bit(20);
// What a loop of a rebuilt tree takes over in word B from the loop it replaces; the rest, but
// common variables created (cleared), it keeps from the build.
static const uint32_t kHandOverB = Bit(30) | Bit(29) | Bit(28) | Bit(27) | Bit(25) | Bit(23) |
                                   Bit(22) | Bit(21) | Bit(20) | Bit(18) | Bit(17) | Bit(16) |
                                   Bit(15) | Bit(12) | Bit(11) | Bit(7) | Bit(6) | Bit(5);

static void* CopyThinProf(void* prof, void* proc)
{
    if (prof == nullptr) return nullptr;
    return prof_ThinProfCopy(prof, wuq_GetProcThinProfPool(proc), wuq_GetProcLoopProfPool(proc),
                             wuq_GetProcOuterLoopProfPool(proc),
                             wuq_GetProcOuterOuterLoopProfPool(proc));
}

void* cfg_MakeLoopCopy(void* loop, void* node, int copy_nest)
{
    void* tree = graph_GetNodeGraph(loop);
    void* proc = cfg_GetGraphProc(tree);
    void* copy = graph_MakeNodeCopy(loop);
    cfg_Loop_r* k = cfg_GetLoopRec(copy);
    k->head = nullptr;
    k->bypass = nullptr;
    k->lda_info = nullptr;
    k->lda_cinfo = cfg_NewLoopCinfo(proc);
    k->rtc_info = nullptr;
    k->joined_exits_succ = nullptr;
    k->twin = nullptr;
    // The list is the original's and goes with it; sharing it would free it twice.
    k->owned_list = nullptr;
    k->used_base_regs = 0;
    k->used_predct_regs = 0;
    k->hw_unroll = 1;
    k->flags_a &= ~kCopyClearsA;
    k->flags_b = (k->flags_b & ~kCopyClearsB) | kCopySetsB;
    k->thin_prof = CopyThinProf(cfg_GetLoopRec(loop)->thin_prof, proc);
    opt_CopyLoopPragmaInfo(loop, copy);
    cfg_LinkLoopWithSource(copy, node);

    void* outer = cfg_GetLoopOuterLoop(loop);
    if (copy_nest && outer != nullptr) {
        void* head = cfg_GetLoopHead(outer);
        void* head_copy = head != nullptr ? graph_GetNodeCopy(head) : nullptr;
        if (head_copy != nullptr) outer = cfg_GetNodeLoop(head_copy);
    }
    if (outer != nullptr) cfg_SetLoopOuterLoop(copy, outer);
    return copy;
}

static int HasBackPred(void* node)
{
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_IsEdgeBack(e)) return 1;
    return 0;
}

void* cfg_CorrectLoopHead(void* old_node, void* new_node, int copy_nest, int)
{
    if (!cfg_IsNodeLoopHead(old_node)) {
        cfg_SetNodeFlag(new_node, CFG_NODE_FLAG_LOOP_HEAD, 0);
        return nullptr;
    }
    void* loop = cfg_GetNodeLoop(old_node);
    int old_closes = HasBackPred(old_node);
    if (old_closes && HasBackPred(new_node)) return cfg_MakeLoopCopy(loop, new_node, copy_nest);
    if (old_closes)
        cfg_SetNodeFlag(new_node, CFG_NODE_FLAG_LOOP_HEAD, 0);
    else
        cfg_ChangeLoopHead(loop, new_node);
    return nullptr;
}

void cfg_CopyLoopInfo(void* old_loop, void* new_loop, int first)
{
    cfg_Loop_r* o = cfg_GetLoopRec(old_loop);
    cfg_Loop_r* n = cfg_GetLoopRec(new_loop);
    void* proc = cfg_GetGraphProc(graph_GetNodeGraph(new_loop));
    n->lex_block = o->lex_block;
    n->lda_info = o->lda_info;
    o->lda_info = nullptr;
    // The record moves: the old loop, deleted with its tree, must not return it to the pool.
    if (o->lda_cinfo != nullptr) {
        lda_DeleteLoopCinfo(n->lda_cinfo);
        n->lda_cinfo = o->lda_cinfo;
        o->lda_cinfo = nullptr;
    }
    n->min_iters = o->min_iters;
    n->max_iters = o->max_iters;
    n->used_base_regs = o->used_base_regs;
    n->used_predct_regs = o->used_predct_regs;
    n->hw_unroll = o->hw_unroll;
    n->unroll = o->unroll;
    n->small[0] = o->small[0];
    n->small[1] = o->small[1];
    n->joined_exits_succ = o->joined_exits_succ;
    n->words[1] = o->words[1];
    n->flags_a = (o->flags_a & ~Bit(12)) | (n->flags_a & Bit(12));
    n->flags_b = ((o->flags_b & kHandOverB) | (n->flags_b & ~kHandOverB)) & ~Bit(13);
    if (first) {
        n->rtc_info = lpo_CopyLoopRsaInfo(old_loop, 0);
        opt_CopyLoopPragmaInfo(old_loop, new_loop);
    }
    if (o->thin_prof != nullptr) n->thin_prof = CopyThinProf(o->thin_prof, proc);
    // Several loops made from one old loop each get a block of their own under the shared one.
    if (!first && n->lex_block != nullptr) n->lex_block = wuq_NewLexicalBlock(n->lex_block, proc);
}
