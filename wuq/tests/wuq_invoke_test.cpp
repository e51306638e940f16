// INVOKE handling: the whole-program pass's use of the function attribute table, the cannot-throw
// mark and the inliner's record of an INVOKE site; then, on small control-flow graphs, the
// simplification, the moving of result stores, the profile split and the inline corrections.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "support/hash.h"
#include "wuq/tests/ir_check.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_invoke.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_struct.h"

namespace {

class WuqInvoke : public WuqCoreTest {};

// The attribute table is not built yet and answers "no entry" for every name, so nothing may be
// marked as not throwing and nothing changes.
TEST_F(WuqInvoke, ModulePassMarksNothingWithoutAttributeTable)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Obj_r* objs[] = {NewModuleObj(module, "malloc", true), NewModuleObj(module, "abort", true),
                         NewModuleObj(module, "_Z1fv", true)};
    EXPECT_FALSE(wuq_RunInvokeOptForModule());
    for (wuq_Obj_r* o : objs)
        EXPECT_FALSE(wuq_IsObjNoThrow(o)) << o->sym_name;
    EXPECT_EQ(wuq_LpadMarker, -32);
}

TEST_F(WuqInvoke, ModulePassWithoutModulesDoesNothing)
{
    EXPECT_FALSE(wuq_RunInvokeOptForModule());
}

// The mark shares word B with the assembly kind and the other marks: setting and clearing it
// leaves them alone.
TEST_F(WuqInvoke, NoThrowMarkKeepsNeighbours)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Obj_r* o = NewModuleObj(module, "g", true);
    wuq_SetObjAsmKind(o, WUQ_ASM_BUILTIN);
    o->marks_b |= WUQ_OBJB_COMMON;
    uint32_t before = o->marks_b;
    wuq_SetObjNoThrow(o, 1);
    EXPECT_TRUE(wuq_IsObjNoThrow(o));
    EXPECT_EQ(o->marks_b & ~WUQ_OBJB_NOTHROW, before);
    wuq_SetObjNoThrow(o, 0);
    EXPECT_FALSE(wuq_IsObjNoThrow(o));
    EXPECT_EQ(o->marks_b, before);
    EXPECT_EQ(wuq_GetObjAsmKind(o), 3u);

    // A call made to a procedure carrying the mark is itself known not to throw.
    wuq_Proc_r* proc = NewTestProc(module, "f");
    void* prev = wuq_InitProcOper(proc);
    o->cls = wuq_NewClassFunc(wuq_SInt32Class, 0);
    void* may = wuq_MakeOperCall(o, 1, prev);
    wuq_SetObjNoThrow(o, 1);
    void* cannot = wuq_MakeOperCall(o, 1, may);
    EXPECT_EQ(((wuq_Oper_r*)may)->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    EXPECT_NE(((wuq_Oper_r*)cannot)->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
}

// The record of an inlined INVOKE site names its landing pad; a site outside any control-flow
// graph has no landing-pad edge.  Records go back to their pool one by one.
TEST_F(WuqInvoke, InlineInfoRecordsLandingPad)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Proc_r* proc = NewTestProc(module, "f");
    void* prev = wuq_InitProcOper(proc);
    wuq_Obj_r* fn = NewModuleObj(module, "g", true);
    fn->cls = wuq_NewClassFunc(wuq_SInt32Class, 0);
    void* lpad1 = wuq_MakeOperEnter(prev, nullptr);
    void* lpad2 = wuq_MakeOperEnter(prev, nullptr);
    void* inv1 = wuq_MakeOperInvoke(fn, 1, lpad1, prev);
    void* inv2 = wuq_MakeOperInvoke(fn, 1, lpad2, inv1);
    wuq_InlineInvokeInfo_t* a = wuq_PrepareInvokeBeforeInline(inv1);
    wuq_InlineInvokeInfo_t* b = wuq_PrepareInvokeBeforeInline(inv2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->lpad_label, lpad1);
    EXPECT_EQ(b->lpad_label, lpad2);
    EXPECT_EQ(a->lpad_edge, nullptr);
    wuq_DeleteInvokeInfoInline(a);
    wuq_InlineInvokeInfo_t* c = wuq_PrepareInvokeBeforeInline(inv1);
    EXPECT_EQ(c->lpad_label, lpad1);
    EXPECT_EQ(b->lpad_label, lpad2) << "deleting one record must not touch another";
    wuq_DeleteInvokeInfoInline(b);
    wuq_DeleteInvokeInfoInline(c);
    wuq_DeleteInvokeInfoInline(nullptr);
}

// ---- On control-flow graphs ---------------------------------------------------------------------

