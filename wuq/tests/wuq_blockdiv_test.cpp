// Division into blocks: block locality and structure over generated chains, the places values
// travel through when they cross a block boundary, and the splits.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "tests/param_name.h"
#include "wuq/tests/wuq_block_fixture.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_blockdiv.h"

namespace {

struct ChainCase {
    const char* what;
    std::function<void(WuqBlockTest*)> build;
    int min_blocks; // START's block and the exit block included
};

class WuqBlockDiv : public WuqBlockTest {
public:
    // Public shorthands for the case table.
    using WuqBlockTest::Add;
    using WuqBlockTest::Arith;
    using WuqBlockTest::Branch;
    using WuqBlockTest::Call;
    using WuqBlockTest::Cmp;
    using WuqBlockTest::Const;
    using WuqBlockTest::End;
    using WuqBlockTest::Label;
    using WuqBlockTest::last;
    using WuqBlockTest::Place;
    using WuqBlockTest::Read;
    using WuqBlockTest::Ret;
    using WuqBlockTest::Var;
    using WuqBlockTest::Write;

    void TestBody() override {}

    int CountBlocks() const
    {
        int n = 0;
        for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
            n += IsStart(x->name);
        return n;
    }

    // The operations with an effect, in chain order: division must keep them and their order.
    std::vector<wuq_Oper_r*> Effects() const
    {
        std::vector<wuq_Oper_r*> v;
        for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
            if (x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_RETVAL || x->name == WUQ_OPER_RET ||
                x->name == WUQ_OPER_BRANCH ||
                (x->name == WUQ_OPER_WRITE && ((wuq_Obj_r*)x->arg1)->sym_name != nullptr))
                v.push_back(x);
        return v;
    }
};

using T = WuqBlockTest;

void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.what;
}

const ChainCase kChains[] = {
    {"straight code",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* x = b->Var("x");
         auto* a = b->Read(x);
         auto* s = b->Arith(WUQ_OPER_ADD_I, a, b->Const(2));
         b->Write(b->Var("y"), s);
         b->Ret(s);
     },
     3},
    {"value used after a call",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         auto* a = b->Read(b->Var("x"));
         auto* s = b->Arith(WUQ_OPER_MUL_I, a, a);
         auto* c = b->Call({s});
         b->Write(b->Var("r"), c);
         b->Call({s, a});
         b->Ret(b->Arith(WUQ_OPER_ADD_I, s, a));
     },
     5},
    {"value kept in a local and used after calls",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* v = b->Var("v");
         auto* s = b->Arith(WUQ_OPER_SUB_I, b->Read(b->Var("x")), b->Const(1));
         b->Write(v, s);
         b->Call({});
         b->Call({s});
         b->Ret(s);
     },
     5},
    {"local holder written again before the use",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* v = b->Var("v");
         auto* s = b->Arith(WUQ_OPER_ADD_I, b->Read(b->Var("x")), b->Const(10));
         b->Write(v, s);
         b->Call({});
         b->Write(v, b->Const(0));
         b->Call({s});
         b->Ret(s);
     },
     5},
    {"comparison, constant and address across a call",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* x = b->Var("x");
         auto* a = b->Read(x);
         auto* k = b->Const(7);
         auto* c = b->Cmp(a, k);
         auto* p = b->Add(wuq_MakeOperObjPtr(x, b->last));
         b->Call({});
         b->Call({c, k, p});
         b->Ret(nullptr);
     },
     4},
    {"branches joining again",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* y = b->Var("y");
         auto* a = b->Read(b->Var("x"));
         auto* k = b->Const(3);
         auto* l1 = b->Label();
         auto* l2 = b->Label();
         auto* l3 = b->Label();
         b->Branch(b->Cmp(a, k), l1, l2);
         b->Place(l1);
         b->Write(y, b->Arith(WUQ_OPER_ADD_I, a, k));
         b->End(l3);
         b->Place(l2);
         b->Write(y, b->Arith(WUQ_OPER_SUB_I, a, k));
         b->End(l3);
         b->Place(l3);
         b->Ret(b->Arith(WUQ_OPER_MUL_I, a, b->Read(y)));
     },
     6},
    {"loop with an invariant from before it",
     [](T* t) {
         auto* b = (WuqBlockDiv*)t;
         void* i = b->Var("i");
         auto* n = b->Arith(WUQ_OPER_ADD_I, b->Read(b->Var("n")), b->Const(1));
         auto* head = b->Label();
         auto* body = b->Label();
         auto* out = b->Label();
         b->End(head);
         b->Place(head);
         auto* iv = b->Read(i);
         b->Branch(b->Cmp(iv, n), body, out);
         b->Place(body);
         auto* iv2 = b->Read(i);
         b->Call({iv2, n});
         b->Write(i, b->Arith(WUQ_OPER_ADD_I, iv2, b->Const(1)));
         b->End(head);
         b->Place(out);
         b->Ret(n);
     },
     7},
};

