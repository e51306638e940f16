// Loop records and the loop tree: the per-loop facts every loop phase reads and writes, their
// packed flag words and clamped setters, and the making of loop trees and loops.
#ifndef VYQ_CFG_CFG_LOOP_H
#define VYQ_CFG_CFG_LOOP_H

#include <cstddef>
#include <cstdint>

#include "cfg/cfg_graph.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/mem_manager.h"

enum cfg_LoopItersKind_t : unsigned int {
    CFG_LOOP_ITERS_KNOWN = 0,
    CFG_LOOP_ITERS_ACCURACY_FAIL = 1,
    CFG_LOOP_ITERS_TOO_MANY = 2,
    CFG_LOOP_ITERS_SMALL = 3,
};

// Set by the nesting phases; stored here without meaning.
typedef unsigned int cfg_NestingLoopType_t;

// User data of a node of the loop-tree graph.
struct cfg_Loop_r {
    void* head;              // control-flow node heading the loop
    void* bypass;            // two-way node that lets execution skip the loop
    void* thin_prof;         // owned
    void* lex_block;         // wuq lexical block of the body; the procedure's
    void* lda_info;          // handed back to the dependence analysis on deletion
    void* lda_cinfo;         // owned
    void* rtc_info;          // run-time memory disambiguation data; owned
    void* joined_exits_succ; // common successor of the exits
    void* twin;              // twin made by overlapping
    uint64_t words[2];       // kept for other subsystems
    void* pragma_info;       // the pragma handling's
    list_Unit_r* owned_list; // deleted with the loop
    uint64_t max_iters;
    uint16_t min_iters;
    uint16_t used_base_regs;
    uint16_t used_predct_regs;
    uint16_t hw_unroll; // 1: none
    uint16_t unroll;    // 1: none
    uint8_t small[2];   // kept for other subsystems; 255 in a new loop
    uint32_t flags_a;
    uint32_t flags_b;
};

// Initial flag words of a new loop: in B the top flag and the four "possible" flags.
#define CFG_LOOP_FLAGS_A_INIT 0u
#define CFG_LOOP_FLAGS_B_INIT ((1u << 31) | (1u << 25) | (1u << 22) | (1u << 21) | (1u << 20))

// The walk record shared by the recursive loop walks; one walk at a time.
struct cfg_LoopWalkInfo_t {
    unsigned cfg_marker;
    unsigned loop_marker;
    void* node_set;
    list_Unit_r* list;
    int collect_edges;
    void* own_loop;
    int whole_subtree;
};
extern cfg_LoopWalkInfo_t cfg_LoopWalkInfo;

// The head a released loop is left with while its storage stays out of reuse (debug builds).
extern char cfg_ReleasedLoopHead;

// A loop released by an edit of the tree is either back in its pool (which then names no pool
// for it) or, in debug builds, kept out of reuse with the released head: a reference kept past
// the edit is caught here instead of reading whichever loop took the storage over.
inline cfg_Loop_r* cfg_GetLoopRec(const void* loop)
{
    cfg_Loop_r* l = (cfg_Loop_r*)loop;
    VYQ_CHECK(mem_GetEntryPool(loop) != nullptr && l->head != (void*)&cfg_ReleasedLoopHead,
              "stale loop reference");
    return l;
}

inline void cfg_PutLoopBits(uint32_t* word, unsigned shift, unsigned width, unsigned v)
{
    uint32_t mask = ((1u << width) - 1u) << shift;
    *word = (*word & ~mask) | ((v << shift) & mask);
}