class WuqInvokeCfg : public WuqCfgTest {
protected:
    void SetUp() override
    {
        WuqCfgTest::SetUp();
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        g = wuq_NewStaticObj("g", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        g2 = wuq_NewStaticObj("g2", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        h = wuq_NewStaticObj("h", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        r = Var("r");
        x = Var("x");
    }

    static list_Unit_r* ArgList(std::initializer_list<void*> args)
    {
        list_Unit_r* l = list_New(nullptr);
        for (void* a : args)
            list_InsRefDir(l, 0, a);
        return l;
    }
    wuq_Oper_r* Invoke(void* fn, std::initializer_list<void*> args, void* lpad)
    {
        list_Unit_r* l = ArgList(args);
        wuq_Oper_r* o = Add(wuq_MakeOperInvokeWithArgs(fn, 1, l, lpad, last));
        list_DeleteDir(l, 0);
        return o;
    }
    wuq_Oper_r* CallOf(void* fn, std::initializer_list<void*> args)
    {
        list_Unit_r* l = ArgList(args);
        wuq_Oper_r* o = Add(wuq_MakeOperCallWithArgs(fn, 1, l, last));
        list_DeleteDir(l, 0);
        return o;
    }
    wuq_Oper_r* Pad()
    {
        wuq_Oper_r* l = Label();
        wuq_SetOperLabelLandingPad(l, 1);
        return l;
    }
    void* Build()
    {
        void* graph = cfg_MakeProcCFG(proc);
        EXPECT_NE(graph, nullptr);
        return graph;
    }

    static void* NodeOf(void* oper) { return wuq_AsOper(wuq_GetBlockBeg(oper))->cls; }
    std::vector<void*> Nodes() const
    {
        std::vector<void*> v;
        for (void* n = graph_GetFirstNode(proc->cfg); n != nullptr; n = graph_GetNextNode(n))
            v.push_back(n);
        return v;
    }
    bool HasNode(void* node) const
    {
        std::vector<void*> v = Nodes();
        return std::find(v.begin(), v.end(), node) != v.end();
    }
    static std::vector<void*> Succs(void* node)
    {
        std::vector<void*> v;
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            v.push_back(cfg_GetEdgeTarget(e));
        return v;
    }
    static std::set<void*> SuccSet(void* node)
    {
        std::vector<void*> v = Succs(node);
        return std::set<void*>(v.begin(), v.end());
    }
    // The names of a node's block from its start to its end.
    static std::vector<unsigned> NodeNames(void* node)
    {
        std::vector<unsigned> v;
        for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(node)); o != nullptr; o = o->next) {
            v.push_back(o->name);
            if (o == cfg_GetNodeLastOper(node)) break;
        }
        return v;
    }

    // Empty when the body is well formed over the graph (irck_CheckBody), the node kinds follow
    // the blocks and every edge realised by an operation goes where that operation says.
    std::string CheckGraph() const
    {
        std::string why = irck_CheckBody(proc, proc->cfg);
        if (!why.empty()) return why;
        for (void* n : Nodes()) {
            wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(n));
            wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(n));
            bool has_invoke = false;
            for (wuq_Oper_r* o = first;; o = o->next) {
                has_invoke |= o->name == WUQ_OPER_INVOKE;
                if (o->name == WUQ_OPER_END || o->name == WUQ_OPER_INVOKE) {
                    void* e = o->arg3;
                    if (e == nullptr) return "control operation without its edge";
                    if (cfg_GetEdgeSource(e) != n) return "edge from another node";
                    wuq_Oper_r* to = wuq_AsOper(
                        o->name == WUQ_OPER_END ? o->arg2 : wuq_GetOperInvokeLpadLabel(o));
                    if (cfg_GetEdgeTarget(e) != to->cls)
                        return "edge and operation disagree on the target";
                }
                if (o == end) break;
            }
            unsigned kind = cfg_GetNodeType(n);
            int succs = (int)Succs(n).size();
            if (has_invoke && (kind != CFG_NODE_IF || succs != 2)) return "INVOKE node not two-way";
            if (!has_invoke && end->name == WUQ_OPER_END && kind != CFG_NODE_SIMPLE &&
                kind != CFG_NODE_START)
                return "node ending in END not simple";
            if (end->name == WUQ_OPER_END && !has_invoke && succs != 1)
                return "simple node with " + std::to_string(succs) + " successors";
            if (cfg_IsNodeLandingPad(n) != (wuq_GetOperLabelAttr(first) == WUQ_LABEL_LANDING_PAD &&
                                            first->name == WUQ_OPER_ENTER))
                return "landing-pad mark and label disagree";
        }
        return "";
    }

    void* g = nullptr;
    void* g2 = nullptr;
    void* h = nullptr;
    void* r = nullptr;
    void* x = nullptr;
};