class WuqBlockDivChains : public WuqBlockDiv, public testing::WithParamInterface<ChainCase> {};

TEST_P(WuqBlockDivChains, DivisionKeepsValuesInTheirBlocks)
{
    const ChainCase& c = GetParam();
    c.build(this);
    ASSERT_NE(CheckBlocks(), "") << "the undivided chain must not pass the checker";
    std::vector<wuq_Oper_r*> effects = Effects();
    Run_r before = Exec();
    ASSERT_FALSE(before.calls.empty() && before.ret == -1 && c.min_blocks > 3) << c.what;
    wuq_CreateProcBlocks(proc);
    EXPECT_TRUE(Exec() == before) << c.what << ": the divided body computes something else";
    EXPECT_EQ(CheckBlocks(), "") << c.what;
    EXPECT_GE(CountBlocks(), c.min_blocks) << c.what;
    EXPECT_EQ(Effects(), effects) << c.what;
    EXPECT_EQ(wuq_GetProcState(proc, 0), 1u);
    EXPECT_EQ(wuq_LockBlockAntiMoveMode, 0);
    EXPECT_EQ((proc->temp_attr[0].flags | proc->temp_attr[1].flags) & 1u, 0u) << "slot freed";
}

INSTANTIATE_TEST_SUITE_P(Chains, WuqBlockDivChains, testing::ValuesIn(kChains), test_NameByWhat());

TEST_F(WuqBlockDiv, CallWhoseResultIsStoredEndsItsBlockAfterTheStore)
{
    void* r = Var("r");
    auto* a = Read(Var("x"));
    auto* s = Arith(WUQ_OPER_ADD_I, a, Const(1));
    auto* c = Call({s});
    auto* w = Write(r, c);
    auto* rd = Read(r);
    Ret(rd);
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    auto* start = wuq_AsOper(proc->start_oper);
    EXPECT_EQ(start->next->name, WUQ_OPER_END) << "START has a block of its own";
    EXPECT_EQ(start->next->next->name, WUQ_OPER_ENTER);
    EXPECT_EQ(c->next, w) << "the call does not end the block before its store";
    ASSERT_EQ(w->next->name, WUQ_OPER_END);
    EXPECT_EQ(w->next->next->name, WUQ_OPER_ENTER);
    EXPECT_EQ(w->next->next->next, rd);
    EXPECT_EQ(rd->next->name, WUQ_OPER_RETVAL);
}

TEST_F(WuqBlockDiv, ValueUsedInTwoLaterBlocksIsWrittenOnce)
{
    auto* s = Arith(WUQ_OPER_MUL_I, Read(Var("x")), Const(5));
    Call({});
    auto* u1 = Call({s});
    auto* u2 = Call({s});
    Ret(nullptr);
    uint32_t virt_before = proc->virt_obj_count;
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    EXPECT_EQ(proc->virt_obj_count, virt_before + 1);
    ASSERT_EQ(s->next->name, WUQ_OPER_WRITE) << "stored right after it is computed";
    void* vobj = s->next->arg1;
    EXPECT_EQ(s->use_count, 1);
    wuq_Oper_r* r1 = ((wuq_ArgEntry_r*)u1->arg2)->arg;
    wuq_Oper_r* r2 = ((wuq_ArgEntry_r*)u2->arg2)->arg;
    EXPECT_EQ(r1->name, WUQ_OPER_READ);
    EXPECT_EQ(r1->arg1, vobj);
    EXPECT_EQ(r1->next, u1) << "the first user reads right before itself";
    EXPECT_EQ(r2->arg1, vobj);
    EXPECT_EQ(r2->prev->name, WUQ_OPER_ENTER) << "a later user reads at its block's start";
}

struct HolderCase {
    const char* what;
    bool addr_taken;
    bool rewritten;
    bool expect_virtual;
};

void PrintTo(const HolderCase& c, std::ostream* os)
{
    *os << c.what;
}

class WuqBlockDivHolder : public WuqBlockDiv, public testing::WithParamInterface<HolderCase> {};

