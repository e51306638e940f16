// Loop copies and hand-overs: which facts a copy of a loop keeps, forgets and starts afresh, where
// it hangs in the tree, how a new node in front of a loop head settles the head, and what a loop
// of a rebuilt tree takes over from the loop it replaces.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "wuq/wuq_lexblock.h"

namespace {

std::vector<std::pair<void*, void*>> g_told;
void RecordOuter(void* loop, void* outer)
{
    g_told.push_back({loop, outer});
}

class CfgLoopCopyTest : public CfgShapeTest {
protected:
    void* outer = nullptr; // headed by 1, latch 4
    void* inner = nullptr; // headed by 2, latch 3

    // 0 -> 1 -> 2 -> 3 -> 2, 3 -> 4 -> 1, 4 -> 5 (stop).
    void LayNest()
    {
        Lay({"nest", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}});
        tree = cfa_MakeLoopTreeHavlak(graph);
        root = cfg_GetLoopTreeRoot(tree);
        outer = cfg_GetNodeLoop(nodes[1]);
        inner = cfg_GetNodeLoop(nodes[2]);
        ASSERT_EQ(cfg_GetLoopOuterLoop(inner), outer);
    }
    static void SetCopyLink(void* node, void* copy) { graph_GetNodeRec(node)->copy = copy; }
    static int InnerLoops(void* loop)
    {
        return graph_GetNodeEdgesNumberInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
    }
};

struct BitCase {
    const char* name;
    unsigned (*get)(const void*);
    unsigned after_all_set;   // copy of a loop with every flag set
    unsigned after_all_clear; // copy of a loop with every flag clear
};

// Flag word A forgets what the copied code must earn again and keeps the predictions; word B
// forgets the per-loop work marks and allows every transformation again.
const BitCase kCopyBits[] = {
    {"predicted II", cfg_GetLoopPredictedII, 255, 0},
    {"predicted MAW", cfg_GetLoopPredictedMAW, 1, 0},
    {"nesting type", cfg_GetLoopNestingType, 3, 0},
    {"reducible", cfg_IsLoopReducible, 0, 0},
    {"overlap", cfg_IsLoopMarkedForOverlap, 0, 0},
    {"twin paralleled", cfg_IsOvlLoopTwinParalleled, 0, 0},
    {"converted DW", cfg_IsLoopConverted2DW, 1, 0},
    {"rsa applied", cfg_IsLoopRsaApplied, 0, 0},
    {"softpipe apply", cfg_IsLoopSoftpipeApply, 1, 0},
    {"hw counter", cfg_IsLoopUseHardwareLoopCounter, 0, 0},
    {"swlc removed", cfg_IsLoopSwlcRm, 0, 0},
    {"rotate", cfg_IsLoopContainsRotate, 0, 0},
    {"chains", cfg_IsOvlLoopChains, 0, 0},
    {"counter fict", cfg_IsLoopCounterFict, 0, 0},
    {"spred", cfg_IsLoopAppliedSpred, 1, 0},
    {"spred CC", cfg_IsLoopSpredCC, 1, 0},
    {"save pre/post", cfg_IsLoopSavePrePostLoops, 0, 0},
    {"shift counters", cfg_IsLoopMarkedForShiftCounters, 0, 0},
    {"unroll possible", cfg_IsLoopUnrollPossible, 1, 1},
    {"part unroll", cfg_IsLoopPartUnrollApplied, 1, 0},
    {"marked softpipe", cfg_IsLoopMarkedForSoftpipe, 0, 0},
    {"softpipe possible", cfg_IsLoopSoftpipePossible, 1, 1},
    {"fusion possible", cfg_IsLoopFusionPossible, 1, 1},
    {"parallel possible", cfg_IsLoopParallelPossible, 1, 1},
    {"iter exact", cfg_IsLoopIterExactCalc, 1, 0},
    {"single var", cfg_IsLoopSingleVarExpanded, 0, 0},
    {"ind var signed", cfg_IsLoopIndVarSigned, 0, 0},
    {"reroll", cfg_IsLoopRerollApplied, 1, 0},
    {"MAW applied", cfg_IsLoopMAWApplied, 0, 0},
    {"common vars", cfg_IsLoopCommonVarsCreated, 0, 0},
    {"long version", cfg_IsLoopLongVersion, 1, 0},
    {"short version", cfg_IsLoopShortVersion, 1, 0},
    {"unroll warning", cfg_IsLoopUnrollPragmaWarning, 1, 0},
    {"iters kind", cfg_GetLoopItersKind, 3, 3},
    {"counter leak", cfg_IsLoopContainCounterLeak, 1, 0},
};