// a: r = g(x) [pad p]; -> b      p: h(); -> b      b: return r
struct Single {
    wuq_Oper_r *invoke, *store, *pad, *b, *pad_call;
};

class WuqInvokeRun : public WuqInvokeCfg {
protected:
    Single BuildSingle()
    {
        Single s{};
        s.pad = Pad();
        s.b = Label();
        s.invoke = Invoke(g, {Read(x)}, s.pad);
        s.store = Write(r, s.invoke);
        End(s.b);
        Place(s.pad);
        s.pad_call = CallOf(h, {});
        End(s.b);
        Place(s.b);
        Ret(Read(r));
        Build();
        return s;
    }
};

TEST_F(WuqInvokeRun, GraphOfTheShapesIsWellFormed)
{
    Single s = BuildSingle();
    EXPECT_EQ(CheckGraph(), "");
    void* a = NodeOf(s.invoke);
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_IF);
    EXPECT_EQ(SuccSet(a), (std::set<void*>{s.b->cls, s.pad->cls}));
    EXPECT_TRUE(cfg_IsNodeLandingPad(s.pad->cls));
    EXPECT_TRUE(wuq_GetProcState(proc, 3));
}

// The callee is known not to throw: the INVOKE becomes a CALL with the same argument, the store
// follows the CALL, and the landing pad with its code goes; no landing pad is left.
TEST_F(WuqInvokeRun, NoThrowInvokeBecomesCallAndPadGoes)
{
    wuq_SetObjNoThrow(g, 1);
    Single s = BuildSingle();
    void* a = NodeOf(s.invoke);
    void* pad = s.pad->cls;
    wuq_Oper_r* arg = ((wuq_ArgEntry_r*)s.invoke->arg2)->arg;
    size_t before = Nodes().size();
    EXPECT_TRUE(wuq_RunInvokeOpt(proc));
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_FALSE(HasNode(pad));
    EXPECT_EQ(Nodes().size(), before - 1);
    EXPECT_EQ(NodeNames(a), (std::vector<unsigned>{WUQ_OPER_ENTER, WUQ_OPER_READ, WUQ_OPER_CALL,
                                                   WUQ_OPER_WRITE, WUQ_OPER_END}));
    wuq_Oper_r* call = wuq_AsOper(cfg_FindNodeCall(a));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->arg1, g);
    EXPECT_NE(call->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    ASSERT_NE(call->arg2, nullptr);
    EXPECT_EQ(((wuq_ArgEntry_r*)call->arg2)->arg, arg);
    EXPECT_EQ(call->next->arg1, r);
    EXPECT_EQ(call->next->arg2, call);
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_SIMPLE);
    EXPECT_EQ(Succs(a), std::vector<void*>{s.b->cls});
    EXPECT_EQ(cfg_GetEdgeType(cfg_GetNodeFirstSucc(a)), CFG_EDGE_SIMPLE);
    EXPECT_EQ(PredCount(s.b->cls), 1);
    EXPECT_FALSE(wuq_GetProcState(proc, 3)) << "no landing pad is left";
    EXPECT_TRUE(wuq_GetProcState(proc, 100));
    EXPECT_EQ(wuq_LpadMarker, -32);
}

// The whole-program pass runs the simplification on every procedure with a body.
TEST_F(WuqInvokeRun, ModulePassSimplifiesProceduresWithBodies)
{
    wuq_SetObjNoThrow(g, 1);
    Single s = BuildSingle();
    void* pad_node = s.pad->cls;
    EXPECT_TRUE(wuq_RunInvokeOptForModule());
    EXPECT_FALSE(HasNode(pad_node));
    EXPECT_TRUE(wuq_GetProcState(proc, 100));
    EXPECT_FALSE(wuq_RunInvokeOptForModule()) << "a second run finds nothing left";
}

// Nothing to do: the procedure is unchanged and keeps its landing pad.
TEST_F(WuqInvokeRun, ThrowingInvokeStays)
{
    Single s = BuildSingle();
    size_t before = Nodes().size();
    EXPECT_FALSE(wuq_RunInvokeOpt(proc));
    EXPECT_EQ(Nodes().size(), before);
    EXPECT_EQ(wuq_AsOper(cfg_FindNodeInvoke(NodeOf(s.invoke))), s.invoke);
    EXPECT_TRUE(wuq_GetProcState(proc, 3));
    EXPECT_TRUE(wuq_GetProcState(proc, 100));
    EXPECT_EQ(CheckGraph(), "");
}

