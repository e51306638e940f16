// Lexical blocks of loops: a loop takes the block of its body when it is entered from outside it,
// gets a block made for it when it is entered from inside, and gets none when its operations leave
// the block or it is infinite or irreducible; and which loops count as infinite.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfo_infloop.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "support/graph.h"
#include "wuq/wuq_lexblock.h"

namespace {

class WuqLoopLexTest : public CfgTest {
protected:
    void* Block(void* parent) { return wuq_NewLexicalBlock(parent, proc); }
    static void In(void* oper, void* block) { wuq_AsOper(oper)->lex_block = block; }
    static void* BlockOf(void* oper) { return wuq_AsOper(oper)->lex_block; }
    static void MarkBack(void* from, void* to)
    {
        cfg_SetEdgeFlag(EdgeTo(from, to), CFG_EDGE_FLAG_BACK, 1);
    }
    static std::vector<void*> Children(void* block)
    {
        std::vector<void*> v;
        for (void* c = wuq_GetLexBlockFirstChild(block); c != nullptr;
             c = wuq_GetLexBlockNextChild(c))
            v.push_back(c);
        return v;
    }
    void Run()
    {
        SetProcState(WUQ_PROC_STATE_LEX_BLOCKS, 1);
        wuq_SetLoopsLexBlocks(proc);
    }