TEST_F(CfgLoopCopyTest, CopyKeepsLastingFactsAndForgetsTransformations)
{
    LayNest();
    void* lex = wuq_NewLexicalBlock(nullptr, proc);
    for (uint32_t fill : {0xFFFFFFFFu, 0u}) {
        cfg_Loop_r* l = cfg_GetLoopRec(inner);
        l->flags_a = fill;
        // The iteration-count kind "small" stays whatever else the word holds.
        l->flags_b = fill | (3u << 8);
        l->bypass = nodes[1];
        l->lex_block = lex;
        l->joined_exits_succ = nodes[4];
        l->twin = outer;
        l->words[0] = 7;
        l->words[1] = 8;
        l->owned_list = list_New(nullptr);
        l->max_iters = 1000;
        l->min_iters = 4;
        l->used_base_regs = 5;
        l->used_predct_regs = 6;
        l->hw_unroll = 2;
        l->unroll = 3;
        l->small[0] = 9;
        l->small[1] = 10;
        g_told.clear();
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP, RecordOuter);
        void* n = Bare();
        void* k = cfg_MakeLoopCopy(inner, n, 0);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP, RecordOuter);

        for (const BitCase& b : kCopyBits)
            EXPECT_EQ(b.get(k), fill ? b.after_all_set : b.after_all_clear) << b.name << fill;
        // The flags without accessors: A's after twin paralleled is forgotten, its last one and
        // B's kept.
        cfg_Loop_r* c = cfg_GetLoopRec(k);
        EXPECT_EQ(c->flags_a & ((1u << 9) | 1u), fill & 1u);
        uint32_t unnamed_b = (1u << 31) | (1u << 28) | (1u << 14) | 0x7Fu;
        EXPECT_EQ(c->flags_b & unnamed_b, fill & unnamed_b);

        EXPECT_EQ(c->head, n);
        EXPECT_EQ(c->bypass, nullptr);
        EXPECT_EQ(c->joined_exits_succ, nullptr);
        EXPECT_EQ(c->twin, nullptr);
        EXPECT_EQ(c->lda_info, nullptr);
        EXPECT_EQ(c->rtc_info, nullptr);
        EXPECT_EQ(c->owned_list, nullptr); // the original's alone: one owner frees it
        EXPECT_EQ(c->lex_block, lex);
        EXPECT_EQ(c->words[0], 7u);
        EXPECT_EQ(c->words[1], 8u);
        EXPECT_EQ(c->max_iters, 1000u);
        EXPECT_EQ(c->min_iters, 4u);
        EXPECT_EQ(c->used_base_regs, 0u);
        EXPECT_EQ(c->used_predct_regs, 0u);
        EXPECT_EQ(c->hw_unroll, 1u);
        EXPECT_EQ(c->unroll, 3u);
        EXPECT_EQ(c->small[0], 9u);
        EXPECT_EQ(c->small[1], 10u);

        // A member of the tree at once: headed, under the original's outer loop, announced.
        EXPECT_EQ(cfg_GetNodeLoop(n), k);
        EXPECT_TRUE(cfg_IsNodeLoopHead(n));
        EXPECT_EQ(cfg_GetLoopOuterLoop(k), outer);
        EXPECT_EQ(InnerLoops(k), 0);
        ASSERT_EQ(g_told.size(), 1u);
        EXPECT_EQ(g_told[0], std::make_pair(k, outer));
        // The original and the other nodes are untouched.
        EXPECT_EQ(cfg_GetLoopHead(inner), nodes[2]);
        EXPECT_EQ(cfg_GetNodeLoop(nodes[3]), inner);
        EXPECT_EQ(l->owned_list != nullptr, true);
        list_DeleteDir(l->owned_list, 0);
        l->owned_list = nullptr;
    }
}