// A CALL of a procedure known not to throw gets the cannot-throw flag from the run.
TEST_F(WuqInvokeRun, CallOfNoThrowProcedureGetsFlag)
{
    auto* b = Label();
    wuq_Oper_r* call = CallOf(h, {});
    Write(r, call);
    End(b);
    Place(b);
    Ret(Read(r));
    Build();
    wuq_SetObjNoThrow(h, 1);
    ASSERT_EQ(call->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    EXPECT_FALSE(wuq_RunInvokeOpt(proc));
    EXPECT_NE(call->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    EXPECT_FALSE(wuq_GetProcState(proc, 3));
}

// Two INVOKEs share a pad and only one cannot throw: the pad stays, reached from the other one.
TEST_F(WuqInvokeRun, SharedPadStaysWhileAnotherInvokeUsesIt)
{
    void* r2 = Var("r2");
    auto* pad = Pad();
    auto* second = Label();
    auto* b = Label();
    wuq_Oper_r* i1 = Invoke(g, {Read(x)}, pad);
    Write(r, i1);
    End(second);
    Place(second);
    wuq_Oper_r* i2 = Invoke(g2, {}, pad);
    Write(r2, i2);
    End(b);
    Place(pad);
    CallOf(h, {});
    End(b);
    Place(b);
    Ret(Read(r));
    Build();
    wuq_SetObjNoThrow(g, 1);
    void* pad_node = pad->cls;
    EXPECT_TRUE(wuq_RunInvokeOpt(proc));
    EXPECT_EQ(CheckGraph(), "");
    ASSERT_TRUE(HasNode(pad_node));
    EXPECT_EQ(PredCount(pad_node), 1);
    EXPECT_EQ(wuq_AsOper(cfg_FindNodeInvoke(NodeOf(i2))), i2);
    EXPECT_EQ(cfg_GetNodeType(NodeOf(second)), CFG_NODE_IF);
    EXPECT_TRUE(wuq_GetProcState(proc, 3)) << "the pad is still counted";
}

// The pad's region: a node reached only through the pad goes with it, a node also reached from
// outside the region stays, and so does what only that node reaches.
TEST_F(WuqInvokeRun, PadRegionKeepsNodesReachedFromOutside)
{
    wuq_SetObjNoThrow(g, 1);
    auto* pad = Pad();
    auto* only = Label();
    auto* b = Label();
    auto* join = Label();
    auto* tail = Label();
    wuq_Oper_r* inv = Invoke(g, {Read(x)}, pad);
    Write(r, inv);
    End(b);
    Place(pad);
    CallOf(h, {});
    End(only);
    Place(only);
    CallOf(h, {});
    End(join);
    Place(b);
    End(join);
    Place(join);
    CallOf(h, {});
    End(tail);
    Place(tail);
    Ret(Read(r));
    Build();
    void* pad_node = pad->cls;
    void* only_node = only->cls;
    void* join_node = join->cls;
    void* tail_node = tail->cls;
    ASSERT_EQ(PredCount(join_node), 2);
    EXPECT_TRUE(wuq_RunInvokeOpt(proc));
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_FALSE(HasNode(pad_node));
    EXPECT_FALSE(HasNode(only_node));
    ASSERT_TRUE(HasNode(join_node));
    EXPECT_EQ(PredCount(join_node), 1);
    ASSERT_TRUE(HasNode(tail_node));
    EXPECT_EQ(PredCount(tail_node), 1);
}

// Without a loop tree no edge carries the back-edge mark: the pad's continuation, the loop latch,
// is still reached through the loop head and must stay.
TEST_F(WuqInvokeRun, PadRegionInAnUnmarkedLoopKeepsTheLoop)
{
    wuq_SetObjNoThrow(g, 1);
    auto* head = Label();
    auto* pad = Pad();
    auto* latch = Label();
    auto* done = Label();
    End(head);
    Place(head);
    Invoke(g, {}, pad);
    End(latch);
    Place(pad);
    CallOf(h, {});
    End(latch);
    Place(latch);
    Branch(Cmp(Read(x), Const(0)), head, done);
    Place(done);
    Ret(Read(r));
    Build();
    void* head_node = head->cls;
    void* pad_node = pad->cls;
    void* latch_node = latch->cls;
    ASSERT_EQ(PredCount(latch_node), 2);
    EXPECT_TRUE(wuq_RunInvokeOpt(proc));
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_FALSE(HasNode(pad_node));
    ASSERT_TRUE(HasNode(latch_node));
    EXPECT_EQ(Succs(head_node), std::vector<void*>{latch_node});
    EXPECT_EQ(PredCount(latch_node), 1);
    EXPECT_EQ(SuccSet(latch_node), (std::set<void*>{head_node, done->cls}));
}

// ---- Result stores -----------------------------------------------------------------------------

struct SplitCase {
    const char* what;
    bool pad_joins_normal; // the pad continues into the INVOKE's normal successor
    bool field;            // the result goes into a structure field
};

class WuqInvokeSplitWrites : public WuqInvokeCfg, public testing::WithParamInterface<SplitCase> {};

// With one predecessor the normal successor takes the store at its start; with two a new node on
// the normal edge takes it, so the landing-pad path never stores.
TEST_P(WuqInvokeSplitWrites, StoreMovesOntoNormalPath)
{
    bool joins = GetParam().pad_joins_normal;
    auto* pad = Pad();
    auto* b = Label();
    auto* other = Label();
    wuq_Oper_r* inv = Invoke(g, {Read(x)}, pad);
    void* target = r;
    void* decomp = nullptr;
    if (GetParam().field) {
        void* st = wuq_NewClassStruct("S", 0, 8);
        void* fields[] = {wuq_NewField("a", st, wuq_SInt32Class, 0),
                          wuq_NewField("b", st, wuq_SInt32Class, 4)};
        wuq_SetClassStructBody(st, fields, 2);
        target = wuq_NewUserAutoObj("s", st, proc);
        decomp = wuq_NewStrDecomp1(fields[1]);
        Add(wuq_MakeOperWriteField(target, 1, inv, decomp, last));
    } else {
        Write(r, inv);
    }
    End(b);
    Place(pad);
    CallOf(h, {});
    End(joins ? b : other);
    Place(b);
    if (!joins) {
        End(other);
        Place(other);
    }
    Ret(Read(r));
    Build();
    void* a = NodeOf(inv);
    void* b_node = b->cls;
    size_t before = Nodes().size();
    wuq_SplitInvokeWrites(proc);
    EXPECT_EQ(CheckGraph(), "");
    // The INVOKE now stores into a fresh temporary.
    wuq_Oper_r* tmp_store = inv->next;
    ASSERT_EQ(tmp_store->name, WUQ_OPER_WRITE);
    EXPECT_EQ(tmp_store->arg2, inv);
    void* tmp = tmp_store->arg1;
    EXPECT_NE(tmp, target);
    EXPECT_EQ(tmp_store->next->name, WUQ_OPER_END);
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_IF);
    void* succ = cfg_GetEdgeTarget(wuq_AsOper(cfg_GetNodeLastOper(a))->arg3);
    if (joins) {
        EXPECT_EQ(Nodes().size(), before + 1);
        EXPECT_NE(succ, b_node);
        EXPECT_EQ(Succs(succ), std::vector<void*>{b_node});
    } else {
        EXPECT_EQ(Nodes().size(), before);
        EXPECT_EQ(succ, b_node);
    }
    std::vector<unsigned> head = NodeNames(succ);
    ASSERT_GE(head.size(), 3u);
    EXPECT_EQ(head[1], WUQ_OPER_READ);
    EXPECT_EQ(head[2], GetParam().field ? WUQ_OPER_WR_FIELD : WUQ_OPER_WRITE);
    wuq_Oper_r* rd = wuq_AsOper(cfg_GetNodeFirstOper(succ))->next;
    EXPECT_EQ(rd->arg1, tmp);
    EXPECT_EQ(rd->next->arg1, target);
    EXPECT_EQ(rd->next->arg2, rd);
    EXPECT_EQ(rd->next->arg3, decomp);
    // The landing-pad path holds no store into the target.
    for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(pad->cls));
         o != cfg_GetNodeLastOper(pad->cls); o = o->next)
        EXPECT_NE(o->arg1, target);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WuqInvokeSplitWrites,
                         testing::Values(SplitCase{"one_predecessor", false, false},
                                         SplitCase{"two_predecessors", true, false},
                                         SplitCase{"field_one_predecessor", false, true},
                                         SplitCase{"field_two_predecessors", true, true}),
                         [](const testing::TestParamInfo<SplitCase>& i) { return i.param.what; });

