// Loop pragmas: what each pragma text records for a loop, copying between loops in the right
// direction, and pragma statements bound to the loop they stand before.
#include <gtest/gtest.h>

#include <cstring>

#include "cfg/tests/cfg_test_fixture.h"
#include "compiler/builtins/opt_init.h"
#include "compiler/builtins/opt_looppragma.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"

namespace {

// A loop record with nothing but its pragma slot in use.
// Loops of a procedure's loop tree, as the passes meet them (stale-reference checks read the
// tree's pool).
class OptLoopPragmaTest : public CfgTest {
protected:
    void* tree = nullptr;
    void* NewLoop()
    {
        if (tree == nullptr) {
            NewGraph();
            tree = cfg_InitLoopTree(graph);
        }
        return cfg_NewLoop(tree);
    }
};

TEST_F(OptLoopPragmaTest, RecordsWhatEachPragmaGives)
{
    const struct {
        const char* text;
        int recorded;
        int kind;
        int unroll;
        int count;
        int vector;
    } cases[] = {
        {"unroll (4)", 1, OPT_PRAGMA_UNROLL, 4, -1, 0},
        {"unroll (1000)", 1, OPT_PRAGMA_UNROLL, 64, -1, 0},
        {"unroll", 1, OPT_PRAGMA_UNROLL, -1, -1, 0},
        {"loop count (100)", 1, OPT_PRAGMA_LOOP_COUNT, -1, 100, 0},
        {"loop count (x)", 1, OPT_PRAGMA_LOOP_COUNT, -1, -1, 0},
        {"vector always, aligned", 1, OPT_PRAGMA_VECTOR, -1, -1,
         OPT_VECTOR_ALWAYS | OPT_VECTOR_ALIGNED},
        {"vector unaligned", 1, OPT_PRAGMA_VECTOR, -1, -1, OPT_VECTOR_UNALIGNED},
        {"omp simd", 1, OPT_PRAGMA_VECTOR, -1, -1, OPT_VECTOR_ALWAYS},
        {"novector", 1, OPT_PRAGMA_NOVECTOR, -1, -1, 0},
        {"ivdep", 1, OPT_PRAGMA_IVDEP, -1, -1, 0},
        {"spmv", 1, OPT_PRAGMA_SPMV, -1, -1, 0},
        {"comb_oper", 1, OPT_PRAGMA_COMB_OPER, -1, -1, 0},
        {"weak foo", 0, OPT_PRAGMA_UNKNOWN, -1, -1, 0},
        {"unroll (4", 0, OPT_PRAGMA_UNKNOWN, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        void* loop = NewLoop();
        EXPECT_EQ(opt_AddLoopPragma(loop, c.text), c.recorded);
        for (int k = 0; k < OPT_PRAGMA_KIND_COUNT; k++)
            EXPECT_EQ(opt_IsPragmaSetForLoop(loop, k), c.recorded && k == c.kind) << k;
        EXPECT_EQ(opt_GetLoopPragmaUnrollNum(loop), c.unroll);
        EXPECT_EQ(opt_GetLoopPragmaLoopCount(loop), c.count);
        EXPECT_EQ(opt_GetLoopPragmaVectorVal(loop), c.vector);
        opt_CopyLoopPragmaInfo(NewLoop(), loop); // releases the group
    }
    EXPECT_STREQ(opt_PragmaNameStrings[OPT_PRAGMA_REDUCE], "reduce");
    EXPECT_STREQ(opt_PragmaNameStrings[OPT_PRAGMA_NOINLINE], "noinline");
    EXPECT_EQ(opt_PragmaNameStrings[3], nullptr);
}

TEST_F(OptLoopPragmaTest, CopyGoesFromSourceToTarget)
{
    void* with = NewLoop();
    void* without = NewLoop();
    ASSERT_EQ(opt_AddLoopPragma(with, "unroll (4)"), 1);
    opt_CopyLoopPragmaInfo(with, without);
    EXPECT_EQ(opt_GetLoopPragmaUnrollNum(without), 4);
    EXPECT_EQ(opt_GetLoopPragmaUnrollNum(with), 4);
    // A copy, not a shared group: changing one leaves the other.
    ASSERT_EQ(opt_AddLoopPragma(without, "ivdep"), 1);
    EXPECT_FALSE(opt_IsPragmaSetForLoop(with, OPT_PRAGMA_IVDEP));
    // A source without pragmas clears the target.
    void* none = NewLoop();
    opt_CopyLoopPragmaInfo(none, without);
    EXPECT_FALSE(opt_IsPragmaSetForLoop(without, OPT_PRAGMA_UNROLL));
    EXPECT_EQ(opt_GetLoopPragmaUnrollNum(without), -1);
    opt_CopyLoopPragmaInfo(none, with);
}

class OptPragmaStmtTest : public CfgTest {
protected:
    wuq_Oper_r* PragmaStmt(const char* text)
    {
        void* cls = wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE);
        void* obj = wuq_NewStaticObj("__pragma", cls, module, WUQ_SCOPE_MODULE, 0);
        wuq_SetObjAsmKind(obj, WUQ_ASM_PRAGMA_STMT);
        wuq_AsObj(obj)->asm_.text = (char*)text;
        return Add(wuq_MakeOperCall(obj, 1, last));
    }
    // Whether the operation is in the block from its start.
    static bool InChain(void* block_start, void* oper)
    {
        for (wuq_Oper_r* x = wuq_AsOper(block_start); x != nullptr; x = x->next)
            if (x == oper) return true;
        return false;
    }
};

TEST_F(OptPragmaStmtTest, StatementBindsToTheLoopAfterItAndGoes)
{
    auto* head = Label();
    auto* body = Label();
    auto* out = Label();
    wuq_Oper_r* bound = PragmaStmt("unroll (8)");
    End(head);
    Place(head);
    Branch(Cmp(Read(Var("x")), Const(0)), body, out);
    Place(body);
    End(head);
    Place(out);
    wuq_Oper_r* stray = PragmaStmt("ivdep");
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    NewTree();
    void* loop = Loop(root, NodeOf(head), {NodeOf(head), NodeOf(body)});

    opt_ProcessPragmasForProc(proc);
    EXPECT_TRUE(opt_IsPragmaSetForLoop(loop, OPT_PRAGMA_UNROLL));
    EXPECT_EQ(opt_GetLoopPragmaUnrollNum(loop), 8);
    EXPECT_FALSE(opt_IsPragmaSetForLoop(loop, OPT_PRAGMA_IVDEP));
    EXPECT_FALSE(InChain(proc->start_oper, bound));
    EXPECT_TRUE(InChain(out, stray));
    EXPECT_FALSE(opt_IsPragmaSetForLoop(root, OPT_PRAGMA_IVDEP));
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    opt_CopyLoopPragmaInfo(root, loop);
}

} // namespace
