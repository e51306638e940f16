// Loop records: the initial state of a new loop, the clamping setters, flags that leave their
// packed neighbours alone, linking loops with their heads, and the walks over a loop body.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "wuq/wuq_lexblock.h"

namespace {

class CfgLoopTest : public CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        NewGraph();
        tree = cfg_InitLoopTree(graph);
    }
};

typedef unsigned (*Getter)(const void*);
typedef void (*Setter)(void*, unsigned);

struct FlagCase {
    const char* name;
    Getter get;
    Setter set;
    unsigned initial;
};

// The flags whose setters take a value; the remaining ones set without a value or take a text.
const FlagCase kFlags[] = {
    {"MAW", cfg_GetLoopPredictedMAW, cfg_SetLoopPredictedMAW, 0},
    {"reducible", cfg_IsLoopReducible, cfg_SetLoopReducible, 0},
    {"overlap", cfg_IsLoopMarkedForOverlap, cfg_SetLoopMarkedForOverlap, 0},
    {"DW", cfg_IsLoopConverted2DW, cfg_SetLoopConverted2DW, 0},
    {"rsa", cfg_IsLoopRsaApplied, cfg_SetLoopRsaApplied, 0},
    {"softpipe apply", cfg_IsLoopSoftpipeApply, cfg_SetLoopSoftpipeFlag, 0},
    {"chains", cfg_IsOvlLoopChains, cfg_SetOvlLoopAppliedChains, 0},
    {"counter fict", cfg_IsLoopCounterFict, cfg_SetLoopCounterIsFict, 0},
    {"spred", cfg_IsLoopAppliedSpred, cfg_SetLoopAppliedSpred, 0},
    {"spred CC", cfg_IsLoopSpredCC, cfg_SetLoopIsSpredCC, 0},
    {"unroll possible", cfg_IsLoopUnrollPossible, cfg_SetLoopUnrollPossible, 1},
    {"marked softpipe", cfg_IsLoopMarkedForSoftpipe, cfg_SetLoopMarkedForSoftpipe, 0},
    {"softpipe possible", cfg_IsLoopSoftpipePossible, cfg_SetLoopSoftpipePossible, 1},
    {"fusion possible", cfg_IsLoopFusionPossible, cfg_SetLoopFusionPossible, 1},
    {"parallel possible", cfg_IsLoopParallelPossible, cfg_SetLoopParallelPossible, 1},
    {"iter exact", cfg_IsLoopIterExactCalc, cfg_SetLoopIterExactCalc, 0},
    {"single var", cfg_IsLoopSingleVarExpanded, cfg_SetLoopSingleVarExpanded, 0},
    {"ind var signed", cfg_IsLoopIndVarSigned, cfg_SetLoopIndVarSigned, 0},
    {"reroll", cfg_IsLoopRerollApplied, cfg_SetLoopRerollApplied, 0},
    {"MAW applied", cfg_IsLoopMAWApplied, cfg_SetLoopMAWApplied, 0},
    {"common vars", cfg_IsLoopCommonVarsCreated, cfg_SetLoopCommonVarsCreated, 0},
    {"long version", cfg_IsLoopLongVersion, cfg_SetLoopLongVersion, 0},
    {"short version", cfg_IsLoopShortVersion, cfg_SetLoopShortVersion, 0},
    {"unroll warning", cfg_IsLoopUnrollPragmaWarning, cfg_SetLoopUnrollPragmaWarning, 0},
};