// ---- Profile split -----------------------------------------------------------------------------

struct ProfileCase {
    const char* what;
    uint32_t mark; // node flag set on the INVOKE's node
    bool split;
};

class WuqInvokeProfile : public WuqInvokeCfg, public testing::WithParamInterface<ProfileCase> {};

TEST_P(WuqInvokeProfile, LoopHeadsAndGlobalEntriesAreSplitAtTheirInvoke)
{
    auto* pad = Pad();
    auto* b = Label();
    wuq_Oper_r* rd = Read(x);
    wuq_Oper_r* inv = Invoke(g, {rd}, pad);
    Write(r, inv);
    End(b);
    Place(pad);
    End(b);
    Place(b);
    Ret(Read(r));
    Build();
    void* a = NodeOf(inv);
    if (GetParam().mark != 0) cfg_SetNodeFlag(a, GetParam().mark, 1);
    size_t before = Nodes().size();
    wuq_SplitInvokesNodesForProfile(proc);
    EXPECT_EQ(CheckGraph(), "");
    if (!GetParam().split) {
        EXPECT_EQ(Nodes().size(), before);
        EXPECT_EQ(NodeOf(inv), a);
        return;
    }
    EXPECT_EQ(Nodes().size(), before + 1);
    void* m = NodeOf(inv);
    ASSERT_NE(m, a);
    EXPECT_EQ(Succs(a), std::vector<void*>{m});
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_SIMPLE);
    // The argument travels to the new node through a temporary (checked by CheckGraph).
    EXPECT_EQ(NodeNames(m), (std::vector<unsigned>{WUQ_OPER_ENTER, WUQ_OPER_READ, WUQ_OPER_INVOKE,
                                                   WUQ_OPER_WRITE, WUQ_OPER_END}));
    EXPECT_EQ(SuccSet(m), (std::set<void*>{b->cls, pad->cls}));
    EXPECT_EQ(cfg_GetNodeType(m), CFG_NODE_IF);
}