// ---- Reference fields
// ----------------------------------------------------------------------------
inline void* cfg_GetLoopHead(const void* loop)
{
    return cfg_GetLoopRec(loop)->head;
}
inline void cfg_SetLoopHead(void* loop, void* node)
{
    cfg_GetLoopRec(loop)->head = node;
}
inline void* cfg_GetLoopBypass(const void* loop)
{
    return cfg_GetLoopRec(loop)->bypass;
}
inline void cfg_SetLoopBypass(void* loop, void* node)
{
    cfg_GetLoopRec(loop)->bypass = node;
}
inline void* cfg_GetLoopLDAInfo(const void* loop)
{
    return cfg_GetLoopRec(loop)->lda_info;
}
inline void cfg_SetLoopLDAInfo(void* loop, void* info)
{
    cfg_GetLoopRec(loop)->lda_info = info;
}
inline void* cfg_GetLoopLexBlock(const void* loop)
{
    return cfg_GetLoopRec(loop)->lex_block;
}
inline void cfg_SetLoopLexBlock(void* loop, void* block)
{
    cfg_GetLoopRec(loop)->lex_block = block;
}
inline void* cfg_GetLoopJoinedExitsSucc(const void* loop)
{
    return cfg_GetLoopRec(loop)->joined_exits_succ;
}
inline void cfg_SetLoopJoinedExitsSucc(void* loop, void* node)
{
    cfg_GetLoopRec(loop)->joined_exits_succ = node;
}
inline void* cfg_GetLoopTwinLoop(const void* loop)
{
    return cfg_GetLoopRec(loop)->twin;
}
inline void cfg_SetLoopTwinLoop(void* loop, void* twin, const char* /*why*/ = nullptr)
{
    cfg_GetLoopRec(loop)->twin = twin;
}

// ---- Counts
// --------------------------------------------------------------------------------------
inline uint64_t cfg_GetLoopMaxItersNum(const void* loop)
{
    return cfg_GetLoopRec(loop)->max_iters;
}
inline void cfg_SetLoopMaxItersNum(void* loop, uint64_t n)
{
    cfg_GetLoopRec(loop)->max_iters = n;
}
inline unsigned cfg_GetLoopMinItersNum(const void* loop)
{
    return cfg_GetLoopRec(loop)->min_iters;
}
// Counts above 65535 stay 65535.
inline void cfg_SetLoopMinItersNum(void* loop, int n)
{
    cfg_GetLoopRec(loop)->min_iters = n > 65535 ? (uint16_t)65535 : (uint16_t)n;
}
inline unsigned cfg_GetLoopUsedBaseRegsNum(const void* loop)
{
    return cfg_GetLoopRec(loop)->used_base_regs;
}
inline void cfg_SetLoopUsedBaseRegsNum(void* loop, unsigned n, const char* /*why*/ = nullptr)
{
    cfg_GetLoopRec(loop)->used_base_regs = (uint16_t)n;
}
inline unsigned cfg_GetLoopUsedPredctRegsNum(const void* loop)
{
    return cfg_GetLoopRec(loop)->used_predct_regs;
}
inline void cfg_SetLoopUsedPredctRegsNum(void* loop, unsigned n, const char* /*why*/ = nullptr)
{
    cfg_GetLoopRec(loop)->used_predct_regs = (uint16_t)n;
}