TEST_F(CfgLoopTest, NewLoopStartsWithItsDocumentedState)
{
    void* loop = cfg_NewLoop(tree);
    for (const FlagCase& f : kFlags)
        EXPECT_EQ(f.get(loop), f.initial) << f.name;
    const Getter zero[] = {cfg_IsOvlLoopTwinParalleled,
                           cfg_IsLoopUseHardwareLoopCounter,
                           cfg_IsLoopSwlcRm,
                           cfg_IsLoopContainsRotate,
                           cfg_IsLoopSavePrePostLoops,
                           cfg_IsLoopMarkedForShiftCounters,
                           cfg_IsLoopPartUnrollApplied,
                           cfg_IsLoopContainCounterLeak,
                           cfg_GetLoopNestingType,
                           cfg_GetLoopPredictedII,
                           cfg_GetLoopPredictedCombOpersNum,
                           cfg_IsLoopOverlappedLoopCopy,
                           cfg_IsLoopItersAccuracyFail,
                           cfg_IsLoopItersTooMany,
                           cfg_IsLoopItersSmall};
    for (Getter g : zero)
        EXPECT_EQ(g(loop), 0u);
    EXPECT_EQ(cfg_IsLoopItersKnown(loop), 1u);
    EXPECT_EQ(cfg_GetLoopMinItersNum(loop), 1u);
    EXPECT_EQ(cfg_GetLoopMaxItersNum(loop), 0u);
    cfg_Loop_r* r = cfg_GetLoopRec(loop);
    EXPECT_EQ(r->hw_unroll, 1u);
    EXPECT_EQ(r->unroll, 1u);
    EXPECT_EQ(r->small[0], 255u);
    EXPECT_EQ(r->small[1], 255u);
    EXPECT_EQ(r->flags_b >> 31, 1u) << "the first flag of word B";
    EXPECT_EQ(r->head, nullptr);
    EXPECT_EQ(r->lda_cinfo, nullptr) << "no loop dependence data in this procedure";
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP), nullptr);
}

// Every flag sets exactly its own bit: the whole record but that bit stays as it was, from a
// record of all zeros and from one of all ones.
TEST_F(CfgLoopTest, EachFlagLeavesItsNeighboursAlone)
{
    void* loop = cfg_NewLoop(tree);
    cfg_Loop_r* r = cfg_GetLoopRec(loop);
    for (unsigned fill : {0x00u, 0xFFu}) {
        for (const FlagCase& f : kFlags) {
            std::memset(r, (int)fill, sizeof *r);
            cfg_Loop_r before = *r;
            f.set(loop, fill ? 0 : 1);
            EXPECT_EQ(f.get(loop), fill ? 0u : 1u) << f.name;
            std::bitset<32> a = r->flags_a ^ before.flags_a, b = r->flags_b ^ before.flags_b;
            EXPECT_EQ(a.count() + b.count(), 1u) << f.name;
            cfg_Loop_r masked = *r;
            masked.flags_a = before.flags_a;
            masked.flags_b = before.flags_b;
            EXPECT_EQ(std::memcmp(&masked, &before, sizeof before), 0) << f.name;
        }
    }
    // Multi-bit fields and the text-taking setters.
    std::memset(r, 0, sizeof *r);
    cfg_SetLoopNestingType(loop, 7, "why");
    EXPECT_EQ(cfg_GetLoopNestingType(loop), 3u);
    EXPECT_EQ(r->flags_a, 3u << 13);
    cfg_SetLoopItersKind(loop, CFG_LOOP_ITERS_ACCURACY_FAIL);
    EXPECT_EQ(cfg_IsLoopItersAccuracyFail(loop), 1u);
    EXPECT_EQ(cfg_IsLoopItersKnown(loop), 0u);
    EXPECT_EQ(r->flags_b, 1u << 8);
    cfg_SetLoopPartUnrollApplied(loop);
    cfg_SetLoopContainsCounterLeak(loop);
    EXPECT_EQ(r->flags_b, (1u << 8) | (1u << 24) | (1u << 7));
    cfg_SetLoopUseHardwareLoopCounter(loop, 3, "odd values keep their lowest bit");
    EXPECT_EQ(cfg_IsLoopUseHardwareLoopCounter(loop), 1u);
    cfg_SetLoopUseHardwareLoopCounter(loop, 2, "");
    EXPECT_EQ(cfg_IsLoopUseHardwareLoopCounter(loop), 0u);
}

