// Switch tables and constructor lists per mode and build, thread-local models, address
// locality and derived sections, recorded in the symbol table.
#define VYQ_FRIMO32_PER_BUILD // operation names and entry widths are this build's
#include <string>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_switch.h"
#include "irv7n/irv7n_symbols.h"
#include "support/array.h"
#include "support/scr.h"
#include "target/symtab_syms.h"

namespace {

#ifdef VYQ_FRIMO32
constexpr unsigned kEntry = 4, kAbs = 1, kDiff = 5;
#else
constexpr unsigned kEntry = 8, kAbs = 2, kDiff = 6;
#endif

const char* const kOptions[] = {"pic", "pie", "text_switch_table", "default_tls_model"};

class Irv7nSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        static int n = 0;
        std::string name = "f" + std::to_string(n++);
        int sec = symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT);
        SetProcSym(symtab_CreateSymFunc(name.c_str(), sec, 1, 0));
    }
    void TearDown() override
    {
        for (const char* o : kOptions)
            scr_DeleteOption(o);
        irv7n_DeleteIR(ir_);
    }
    void SetProcSym(int sym)
    {
        uint32_t summary[IRV7N_LP_WORDS] = {};
        summary[IRV7N_LP_SYM] = (uint32_t)sym;
        irv7n_SetIRLayoutProc(ir_, summary);
    }
    irv7n_Oper_r* Enter()
    {
        return irv7n_NewOperInternal(ir_, IRV7N_OP_ENTER, nullptr, 0, nullptr, nullptr, 0, nullptr);
    }
    void* ir_ = nullptr;
};

TEST_F(Irv7nSwitchTest, AbsoluteTableSharesLabelsAndUsesTheDefault)
{
    irv7n_Oper_r* a = Enter();
    irv7n_Oper_r* b = Enter();
    irv7n_Oper_r* dflt = Enter();
    irv7n_Label_r* old = irv7n_AddLabelToENTER(dflt, IRV7N_LABEL_SWITCH_DEFAULT);
    irv7n_SetLabelSymbolEntry(old, symtab_CreateSymLabel("dflt_label"));
    arr_Array_t* targets = arr_NewArray(ARR_TYPE_REF, 0, 8, ARR_INIT_ZERO);
    irv7n_Oper_r** t = (irv7n_Oper_r**)arr_GetElems(targets);
    t[0] = t[3] = t[7] = a;
    t[1] = b;
    ASSERT_EQ(irv7n_GetSwitchTableMode(), 1u);
    int table = irv7n_CreateSwitchTable(ir_, 8, 1);
    EXPECT_EQ(symtab_GetSymSize(table), 8 * kEntry);
    EXPECT_EQ(symtab_GetSymAlign(table), kEntry);
    EXPECT_EQ(symtab_GetSymSection(table), symtab_GetBaseSectionByCat(SYMTAB_SEC_RODATA));
    irv7n_FillSwitchTable(table, targets, dflt, 1);

    const auto& relocs = symtab_GetSymRelocs(table);
    ASSERT_EQ(relocs.size(), 8u);
    int sym_a = irv7n_GetLabelSymbolEntry(irv7n_FindLabelInOperByLabelKind(a, IRV7N_LABEL_SWITCH_CASE));
    for (int i : {0, 3, 7}) {
        EXPECT_EQ(relocs[i].target, sym_a);
        EXPECT_EQ(relocs[i].offset, i * kEntry);
        EXPECT_EQ(relocs[i].kind, kAbs);
    }
    EXPECT_EQ(std::string(symtab_GetSymName(sym_a)).rfind(".LSC.", 0), 0u);
    EXPECT_EQ(irv7n_GetOperLabelsList(a)->next->next, nullptr); // one label
    EXPECT_TRUE(irv7n_IsOperLabelReferenced(a));
    EXPECT_EQ(relocs[2].target, symtab_FindSymByName("dflt_label"));
    EXPECT_EQ(irv7n_GetOperLabelsList(dflt)->next->next, nullptr); // reused, none added
    arr_DeleteArray(targets);

    int next = irv7n_CreateSwitchTable(ir_, 1, 1);
    std::string n1 = symtab_GetSymName(table), n2 = symtab_GetSymName(next);
    EXPECT_EQ(std::stoi(n2.substr(3)), std::stoi(n1.substr(3)) + 1);
    irv7n_DeleteSwitchTable(next);
    EXPECT_TRUE(symtab_IsSymDeleted(next));
}