INSTANTIATE_TEST_SUITE_P(Marks, WuqInvokeProfile,
                         testing::Values(ProfileCase{"loop_head", CFG_NODE_FLAG_LOOP_HEAD, true},
                                         ProfileCase{"global_entry", CFG_NODE_FLAG_GLOBAL_ENTRY,
                                                     true},
                                         ProfileCase{"unmarked", 0, false}),
                         [](const testing::TestParamInfo<ProfileCase>& i) { return i.param.what; });

// ---- Inlining an INVOKE site -------------------------------------------------------------------

// Stands in for the inliner: the INVOKE of the site and its store give way to the inlined body,
// here one call of fn with the same argument whose result is stored the same way.
class WuqInvokeInline : public WuqInvokeRun {
protected:
    wuq_Oper_r* InlineSite(Single& s, void* fn)
    {
        wuq_Oper_r* arg = ((wuq_ArgEntry_r*)s.invoke->arg2)->arg;
        wuq_Oper_r* end = s.store->next;
        last = s.invoke->prev;
        wuq_Oper_r* call = CallOf(fn, {arg});
        wuq_Oper_r* st = Write(r, call);
        wuq_LinkOpers(st, s.invoke);
        wuq_RmOper(s.store);
        wuq_RmOper(s.invoke);
        EXPECT_EQ(st->next, end);
        return call;
    }
    hash_Table_r* Set(std::initializer_list<void*> nodes)
    {
        hash_Table_r* t = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
        unsigned created;
        for (void* n : nodes)
            hash_AddRef(t, n, &created);
        sets.push_back(t);
        return t;
    }
    void TearDown() override
    {
        for (hash_Table_r* t : sets)
            hash_DeleteTable(t);
        WuqInvokeRun::TearDown();
    }
    std::vector<hash_Table_r*> sets;
};

// A call in the inlined body that may throw becomes an INVOKE of the site's pad; the pad and the
// code that only the body reaches come back as the body's own pad region.  The node's count goes
// to the normal edge: the exception edge is never expected to be taken.
TEST_F(WuqInvokeInline, ThrowingCallInBodyTakesThePad)
{
    Single s = BuildSingle();
    void* a = NodeOf(s.invoke);
    void* pad_node = s.pad->cls;
    cfg_SetNodeCounter(a, 8.0);
    wuq_InlineInvokeInfo_t* info = wuq_PrepareInvokeBeforeInline(s.invoke);
    EXPECT_EQ(info->lpad_label, s.pad);
    EXPECT_EQ(cfg_GetEdgeTarget(info->lpad_edge), pad_node);
    InlineSite(s, g2);
    hash_Table_r* set = Set({a});
    auto* region = (hash_Table_r*)wuq_CorrectInvokeInline(proc, info, set);
    EXPECT_EQ(info->lpad_edge, nullptr);
    EXPECT_EQ(CheckGraph(), "");
    wuq_Oper_r* inv = wuq_AsOper(cfg_FindNodeInvoke(a));
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->arg1, g2);
    EXPECT_EQ(wuq_GetOperInvokeLpadLabel(inv), s.pad);
    EXPECT_EQ(inv->next->name, WUQ_OPER_WRITE);
    EXPECT_EQ(inv->next->arg2, inv);
    EXPECT_EQ(Succs(a), (std::vector<void*>{s.b->cls, pad_node})) << "the normal edge leads";
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_IF);
    void* normal = cfg_GetNodeFirstSucc(a);
    void* to_pad = cfg_GetNextSucc(normal);
    EXPECT_EQ(cfg_GetEdgeOper(to_pad), inv);
    EXPECT_EQ(inv->arg3, to_pad);
    for (void* e : {normal, to_pad})
        EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_IF);
    EXPECT_EQ(cfg_GetEdgeCounter(normal), 8.0);
    EXPECT_EQ(cfg_GetEdgeProb(normal), 1.0);
    EXPECT_EQ(cfg_GetEdgeCounter(to_pad), 0.0);
    EXPECT_EQ(cfg_GetEdgeProb(to_pad), 0.0);
    ASSERT_NE(region, nullptr);
    sets.push_back(region);
    std::set<void*> got;
    for (hash_Entry_r* e = hash_GetFirstEntry(region); e != nullptr; e = hash_GetNextEntry(e))
        got.insert(e->key.ref);
    // b is reached from the body and from the pad only; the exit node is never part of it.
    EXPECT_EQ(got, (std::set<void*>{pad_node, s.b->cls}));
    wuq_DeleteInvokeInfoInline(info);
}

