// Block-entry labels and their symbols, variable stack objects, layouts and register halves,
// temporary attribute slots and wide-instruction records of a procedure's irv7n form.
#define VYQ_FRIMO32_PER_BUILD // operation names and register spans are this build's
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_tempattr.h"
#include "irv7n/irv7n_vso.h"
#include "support/list.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_module.h"

namespace {

class Irv7nEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        enter_ = Op(IRV7N_OP_ENTER);
    }
    void TearDown() override { irv7n_DeleteIR(ir_); }
    irv7n_Oper_r* Op(irv7n_OperName_t name)
    {
        return irv7n_NewOperInternal(ir_, name, nullptr, 0, nullptr, nullptr, 0, nullptr);
    }
    std::vector<unsigned> Kinds(irv7n_Oper_r* o)
    {
        std::vector<unsigned> kinds;
        list_Unit_r* list = irv7n_GetOperLabelsList(o);
        for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
            kinds.push_back(irv7n_GetLabelKind((irv7n_Label_r*)list_GetRef(u)));
        return kinds;
    }
    void* ir_ = nullptr;
    irv7n_Oper_r* enter_ = nullptr;
};

TEST_F(Irv7nEntryTest, LabelListsKeepTheNewestFirst)
{
    EXPECT_FALSE(irv7n_HasEnterLabels(enter_));
    irv7n_AddLabelToENTER(enter_, IRV7N_LABEL_STMT);
    irv7n_AddLabelToENTER(enter_, IRV7N_LABEL_SWITCH_CASE);
    EXPECT_EQ(Kinds(enter_), (std::vector<unsigned>{2, 4}));
    EXPECT_FALSE(irv7n_IsSomeSymbolsInOper(enter_));
    EXPECT_EQ(irv7n_PopLabelFromOper(enter_, IRV7N_LABEL_LANDING_PAD), nullptr);
    EXPECT_EQ(Kinds(enter_), (std::vector<unsigned>{2, 4}));

    irv7n_Label_r* older = irv7n_AddLabelToENTER(enter_, IRV7N_LABEL_CALL_SITE);
    irv7n_Label_r* newer = irv7n_AddLabelToENTER(enter_, IRV7N_LABEL_CALL_SITE);
    int sym = irv7n_CreateSymRefForLabelInEnter(enter_, IRV7N_LABEL_CALL_SITE);
    EXPECT_EQ(newer->sym, sym);
    EXPECT_EQ(older->sym, 0);
    EXPECT_TRUE(irv7n_IsSomeSymbolsInOper(enter_));

    irv7n_DeleteLabelInOper(enter_, IRV7N_LABEL_CALL_SITE);
    irv7n_DeleteLabelInOper(enter_, IRV7N_LABEL_CALL_SITE);
    irv7n_DeleteLabelInOper(enter_, IRV7N_LABEL_SWITCH_CASE);
    EXPECT_EQ(irv7n_PopLabelFromOper(enter_, IRV7N_LABEL_STMT)->kindWord >> 28, 4u);
    EXPECT_EQ(irv7n_GetOperLabelsList(enter_), nullptr);
    EXPECT_FALSE(irv7n_HasEnterLabels(enter_));
    EXPECT_EQ(irv7n_CreateSymRefForLabelInEnter(enter_, IRV7N_LABEL_STMT), 0);
}

TEST_F(Irv7nEntryTest, LabelSymbolsCountPerPrefix)
{
    int a = irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_FUNC_BEGIN);
    int b = irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_FUNC_BEGIN);
    std::string na = symtab_GetSymName(a), nb = symtab_GetSymName(b);
    ASSERT_EQ(na.rfind(".LFB.", 0), 0u);
    EXPECT_EQ(std::stoi(nb.substr(5)), std::stoi(na.substr(5)) + 1);
    // Cases and defaults share one counter.
    int c = irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_SWITCH_CASE);
    int d = irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_SWITCH_DEFAULT);
    std::string nc = symtab_GetSymName(c), nd = symtab_GetSymName(d);
    EXPECT_EQ(std::stoi(nd.substr(5)), std::stoi(nc.substr(5)) + 1);
    EXPECT_EQ(symtab_GetSymKind(d), SYMTAB_SYM_LABEL);
    EXPECT_DEATH(irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_BLOCK),
                 "label kind without a symbol prefix");
}

