// Chain edits: removal (alone and with the argument tree, with the removal hook told of every
// operation), label removal, tree duplication with shared subexpressions, moving uses, copies
// with the first argument, virtual couples, and collecting a tree's arguments.
#include <gtest/gtest.h>

#include <vector>

#include "support/graph.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_xform.h"

namespace {

class WuqXform : public WuqOperTest {
protected:
    void SetUp() override
    {
        WuqOperTest::SetUp();
        obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
        start = (wuq_Oper_r*)proc->start_oper;
        last = start;
    }
    void TearDown() override
    {
        wuq_SetRmOperHook(nullptr, nullptr);
        WuqOperTest::TearDown();
    }
    // Appends to the chain.
    wuq_Oper_r* Add(wuq_OperName_t name, void* a1 = nullptr, void* a2 = nullptr,
                    bool a1_obj = false)
    {
        last = Op(name, a1, a2, last, a1_obj);
        return last;
    }
    // Appends an operation with an argument list to the chain.
    wuq_Oper_r* AddList(wuq_OperName_t name, void* a1, bool a1_obj,
                        std::initializer_list<wuq_Oper_r*> args)
    {
        wuq_Oper_r* o = ListOp(name, a1, a1_obj, args);
        wuq_LinkOpers(last, o);
        last = o;
        return o;
    }
    std::vector<wuq_Oper_r*> Chain()
    {
        std::vector<wuq_Oper_r*> r;
        for (wuq_Oper_r* o = start->next; o != nullptr; o = o->next) {
            EXPECT_EQ(o->prev->next, o);
            r.push_back(o);
        }
        return r;
    }
    static void RecordRemoval(void* data, void* oper)
    {
        ((std::vector<void*>*)data)->push_back(oper);
    }

    void* obj = nullptr;
    wuq_Oper_r* start = nullptr;
    wuq_Oper_r* last = nullptr;
};

TEST_F(WuqXform, RemovalWithTestKeepsWhatMustStay)
{
    struct Case {
        const char* what;
        wuq_OperName_t name;
        bool is_volatile;
        bool used;
    };
    const Case cases[] = {
        {"CALL", WUQ_OPER_CALL, false, false},         {"WRITE", WUQ_OPER_WRITE, false, false},
        {"volatile READ", WUQ_OPER_READ, true, false}, {"used READ", WUQ_OPER_READ, false, true},
        {"RET", WUQ_OPER_RET, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Oper_r* x;
        if (c.name == WUQ_OPER_CALL) {
            x = ListOp(WUQ_OPER_CALL, obj, true, {});
            wuq_LinkOpers(last, x);
            last = x;
        } else if (c.name == WUQ_OPER_WRITE) {
            x = Add(WUQ_OPER_WRITE, obj, Add(WUQ_OPER_CONST, nullptr), true);
        } else {
            x = Add(c.name, c.name == WUQ_OPER_READ ? obj : nullptr, nullptr,
                    c.name == WUQ_OPER_READ);
        }
        if (c.is_volatile) x->flags |= WUQ_OPER_FLAG_VOLATILE;
        if (c.used) Add(WUQ_OPER_NEG_F, x);
        size_t live = proc->oper_pool->live;
        void* out = &out;
        EXPECT_EQ(wuq_IsOperAllowClear(x, &out), 0u);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(wuq_RmOperArgsTreeWithTest(x), 0u);
        EXPECT_EQ(proc->oper_pool->live, live);
        EXPECT_EQ(mem_GetEntryPool(x), proc->oper_pool);
    }
    wuq_Oper_r* plain = Add(WUQ_OPER_READ, obj, nullptr, true);
    EXPECT_EQ(wuq_IsOperAllowClear(plain, nullptr), 1u);
    EXPECT_EQ(wuq_RmOperArgsTreeWithTest(plain), 1u);
}

// WRITE obj, ADD(READ obj, CONST): everything goes, each removal told to the hook, depth first.
TEST_F(WuqXform, ArgumentTreeGoesDepthFirstUnlessStillUsed)
{
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        wuq_Oper_r* before = Add(WUQ_OPER_CONST);
        wuq_Oper_r* rd = Add(WUQ_OPER_READ, obj, nullptr, true);
        wuq_Oper_r* c = Add(WUQ_OPER_CONST);
        wuq_Oper_r* add = Add(WUQ_OPER_ADD_I, rd, c);
        wuq_Oper_r* wr = Add(WUQ_OPER_WRITE, obj, add, true);
        wuq_Oper_r* other = shared ? Add(WUQ_OPER_NEG_F, rd) : nullptr;
        wuq_Oper_r* after = Add(WUQ_OPER_CONST);
        std::vector<void*> removed;
        wuq_SetRmOperHook(RecordRemoval, &removed);
        size_t live = proc->oper_pool->live;
        EXPECT_EQ(wuq_RmOperArgsTree(wr), wr);
        wuq_SetRmOperHook(nullptr, nullptr);
        if (!shared) {
            EXPECT_EQ(removed, (std::vector<void*>{wr, add, rd, c}));
            EXPECT_EQ(proc->oper_pool->live, live - 4);
            EXPECT_EQ(before->next, after);
            EXPECT_EQ(after->prev, before);
        } else {
            EXPECT_EQ(removed, (std::vector<void*>{wr, add, c}));
            EXPECT_EQ(rd->use_count, 1);
            EXPECT_EQ(before->next, rd);
            EXPECT_EQ(rd->next, other);
        }
        EXPECT_EQ(mem_GetEntryPool(wr), nullptr);
        last = after;
    }
}

TEST_F(WuqXform, RemovingOneOperationLeavesItsOperands)
{
    wuq_Oper_r* a = Add(WUQ_OPER_CONST);
    wuq_Oper_r* b = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* add = Add(WUQ_OPER_ADD_I, a, b);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, obj, true, {a, add});
    wuq_LinkOpers(add, call);
    last = call;
    wuq_Oper_r* tail = Add(WUQ_OPER_RET);
    std::vector<void*> removed;
    wuq_SetRmOperHook(RecordRemoval, &removed);
    size_t args_live = proc->arg_list_pool->live;
    wuq_RmOper(call);
    EXPECT_EQ(proc->arg_list_pool->live, args_live - 2);
    EXPECT_EQ(a->use_count, 1);
    EXPECT_EQ(add->use_count, 0);
    wuq_RmOper(add);
    EXPECT_EQ(removed, (std::vector<void*>{call, add}));
    EXPECT_EQ(Chain(), (std::vector<wuq_Oper_r*>{a, b, tail}));
    EXPECT_EQ(a->use_count, 0);
    EXPECT_EQ(b->use_count, 0);