// Another INVOKE outside the inlined body shares the pad: the pad stays and is not the body's own.
TEST_F(WuqInvokeInline, PadSharedWithOutsideIsNotReturned)
{
    Single s{};
    s.pad = Pad();
    s.b = Label();
    auto* second = Label();
    s.invoke = Invoke(g, {Read(x)}, s.pad);
    s.store = Write(r, s.invoke);
    End(second);
    Place(second);
    wuq_Oper_r* other = Invoke(g, {}, s.pad);
    Write(r, other);
    End(s.b);
    Place(s.pad);
    End(s.b);
    Place(s.b);
    Ret(Read(r));
    Build();
    void* a = NodeOf(s.invoke);
    void* pad_node = s.pad->cls;
    wuq_InlineInvokeInfo_t* info = wuq_PrepareInvokeBeforeInline(s.invoke);
    InlineSite(s, g2);
    EXPECT_EQ(wuq_CorrectInvokeInline(proc, info, Set({a})), nullptr);
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_TRUE(HasNode(pad_node));
    EXPECT_EQ(PredCount(pad_node), 2);
    wuq_DeleteInvokeInfoInline(info);
}

// A builtin call stays a call; nothing reaches the pad any more and it is collected.  The site's
// node keeps one unconditional edge, which now carries the node's whole count.
TEST_F(WuqInvokeInline, BuiltinCallStaysAndPadIsCollected)
{
    Single s = BuildSingle();
    void* a = NodeOf(s.invoke);
    void* pad_node = s.pad->cls;
    cfg_SetNodeCounter(a, 8.0);
    wuq_SetObjAsmKind(g2, WUQ_ASM_BUILTIN);
    wuq_InlineInvokeInfo_t* info = wuq_PrepareInvokeBeforeInline(s.invoke);
    wuq_Oper_r* call = InlineSite(s, g2);
    hash_Table_r* set = Set({a});
    EXPECT_EQ(wuq_CorrectInvokeInline(proc, info, set), nullptr);
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_EQ(wuq_AsOper(cfg_FindNodeCall(a)), call);
    EXPECT_EQ(call->name, WUQ_OPER_CALL);
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_SIMPLE);
    void* rest = cfg_GetNodeFirstSucc(a);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(cfg_GetNextSucc(rest), nullptr);
    EXPECT_EQ(cfg_GetEdgeType(rest), CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeCounter(rest), 8.0);
    EXPECT_EQ(cfg_GetEdgeProb(rest), 1.0);
    EXPECT_FALSE(HasNode(pad_node));
    EXPECT_EQ(hash_FindRef(set, a) != nullptr, true) << "the body's node survives in the set";
    EXPECT_EQ(wuq_InlNodesSet, nullptr);
    wuq_DeleteInvokeInfoInline(info);
}

// Without a node set the pad is only collected when nothing reaches it.
TEST_F(WuqInvokeInline, WithoutSetPadIsCollected)
{
    Single s = BuildSingle();
    void* pad_node = s.pad->cls;
    wuq_InlineInvokeInfo_t* info = wuq_PrepareInvokeBeforeInline(s.invoke);
    InlineSite(s, g2);
    EXPECT_EQ(wuq_CorrectInvokeInline(proc, info, nullptr), nullptr);
    EXPECT_FALSE(HasNode(pad_node));
    EXPECT_EQ(CheckGraph(), "");
    wuq_DeleteInvokeInfoInline(info);
}