TEST_P(WuqBlockDivHolder, LocalHolderIsReadBackOnlyWhenItStillHoldsTheValue)
{
    const HolderCase& c = GetParam();
    void* v = Var("v");
    if (c.addr_taken) ((wuq_Obj_r*)v)->marks_d |= WUQ_OBJD_ADDR_TAKEN;
    auto* s = Arith(WUQ_OPER_ADD_I, Read(Var("x")), Const(4));
    Write(v, s);
    Call({});
    if (c.rewritten) {
        Write(v, Const(0));
        Call({});
    }
    auto* u = Call({s});
    Ret(nullptr);
    uint32_t virt_before = proc->virt_obj_count;
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "") << c.what;
    wuq_Oper_r* arg = ((wuq_ArgEntry_r*)u->arg2)->arg;
    ASSERT_EQ(arg->name, WUQ_OPER_READ) << c.what;
    if (c.expect_virtual) {
        EXPECT_EQ(proc->virt_obj_count, virt_before + 1) << c.what;
        EXPECT_NE(arg->arg1, v) << c.what;
    } else {
        EXPECT_EQ(proc->virt_obj_count, virt_before) << c.what;
        EXPECT_EQ(arg->arg1, v) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, WuqBlockDivHolder,
                         testing::Values(HolderCase{"kept", false, false, false},
                                         HolderCase{"address taken", true, false, true},
                                         HolderCase{"written again", false, true, true}),
                         test_NameByWhat());

TEST_F(WuqBlockDiv, ComparisonConstantAndAddressAreMadeAgain)
{
    void* x = Var("x");
    auto* a = Read(x);
    auto* k = Const(9);
    auto* c = Cmp(a, k);
    auto* p = Add(wuq_MakeOperObjPtr(x, last));
    Call({});
    auto* u = Call({c, k, p});
    Ret(nullptr);
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    auto* e = (wuq_ArgEntry_r*)u->arg2;
    EXPECT_EQ(e->arg->name, WUQ_OPER_SLT_I) << "the comparison is made again";
    EXPECT_NE(e->arg, c);
    EXPECT_EQ(e->next->arg->name, WUQ_OPER_CONST);
    EXPECT_NE(e->next->arg, k);
    EXPECT_EQ(e->next->next->arg->name, WUQ_OPER_OBJ_PTR);
    EXPECT_NE(e->next->next->arg, p);
    for (wuq_Oper_r* y = wuq_AsOper(proc->start_oper); y != nullptr; y = y->next)
        if (y->name == WUQ_OPER_WRITE) {
            EXPECT_NE(wuq_GetClassName(((wuq_Obj_r*)y->arg1)->cls), (wuq_ClassName_t)WUQ_CLASS_BOOL)
                << "no boolean is stored";
        }
}

TEST_F(WuqBlockDiv, SplitBlockForIPA)
{
    // An empty block gives 0 and stays as it is.
    auto* l = Label();
    auto* e = wuq_AsOper(wuq_MakeOperEnd(l, l));
    l->partner = e;
    e->partner = l;
    EXPECT_EQ(wuq_SplitBlockForIPA(l, nullptr), 0);
    EXPECT_EQ(l->next, e);

    // A block holding a call whose result is stored ends right after the store.
    void* r = Var("r");
    auto* a = Read(Var("x"));
    auto* c = Call({a});
    auto* w = Write(r, c);
    auto* rd = Read(r);
    Ret(rd);
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    // Merge everything after START's block into one block again, then split it for IPA.
    wuq_Oper_r* b = wuq_AsOper(proc->start_oper)->next->next;
    ASSERT_EQ(b->name, WUQ_OPER_ENTER);
    wuq_Oper_r* b2 = w->next->next;
    wuq_JoinBlocks(b, b2);
    ASSERT_EQ(CheckBlocks(), "");
    ASSERT_EQ(w->next, rd);
    EXPECT_EQ(wuq_SplitBlockForIPA(b, nullptr), 1);
    EXPECT_EQ(CheckBlocks(), "");
    EXPECT_EQ(w->next->name, WUQ_OPER_END);
    EXPECT_EQ(wuq_LockBlockWriteList, nullptr);
}