TEST_F(Irv7nEntryTest, MovingAndCopyingLabels)
{
    irv7n_Oper_r* other = Op(IRV7N_OP_ENTER);
    irv7n_AddLabelWithSymToENTER(enter_, IRV7N_LABEL_SWITCH_CASE);
    irv7n_SetOperLabelReferenced(enter_, true);
    irv7n_MoveLabelsBetweenOpers(enter_, other);
    EXPECT_FALSE(irv7n_IsOperLabelReferenced(enter_));
    EXPECT_TRUE(irv7n_IsOperLabelReferenced(other));
    EXPECT_FALSE(irv7n_HasEnterLabels(enter_));

    irv7n_Oper_r* copy = Op(IRV7N_OP_ENTER);
    irv7n_CopyOperSpecificAttrs(other, copy, "");
    irv7n_Label_r* orig = irv7n_FindLabelInOperByLabelKind(other, IRV7N_LABEL_SWITCH_CASE);
    irv7n_Label_r* dup = irv7n_FindLabelInOperByLabelKind(copy, IRV7N_LABEL_SWITCH_CASE);
    ASSERT_NE(dup, nullptr);
    EXPECT_NE(dup, orig);
    EXPECT_EQ(dup->sym, orig->sym);
    EXPECT_NE(irv7n_GetOperLabelsList(copy), irv7n_GetOperLabelsList(other));
    irv7n_DeleteLabelInOper(copy, IRV7N_LABEL_SWITCH_CASE);
    EXPECT_TRUE(irv7n_HasOperLabelOfKind(other, IRV7N_LABEL_SWITCH_CASE));
}

TEST_F(Irv7nEntryTest, StackObjects)
{
    EXPECT_EQ(irv7n_GetFirstVSO(ir_), -1);
    EXPECT_EQ(irv7n_GetVSONum(ir_), 0);
    EXPECT_FALSE(irv7n_IsNotVSONull(ir_, 0));
    for (int i = 0; i < 257; i++)
        EXPECT_EQ(irv7n_CreateVSO(ir_, 4 + i, 4, 0), i);
    EXPECT_EQ(irv7n_GetLastVSO(ir_), 256);
    EXPECT_EQ(irv7n_GetVSOSize(ir_, 256), 260u);
    irv7n_DeleteVSO(ir_, 3);
    EXPECT_TRUE(irv7n_IsNotVSONull(ir_, 3));
    EXPECT_EQ(irv7n_GetVSOSize(ir_, 3), 0u);
    EXPECT_EQ(irv7n_GetPrevVSO(ir_, 0), -1);
    EXPECT_EQ(irv7n_GetNextVSO(ir_, 256), -1);
    int walked = 0;
    for (int n = irv7n_GetFirstVSO(ir_); n != -1; n = irv7n_GetNextVSO(ir_, n))
        walked++;
    EXPECT_EQ(walked, 257);

    // Symbols name the procedure-local number and the compilation-wide count.
    std::string name = symtab_GetSymName(irv7n_GetVSOSym(ir_, 5));
    EXPECT_EQ(name.rfind(".vso:f5:m", 0), 0u);
    void* other = irv7n_CreateIR(2);
    int n = irv7n_CreateVSO(other, 8, 8, 0);
    std::string first = symtab_GetSymName(irv7n_GetVSOSym(other, n));
    std::string prev = symtab_GetSymName(irv7n_GetVSOSym(ir_, 256));
    EXPECT_EQ(first.rfind(".vso:f0:m", 0), 0u);
    EXPECT_EQ(std::stoul(first.substr(9)), std::stoul(prev.substr(11)) + 1);

    void* copy = irv7n_CreateIR(3);
    irv7n_CopyVSOArrayForIR(copy, ir_);
    irv7n_CopyVSOTableForIR(copy, ir_);
    EXPECT_EQ(irv7n_GetVSONum(copy), 257);
    for (int i : {0, 100, 256})
        EXPECT_EQ(irv7n_FindVSOBySym(copy, irv7n_GetVSOSym(ir_, i)), i);
    irv7n_DeleteIR(copy);
    irv7n_DeleteIR(other);
}

TEST_F(Irv7nEntryTest, LayoutsAndLocalStackSize)
{
    irv7n_Layout_r* a = irv7n_NewLayout(nullptr, "");
    irv7n_Layout_r* b = irv7n_NewLayout(nullptr, "");
    EXPECT_NE(a, b);
    EXPECT_EQ(mem_GetEntryPool(a), mem_GetEntryPool(b));
    EXPECT_EQ(b->locKind, 0);
    irv7n_SetLayoutStack(a, -16, "");
    EXPECT_EQ(irv7n_GetLayoutStack(a), -16);

    uint32_t summary[IRV7N_LP_WORDS] = {};
    irv7n_SetLayoutProcRegs(summary, 6, 6, 255);
    summary[IRV7N_LP_SYM] = 9;
    irv7n_SetIRLayoutProc(ir_, summary);
    EXPECT_EQ(irv7n_GetIRSym(ir_), 9);
    EXPECT_EQ(irv7n_GetIRLayoutGOTReg(ir_), (3ull << 32) | 255);
    EXPECT_EQ(irv7n_GetIRLayoutSPReg(ir_), (4ull << 32) | 6);

    wuq_Proc_r proc;
    std::memset(&proc, 0, sizeof proc);
    proc.irv7n = ir_;
    EXPECT_EQ(irv7n_GetProcLocalStackSize(&proc, true), 0);
    irv7n_CreateVSO(ir_, 5, 8, 0);
    irv7n_CreateVSO(ir_, 12, 4, 0);
    EXPECT_EQ(irv7n_GetProcLocalStackSize(&proc, false), 17);
    EXPECT_EQ(irv7n_GetProcLocalStackSize(&proc, true), 20);
}