    // Out of the chain already: the neighbours are not touched.
    wuq_Oper_r* loose = Op(WUQ_OPER_NEG_F, b);
    EXPECT_EQ(wuq_RmOperUnsafe(loose), loose);
    EXPECT_EQ(b->use_count, 0);
    EXPECT_EQ(Chain(), (std::vector<wuq_Oper_r*>{a, b, tail}));
}

// Under the option the debug information forgets operations that carry a lexical block, and the
// removal goes on as without it.
TEST_F(WuqXform, RemovalTellsTheDebugInformationUnderItsOption)
{
    scr_SetBoolOption("bug143138_48", 1);
    wuq_Oper_r* a = Add(WUQ_OPER_CONST);
    wuq_Oper_r* r = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* call = AddList(WUQ_OPER_CALL, obj, true, {a, r});
    wuq_Oper_r* tail = Add(WUQ_OPER_RET);
    wuq_RmOper(call);
    wuq_RmOper(r);
    EXPECT_EQ(Chain(), (std::vector<wuq_Oper_r*>{a, tail}));
    EXPECT_EQ(a->use_count, 0);
    wuq_Oper_r* loose = Op(WUQ_OPER_WRITE, obj, a, nullptr, true);
    EXPECT_EQ(wuq_RmOperUnsafe(loose), loose);
    EXPECT_EQ(a->use_count, 0);
    scr_DeleteOption("bug143138_48");
}

TEST_F(WuqXform, RemovalUnderTheOperationGraphExcludesTheNode)
{
    wuq_CreateProcGraph(proc);
    auto count_nodes = [&] {
        int n = 0;
        for (void* v = graph_GetFirstNode(proc->proc_graph); v != nullptr; v = graph_GetNextNode(v))
            n++;
        return n;
    };
    int before = count_nodes();
    wuq_Oper_r* a = Add(WUQ_OPER_CONST);
    wuq_Oper_r* neg = Add(WUQ_OPER_NEG_F, a);
    EXPECT_EQ(count_nodes(), before + 2);
    EXPECT_EQ(Preds(neg).size(), 1u);
    wuq_RmOperArgsTree(neg);
    EXPECT_EQ(start->next, nullptr);
    EXPECT_EQ(count_nodes(), before);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(proc->proc_graph, 0), 0);
}

