// Inline-assembly descriptors through a recording writer: operand substitution, the reference
// errors and the limits (reported, with the descriptor cut to them), and operands attached.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_asm.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "support/list.h"
#include "support/buff.h"
#include "support/ui_message.h"

namespace {

bool AcceptHLcnr(int c, unsigned) { return c == 'H' || c == 'L' || c == 'c' || c == 'n' || c == 'r'; }

void RecordOperand(fss_Outut_r* out, irv7n_Oper_r*, irv7n_Operand_r* a, int m, unsigned)
{
    if (a == nullptr) {
        fss_Printf(out, "<%c>", m);
        return;
    }
    fss_Printf(out, "<r%d%s%c>", a->value.reg.regNum, m ? ":" : "", m ? m : ' ');
}

class Irv7nAsmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        for (int i = 0; i < 60; i++) {
            std::memset(&ops_[i], 0, sizeof ops_[i]);
            irv7n_InitStrOperand(&ops_[i].operand);
            irv7n_SetOperandType(&ops_[i].operand, IRV7N_OPND_VIRT_INT);
            irv7n_SetOperandFormat(&ops_[i].operand, 8);
            ops_[i].operand.value.reg.regNum = 100 + i;
            ops_[i].flags = IRV7N_ASM_OPND_ARG;
        }
        ui_HasNonFatalError = false;
    }
    void TearDown() override
    {
        ui_HasNonFatalError = false;
        irv7n_DeleteIR(ir_);
    }
    irv7n_AsmDescr_r* Descr(const char* text, unsigned n, unsigned kind = 2)
    {
        return irv7n_CreateAsmDescr(ir_, kind, 0, 0, text, 0, ops_, n, nullptr, 0, 0, 0, -1);
    }
    std::string Print(irv7n_AsmDescr_r* d, irv7n_Oper_r* oper = nullptr)
    {
        buff_Buffer_t* b = buff_New();
        fss_Outut_r* out = fss_NewOutputByBuff(b);
        irv7n_OutputAsmDescr(out, d, oper, ir_, AcceptHLcnr, RecordOperand);
        fss_DeleteOutputByBuff(out);
        std::string s(b->storage != nullptr ? b->storage : "", (size_t)b->length);
        buff_Delete(b);
        return s;
    }
    // The output, and whether an error was reported on the way.
    std::pair<std::string, bool> PrintChecked(irv7n_AsmDescr_r* d, irv7n_Oper_r* oper = nullptr)
    {
        ui_HasNonFatalError = false;
        testing::internal::CaptureStderr();
        std::string s = Print(d, oper);
        std::string err = testing::internal::GetCapturedStderr();
        bool failed = ui_HasNonFatalError;
        ui_HasNonFatalError = false;
        return {s + (failed ? "|ERR:" + err : ""), failed};
    }
    void* ir_ = nullptr;
    irv7n_AsmOperandDescr_t ops_[60];
};

TEST_F(Irv7nAsmTest, SubstitutionAndNewlines)
{
    EXPECT_EQ(Print(Descr("", 0)), "\n");
    EXPECT_EQ(Print(Descr("nop\n", 0)), "nop\n");
    EXPECT_EQ(Print(Descr("add %1, %0 %% x", 2)), "add <r101 >, <r100 > % x\n");
    irv7n_SetAsmOperandName(&ops_[1], "out");
    irv7n_SetAsmOperandName(&ops_[2], "out");
    EXPECT_EQ(Print(Descr("mov %[out], %H0, %L[out], %r1", 3)),
              "mov <r101 >, <r100:H>, <r101:L>, <r101:r>\n");
    std::string s = Print(Descr("%= %=", 0));
    unsigned a = 0, b = 0;
    ASSERT_EQ(sscanf(s.c_str(), "%u %u", &a, &b), 2);
    EXPECT_EQ(a, b);
    std::string next = Print(Descr("%=", 0));
    EXPECT_EQ((unsigned)std::stoul(next), a + 1);
    EXPECT_EQ(Print(Descr("ta %5 %[x]", 0, 1)), "ta %5 %[x]\n");
}

TEST_F(Irv7nAsmTest, ReferenceErrorsStopTheStatement)
{
    irv7n_SetAsmOperandName(&ops_[0], "x");
    irv7n_AsmDescr_r* d = Descr("a %11 b", 12);
    EXPECT_EQ(PrintChecked(d).first, "a <r111 > b\n");
    auto r = PrintChecked(Descr("a %12 b", 12));
    EXPECT_TRUE(r.second);
    EXPECT_EQ(r.first.substr(0, 2), "a ");
    EXPECT_NE(r.first.find("(%12)"), std::string::npos);
    r = PrintChecked(Descr("%115", 12));
    EXPECT_NE(r.first.find("(%115)"), std::string::npos);
    for (const char* text : {"%Hx", "%[y]", "%[x", "%q0", "%!", "end %"}) {
        r = PrintChecked(Descr(text, 12));
        EXPECT_TRUE(r.second) << text;
        EXPECT_EQ(r.first.find('\n'), r.first.find("|ERR:") == std::string::npos
                                          ? std::string::npos
                                          : r.first.find('\n', r.first.find("|ERR:")))
            << text; // nothing of the statement after the error, not even its newline
    }
    // The trailing % reads nothing past the text.
    r = PrintChecked(Descr("end %", 12));
    EXPECT_EQ(r.first.substr(0, 4), "end ");
}