    // start -> pre -> head -> {body -> head, out -> stop}
    //   pre:  a = read(p)
    //   head: if (read(i) < 4)
    //   body: write(s, read(s) + read(q))
    //   out:  return
    struct While {
        void *pre, *head, *body, *out, *loop;
        wuq_Oper_r *pre_read, *head_read, *body_read, *body_read2, *body_write, *out_ret;
    };
    While BuildWhile()
    {
        While w{};
        auto* lpre = Label();
        auto* lhead = Label();
        auto* lbody = Label();
        auto* lout = Label();
        End(lpre);
        Place(lpre);
        w.pre_read = Read(Var("p"));
        End(lhead);
        Place(lhead);
        w.head_read = Read(Var("i"));
        Branch(Cmp(w.head_read, Const(4)), lbody, lout);
        Place(lbody);
        void* s = Var("s");
        w.body_read = Read(s);
        w.body_read2 = Read(Var("q"));
        w.body_write = Write(s, Arith(WUQ_OPER_ADD_I, w.body_read, w.body_read2));
        End(lhead);
        Place(lout);
        w.out_ret = Ret(nullptr);
        EXPECT_NE(Build(), nullptr);
        w.pre = NodeOf(lpre);
        w.head = NodeOf(lhead);
        w.body = NodeOf(lbody);
        w.out = NodeOf(lout);
        EXPECT_EQ(cfg_GetEdgeSource(Preds(w.pre)[0]), cfg_GetGraphStart(graph));
        NewTree();
        w.loop = Loop(root, w.head, {w.head, w.body});
        MarkBack(w.body, w.head);
        return w;
    }
};

TEST_F(WuqLoopLexTest, LoopEnteredFromAnEnclosingBlockTakesItsBodyBlock)
{
    While w = BuildWhile();
    void* outer = Block(nullptr);
    void* body = Block(outer);
    In(w.pre_read, outer);
    for (wuq_Oper_r* o : {w.head_read, w.body_read, w.body_read2, w.body_write})
        In(o, body);

    // Nothing while the references are not valid.
    wuq_SetLoopsLexBlocks(proc);
    EXPECT_EQ(cfg_GetLoopLexBlock(w.loop), nullptr);

    Run();
    EXPECT_EQ(cfg_GetLoopLexBlock(w.loop), body);
    EXPECT_EQ(cfg_GetLoopLexBlock(root), nullptr);
    EXPECT_EQ(Children(outer), std::vector<void*>{body});
    EXPECT_TRUE(Children(body).empty());
    EXPECT_EQ(BlockOf(w.body_write), body);
}

TEST_F(WuqLoopLexTest, LoopEnteredFromInsideItsBlockGetsANewBlockOverItsOwnParts)
{
    // outer
    //   b (the head and part of the body; also before the loop)
    //     c     (only its child g holds loop operations)
    //       g   (loop)
    //     d     (after the loop)
    //     e     (loop)
    While w = BuildWhile();
    void* outer = Block(nullptr);
    void* b = Block(outer);
    void* c = Block(b);
    void* g = Block(c);
    void* d = Block(b);
    void* e = Block(b);
    wuq_SetLexBlockStrictAliasingEnabled(b, 0);
    wuq_SetLexBlockIpaSimpleEnabled(b, 1);
    In(w.pre_read, b);
    In(w.head_read, b);
    In(w.body_read, g);
    In(w.body_read2, e);
    In(w.body_write, b);
    In(w.out_ret, d);

    Run();
    void* n = cfg_GetLoopLexBlock(w.loop);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(wuq_GetLexBlockParent(n), b);
    EXPECT_EQ(wuq_GetLexBlockFirstChild(b), n);
    EXPECT_EQ(wuq_IsLexBlockEnableStrictAliasing(n), 0u);
    EXPECT_EQ(wuq_IsLexBlockIpaSimpleEnabled(n), 1u);
    // The children holding loop operations moved under the new block; the one after it stayed.
    std::vector<void*> moved = Children(n);
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_NE(std::find(moved.begin(), moved.end(), c), moved.end());
    EXPECT_NE(std::find(moved.begin(), moved.end(), e), moved.end());
    EXPECT_EQ(Children(b), (std::vector<void*>{n, d}));
    EXPECT_EQ(wuq_GetLexBlockParent(c), n);
    EXPECT_EQ(wuq_GetLexBlockParent(g), c);
    EXPECT_TRUE(wuq_IsLexBlockContainsBlock(n, g));
    // The loop's operations of the loop's outer block now lie in the new one.
    EXPECT_EQ(BlockOf(w.head_read), n);
    EXPECT_EQ(BlockOf(w.body_write), n);
    EXPECT_EQ(BlockOf(w.body_read), g);
    EXPECT_EQ(BlockOf(w.pre_read), b);
    EXPECT_EQ(BlockOf(w.out_ret), d);
}

TEST_F(WuqLoopLexTest, LoopReachingOutsideItsBlockGetsNone)
{
    enum Where { OUTER, BODY, SIBLING, NONE };
    struct Case {
        const char* what;
        Where pre;       // block of the operation before the loop
        Where body_read; // block of one loop operation
    } cases[] = {
        {"entered from a sibling block", SIBLING, BODY},
        {"entered from inside, an operation in a sibling block", BODY, SIBLING},
        {"entered from inside, an operation in the enclosing block", BODY, OUTER},
        {"entered with no block before it, an operation in a sibling block", NONE, SIBLING},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        While w = BuildWhile();
        void* outer = Block(nullptr);
        void* sibling = Block(outer);
        void* body = Block(outer);
        void* at[] = {outer, body, sibling, nullptr};
        In(w.pre_read, at[k.pre]);
        In(w.head_read, body);
        In(w.body_write, body);
        In(w.body_read, at[k.body_read]);
        Run();
        EXPECT_EQ(cfg_GetLoopLexBlock(w.loop), nullptr);
        EXPECT_EQ(Children(outer), (std::vector<void*>{body, sibling}));
        EXPECT_TRUE(Children(body).empty());
        EXPECT_EQ(BlockOf(w.head_read), body);
        EXPECT_EQ(BlockOf(w.body_write), body);
    }
}

TEST_F(WuqLoopLexTest, IrreducibleLoopAndLoopWithoutABlockGetNone)
{
    While w = BuildWhile();
    void* outer = Block(nullptr);
    void* body = Block(outer);
    In(w.pre_read, outer);
    In(w.body_write, body);

    // The head has no block and its branch ends the walk along the head's chain.
    Run();
    EXPECT_EQ(cfg_GetLoopLexBlock(w.loop), nullptr);

    In(w.head_read, body);
    cfg_SetLoopReducible(w.loop, 0);
    Run();
    EXPECT_EQ(cfg_GetLoopLexBlock(w.loop), nullptr);
    EXPECT_TRUE(Children(body).empty());
}

// start -> l1 -> {spin -> spin, head -> {body -> head, out -> stop}}
struct SpinAndWhile {
    void *spin, *head, *body, *out, *spin_loop, *while_loop;
    wuq_Oper_r *pre_read, *spin_read, *head_read;
};

class WuqInfLoopTest : public WuqLoopLexTest {
protected:
    SpinAndWhile Build2()
    {
        SpinAndWhile s{};
        auto* l1 = Label();
        auto* spin = Label();
        auto* head = Label();
        auto* body = Label();
        auto* out = Label();
        End(l1);
        Place(l1);
        s.pre_read = Read(Var("x"));
        Branch(Cmp(s.pre_read, Const(0)), spin, head);
        Place(spin);
        s.spin_read = Read(Var("y"));
        End(spin);
        Place(head);
        s.head_read = Read(Var("i"));
        Branch(Cmp(s.head_read, Const(4)), body, out);
        Place(body);
        End(head);
        Place(out);
        Ret(nullptr);
        EXPECT_NE(Build(), nullptr);
        s.spin = NodeOf(spin);
        s.head = NodeOf(head);
        s.body = NodeOf(body);
        s.out = NodeOf(out);
        NewTree();
        s.spin_loop = Loop(root, s.spin, {s.spin});
        s.while_loop = Loop(root, s.head, {s.head, s.body});
        MarkBack(s.spin, s.spin);
        MarkBack(s.body, s.head);
        return s;
    }
};

TEST_F(WuqInfLoopTest, LoopIsInfiniteWhenNoExitOrOnlyFictitiousOnesLeaveIt)
{
    SpinAndWhile s = Build2();
    void* exit = EdgeTo(s.head, s.out);
    // A second way out of the loop, from its latch.
    void* extra = Edge(s.body, s.out, CFG_EDGE_IF);
    struct Case {
        const char* what;
        unsigned exit_fict, extra_fict;
        int infinite;
    } cases[] = {
        {"two real exits", 0, 0, 0},
        {"a real exit and a fictitious one", 1, 0, 0},
        {"a fictitious exit and a real one", 0, 1, 0},
        {"only fictitious exits", 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cfg_SetEdgeFlag(exit, CFG_EDGE_FLAG_FICT, k.exit_fict);
        cfg_SetEdgeFlag(extra, CFG_EDGE_FLAG_FICT, k.extra_fict);
        EXPECT_EQ(cfo_IsLoopInfinite(s.while_loop), k.infinite);
    }
    EXPECT_EQ(cfo_IsLoopInfinite(s.spin_loop), 1);
}

TEST_F(WuqInfLoopTest, LoopGivenAFictitiousExitStaysInfiniteAndGetsNoBlock)
{
    SpinAndWhile s = Build2();
    EXPECT_EQ(cfo_IsLoopInfinite(s.spin_loop), 1);
    EXPECT_EQ(cfo_IsLoopInfinite(s.while_loop), 0);
    ASSERT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
    EXPECT_EQ(cfo_IsLoopInfinite(s.spin_loop), 1);
    EXPECT_EQ(cfo_IsLoopInfinite(s.while_loop), 0);

    void* outer = Block(nullptr);
    void* spin_block = Block(outer);
    void* while_block = Block(outer);
    In(s.pre_read, outer);
    In(s.spin_read, spin_block);
    In(s.head_read, while_block);
    Run();
    EXPECT_EQ(cfg_GetLoopLexBlock(s.spin_loop), nullptr);
    EXPECT_EQ(cfg_GetLoopLexBlock(s.while_loop), while_block);
}

TEST_F(WuqInfLoopTest, BackEdgeMarkCountsOnlyOnEdgesIntoTheLoopsHead)
{
    SpinAndWhile s = Build2();
    void* back = EdgeTo(s.body, s.head);
    void* entry = Preds(s.head)[0] == back ? Preds(s.head)[1] : Preds(s.head)[0];
    EXPECT_EQ(cfg_IsEdgeLoopBack(back, s.while_loop), 1);
    EXPECT_EQ(cfg_IsEdgeLoopBack(back, s.spin_loop), 0);
    EXPECT_EQ(cfg_IsEdgeLoopBack(entry, s.while_loop), 0);
    cfg_SetEdgeFlag(entry, CFG_EDGE_FLAG_BACK, 1);
    EXPECT_EQ(cfg_IsEdgeLoopBack(entry, s.while_loop), 1);
}

// ---- Nests -------------------------------------------------------------------------------------

// start -> pre -> oh -> {ih -> {ib -> ih, latch -> oh}, out -> stop}, every operation of both
// loops in one block b, the code before them in the enclosing one, and the outer head's last read
// in b or in the enclosing block.
TEST_F(WuqLoopLexTest, InnerLoopSharingItsOuterLoopsBlockGetsOneInsideIt)
{
    struct Case {
        const char* what;
        bool head_tail_outside;
    } cases[] = {
        {"inner loop entered from inside the shared block", false},
        {"inner loop entered from the enclosing block: the outer loop has the block", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        auto* lpre = Label();
        auto* loh = Label();
        auto* lih = Label();
        auto* lib = Label();
        auto* llatch = Label();
        auto* lout = Label();
        End(lpre);
        Place(lpre);
        auto* pre_read = Read(Var("p"));
        End(loh);
        Place(loh);
        auto* oh_read = Read(Var("i"));
        auto* oh_tail = Read(Var("k"));
        Branch(Cmp(oh_read, oh_tail), lih, lout);
        Place(lih);
        auto* ih_read = Read(Var("j"));
        Branch(Cmp(ih_read, Const(4)), lib, llatch);
        Place(lib);
        void* t = Var("t");
        auto* ib_read = Read(t);
        auto* ib_write = Write(t, ib_read);
        End(lih);
        Place(llatch);
        auto* latch_write = Write(Var("u"), Const(1));
        End(loh);
        Place(lout);
        Ret(nullptr);
        ASSERT_NE(Build(), nullptr);
        void* oh = NodeOf(loh);
        void* ih = NodeOf(lih);
        void* ib = NodeOf(lib);
        void* latch = NodeOf(llatch);
        NewTree();
        void* outer_loop = Loop(root, oh, {oh, latch});
        void* inner_loop = Loop(outer_loop, ih, {ih, ib});
        MarkBack(ib, ih);
        MarkBack(latch, oh);

        void* outer = Block(nullptr);
        void* b = Block(outer);
        In(pre_read, outer);
        for (wuq_Oper_r* o : {oh_read, oh_tail, ih_read, latch_write, ib_write, ib_read})
            In(o, b);
        if (k.head_tail_outside) In(oh_tail, outer);
        Run();

        EXPECT_EQ(cfg_GetLoopLexBlock(outer_loop), b);
        void* n = cfg_GetLoopLexBlock(inner_loop);
        ASSERT_NE(n, nullptr);
        EXPECT_NE(n, b);
        EXPECT_EQ(wuq_GetLexBlockParent(n), b);
        EXPECT_EQ(BlockOf(ih_read), n);
        EXPECT_EQ(BlockOf(ib_write), n);
        EXPECT_EQ(BlockOf(oh_read), b);
        EXPECT_EQ(BlockOf(latch_write), b);
    }
}

TEST_F(WuqLoopLexTest, NewBlockIsMadeOnlyForASmallNest)
{
    // Loops without nodes inside the while loop shape its nest; they have no exit, so they are
    // left alone themselves.
    struct Case {
        const char* what;
        int depth; // a chain of nested loops this deep below the loop
        int flat;  // and this many loops directly inside it
        bool made;
    } cases[] = {
        {"three levels below", 3, 0, true},
        {"four levels below", 4, 0, false},
        {"sixteen loops in all", 0, 15, true},
        {"seventeen loops in all", 0, 16, false},
        {"three levels and sixteen in all", 3, 12, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        While w = BuildWhile();
        void* outer = Block(nullptr);
        void* b = Block(outer);
        In(w.pre_read, b);
        In(w.head_read, b);
        void* l = w.loop;
        for (int i = 0; i < k.depth; i++)
            l = Loop(l, nullptr, {});
        for (int i = 0; i < k.flat; i++)
            Loop(w.loop, nullptr, {});
        Run();
        void* n = cfg_GetLoopLexBlock(w.loop);
        EXPECT_EQ(n != nullptr, k.made);
        EXPECT_EQ(BlockOf(w.head_read), k.made ? n : b);
    }
}

} // namespace
