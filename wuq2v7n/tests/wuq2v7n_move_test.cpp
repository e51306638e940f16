// Moves across register files, prefetch codes and stack allocation.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include "wuq2v7n/tests/wuq2v7n_eval.h"

namespace {

class MoveTest : public XlatTest {};

TEST_F(MoveTest, MovesByRegisterFileAndWidth)
{
    struct {
        unsigned from, to, format;
        const char* names;
    } rows[] = {
        {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_INT, 4, "MOVs"},
        {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_INT, 8, "MOVd"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_FLOAT, 4, "FMOVs"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_FLOAT, 8, "FMOVd"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_FLOAT, 16, "FMOVd FMOVd"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_INT, 4, "FGETIs"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_INT, 8, "FGETId"},
        {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_FLOAT, 4, "ISETFs"},
        {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_FLOAT, 8, "ISETFd"},
#ifndef VYQ_FRIMO32
        {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_INT, 16, "MOVd MOVd"},
        {IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_VIRT_INT, 16, "FGETId FGETId"},
#endif
    };
    for (auto& r : rows) {
        irv7n_Operand_r src = VReg(r.format, r.from), dst = VReg(r.format, r.to);
        wuq2v7n_MakeMOVE(&src, nullptr, &dst, 1);
        EXPECT_EQ(Names(), r.names) << r.from << "->" << r.to << " " << r.format;
        irv7n_Oper_r* last = enter_;
        while (last->next != nullptr)
            last = last->next;
        EXPECT_EQ(irv7n_GetOperandType(last->resultsList), r.to);
        Clear();
    }
}

TEST_F(MoveTest, AWideIntegerMoveKeepsBothHalvesInOrder)
{
#ifndef VYQ_FRIMO32
    irv7n_Operand_r a = VReg(16), d;
    wuq2v7n_MakeMOVE(&a, nullptr, &d, 0);
    IrvEval e;
    u128_t v = ((u128_t)0x1111222233334444ull << 64) | 0x5555666677778888ull;
    e.Set(a, v);
    ASSERT_TRUE(e.Run(enter_)) << e.fault;
    EXPECT_TRUE(e.Get128(d) == v);
#endif
}

TEST_F(MoveTest, PrefetchCodes)
{
    mdes_OperNameAttr_r saved = mdes_sparc_OperNameAttrTable[IRV7N_OP_PREFETCH];
    mdes_sparc_OperNameAttrTable[IRV7N_OP_PREFETCH].notSupported = 0;
    struct {
        unsigned write, locality;
        uint64_t code;
    } rows[] = {{0, 3, 0}, {0, 0, 1}, {1, 3, 2}, {1, 0, 3}, {1, 1, 2}};
    for (auto& r : rows) {
        irv7n_Operand_r addr = VReg(8);
        wuq2v7n_MakePREFETCH(&addr, r.write, r.locality);
        ASSERT_EQ(Names(), "PREFETCH");
        const irv7n_Operand_r* g0 = enter_->next->argsList->next;
        EXPECT_EQ(irv7n_GetOperandType(g0), (unsigned)IRV7N_OPND_GLOBAL);
        EXPECT_EQ(g0->value.reg.regNum, 0);
        EXPECT_TRUE(IsLitValue(*g0->next, r.code, 4)) << r.write << " " << r.locality;
        EXPECT_EQ(enter_->next->resultsList, nullptr);
        Clear();
    }
    mdes_sparc_OperNameAttrTable[IRV7N_OP_PREFETCH].notSupported = 1;
    irv7n_Operand_r addr = VReg(8);
    wuq2v7n_MakePREFETCH(&addr, 0, 0);
    EXPECT_EQ(Count(), 0); // a processor without prefetch gets none
    mdes_sparc_OperNameAttrTable[IRV7N_OP_PREFETCH] = saved;
}

TEST_F(MoveTest, StackAllocationRoundsTheSize)
{
#ifdef VYQ_FRIMO32
    const unsigned f = 4;
    const uint64_t by1 = 8, by0 = 0;
#else
    const unsigned f = 8;
    const uint64_t by1 = 16, by0 = 0;
#endif
    for (auto row : {std::pair<uint64_t, uint64_t>{1, by1}, {17, f == 8 ? 32 : 24}}) {
        irv7n_Operand_r size = Lit(row.first, f), dst;
        wuq2v7n_MakeStackALLOC(&size, &dst, 0);
        // The size folds at creation: one subtraction from the stack pointer, one address sum.
        ASSERT_EQ(Names(), f == 8 ? "SUBd ADDd" : "SUBs ADDs") << row.first;
        irv7n_Oper_r* sub = enter_->next;
        EXPECT_EQ(irv7n_GetOperandType(sub->resultsList), (unsigned)IRV7N_OPND_OUT);
        EXPECT_EQ(sub->resultsList->value.reg.regNum, 6);
        EXPECT_TRUE(IsLitValue(*sub->argsList->next, row.second, f)) << row.first;
        EXPECT_EQ(irv7n_GetOperandType(sub->next->argsList->next), 21u);
        Clear();
    }
    // Nothing to allocate: the stack pointer stays as it is.
    irv7n_Operand_r zero = Lit(by0, f), dst;
    wuq2v7n_MakeStackALLOC(&zero, &dst, 0);
    EXPECT_EQ(Names(), f == 8 ? "MOVd ADDd" : "MOVs ADDs");
    Clear();
    irv7n_Operand_r n = VReg(f);
    wuq2v7n_MakeStackDEALLOC(&n);
    EXPECT_EQ(Names(), f == 8 ? "ADDd ANDd ADDd" : "ADDs ANDs ADDs");
}

} // namespace