TEST_F(WuqXform, SwitchLabelsComeOutOfTheList)
{
    wuq_Oper_r* v = Add(WUQ_OPER_CONST);
    wuq_Oper_r* t1 = Add(WUQ_OPER_ENTER);
    wuq_Oper_r* t2 = Add(WUQ_OPER_ENTER);
    wuq_Oper_r* t3 = Add(WUQ_OPER_ENTER);
    wuq_LabelEntry_r* l3 = Label(t3, nullptr);
    wuq_LabelEntry_r* l2 = Label(t2, (void*)2, l3);
    wuq_LabelEntry_r* l1 = Label(t1, (void*)1, l2);
    wuq_Oper_r* sw = Add(WUQ_OPER_SWITCH, v, l1);
    size_t live = proc->arg_list_pool->live;
    EXPECT_EQ(wuq_DeleteOperSwitchLabel(sw, l2), l3);
    EXPECT_EQ(wuq_GetOperLabelList(sw), l1);
    EXPECT_EQ(l1->next, l3);
    EXPECT_EQ(wuq_DeleteOperSwitchLabel(sw, l1), l3);
    EXPECT_EQ(wuq_GetOperLabelList(sw), l3);
    EXPECT_EQ(proc->arg_list_pool->live, live - 2);
    wuq_RmOper(sw); // the last label goes with it; the targets stay
    EXPECT_EQ(proc->arg_list_pool->live, live - 3);
    EXPECT_EQ(Chain(), (std::vector<wuq_Oper_r*>{v, t1, t2, t3}));
}

// ADD(MUL(r, c), MUL(r, c)) with MUL used twice: one copy of MUL, used by both slots of the
// ADD's copy; no temporary table is left.
TEST_F(WuqXform, DuplicationSharesSubexpressionsUsedTwice)
{
    wuq_Oper_r* r = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* c = Add(WUQ_OPER_CONST);
    wuq_Oper_r* mul = Add(WUQ_OPER_MUL_I, r, c);
    wuq_Oper_r* add = Add(WUQ_OPER_ADD_I, mul, mul);
    wuq_Oper_r* anchor = Add(WUQ_OPER_RET);
    unsigned int out = 7;
    wuq_Oper_r* copy = (wuq_Oper_r*)wuq_InsDupOper(add, anchor, nullptr, &out);
    EXPECT_EQ(out, 1u);
    EXPECT_EQ(wuq_InsDupOperAttr.table, nullptr);
    std::vector<wuq_Oper_r*> chain = Chain();
    ASSERT_EQ(chain.size(), 9u);
    EXPECT_EQ(chain[7], copy);
    wuq_Oper_r* mul2 = chain[6];
    EXPECT_EQ(std::vector<int>({chain[4]->name, chain[5]->name, mul2->name}),
              std::vector<int>({WUQ_OPER_READ, WUQ_OPER_CONST, WUQ_OPER_MUL_I}));
    EXPECT_EQ(copy->arg1, mul2);
    EXPECT_EQ(copy->arg2, mul2);
    EXPECT_EQ(mul2->use_count, 2);
    EXPECT_EQ(mul2->arg1, chain[4]);
    EXPECT_EQ(mul->use_count, 2); // the originals keep their uses
    EXPECT_EQ(r->use_count, 1);

    // A caller's table: a copy already there is reused; every new copy is entered.
    hash_Table_r* t = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    unsigned created;
    hash_AddRef(t, mul, &created)->val.ref = mul2;
    wuq_Oper_r* copy2 = (wuq_Oper_r*)wuq_InsDupOper(add, anchor, t, &out);
    EXPECT_EQ(out, 1u);
    EXPECT_EQ(copy2->arg1, mul2);
    EXPECT_EQ(Chain().size(), 10u); // only the ADD was made
    EXPECT_EQ(hash_GetTableCount(t), 2u);
    EXPECT_EQ(wuq_InsDupOper(mul, anchor, t, &out), mul2);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(Chain().size(), 10u);
    hash_DeleteTable(t);
}

// What the duplication looked like as each copy was made: whether it had made a copy table,
// and the use count of the watched original.
struct DupSeen {
    wuq_Oper_r* watched;
    std::vector<std::pair<bool, int>> seen;
};
DupSeen dup_seen;
void RecordDupState(void*)
{
    dup_seen.seen.push_back({wuq_InsDupOperAttr.table != nullptr, dup_seen.watched->use_count});
}

