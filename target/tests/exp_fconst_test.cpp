// Floating constants under "reduce_got_overhead": the final expansion gathers the constant moves
// of the nodes its entry dominates into arrays addressed once in the entry, and loads every other
// one on its own; the middle expansion leaves them, a single operation is loaded at once.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7nopt_blocks.h"
#include "target/cgv7nopt_phases.h"
#include "target/exp_constmov.h"
#include "target/symtab_syms.h"
#include "target/tests/target_test.h"

namespace {

class ExpFConstTest : public ExpGraphTest {
protected:
    void SetUp() override
    {
        ExpGraphTest::SetUp();
        scr_SetBoolOption("reduce_got_overhead", 1);
    }
    // The move of the literal into a new float register, and a move reading it.
    irv7n_Oper_r* FMov(unsigned format, uint64_t bits)
    {
        irv7n_Operand_r r = Reg(format, true), s = Reg(format, true);
        irv7n_Oper_r* mov = Op(format == 4 ? IRV7N_OP_FMOVs : IRV7N_OP_FMOVd, {Const(bits, format)}, {r});
        irv7n_Oper_r* use = Op(format == 4 ? IRV7N_OP_FMOVs : IRV7N_OP_FMOVd, {r}, {s});
        irv7nopt_MakeDFEdge(mov, use, use->argsList);
        uses_.push_back(use);
        return mov;
    }
    static int SymOf(const irv7n_Oper_r* load)
    {
        return (int)((const irv7n_Layout_r*)wuq_AsObj(irv7nopt_GetOperObj(load))->llir_layout)->loc;
    }
    static uint64_t Image(int sym, uint64_t offset, unsigned bytes)
    {
        unsigned char b[8] = {};
        symtab_GetSymScalarValue(sym, offset, b, bytes);
        uint64_t v = 0;
        for (unsigned i = 0; i < bytes; i++)
            v = v << 8 | b[i];
        return v;
    }
    std::vector<irv7n_Oper_r*> uses_;
};

// 1030 single- and 70 double-precision constants of the entry node become arrays of 1024 and 6,
// and of 64 and 6 elements, each addressed once after the entry's start; element i holds the i-th
// constant and is read at i times its size. The constant of a node the entry does not dominate
// (one the start reaches another way) is loaded from an object of its own.
TEST_F(ExpFConstTest, DominatedConstantsShareArraysTheOthersAreLoadedAlone)
{
    if (kFrimo32) GTEST_SKIP() << "frimo's final expansion of 64-bit moves is still to come";
    irv7n_Oper_r* b0 = enter_;
    irv7n_Oper_r* b1 = CloseBlock(b0);
    std::vector<irv7n_Oper_r*> singles, doubles;
    for (uint32_t i = 0; i < 1030; i++)
        singles.push_back(FMov(4, 0x3F800000u + i));
    for (uint64_t i = 0; i < 70; i++)
        doubles.push_back(FMov(8, 0x4000000000000000ull + (i << 20)));
    irv7n_Oper_r* b2 = CloseBlock(b1);
    irv7n_Oper_r* alone = FMov(4, 0x7F7FFFFFu);
    (void)alone;
    irv7n_Oper_r* b3 = CloseBlock(b2);
    CloseBlock(b3, true);
    Graph({b0, b1, b2, b3});

    exp_ExpandMacroOpers(graph_, 0);
    EXPECT_EQ(Unsound(), "");
    if (!kFrimo32) EXPECT_EQ(Unissuable(), "");
    // Every move became a load marked as one of a constant, feeding the move's use.
    struct Want {
        int sym;
        int64_t offset;
        uint64_t bits;
        unsigned bytes;
    };
    std::vector<Want> got;
    for (irv7n_Oper_r* use : uses_) {
        irv7n_Oper_r* ld = irv7nopt_GetEdgeDefOper(use->argsList);
        ASSERT_TRUE(irv7n_GetOperName(ld) == IRV7N_OP_FLDW || irv7n_GetOperName(ld) == IRV7N_OP_FLDD);
        EXPECT_TRUE(irv7n_IsOperConstLoad(ld));
        got.push_back({SymOf(ld), irv7nopt_GetOperObjOffset(ld), 0, irv7n_GetOperName(ld) == IRV7N_OP_FLDW ? 4u : 8u});
    }
    // The lone constant was loaded first, from .LCO.1; the arrays follow, singles first.
    const Want& lone = got.back();
    EXPECT_EQ(std::string(symtab_GetSymName(lone.sym)), ".LCO.1");
    EXPECT_EQ(symtab_GetSymSize(lone.sym), 4);
    EXPECT_EQ(Image(lone.sym, 0, 4), 0x7F7FFFFFu);
    struct Array {
        const char* name;
        size_t first, count;
        unsigned bytes;
    } const arrays[] = {{".LCO.2", 0, 1024, 4}, {".LCO.3", 1024, 6, 4}, {".LCO.4", 1030, 64, 8}, {".LCO.5", 1094, 6, 8}};
    for (const Array& a : arrays) {
        SCOPED_TRACE(a.name);
        int sym = got[a.first].sym;
        EXPECT_EQ(std::string(symtab_GetSymName(sym)), a.name);
        EXPECT_EQ(symtab_GetSymSize(sym), (int64_t)(a.count * a.bytes));
        EXPECT_EQ(symtab_GetSymSection(sym), symtab_GetBaseSectionByCat(SYMTAB_SEC_RODATA));
        for (size_t i = 0; i < a.count; i++) {
            const Want& w = got[a.first + i];
            ASSERT_EQ(w.sym, sym) << i;
            ASSERT_EQ(w.offset, (int64_t)(i * a.bytes)) << i;
            uint64_t k = a.first + i;
            uint64_t bits = a.bytes == 4 ? 0x3F800000u + k : 0x4000000000000000ull + ((k - 1030) << 20);
            ASSERT_EQ(Image(sym, w.offset, a.bytes), bits) << i;
        }
    }
    // Each array's address is computed once, in the entry node, and read by its loads there.
    int adds = 0;
    for (irv7n_Oper_r* o = b1->next; o != irv7nopt_GetBlockPair(b1); o = o->next) {
        unsigned n = irv7n_GetOperName(o);
        if (n == IRV7N_OP_FLDW || n == IRV7N_OP_FLDD) {
            irv7n_Oper_r* addr = irv7nopt_GetEdgeDefOper(o->argsList);
            ASSERT_NE(addr, nullptr);
            EXPECT_EQ(irv7nopt_GetBlockBeg(addr), b1);
        }
        if (n == IRV7N_OP_ADDd || n == IRV7N_OP_ADDs) adds++;
    }
    EXPECT_EQ(adds, 4);
}

// The middle expansion leaves a constant move for the final one; expanded on its own it is loaded.
TEST_F(ExpFConstTest, TheMiddleExpansionLeavesThemASingleOperationLoadsAtOnce)
{
    irv7n_Oper_r* b0 = enter_;
    irv7n_Oper_r* b1 = CloseBlock(b0);
    irv7n_Oper_r* mov = FMov(8, 0x3FF8000000000000ull);
    irv7n_Oper_r* b2 = CloseBlock(b1);
    CloseBlock(b2, true);
    Graph({b0, b1, b2});
    exp_ExpandMacroOpersMiddle(graph_, 0);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(uses_[0]->argsList), mov);
    EXPECT_EQ(exp_ExpandOper(mov), 1);
    irv7n_Oper_r* ld = irv7nopt_GetEdgeDefOper(uses_[0]->argsList);
    EXPECT_EQ(irv7n_GetOperName(ld), IRV7N_OP_FLDD);
    EXPECT_EQ(std::string(symtab_GetSymName(SymOf(ld))), ".LCO.1");
    EXPECT_EQ(Image(SymOf(ld), 0, 8), 0x3FF8000000000000ull);
}

} // namespace