// With the copy-nest flag a nest copied together becomes a nest of copies; a loop whose outer
// head was not copied, or without the flag, hangs under the original's outer loop.
TEST_F(CfgLoopCopyTest, CopiedNestHangsUnderTheCopyOfItsOuterLoop)
{
    LayNest();
    void* h1 = Bare();
    void* h2 = Bare();
    SetCopyLink(nodes[1], h1);
    SetCopyLink(nodes[2], h2);
    void* outer_copy = cfg_MakeLoopCopy(outer, h1, 1);
    EXPECT_EQ(cfg_GetLoopOuterLoop(outer_copy), root); // the start node was not copied
    void* inner_copy = cfg_MakeLoopCopy(inner, h2, 1);
    EXPECT_EQ(cfg_GetLoopOuterLoop(inner_copy), outer_copy);
    EXPECT_EQ(cfg_GetLoopLevel(inner_copy), 2);
    void* plain = cfg_MakeLoopCopy(inner, Bare(), 0);
    EXPECT_EQ(cfg_GetLoopOuterLoop(plain), outer);
    EXPECT_EQ(InnerLoops(outer), 2);
    EXPECT_EQ(InnerLoops(outer_copy), 1);
}

// A new node N placed in front of the inner loop's head 2, in each of the four situations: the
// result, who heads the inner loop and which node carries a loop-head flag afterwards.
TEST_F(CfgLoopCopyTest, NewNodeInFrontOfAHeadSettlesTheHead)
{
    enum Case { kOldNotHead, kBothClose, kOldOnlyCloses, kOldClosesNone };
    for (Case c : {kOldNotHead, kBothClose, kOldOnlyCloses, kOldClosesNone}) {
        SCOPED_TRACE(c);
        LayNest();
        void* n = Bare();
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_LOOP_HEAD, 1);
        void* back = EdgeTo(nodes[3], nodes[2]);
        void* old = c == kOldNotHead ? nodes[3] : nodes[2];
        if (c == kBothClose || c == kOldClosesNone) {
            void* e = Edge(nodes[3], n, CFG_EDGE_SIMPLE);
            cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
            Edge(n, nodes[2], CFG_EDGE_SIMPLE);
        }
        if (c == kOldClosesNone) cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_BACK, 0);
        int loops = graph_GetNodesNumber(tree);
        void* got = cfg_CorrectLoopHead(old, n, 0, 12345);
        switch (c) {
        case kOldNotHead:
        case kOldOnlyCloses:
            EXPECT_EQ(got, nullptr);
            EXPECT_FALSE(cfg_IsNodeLoopHead(n));
            EXPECT_EQ(cfg_GetLoopHead(inner), nodes[2]);
            EXPECT_TRUE(cfg_IsNodeLoopHead(nodes[2]));
            EXPECT_EQ(graph_GetNodesNumber(tree), loops);
            break;
        case kBothClose:
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(cfg_GetLoopHead(got), n);
            EXPECT_EQ(cfg_GetNodeLoop(n), got);
            EXPECT_EQ(cfg_GetLoopOuterLoop(got), outer);
            EXPECT_EQ(cfg_GetLoopHead(inner), nodes[2]);
            EXPECT_TRUE(cfg_IsNodeLoopHead(nodes[2]));
            EXPECT_EQ(graph_GetNodesNumber(tree), loops + 1);
            break;
        case kOldClosesNone:
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(cfg_GetLoopHead(inner), n);
            EXPECT_EQ(cfg_GetNodeLoop(n), inner);
            EXPECT_TRUE(cfg_IsNodeLoopHead(n));
            EXPECT_FALSE(cfg_IsNodeLoopHead(nodes[2]));
            EXPECT_EQ(cfg_GetNodeLoop(nodes[2]), inner);
            EXPECT_EQ(graph_GetNodesNumber(tree), loops);
            break;
        }
    }
}

