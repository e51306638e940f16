// The irv7n finders' answers for the operations that touch more than their operands say: calls
// with and without a signature, extended inline assembly with and without a memory clobber,
// plain inline assembly, returns and %f8 and above, %g7 with and without nonstd_gregs_api; and
// the candidate-pair limit of the conflict table.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_finders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "cfg/cfg_graph.h"
#include "compiler/vusko_options.h"
#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_ir.h"

namespace {

class DfaFindersV7n : public DfaV7nTest {
protected:
    dfa_DugObjs_r* set = nullptr;
    void SetUp() override
    {
        DfaV7nTest::SetUp();
        set = dfa_NewDugObjs(nullptr);
        set->outsideObjs = list_New(nullptr);
        set->callRegObjs = list_New(nullptr);
        dfa_NewObjList(set->table);
    }
    void TearDown() override
    {
        dfa_DeleteObjList();
        dfa_DeleteDugObjs(set);
        DfaV7nTest::TearDown();
    }
    // The 32-bit view of a physical register, entered in the set and in the list given.
    void* RegObj(unsigned kind, int num, list_Unit_r* list)
    {
        irv7n_Reg_r r = irv7nopt_MakeReg(kind, num);
        irv7nopt_AllocRegObjs(ir_, r);
        void* obj = irv7nopt_GetAlignedByFormatRegInfo(ir_, r, 4)->objs[0];
        dfa_EnterDugObj(set, obj);
        if (list != nullptr) list_InsRefDir(list, 0, obj);
        return obj;
    }
    // A global memory object laid out in memory, visible outside.
    void* MemObj()
    {
        void* obj = wuq_NewStaticObj("gm", wuq_SInt32Class, module_, WUQ_SCOPE_MODULE, 0);
        static irv7n_Layout_r mem{};
        mem.locKind = 20;
        mem.size = 4;
        wuq_AsObj(obj)->llir_layout = &mem;
        dfa_EnterDugObj(set, obj);
        list_InsRefDir(set->outsideObjs, 0, obj);
        return obj;
    }
    std::set<void*> Read(irv7n_Oper_r* op)
    {
        dfa_FindOperReadObjInObjSetIRV7N(op, set);
        return std::set<void*>(dfa_ObjList_s.items, dfa_ObjList_s.items + dfa_ObjList_s.count);
    }
    std::set<void*> Written(irv7n_Oper_r* op)
    {
        dfa_FindOperWriteObjInObjSetIRV7N(op, set);
        return std::set<void*>(dfa_ObjList_s.items, dfa_ObjList_s.items + dfa_ObjList_s.count);
    }
};

TEST_F(DfaFindersV7n, CallsTouchArgumentRegistersByTheirSignature)
{
    void* o0 = RegObj(IRV7N_OPND_OUT, 0, set->callRegObjs);
    void* o1 = RegObj(IRV7N_OPND_OUT, 1, set->callRegObjs);
    void* o6 = RegObj(IRV7N_OPND_OUT, 6, set->callRegObjs);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    // Without a signature every argument register below %o6 is read and written.
    EXPECT_EQ(Read(call), (std::set<void*>{o0, o1}));
    EXPECT_EQ(Written(call), (std::set<void*>{o0, o1}));
    // A signature with one argument in %o0: only that one is read.
    void* sig = irv7nopt_NewSignature(ir_, nullptr);
    irv7n_Layout_r arg{};
    arg.locKind = IRV7N_OPND_OUT;
    arg.loc = 0;
    arg.size = 4;
    irv7nopt_AppendSignatureArg(sig, nullptr, &arg, nullptr);
    irv7nopt_SetOperCallSignature(call, sig);
    EXPECT_EQ(Read(call), (std::set<void*>{o0}));
    EXPECT_TRUE(Written(call).empty());
    (void)o6;
}

TEST_F(DfaFindersV7n, ReturnsReadOutsideObjectsButNotHighFloatRegisters)
{
    void* f2 = RegObj(IRV7N_OPND_FLOAT, 2, set->outsideObjs);
    void* f8 = RegObj(IRV7N_OPND_FLOAT, 8, set->outsideObjs);
    void* g1 = RegObj(IRV7N_OPND_GLOBAL, 1, set->outsideObjs);
    irv7n_Oper_r* ret = Op(IRV7N_OP_RETURN, {}, {});
    EXPECT_EQ(Read(ret), (std::set<void*>{f2, g1}));
    EXPECT_TRUE(Written(ret).empty());
    (void)f8;
}

TEST_F(DfaFindersV7n, CallsLeaveG7AloneUnderTheStandardConvention)
{
    void* g7 = RegObj(IRV7N_OPND_GLOBAL, 7, set->outsideObjs);
    void* g2 = RegObj(IRV7N_OPND_GLOBAL, 2, set->outsideObjs);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    int saved = vusko_BoolOptions[VUSKO_BOOL_OPTION_NONSTD_GREGS_API];
    vusko_BoolOptions[VUSKO_BOOL_OPTION_NONSTD_GREGS_API] = 0;
    EXPECT_EQ(Written(call), (std::set<void*>{g2}));
    EXPECT_EQ(Read(call), (std::set<void*>{g2}));
    vusko_BoolOptions[VUSKO_BOOL_OPTION_NONSTD_GREGS_API] = 1;
    EXPECT_EQ(Written(call), (std::set<void*>{g2, g7}));
    vusko_BoolOptions[VUSKO_BOOL_OPTION_NONSTD_GREGS_API] = saved;
}

TEST_F(DfaFindersV7n, InlineAssemblyByItsKindAndClobbers)
{
    void* mem = MemObj();
    void* g3 = RegObj(IRV7N_OPND_GLOBAL, 3, set->outsideObjs);
    auto asmOp = [&](unsigned kind, uint32_t memoryClobber) {
        irv7n_Oper_r* op = Op(IRV7N_OP_ASM_GNU, {}, {});
        irv7n_SetOperAsmDescr(op, irv7n_CreateAsmDescr(ir_, kind, 0, 0, "nop", 0, nullptr, 0, nullptr, 0,
                                                       memoryClobber, 0, -1));
        return op;
    };
    // Extended without a memory clobber: memory and registers it does not clobber stay alone.
    EXPECT_TRUE(Read(asmOp(2, 0)).empty());
    EXPECT_TRUE(Written(asmOp(2, 0)).empty());
    // With a memory clobber the memory object is read and written.
    EXPECT_EQ(Read(asmOp(2, 1)), (std::set<void*>{mem}));
    EXPECT_EQ(Written(asmOp(2, 1)), (std::set<void*>{mem}));
    // Plain assembly touches everything visible outside.
    EXPECT_EQ(Read(asmOp(1, 0)), (std::set<void*>{mem, g3}));
    EXPECT_EQ(Written(asmOp(1, 0)), (std::set<void*>{mem, g3}));
}

// The unwinder writes the landing pad's parameter registers at the invoke: the first two
// parameter moves of the landing pad name them, past the pad's first block if need be.
TEST_F(DfaFindersV7n, InvokesWriteTheLandingPadParameters)
{
    cfg_Init();
    void* g = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    void* from = cfg_InitNode(g);
    void* pad = cfg_InitNode(g);
    void* i0 = RegObj(IRV7N_OPND_IN_LOCAL, 0, nullptr);
    void* i1 = RegObj(IRV7N_OPND_IN_LOCAL, 1, nullptr);
    void* i2 = RegObj(IRV7N_OPND_IN_LOCAL, 2, nullptr);
    irv7n_Oper_r* invoke = Op(IRV7N_OP_INVOKE, {}, {});
    invoke->block = from;
    irv7n_Oper_r* enter = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, Last());
    cfg_GetNodeRec(pad)->first_oper = enter;
    for (int r : {2, 0, 1}) {
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Reg(IRV7N_OPND_IN_LOCAL, r, 4)}, {VReg(4)});
        // The in-register 2 move is no parameter move.
        if (r != 2) irv7nopt_SetOperMovLPadParam(mov, 1);
    }
    void* e = cfg_InitEdge(from, pad, CFG_SPACE_CONTROL);
    cfg_SetEdgeOper(e, invoke);
    EXPECT_EQ(Written(invoke), (std::set<void*>{i0, i1}));
    (void)i2;
    cfg_DeleteIsolatedGraph(g);
}

TEST(DfaConflictLimit, PairsAreCountedIn64BitsWithOverflowDetected)
{
    EXPECT_FALSE(dfa_IsOverPairsLimit(5000, 5000, 0));
    EXPECT_TRUE(dfa_IsOverPairsLimit(5001, 5000, 0));
    EXPECT_TRUE(dfa_IsOverPairsLimit(5000, 5000, 1));
    EXPECT_TRUE(dfa_IsOverPairsLimit(UINT64_MAX / 2, 3, 0));
    EXPECT_TRUE(dfa_IsOverPairsLimit(1, 1, UINT64_MAX));
}

} // namespace