TEST_F(Irv7nSwitchTest, PlacementPerMode)
{
    scr_SetBoolOption("pic", 1);
    ASSERT_EQ(irv7n_GetSwitchTableMode(), 2u);
    int table = irv7n_CreateSwitchTable(ir_, 2, 2);
    EXPECT_EQ(symtab_GetSymSection(table), symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT));
    arr_Array_t* targets = arr_NewArray(ARR_TYPE_REF, 0, 2, ARR_INIT_ZERO);
    ((irv7n_Oper_r**)arr_GetElems(targets))[0] = Enter();
    irv7n_FillSwitchTable(table, targets, Enter(), 2);
    for (const symtab_Reloc_r& r : symtab_GetSymRelocs(table)) {
        EXPECT_EQ(r.kind, kDiff);
        EXPECT_EQ(r.addendOrBase, table);
    }
    arr_DeleteArray(targets);

    scr_DeleteOption("pic");
    scr_SetBoolOption("text_switch_table", 1);
    EXPECT_EQ(symtab_GetSymSection(irv7n_CreateSwitchTable(ir_, 1, 1)),
              symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT));
    int grouped = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_TEXT, "g", "g");
    SetProcSym(symtab_CreateSymFunc("in_group", grouped, 1, 0));
    int sec = symtab_GetSymSection(irv7n_CreateSwitchTable(ir_, 1, 1));
    EXPECT_STREQ(symtab_GetSectionGroupName(sec), "g");
    EXPECT_STREQ(symtab_GetSectionName(sec), ".rodata.g");
}

TEST_F(Irv7nSwitchTest, ConstructorListsPerBuild)
{
    int f = symtab_CreateSymFunc("ctor_a", symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT), 1, 0);
    int g = symtab_CreateSymFunc("ctor_b", symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT), 1, 0);
    irv7n_AddInitFunc(f, 2, 200);
    irv7n_AddInitFunc(g, 2, 200);
    int sec = symtab_CreateRawSectionByCat(SYMTAB_SEC_DATA, ".ctors.65335", nullptr, kEntry);
    const auto& relocs = symtab_GetRawSectionRelocs(sec);
    ASSERT_EQ(relocs.size(), 2u);
    EXPECT_EQ(relocs[0].target, f);
    EXPECT_EQ(relocs[1].target, g);
    EXPECT_EQ(relocs[1].offset, kEntry);
    EXPECT_EQ(relocs[0].kind, kAbs);
    EXPECT_EQ(symtab_GetSectionAlign(sec), kEntry);

    int grouped = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_TEXT, "h", "h");
    int h = symtab_CreateSymFunc("ctor_h", grouped, 1, 0);
    irv7n_AddInitFunc(h, 3, 0);
    int dsec = symtab_CreateRawSectionByCat(SYMTAB_SEC_DATA, ".dtors", "h", kEntry);
    ASSERT_EQ(symtab_GetRawSectionRelocs(dsec).size(), 1u);
    EXPECT_EQ(symtab_GetRawSectionRelocs(dsec)[0].target, h);
    EXPECT_DEATH(irv7n_AddInitFunc(h, 5, 0), "unknown initialisation function kind");
}

TEST_F(Irv7nSwitchTest, ThreadLocalModelsAndLocality)
{
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(0), 4u);
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(1), 3u);
    scr_SetStringOption("default_tls_model", "global-dynamic");
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(0), 4u);
    scr_SetBoolOption("pic", 1);
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(0), 1u);
    scr_SetStringOption("default_tls_model", "initial-exec");
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(0), 3u);
    scr_SetBoolOption("pie", 1);
    scr_DeleteOption("default_tls_model");
    EXPECT_EQ(irv7n_CalcTLSModelWithThreshold(0), 4u);
    scr_SetStringOption("default_tls_model", "initial");
    EXPECT_DEATH(irv7n_CalcTLSModelWithThreshold(0), "unknown default_tls_model");
    scr_DeleteOption("pie");

    int text = symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT);
    int weak_undef = symtab_CreateSymObj("weak_undef", symtab_SecUNDEF, 2, 2, 4, 4);
    int global = symtab_CreateSymObj("global_def", text, 1, 0, 4, 4);
    int prot = symtab_CreateSymObj("protected_def", text, 1, 3, 4, 4);
    EXPECT_FALSE(irv7n_IsSymLocalInExecUnitForAddr(weak_undef));
    EXPECT_FALSE(irv7n_IsSymLocalInExecUnitForAddr(global));
    EXPECT_FALSE(irv7n_IsSymLocalInExecUnitForAddr(prot));
    scr_SetBoolOption("pie", 1);
    EXPECT_TRUE(irv7n_IsSymLocalInExecUnitForAddr(global));
    EXPECT_FALSE(irv7n_IsSymLocalInExecUnitForAddr(weak_undef));
    EXPECT_DEATH(irv7n_IsSymLocalInExecUnitForCall(global), "call locality is not supported");

    int grouped = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_TEXT, "k", "k");
    int member = symtab_CreateSymFunc("k", grouped, 1, 0);
    EXPECT_STREQ(symtab_GetSectionGroupName(irv7n_CreateSectionForDerivedEntity(5, member)), "k");
    EXPECT_EQ(irv7n_CreateSectionForDerivedEntity(5, global),
              symtab_GetBaseSectionByCat(SYMTAB_SEC_RODATA));
}

} // namespace