// N2ND(p, {i, j}), each argument used once: the base and the indices are copied in order before
// the N2ND's copy, the originals keep their single use, and with nothing shared no table is made.
TEST_F(WuqXform, DuplicatedArrayAddressCopiesItsIndicesFirst)
{
    wuq_Oper_r* p = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* i = Add(WUQ_OPER_CONST);
    wuq_Oper_r* j = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* n = AddList(WUQ_OPER_N2ND, p, false, {i, j});
    wuq_Oper_r* anchor = Add(WUQ_OPER_RET);
    dup_seen = DupSeen{i, {}};
    wuq_SetMakeOperHook(RecordDupState);
    unsigned int out = 0;
    wuq_Oper_r* copy = (wuq_Oper_r*)wuq_InsDupOper(n, anchor, nullptr, &out);
    wuq_SetMakeOperHook(nullptr);
    EXPECT_EQ(out, 1u);
    std::vector<wuq_Oper_r*> chain = Chain();
    ASSERT_EQ(chain.size(), 9u);
    wuq_Oper_r* p2 = chain[4];
    wuq_Oper_r* i2 = chain[5];
    wuq_Oper_r* j2 = chain[6];
    EXPECT_EQ(chain[7], copy);
    EXPECT_EQ(chain[8], anchor);
    EXPECT_EQ(std::vector<int>({p2->name, i2->name, j2->name, copy->name}),
              std::vector<int>({WUQ_OPER_READ, WUQ_OPER_CONST, WUQ_OPER_READ, WUQ_OPER_N2ND}));
    EXPECT_EQ(copy->arg1, p2);
    ASSERT_EQ(wuq_GetOperArgListLength(copy), 2);
    EXPECT_EQ(wuq_GetOperArrDecompNthIndex(copy, 1), i2);
    EXPECT_EQ(wuq_GetOperArrDecompNthIndex(copy, 2), j2);
    EXPECT_EQ(std::vector<int>({p->use_count, i->use_count, j->use_count, p2->use_count,
                                i2->use_count, j2->use_count}),
              std::vector<int>(6, 1));
    EXPECT_EQ(copy->use_count, 0);
    // Four copies, none under a table; the index still had its one use when it was copied.
    ASSERT_EQ(dup_seen.seen.size(), 4u);
    for (size_t k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(dup_seen.seen[k].first);
        EXPECT_EQ(dup_seen.seen[k].second, 1);
    }
    EXPECT_FALSE(dup_seen.seen[3].first);
}

TEST_F(WuqXform, UsesMoveOnlyAfterTheOperationAndNotIntoItsReplacement)
{
    wuq_Oper_r* y = Add(WUQ_OPER_CONST);
    wuq_Oper_r* x = Add(WUQ_OPER_CONST);
    EXPECT_EQ(wuq_ReplaceOperUses(x, y), x); // no uses: nothing
    wuq_Oper_r* u1 = Add(WUQ_OPER_ADD_I, x, x);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, obj, true, {x});
    wuq_LinkOpers(u1, call);
    last = call;
    wuq_Oper_r* y2 = Add(WUQ_OPER_NEG_F, x); // a use inside the replacement itself
    EXPECT_EQ(x->use_count, 4);
    wuq_ReplaceOperUses(x, y2);
    EXPECT_EQ(u1->arg1, y2);
    EXPECT_EQ(u1->arg2, y2);
    EXPECT_EQ(((wuq_ArgEntry_r*)call->arg2)->arg, y2);
    EXPECT_EQ(y2->arg1, x);
    EXPECT_EQ(x->use_count, 1);
    EXPECT_EQ(y2->use_count, 3);
    (void)y;
}

TEST_F(WuqXform, CopyWithFirstArgument)
{
    wuq_Oper_r* p = Add(WUQ_OPER_OBJ_PTR, obj, nullptr, true);
    wuq_Oper_r* conv = Add(WUQ_OPER_P2P, p);
    wuq_Oper_r* where = Add(WUQ_OPER_RET);
    wuq_Oper_r* copy = (wuq_Oper_r*)wuq_CopyOperWithArg(conv, where);
    EXPECT_EQ(where->next->name, WUQ_OPER_OBJ_PTR);
    EXPECT_EQ(where->next->next, copy);
    EXPECT_EQ(copy->arg1, where->next);
    EXPECT_EQ(p->use_count, 1);
    wuq_Oper_r* c = Add(WUQ_OPER_CONST);
    wuq_Oper_r* ccopy = (wuq_Oper_r*)wuq_CopyOperWithArg(c, where);
    EXPECT_EQ(where->next, ccopy);
    EXPECT_EQ(ccopy->name, WUQ_OPER_CONST);
}