// ---- Flag word A ----
inline unsigned cfg_GetLoopPredictedCombOpersNum(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 24) & 0xFFu;
}
inline void cfg_SetLoopPredictedCombOpersNum(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 24, 8, v > 255u ? 255u : v);
}
inline unsigned cfg_GetLoopPredictedII(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 16) & 0xFFu;
}
inline void cfg_SetLoopPredictedII(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 16, 8, v > 255u ? 255u : v);
}
inline unsigned cfg_GetLoopPredictedMAW(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 15) & 0x1u;
}
inline void cfg_SetLoopPredictedMAW(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 15, 1, v);
}
inline unsigned cfg_GetLoopNestingType(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 13) & 0x3u;
}
inline void cfg_SetLoopNestingType(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 13, 2, v);
}
inline unsigned cfg_IsLoopReducible(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 12) & 0x1u;
}
inline void cfg_SetLoopReducible(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 12, 1, v);
}
inline unsigned cfg_IsLoopMarkedForOverlap(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 11) & 0x1u;
}
inline void cfg_SetLoopMarkedForOverlap(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 11, 1, v);
}
inline unsigned cfg_IsOvlLoopTwinParalleled(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 10) & 0x1u;
}
inline void cfg_SetOvlLoopTwinParalleled(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 10, 1, v);
}
inline unsigned cfg_IsLoopConverted2DW(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 8) & 0x1u;
}
inline void cfg_SetLoopConverted2DW(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 8, 1, v);
}
inline unsigned cfg_IsLoopRsaApplied(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 7) & 0x1u;
}
inline void cfg_SetLoopRsaApplied(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 7, 1, v);
}
inline unsigned cfg_IsLoopSoftpipeApply(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 6) & 0x1u;
}
inline void cfg_SetLoopSoftpipeFlag(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 6, 1, v);
}
inline unsigned cfg_IsLoopUseHardwareLoopCounter(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 5) & 0x1u;
}
inline void cfg_SetLoopUseHardwareLoopCounter(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 5, 1, v);
}
inline unsigned cfg_IsLoopSwlcRm(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 4) & 0x1u;
}
inline void cfg_SetLoopSwlcRm(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 4, 1, v);
}
inline unsigned cfg_IsLoopContainsRotate(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 3) & 0x1u;
}
inline void cfg_SetLoopContainsRotate(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 3, 1, v);
}
inline unsigned cfg_IsOvlLoopChains(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 2) & 0x1u;
}
inline void cfg_SetOvlLoopAppliedChains(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 2, 1, v);
}
inline unsigned cfg_IsLoopCounterFict(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_a >> 1) & 0x1u;
}
inline void cfg_SetLoopCounterIsFict(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_a, 1, 1, v);
}
// ---- Flag word B ----
inline unsigned cfg_IsLoopAppliedSpred(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 30) & 0x1u;
}
inline void cfg_SetLoopAppliedSpred(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 30, 1, v);
}
inline unsigned cfg_IsLoopSpredCC(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 29) & 0x1u;
}
inline void cfg_SetLoopIsSpredCC(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 29, 1, v);
}
inline unsigned cfg_IsLoopSavePrePostLoops(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 27) & 0x1u;
}
inline void cfg_SetLoopSavePrePostLoops(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 27, 1, v);
}
inline unsigned cfg_IsLoopMarkedForShiftCounters(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 26) & 0x1u;
}
inline void cfg_SetLoopMarkedForShiftCounters(void* loop, unsigned v, const char* /*why*/ = nullptr)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 26, 1, v);
}
inline unsigned cfg_IsLoopUnrollPossible(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 25) & 0x1u;
}
inline void cfg_SetLoopUnrollPossible(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 25, 1, v);
}
inline unsigned cfg_IsLoopPartUnrollApplied(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 24) & 0x1u;
}
inline void cfg_SetLoopPartUnrollApplied(void* loop)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 24, 1, 1);
}
inline unsigned cfg_IsLoopMarkedForSoftpipe(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 23) & 0x1u;
}
inline void cfg_SetLoopMarkedForSoftpipe(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 23, 1, v);
}
inline unsigned cfg_IsLoopSoftpipePossible(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 22) & 0x1u;
}
inline void cfg_SetLoopSoftpipePossible(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 22, 1, v);
}
inline unsigned cfg_IsLoopFusionPossible(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 21) & 0x1u;
}
inline void cfg_SetLoopFusionPossible(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 21, 1, v);
}
inline unsigned cfg_IsLoopParallelPossible(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 20) & 0x1u;
}
inline void cfg_SetLoopParallelPossible(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 20, 1, v);
}
inline unsigned cfg_IsLoopIterExactCalc(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 19) & 0x1u;
}
inline void cfg_SetLoopIterExactCalc(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 19, 1, v);
}
inline unsigned cfg_IsLoopSingleVarExpanded(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 18) & 0x1u;
}
inline void cfg_SetLoopSingleVarExpanded(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 18, 1, v);
}
inline unsigned cfg_IsLoopIndVarSigned(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 17) & 0x1u;
}
inline void cfg_SetLoopIndVarSigned(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 17, 1, v);
}
inline unsigned cfg_IsLoopRerollApplied(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 16) & 0x1u;
}
inline void cfg_SetLoopRerollApplied(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 16, 1, v);
}
inline unsigned cfg_IsLoopMAWApplied(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 15) & 0x1u;
}
inline void cfg_SetLoopMAWApplied(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 15, 1, v);
}
inline unsigned cfg_IsLoopCommonVarsCreated(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 13) & 0x1u;
}
inline void cfg_SetLoopCommonVarsCreated(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 13, 1, v);
}
inline unsigned cfg_IsLoopLongVersion(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 12) & 0x1u;
}
inline void cfg_SetLoopLongVersion(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 12, 1, v);
}
inline unsigned cfg_IsLoopShortVersion(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 11) & 0x1u;
}
inline void cfg_SetLoopShortVersion(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 11, 1, v);
}
inline unsigned cfg_IsLoopUnrollPragmaWarning(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 10) & 0x1u;
}
inline void cfg_SetLoopUnrollPragmaWarning(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 10, 1, v);
}
inline unsigned cfg_GetLoopItersKind(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 8) & 0x3u;
}
inline void cfg_SetLoopItersKind(void* loop, unsigned v)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 8, 2, v);
}
inline unsigned cfg_IsLoopContainCounterLeak(const void* loop)
{
    return (cfg_GetLoopRec(loop)->flags_b >> 7) & 0x1u;
}
inline void cfg_SetLoopContainsCounterLeak(void* loop)
{
    cfg_PutLoopBits(&cfg_GetLoopRec(loop)->flags_b, 7, 1, 1);
}