TEST_F(WuqBlockDiv, HarmlessCallEndsItsBlockOnlyWhenSplitForIPA)
{
    void* asm_fn = wuq_NewStaticObj("asm1", wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE),
                                    module, WUQ_SCOPE_GLOBAL, 0);
    ((wuq_Obj_r*)asm_fn)->marks_b |= 1u << WUQ_OBJB_ASM_KIND_SHIFT;
    callee = asm_fn;
    auto* a = Read(Var("x"));
    auto* c = Call({a});
    auto* s = Arith(WUQ_OPER_ADD_I, a, c);
    Write(Var("y"), s);
    Ret(s);
    ASSERT_TRUE(wuq_IsOperCallAsmInnocent(c));
    Run_r before = Exec();
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    EXPECT_EQ(c->next, s) << "the harmless call stays inside its block";
    EXPECT_EQ(wuq_SplitBlockForIPA(wuq_GetBlockBeg(c), nullptr), 1);
    EXPECT_EQ(CheckBlocks(), "");
    // Split for IPA it ends its block; its result, used in the next block, is stored first.
    ASSERT_EQ(c->next->name, WUQ_OPER_WRITE);
    EXPECT_EQ(c->next->arg2, c);
    EXPECT_EQ(c->next->next->name, WUQ_OPER_END);
    EXPECT_TRUE(Exec() == before);
}

TEST_F(WuqBlockDiv, SplitBlock)
{
    void* x = Var("x");
    auto* a = Arith(WUQ_OPER_ADD_I, Read(x), Read(x));
    auto* k = Const(2);
    auto* u = Arith(WUQ_OPER_MUL_I, a, k);
    auto* w = Write(x, u);
    Ret(nullptr);
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    wuq_Oper_r* s = wuq_AsOper(wuq_GetBlockBeg(u));
    wuq_Oper_r* n = wuq_AsOper(wuq_SplitBlock(s, u, 1, nullptr));
    ASSERT_EQ(CheckBlocks(), "");
    // The carried value is read, and the constant made again, right before their user.
    EXPECT_EQ(n->next, u->arg1);
    EXPECT_EQ(wuq_AsOper(u->arg1)->next, u->arg2);
    EXPECT_EQ(wuq_AsOper(u->arg2)->next, u);
    EXPECT_EQ(wuq_AsOper(u->arg1)->name, WUQ_OPER_READ);
    EXPECT_EQ(wuq_AsOper(u->arg1)->arg1, a->next->arg1) << "read from the object written";
    EXPECT_EQ(a->next->name, WUQ_OPER_WRITE) << "written right after it is computed";
    EXPECT_EQ(wuq_AsOper(u->arg2)->name, WUQ_OPER_CONST);
    EXPECT_NE(u->arg2, k) << "the constant is made again";
    EXPECT_EQ(wuq_GetBlockBeg(w), n);

    // With the first part empty nothing is locked.
    wuq_Oper_r* first = n->next;
    wuq_Oper_r* n2 = wuq_AsOper(wuq_SplitBlock(n, first, 1, nullptr));
    EXPECT_EQ(n2->next, first);
    EXPECT_EQ(CheckBlocks(), "");

    // While the chain order is not kept the new END and ENTER stay unlinked.
    state_SetStateValue(proc->states, 18, 1);
    wuq_Oper_r* n3 = wuq_AsOper(wuq_SplitBlock(n2, w, 0, nullptr));
    EXPECT_EQ(n3->prev, nullptr);
    EXPECT_EQ(w->prev, n3);
    wuq_Oper_r* end = wuq_AsOper(n2->partner);
    EXPECT_EQ(end->name, WUQ_OPER_END);
    EXPECT_EQ(end->next, nullptr);
    EXPECT_EQ(end->arg2, n3);
}

TEST_F(WuqBlockDiv, LockAllBlocksMakesJoinedCodeLocalAgain)
{
    auto* a = Read(Var("x"));
    Call({});
    auto* u = Call({a});
    Ret(nullptr);
    wuq_CreateProcBlocks(proc);
    ASSERT_EQ(CheckBlocks(), "");
    state_SetStateValue(proc->states, 0, 0);
    // Hand the call a value from the first block again, then lock everything.
    wuq_Oper_r* old = ((wuq_ArgEntry_r*)u->arg2)->arg;
    wuq_ReplaceOperArg(u->arg2, a);
    ASSERT_NE(CheckBlocks(), "");
    wuq_LockAllBlocksOperDFSuccs(proc->start_oper, nullptr);
    EXPECT_EQ(CheckBlocks(), "") << "old reader kept its own uses";
    EXPECT_EQ(wuq_GetProcState(proc, 0), 1u);
    (void)old;
}

} // namespace