// The body rethrows into the site's pad, whose code stores the exception value and goes on in a
// handler: a: ... resume(v); -> cont      [cont: -> b]      pad: ex = landing_pad(); -> handler
// handler: h(ex); -> b      b: return r
class WuqInvokeResume : public WuqInvokeInline {
protected:
    // via_cont: the body continues in an empty node of its own before b; cont_work: that node
    // holds an operation.
    void BuildResume(bool via_cont, bool cont_work)
    {
        ex = Var("ex");
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        void* lp_fn =
            wuq_NewStaticObj("#__builtin_eh_landing_pad", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        resume = wuq_NewStaticObj("#__builtin_eh_resume", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        s.pad = Pad();
        s.b = Label();
        handler = Label();
        cont = via_cont ? Label() : nullptr;
        s.invoke = Invoke(g, {Read(x)}, s.pad);
        s.store = Write(r, s.invoke);
        End(via_cont ? cont : s.b);
        if (via_cont) {
            Place(cont);
            if (cont_work) Write(r, Read(x));
            End(s.b);
        }
        Place(s.pad);
        Write(ex, CallOf(lp_fn, {}));
        End(handler);
        Place(handler);
        CallOf(h, {Read(ex)});
        End(s.b);
        Place(s.b);
        Ret(Read(r));
        Build();
        a = NodeOf(s.invoke);
        pad_node = s.pad->cls;
        info = wuq_PrepareInvokeBeforeInline(s.invoke);
        wuq_Oper_r* rethrow = InlineSite(s, resume);
        value = ((wuq_ArgEntry_r*)rethrow->arg2)->arg;
        // The body ends in the call: the store of its (absent) result goes.
        wuq_RmOper(rethrow->next);
        set = via_cont ? Set({a, cont->cls}) : Set({a});
    }

    Single s{};
    void* ex = nullptr;
    void* resume = nullptr;
    wuq_Oper_r* handler = nullptr;
    wuq_Oper_r* cont = nullptr;
    void* a = nullptr;
    void* pad_node = nullptr;
    wuq_Oper_r* value = nullptr;
    wuq_InlineInvokeInfo_t* info = nullptr;
    hash_Table_r* set = nullptr;
};

// The exception value goes where the landing-pad call stored it and the body goes on after that
// call; the pad itself is collected.
TEST_F(WuqInvokeResume, ResumeJumpsPastTheLandingPadCall)
{
    BuildResume(false, false);
    EXPECT_EQ(wuq_CorrectInvokeInline(proc, info, set), nullptr);
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_FALSE(HasNode(pad_node));
    EXPECT_EQ(Succs(a), std::vector<void*>{handler->cls});
    EXPECT_EQ(NodeNames(a),
              (std::vector<unsigned>{WUQ_OPER_ENTER, WUQ_OPER_READ, WUQ_OPER_WRITE, WUQ_OPER_END}));
    wuq_Oper_r* w = wuq_AsOper(cfg_GetNodeLastOper(a))->prev;
    EXPECT_EQ(w->arg1, ex);
    EXPECT_EQ(w->arg2, value);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(a))->arg2, handler);
    wuq_DeleteInvokeInfoInline(info);
}

// The body's own empty continuation loses its only predecessor: it leaves the set and the graph.
TEST_F(WuqInvokeResume, FreedEmptyContinuationIsDeleted)
{
    BuildResume(true, false);
    void* cont_node = cont->cls;
    EXPECT_EQ(wuq_CorrectInvokeInline(proc, info, set), nullptr);
    EXPECT_EQ(CheckGraph(), "");
    EXPECT_FALSE(HasNode(cont_node));
    EXPECT_EQ(hash_FindRef(set, cont_node), nullptr);
    EXPECT_NE(hash_FindRef(set, a), nullptr);
    EXPECT_EQ(Succs(a), std::vector<void*>{handler->cls});
    EXPECT_EQ(PredCount(s.b->cls), 1);
    wuq_DeleteInvokeInfoInline(info);
}

using WuqInvokeResumeDeathTest = WuqInvokeResume;

// A continuation that still holds work cannot simply go.
TEST_F(WuqInvokeResumeDeathTest, FreedContinuationWithWork)
{
    BuildResume(true, true);
    EXPECT_DEATH(wuq_CorrectInvokeInline(proc, info, set),
                 "internal compiler error: inlined RESUME bypassed a busy node");
}

using WuqInvokeInlineDeathTest = WuqInvokeInline;

// A rethrow into a pad that does not begin with the landing-pad call cannot be resolved.
TEST_F(WuqInvokeInlineDeathTest, ResumeIntoPadWithoutLandingPadCall)
{
    void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
    void* resume = wuq_NewStaticObj("#__builtin_eh_resume", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
    Single s = BuildSingle();
    void* a = NodeOf(s.invoke);
    wuq_InlineInvokeInfo_t* info = wuq_PrepareInvokeBeforeInline(s.invoke);
    InlineSite(s, resume);
    hash_Table_r* set = Set({a});
    EXPECT_DEATH(wuq_CorrectInvokeInline(proc, info, set),
                 "internal compiler error: landing pad without its call");
}

} // namespace