TEST_F(CfgLoopTest, CountSettersClampOrTruncate)
{
    void* loop = cfg_NewLoop(tree);
    struct Case {
        unsigned in, out;
    };
    for (Case c : {Case{300, 255}, Case{255, 255}, Case{254, 254}, Case{0xFFFFFFFFu, 255}}) {
        cfg_SetLoopPredictedII(loop, c.in);
        EXPECT_EQ(cfg_GetLoopPredictedII(loop), c.out) << c.in;
        cfg_SetLoopPredictedCombOpersNum(loop, c.in);
        EXPECT_EQ(cfg_GetLoopPredictedCombOpersNum(loop), c.out) << c.in;
    }
    EXPECT_EQ(cfg_GetLoopPredictedII(loop), 255u) << "the neighbouring field was not touched";
    for (Case c : {Case{70000, 65535}, Case{65535, 65535}, Case{3, 3}}) {
        cfg_SetLoopMinItersNum(loop, (int)c.in);
        EXPECT_EQ(cfg_GetLoopMinItersNum(loop), c.out) << c.in;
    }
    cfg_SetLoopUsedBaseRegsNum(loop, 65537);
    EXPECT_EQ(cfg_GetLoopUsedBaseRegsNum(loop), 1u);
    cfg_SetLoopUsedPredctRegsNum(loop, 65538, "no clamping");
    EXPECT_EQ(cfg_GetLoopUsedPredctRegsNum(loop), 2u);
    cfg_SetLoopMaxItersNum(loop, 0xFFFFFFFFFFFFull);
    EXPECT_EQ(cfg_GetLoopMaxItersNum(loop), 0xFFFFFFFFFFFFull);
}

TEST_F(CfgLoopTest, OverlappedCopyIsTheUnmarkedTwin)
{
    void* marked = cfg_NewLoop(tree);
    void* copy = cfg_NewLoop(tree);
    cfg_SetLoopMarkedForOverlap(marked, 1);
    cfg_SetLoopTwinLoop(marked, copy, "overlap");
    EXPECT_EQ(cfg_IsLoopOverlappedLoopCopy(marked), 0u);
    EXPECT_EQ(cfg_IsLoopOverlappedLoopCopy(copy), 0u) << "its own twin link is not set yet";
    cfg_SetLoopTwinLoop(copy, marked);
    EXPECT_EQ(cfg_IsLoopOverlappedLoopCopy(copy), 1u);
}

TEST_F(CfgLoopTest, LinkingAHeadKeepsTheFormerHeadsMark)
{
    void* loop = cfg_NewLoop(tree);
    cfg_SetLoopTreeRoot(tree, loop);
    EXPECT_EQ(cfg_GetLoopTreeRoot(tree), loop);
    void* h1 = Bare();
    void* h2 = Bare();
    cfg_LinkLoopWithSource(loop, h1);
    cfg_LinkLoopWithSource(loop, h2);
    EXPECT_EQ(cfg_GetLoopHead(loop), h2);
    EXPECT_EQ(cfg_GetNodeLoop(h2), loop);
    EXPECT_EQ(cfg_IsNodeLoopHead(h2), 1u);
    EXPECT_EQ(cfg_IsNodeLoopHead(h1), 1u);
    int block;
    cfg_SetLoopLexBlock(loop, &block);
    EXPECT_EQ(cfg_GetLoopLexBlock(loop), (void*)&block);
    cfg_SetLoopJoinedExitsSucc(loop, h1);
    EXPECT_EQ(cfg_GetLoopJoinedExitsSucc(loop), h1);
}

TEST_F(CfgLoopTest, LoopDependenceRecordIsAskedForOnlyWhenTheProcedureKeepsThem)
{
    // Results of an analysis alone do not ask; the analysis' own record of the procedure does.
    SetProcState(CFG_PROC_STATE_LDA, 1);
    EXPECT_EQ(cfg_GetLoopRec(cfg_NewLoop(tree))->lda_cinfo, nullptr);
    SetProcState(CFG_PROC_STATE_LDA_DATA, 1);
    EXPECT_EXIT(cfg_NewLoop(tree), testing::ExitedWithCode(1), "lda_NewLoopCinfo");
}

} // namespace