TEST_F(Irv7nEntryTest, RegisterHalves)
{
    irv7n_Reg_r f5 = (8ull << 32) | 5, f9 = (8ull << 32) | 9, i3 = (1ull << 32) | 3;
    EXPECT_EQ(irv7n_GetRegHighPart(f5, 8), (8ull << 32) | 4);
    EXPECT_EQ(irv7n_GetRegLowPart(f5, 8), (8ull << 32) | 5);
    EXPECT_EQ(irv7n_GetRegHighPart(f9, 16), (8ull << 32) | 8);
    EXPECT_EQ(irv7n_GetRegLowPart(f9, 16), (8ull << 32) | 10);
#ifdef VYQ_FRIMO32
    // 32-bit integer registers: a 64-bit value takes two.
    EXPECT_EQ(irv7n_GetRegHighPart(i3, 8), (1ull << 32) | 2);
    EXPECT_EQ(irv7n_GetRegLowPart(i3, 8), (1ull << 32) | 3);
#else
    EXPECT_EQ(irv7n_GetRegHighPart(i3, 8), i3);
    EXPECT_EQ(irv7n_GetRegLowPart(i3, 8), i3);
#endif
    list_Unit_r* list = list_New(nullptr);
    irv7n_AddRegToList(list, f5);
    irv7n_AddRegToListDirected(list, 0, i3);
    irv7n_AddRegToList(list, f9);
    EXPECT_EQ(irv7n_GetListClientReg(list_First(list)), f9);
    EXPECT_EQ(irv7n_GetListClientReg(list_Last(list)), i3);
    list_DeleteDir(list, 0);
}

TEST_F(Irv7nEntryTest, TemporaryAttributeSlots)
{
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(irv7n_AllocOperTempAttrWithPool(ir_, i == 0 ? 0 : 16, false), i);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->tempAttrs[0].entriesPool, nullptr);
    EXPECT_DEATH(irv7n_AllocOperTempAttr(ir_, false), "all temporary attribute slots in use");
    void* e = irv7n_NewOperTempAttrEntry(enter_, 2);
    EXPECT_EQ(irv7n_GetOperTempAttrEntry(enter_, 2), e);
    irv7n_FreeOperTempAttr(ir_, 2);
    // The stale pointer stays until a reservation asks for clearing; an unlinked record too.
    EXPECT_EQ(irv7n_GetOperTempAttrEntry(enter_, 2), e);
    EXPECT_EQ(irv7n_AllocOperTempAttrWithPool(ir_, 8, true), 2);
    EXPECT_EQ(irv7n_GetOperTempAttrEntry(enter_, 2), nullptr);

    irv7n_Oper_r* second = Op(IRV7N_OP_NOP);
    irv7n_DeleteOperTempAttrEntry(second, 2); // none: nothing happens
    irv7n_CreateIROpersTempAttrEntries(ir_, 2);
    EXPECT_NE(irv7n_GetOperTempAttrEntry(enter_, 2), nullptr);
    EXPECT_NE(irv7n_GetOperTempAttrEntry(second, 2), nullptr);
    irv7n_DeleteOperTempAttrEntry(second, 2);
    EXPECT_EQ(irv7n_GetOperTempAttrEntry(second, 2), nullptr);
}

TEST_F(Irv7nEntryTest, WideInstructionsInCreationOrder)
{
    irv7n_WI_r* a = irv7n_NewRealWI(ir_, 3, 1);
    irv7n_WI_r* b = irv7n_NewFakeWI(ir_, enter_);
    irv7n_WI_r* c = irv7n_NewRealWI(ir_, 4, 1);
    std::vector<irv7n_WI_r*> seen;
    for (list_Unit_r* u = list_First(irv7n_GetIRWIList(ir_)); u != nullptr; u = u->next)
        seen.push_back((irv7n_WI_r*)list_GetRef(u));
    EXPECT_EQ(seen, (std::vector<irv7n_WI_r*>{a, b, c}));
    EXPECT_TRUE(irv7n_IsWIFake(b));
    EXPECT_EQ(b->tickNum, 0u);
    EXPECT_EQ(irv7n_GetWITickKind(c), 1u);
    EXPECT_FALSE(irv7n_IsWIFake(a));
}

} // namespace