// The loop of a rebuilt tree takes over the old loop's lasting facts and keeps what the build
// found; the first receiver alone takes the pragmas and checks, later ones get blocks of their own.
TEST_F(CfgLoopCopyTest, RebuiltLoopTakesOverTheOldLoopsFacts)
{
    LayNest();
    void* lex = wuq_NewLexicalBlock(nullptr, proc);
    int cinfo_mark = 0, lda_mark = 0;
    cfg_Loop_r* o = cfg_GetLoopRec(inner);
    o->flags_a = 0xFFFFFFFFu & ~(1u << 12);
    o->flags_b = 0xAAAAAAAAu;
    o->lex_block = lex;
    o->lda_info = &lda_mark;
    o->lda_cinfo = &cinfo_mark;
    o->joined_exits_succ = nodes[4];
    o->words[0] = 7;
    o->words[1] = 8;
    o->max_iters = 99;
    o->min_iters = 2;
    o->used_base_regs = 3;
    o->used_predct_regs = 4;
    o->hw_unroll = 5;
    o->unroll = 6;
    o->small[0] = 1;
    o->small[1] = 2;

    void* first = cfg_NewLoop(tree);
    cfg_Loop_r* n = cfg_GetLoopRec(first);
    n->flags_a = 1u << 12; // reducible, as the build found
    n->flags_b = 0x55555555u;
    cfg_CopyLoopInfo(inner, first, 1);
    EXPECT_EQ(n->flags_a, 0xFFFFFFFFu);
    // Taken over: 30 29 28 27 25 23 22 21 20 18 17 16 15 12 11 7 6 5; kept: the rest, but
    // common variables created (bit 13) is cleared.
    const uint32_t over = 0x7AF798E0u;
    EXPECT_EQ(n->flags_b, ((0xAAAAAAAAu & over) | (0x55555555u & ~over)) & ~(1u << 13));
    EXPECT_EQ(n->lex_block, lex);
    EXPECT_EQ(n->lda_info, &lda_mark);
    EXPECT_EQ(o->lda_info, nullptr);
    EXPECT_EQ(n->lda_cinfo, &cinfo_mark); // moved: the old loop no longer owns it
    EXPECT_EQ(o->lda_cinfo, nullptr);
    EXPECT_EQ(n->joined_exits_succ, nodes[4]);
    EXPECT_EQ(n->words[0], 0u);
    EXPECT_EQ(n->words[1], 8u);
    EXPECT_EQ(n->max_iters, 99u);
    EXPECT_EQ(n->min_iters, 2u);
    EXPECT_EQ(n->used_base_regs, 3u);
    EXPECT_EQ(n->used_predct_regs, 4u);
    EXPECT_EQ(n->hw_unroll, 5u);
    EXPECT_EQ(n->unroll, 6u);
    EXPECT_EQ(n->small[0], 1u);
    EXPECT_EQ(n->small[1], 2u);

    void* second = cfg_NewLoop(tree);
    cfg_CopyLoopInfo(inner, second, 0);
    void* block = cfg_GetLoopLexBlock(second);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, lex);
    EXPECT_EQ(wuq_GetLexBlockParent(block), lex);
    EXPECT_EQ(cfg_GetLoopRec(second)->lda_cinfo, nullptr); // nothing left to move
    EXPECT_EQ(cfg_GetLoopRec(second)->lda_info, nullptr);
    int children = 0;
    for (void* b = wuq_GetLexBlockFirstChild(lex); b != nullptr; b = wuq_GetLexBlockNextChild(b))
        children++;
    EXPECT_EQ(children, 1);
}

} // namespace