TEST_F(Irv7nAsmTest, LimitsAreReportedAndTheDescriptorIsCut)
{
    irv7n_Operand_r clobbers[101];
    for (auto& c : clobbers) {
        irv7n_InitStrOperand(&c);
        irv7n_SetOperandType(&c, IRV7N_OPND_GLOBAL);
    }
    testing::internal::CaptureStderr();
    irv7n_AsmDescr_r* d = irv7n_CreateAsmDescr(ir_, 2, 0, 0, "x", 0, ops_, 51, clobbers, 101, 0, 0, 1);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(ui_HasNonFatalError);
    EXPECT_EQ(d->numOperands, 50u);
    EXPECT_EQ(d->numClobbers, 100u);
    ui_HasNonFatalError = false;
    irv7n_AsmDescr_r* copy = irv7n_CopyAsmDescr(ir_, d);
    EXPECT_FALSE(ui_HasNonFatalError);
    EXPECT_EQ(copy->numClobbers, 100u);
    EXPECT_NE(copy->clobbers[0], d->clobbers[0]);
    irv7n_DeleteAsmDescr(copy);

    irv7n_AsmOperandDescr_t long_name;
    std::string name(100, 'n');
    long_name.extra = 0x5A5A5A5A;
    irv7n_SetAsmOperandName(&long_name, name.c_str());
    EXPECT_EQ(std::strlen(long_name.name), 63u);
    EXPECT_EQ(long_name.extra, 0x5A5A5A5Au);
}

TEST_F(Irv7nAsmTest, AttachedOperandsShareRegisters)
{
    ops_[1].operand = ops_[0].operand; // the same register as output
    ops_[1].flags = IRV7N_ASM_OPND_RES;
    irv7n_AsmDescr_r* d = irv7n_CreateAsmDescr(ir_, 2, 0, 0, "mov %0, %1 ; %2", 1, ops_, 3, nullptr,
                                               0, 0, 1, -1);
    irv7n_Oper_r* asm_op =
        irv7n_NewOperInternal(ir_, IRV7N_OP_ASM_GNU, nullptr, 0, nullptr, nullptr, 0, nullptr);
    irv7n_SetOperAsmDescr(asm_op, d);
    EXPECT_TRUE(irv7n_IsOperFromAsm(asm_op));
    EXPECT_TRUE(irv7n_IsOperFromAsmVolatile(asm_op));
    EXPECT_EQ(irv7n_GetAsmOperandParamNum(&d->operands[1]), 0u);
    EXPECT_EQ(irv7n_GetAsmOperandParamNum(&d->operands[2]), 2u);
    irv7n_Search_t s;
    int count = 0;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgRes(asm_op, &s); a != nullptr;
         a = irv7n_GetOperNextArgRes(&s)) {
        count++;
        if (a->value.reg.regNum == 100) {
            EXPECT_TRUE(irv7n_IsCurrentArgRead(&s));
            EXPECT_TRUE(irv7n_IsCurrentArgWrite(&s));
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Print(d, asm_op), "mov <r100 >, <r100 > ; <r102 >\n");
    // Both descriptors of the shared register lead to its operand.
    list_Unit_r* params = irv7n_GetOperandAsmParamsList(asm_op, irv7n_FindOperArgResByAsmParamID(asm_op, 0));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(list_GetInt(params), 0);
    ASSERT_NE(params->next, nullptr);
    EXPECT_EQ(list_GetInt(params->next), 1);
    EXPECT_EQ(params->next->next, nullptr);

    irv7n_Oper_r* next = irv7n_NewOperInternal(ir_, IRV7N_OP_NOP, nullptr, 0, nullptr, nullptr, 0, asm_op);
    irv7n_Oper_r* copy = irv7n_CopyOperAsmGnu(ir_, asm_op, asm_op);
    EXPECT_EQ(asm_op->next, copy);
    EXPECT_EQ(copy->next, next);
    EXPECT_EQ(next->prev, copy);
    EXPECT_NE(irv7n_GetOperAsmDescr(copy), d);
    EXPECT_TRUE(irv7n_IsOperFromAsmVolatile(copy));
    EXPECT_EQ(Print(irv7n_GetOperAsmDescr(copy), copy), "mov <r100 >, <r100 > ; <r102 >\n");
    EXPECT_NE(irv7n_FindOperArgResByAsmParamID(copy, 0), irv7n_FindOperArgResByAsmParamID(asm_op, 0));

    // A numbered reference whose additional operand is gone reports the invalid number.
    irv7n_DeleteOperAddOperand(asm_op, irv7n_FindOperArgResByAsmParamID(asm_op, 2));
    auto r = PrintChecked(d, asm_op);
    EXPECT_TRUE(r.second);
    EXPECT_NE(r.first.find("(%2)"), std::string::npos);

    // The "cc" clobber defines %ccr and nothing else on that account.
    EXPECT_EQ(irv7n_IsOperDefSysRegImplicitly(asm_op, 3), 1);
    EXPECT_EQ(irv7n_IsOperDefSysRegImplicitly(asm_op, 1), 0);
    EXPECT_EQ(irv7n_IsOperDefSysRegsImplicitly(asm_op), 1);
    EXPECT_EQ(irv7n_IsOperUseSysRegsImplicitly(asm_op), 0);
}

} // namespace