// ---- Iteration-count kind
// ------------------------------------------------------------------------
inline unsigned cfg_IsLoopItersKnown(const void* loop)
{
    return cfg_GetLoopItersKind(loop) == CFG_LOOP_ITERS_KNOWN;
}
inline unsigned cfg_IsLoopItersAccuracyFail(const void* loop)
{
    return cfg_GetLoopItersKind(loop) == CFG_LOOP_ITERS_ACCURACY_FAIL;
}
inline unsigned cfg_IsLoopItersTooMany(const void* loop)
{
    return cfg_GetLoopItersKind(loop) == CFG_LOOP_ITERS_TOO_MANY;
}
inline unsigned cfg_IsLoopItersSmall(const void* loop)
{
    return cfg_GetLoopItersKind(loop) == CFG_LOOP_ITERS_SMALL;
}

// A loop that overlapping made as the copy of its marked twin.
inline unsigned cfg_IsLoopOverlappedLoopCopy(const void* loop)
{
    return !cfg_IsLoopMarkedForOverlap(loop) && cfg_GetLoopTwinLoop(loop) != nullptr;
}

// ---- Loop tree
// ----------------------------------------------------------------------------------- A loop tree
// over the control-flow graph, linked both ways; it has no loops yet.
void* cfg_InitLoopTree(void* cfgraph);
// The loop's parent in the loop tree, or null for the root.
inline void* cfg_GetLoopOuterLoop(const void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}
void cfg_SetLoopTreeRoot(void* tree, void* loop);
inline void* cfg_GetLoopTreeRoot(const void* tree)
{
    return cfg_GetGraphRec(tree)->start;
}
// A new loop with no head and no edges; the caller links and hangs it.
void* cfg_NewLoop(void* tree);
// Makes the node the loop's head; a former head keeps its mark.
void cfg_LinkLoopWithSource(void* loop, void* node);
// The former head (if any) loses its loop-head flag and keeps its loop; the node heads the loop.
// Returns the loop.
void* cfg_ChangeLoopHead(void* loop, void* node);

// ---- Copies and hand-overs ---------------------------------------------------------------------

// A new loop carrying the loop's lasting facts, headed by the node and hung under the loop's
// outer loop; with the flag, under the loop of the copy of the outer loop's head when that head
// was copied too. The copy has no inner loops, no bypass and no owned list; nodes other than its
// head keep their loops.
void* cfg_MakeLoopCopy(void* loop, void* node, int copy_nest);
// After the new node took over part of the old head's edges: when both still close a loop, the new
// node heads a copy of the old node's loop (returned); when the old node closes none any more, the
// new node takes the loop over; otherwise (or when the old node heads nothing) the new node heads
// nothing. The last argument is not read.
void* cfg_CorrectLoopHead(void* old_node, void* new_node, int copy_nest, int unused);
// Hands the old loop's information to the loop that replaces it in a rebuilt tree; first is 1 for
// the first loop that receives it, which alone takes the run-time checks and pragmas.
void cfg_CopyLoopInfo(void* old_loop, void* new_loop, int first);

#endif
