// Blocks: finding a block's start, new blocks, copies, deletion, joining, cleaning and the
// replacement of block ends, with use counts checked through every edit.
#include <gtest/gtest.h>

#include "tests/param_name.h"
#include "wuq/tests/wuq_block_fixture.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_blockdiv.h"

namespace {

class WuqBlock : public WuqBlockTest {
protected:
    // A detached block ENTER ... END(to) holding what build appends; returns the ENTER.
    template <typename F>
    wuq_Oper_r* Block(wuq_Oper_r* to, F build)
    {
        wuq_Oper_r* s = wuq_AsOper(wuq_MakeOperEnter(proc->start_oper, nullptr));
        void* saved = last;
        last = s;
        build();
        wuq_Oper_r* e = End(to);
        s->partner = e;
        e->partner = s;
        last = saved;
        return s;
    }
};

TEST_F(WuqBlock, GetBlockBegAndNewBlock)
{
    auto* start = wuq_AsOper(proc->start_oper);
    EXPECT_EQ(wuq_GetBlockBeg(start), start);
    auto* exit = wuq_AsOper(proc->exit_enter);
    EXPECT_EQ(wuq_GetBlockBeg(exit), exit);
    EXPECT_EQ(wuq_GetBlockBeg(proc->stop_oper), exit);
    auto* a = Read(Var("x"));
    EXPECT_EQ(wuq_GetBlockBeg(a), start);

    auto* b = wuq_AsOper(wuq_NewBlock(WUQ_OPER_END, exit, nullptr));
    EXPECT_EQ(b->name, WUQ_OPER_ENTER);
    EXPECT_EQ(b->src_pos, 0u);
    EXPECT_EQ(b->prev, nullptr);
    ASSERT_NE(b->next, nullptr);
    EXPECT_EQ(b->next->name, WUQ_OPER_END);
    EXPECT_EQ(b->next->arg2, exit);
    EXPECT_EQ(b->partner, b->next);
    EXPECT_EQ(b->next->partner, b);
    EXPECT_EQ(wuq_GetOperProc(b), proc);
}

TEST_F(WuqBlock, CopyBlockUsesCopiesOfInnerValuesAndSharesOuterOnes)
{
    auto* exit = wuq_AsOper(proc->exit_enter);
    // Empty block: two linked copies, partners of each other.
    wuq_Oper_r* empty = Block(exit, [] {});
    auto* ec = wuq_AsOper(wuq_CopyBlock(empty));
    EXPECT_NE(ec, empty);
    EXPECT_EQ(ec->next, ec->partner);
    EXPECT_EQ(ec->next->partner, ec);
    EXPECT_EQ(ec->next->arg2, exit);

    auto* outer = Read(Var("x"));
    wuq_Oper_r* inner = nullptr;
    wuq_Oper_r* user = nullptr;
    wuq_Oper_r* call = nullptr;
    wuq_Oper_r* s = Block(exit, [&] {
        inner = Arith(WUQ_OPER_ADD_I, outer, Const(1));
        user = Arith(WUQ_OPER_MUL_I, inner, outer);
        call = Call({inner, outer});
    });
    int outer_uses = outer->use_count;
    auto* c = wuq_AsOper(wuq_CopyBlock(s));
    ASSERT_EQ(c->name, WUQ_OPER_ENTER);
    EXPECT_EQ(c->prev, nullptr);
    wuq_Oper_r* ci = c->next->next; // past the copied constant
    wuq_Oper_r* cu = ci->next;
    wuq_Oper_r* cc = cu->next;
    ASSERT_EQ(ci->name, WUQ_OPER_ADD_I);
    ASSERT_EQ(cu->name, WUQ_OPER_MUL_I);
    ASSERT_EQ(cc->name, WUQ_OPER_CALL);
    EXPECT_NE(ci->arg2, inner->arg2) << "the inner constant is the copy's";
    EXPECT_EQ(cu->arg1, ci);
    EXPECT_EQ(cu->arg2, outer);
    EXPECT_EQ(((wuq_ArgEntry_r*)cc->arg2)->arg, ci);
    EXPECT_EQ(((wuq_ArgEntry_r*)cc->arg2)->next->arg, outer);
    EXPECT_EQ(outer->use_count, outer_uses + 3);
    EXPECT_EQ(inner->use_count, 2) << "the original keeps only its own users";
    EXPECT_EQ(ci->use_count, 2);
    EXPECT_EQ(cc->next, c->partner);
    EXPECT_EQ(c->partner->partner, c);
    EXPECT_EQ(c->partner->next, nullptr);
}

TEST_F(WuqBlock, ClearBlockRemovesDeadChainsButKeepsVolatileAndStores)
{
    void* x = Var("x");
    wuq_Oper_r *a = nullptr, *b = nullptr, *vol = nullptr, *w = nullptr;
    wuq_Oper_r* s = Block(wuq_AsOper(proc->exit_enter), [&] {
        a = Read(x);
        b = Read(x);
        auto* sum = Arith(WUQ_OPER_ADD_I, a, b);
        Arith(WUQ_OPER_MUL_I, sum, Const(2));
        vol = Read(x);
        vol->flags |= WUQ_OPER_FLAG_VOLATILE;
        w = Write(x, Const(3));
    });
    EXPECT_EQ(wuq_ClearBlock(s), 1);
    std::vector<unsigned> names;
    for (wuq_Oper_r* y = s; y != nullptr; y = y->next)
        names.push_back(y->name);
    EXPECT_EQ(names, (std::vector<unsigned>{WUQ_OPER_ENTER, WUQ_OPER_READ, WUQ_OPER_CONST,
                                            WUQ_OPER_WRITE, WUQ_OPER_END}));
    EXPECT_EQ(s->next, vol);
    EXPECT_EQ(wuq_ClearBlock(s), 0) << "nothing left to remove";
}

struct EndCase {
    const char* what;
    int kind; // 0 END, 1 BRANCH, 2 SWITCH
    bool cond_survives;
};

class WuqBlockEnds : public WuqBlock, public testing::WithParamInterface<EndCase> {};

TEST_P(WuqBlockEnds, ReplaceBlockEnd)
{
    const EndCase& c = GetParam();
    auto* exit = wuq_AsOper(proc->exit_enter);
    auto* l1 = Label();
    auto* l2 = Label();
    auto* a = Read(Var("x"));
    auto* cond = Cmp(a, Const(0));
    auto* br = Branch(cond, l1, l2);
    auto* after = Place(l1);
    auto* start = wuq_AsOper(proc->start_oper);
    start->partner = br;
    br->partner = start;
    wuq_Oper_r* n = nullptr;
    if (c.kind == 0) n = wuq_AsOper(wuq_ReplaceBlockEndToOperEnd(br, exit));
    if (c.kind == 1) n = wuq_AsOper(wuq_ReplaceBlockEndToBranch(br, cond, l2, l1));
    if (c.kind == 2) n = wuq_AsOper(wuq_ReplaceBlockEndToSwitch(br, a));
    // The END takes the condition's whole dead tree (the read and the constant) with the branch.
    wuq_Oper_r* before = c.cond_survives ? cond : start;
    EXPECT_EQ(n->prev, before) << c.what;
    EXPECT_EQ(before->next, n) << c.what;
    EXPECT_EQ(n->next, after);
    EXPECT_EQ(after->prev, n);
    EXPECT_EQ(start->partner, n);
    EXPECT_EQ(n->partner, start);
    bool found = false;
    for (wuq_Oper_r* y = start; y != nullptr; y = y->next)
        found |= y == cond;
    EXPECT_EQ(found, c.cond_survives) << c.what;
    if (c.cond_survives) {
        EXPECT_EQ(cond->use_count, c.kind == 1 ? 1 : 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, WuqBlockEnds,
                         testing::Values(EndCase{"to END", 0, false}, EndCase{"to BRANCH", 1, true},
                                         EndCase{"to SWITCH", 2, true}),
                         test_NameByWhat());

TEST_F(WuqBlock, JoinAndDeleteBlocks)
{
    auto* exit = wuq_AsOper(proc->exit_enter);
    auto* start = wuq_AsOper(proc->start_oper);
    auto* l = Label();
    auto* a = Read(Var("x"));
    auto* e1 = End(l);
    start->partner = e1;
    e1->partner = start;
    Place(l);
    auto* b = Arith(WUQ_OPER_ADD_I, a, a);
    auto* r = Ret(b);
    l->partner = r;
    r->partner = l;
    wuq_JoinBlocks(start, l);
    EXPECT_EQ(start->partner, r);
    EXPECT_EQ(r->partner, start);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(CheckBlocks(), "");

    // Deleting a detached block frees it all without disturbing the rest.
    auto* d = wuq_AsOper(wuq_NewBlock(WUQ_OPER_END, exit, nullptr));
    wuq_DeleteBlock(d);
    wuq_DeleteBlock(nullptr);
    EXPECT_EQ(CheckBlocks(), "");
}

// The shared body checker names each fault it is shown; a checker that passes everything would
// let every edit test pass.
TEST_F(WuqBlock, BodyCheckerNamesEachFault)
{
    struct Body {
        wuq_Oper_r *x, *add, *end, *ret;
    };
    struct Case {
        const char* why;
        void (*spoil)(const Body&);
    } cases[] = {
        {"", [](const Body&) {}},
        {"use count disagrees with the argument slots", [](const Body& b) { b.add->use_count++; }},
        {"argument not earlier in its block", [](const Body& b) { b.add->arg2 = b.add; }},
        {"argument from another block", [](const Body& b) { b.ret->arg1 = b.x; }},
        {"chain links disagree", [](const Body& b) { b.add->prev = b.end; }},
        {"END to no block start of the body", [](const Body& b) { b.end->arg2 = b.add; }},
        {"start and end not partners", [](const Body& b) { b.end->partner = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        // start: s = x + 7; -> l    l: return s
        auto* l = Label();
        Body b{};
        b.x = Read(Var("x"));
        b.add = Arith(WUQ_OPER_ADD_I, b.x, Const(7));
        b.end = End(l);
        Place(l);
        b.ret = Ret(b.add);
        wuq_CreateProcBlocks(proc);
        ASSERT_EQ(CheckBlocks(), "");
        c.spoil(b);
        EXPECT_EQ(CheckBlocks(), c.why);
    }
}

} // namespace