TEST_F(WuqXform, VirtualCouples)
{
    // A constant is made again before a CALL anchor, with no WRITE.
    wuq_Oper_r* c = Add(WUQ_OPER_CONST);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, obj, true, {});
    wuq_LinkOpers(c, call);
    last = call;
    void* out = &out;
    wuq_Oper_r* got = (wuq_Oper_r*)wuq_InsNewOperVirtCouple(c, call, nullptr, &out);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(got->name, WUQ_OPER_CONST);
    EXPECT_EQ(got->next, call);

    struct Case {
        const char* what;
        bool through_pointer;
    };
    for (Case k : {Case{"local array", false}, Case{"pointer variable", true}}) {
        SCOPED_TRACE(k.what);
        void* arr_cls = wuq_NewClassArray(wuq_SInt32Class, 8);
        void* ptr_cls = wuq_GetPointerClass(wuq_SInt32Class);
        wuq_Obj_r* base = (wuq_Obj_r*)wuq_NewVirtObj(k.through_pointer ? ptr_cls : arr_cls, proc);
        wuq_Oper_r* idx = Add(WUQ_OPER_CONST);
        wuq_Oper_r* n2nd;
        if (k.through_pointer) {
            wuq_Oper_r* rp = Add(WUQ_OPER_READ, base, nullptr, true);
            n2nd = ListOp(WUQ_OPER_N2ND, rp, false, {idx});
        } else {
            n2nd = ListOp(WUQ_OPER_N2ND, base, true, {idx});
        }
        n2nd->cls = ptr_cls;
        wuq_LinkOpers(last, n2nd);
        last = n2nd;
        wuq_Oper_r* anchor = Add(WUQ_OPER_RET);
        wuq_Oper_r* after = Add(WUQ_OPER_CONST);
        uint32_t virt_before = proc->virt_obj_count;
        wuq_Oper_r* rd = (wuq_Oper_r*)wuq_InsNewOperVirtCouple(n2nd, anchor, nullptr, &out);
        wuq_Oper_r* wr = (wuq_Oper_r*)out;
        ASSERT_NE(wr, nullptr);
        EXPECT_EQ(wr->name, WUQ_OPER_WRITE);
        EXPECT_EQ(n2nd->next, wr);
        EXPECT_EQ(wr->arg2, n2nd);
        EXPECT_EQ(rd->name, WUQ_OPER_READ);
        EXPECT_EQ(wr->next, anchor);
        EXPECT_EQ(anchor->next, rd);
        EXPECT_EQ(rd->next, after);
        EXPECT_EQ(after->prev, rd);
        EXPECT_EQ(rd->arg1, wr->arg1);
        EXPECT_EQ(proc->virt_obj_count, virt_before + 1);
        EXPECT_TRUE(((wuq_Obj_r*)wr->arg1)->marks_d & WUQ_OBJD_READ);
        EXPECT_EQ((base->marks_d & WUQ_OBJD_ADDR_TAKEN) != 0, !k.through_pointer);
        last = after;
    }
}

TEST_F(WuqXform, TreeArgumentsCollectedOnceInPreOrder)
{
    wuq_CreateProcGraph(proc);
    wuq_Oper_r* r = Add(WUQ_OPER_READ, obj, nullptr, true);
    wuq_Oper_r* c = Add(WUQ_OPER_CONST);
    wuq_Oper_r* mul = Add(WUQ_OPER_MUL_I, r, c);
    wuq_Oper_r* sub = Add(WUQ_OPER_SUB_I, mul, r);
    wuq_Oper_r* add = Add(WUQ_OPER_ADD_I, sub, mul);
    unsigned marker = graph_NewMarker(proc->proc_graph);
    list_Unit_r* list = list_New(nullptr);
    EXPECT_EQ(wuq_AddOperArgsList(add, list, (int)marker), add);
    std::vector<void*> got;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        got.push_back(list_GetRef(u));
    EXPECT_EQ(got, (std::vector<void*>{sub, mul, r, c}));
    // A second call with the same marker adds nothing new.
    wuq_AddOperArgsList(sub, list, (int)marker);
    EXPECT_EQ(list_LengthDir(list_First(list), 0), 4);
    graph_FreeMarker(proc->proc_graph, marker);
    list_DeleteDir(list, 0);
}

} // namespace