namespace {

// Unlinking a procedure's lexical tree reaches the loops of its loop tree only when asked to.
TEST_F(CfgLoopTest, UnlinkingTheLexicalTreeWithLoopsClearsTheirBlocks)
{
    void* loop = cfg_NewLoop(tree);
    int block;
    cfg_SetLoopLexBlock(loop, &block);
    SetProcState(WUQ_PROC_STATE_LEX_BLOCKS, 1);
    wuq_UnlinkProcLexTree(proc, 0);
    EXPECT_EQ(cfg_GetLoopLexBlock(loop), (void*)&block);
    SetProcState(WUQ_PROC_STATE_LEX_UNLINKED, 0);
    SetProcState(WUQ_PROC_STATE_LEX_BLOCKS, 1);
    wuq_UnlinkProcLexTree(proc, 1);
    EXPECT_EQ(cfg_GetLoopLexBlock(loop), nullptr);
}

} // namespace

namespace {

// The walks over a loop's body from its head: the nodes of the loop with its nested loops, and
// the exits as edges or as the nodes they reach (each once).
//   start -> h;  h -> b, x2;  b -> ih, x1;  ih -> ih, h;  x1, x2 -> stop
// with the loop {h, b} headed by h and, nested in it, the loop {ih} headed by ih.
class CfgLoopWalkTest : public CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        NewGraph();
        start = Bare(CFG_NODE_START);
        h = Bare();
        b = Bare(CFG_NODE_IF);
        ih = Bare(CFG_NODE_IF);
        x1 = Bare();
        x2 = Bare();
        stop = Bare(CFG_NODE_STOP);
        cfg_SetGraphStart(graph, start);
        cfg_SetGraphStop(graph, stop);
        Edge(start, h, CFG_EDGE_SIMPLE);
        Edge(h, b, CFG_EDGE_IF);
        h_x2 = Edge(h, x2, CFG_EDGE_IF);
        Edge(b, ih, CFG_EDGE_IF);
        b_x1 = Edge(b, x1, CFG_EDGE_IF);
        Edge(ih, ih, CFG_EDGE_IF);
        ih_h = Edge(ih, h, CFG_EDGE_IF);
        Edge(x1, stop, CFG_EDGE_SIMPLE);
        Edge(x2, stop, CFG_EDGE_SIMPLE);
        NewTree();
        outer = Loop(root, h, {h, b});
        inner = Loop(outer, ih, {ih});
    }

    // The references of a chain of units, sorted, and the chain freed.
    static std::vector<void*> Take(list_Unit_r* list)
    {
        std::vector<void*> refs;
        for (list_Unit_r* u = list; u != nullptr && (u != list || refs.empty()); u = u->next)
            refs.push_back(list_GetRef(u));
        if (list != nullptr) list_DeleteDir(list, 0);
        std::sort(refs.begin(), refs.end());
        return refs;
    }
    static std::vector<void*> Sorted(std::vector<void*> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    void *start, *h, *b, *ih, *x1, *x2, *stop;
    void *h_x2, *b_x1, *ih_h;
    void *outer, *inner;
};

TEST_F(CfgLoopWalkTest, BodyAndExitsOfNestedLoops)
{
    // Twice, so that a walk that left its marks behind shows in the second answer.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Take(cfg_MakeLoopNodeList(outer)), Sorted({h, b, ih}));
        EXPECT_EQ(Take(cfg_MakeLoopNodeList(inner)), Sorted({ih}));
        EXPECT_EQ(Take(cfg_FindLoopExits(outer, 1)), Sorted({h_x2, b_x1}));
        EXPECT_EQ(Take(cfg_FindLoopExits(outer, 0)), Sorted({x1, x2}));
        EXPECT_EQ(Take(cfg_FindLoopExits(inner, 1)), Sorted({ih_h}));
        EXPECT_EQ(Take(cfg_FindLoopExits(inner, 0)), Sorted({h}));
    }
    // The root has no exits; a loop without a head has no body.
    EXPECT_EQ(cfg_FindLoopExits(root, 1), nullptr);
    cfg_SetLoopHead(inner, nullptr);
    EXPECT_EQ(cfg_MakeLoopNodeList(inner), nullptr);
    EXPECT_EQ(cfg_FindLoopExits(inner, 0), nullptr);
}

} // namespace
