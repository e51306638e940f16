// What the translation tests share: a procedure's optimiser form under the real machine
// description, the translation state pointed at it, operand builders and the names of what was
// made after the opening ENTER.
#ifndef VYQ_WUQ2V7N_TESTS_WUQ2V7N_FIXTURE_H
#define VYQ_WUQ2V7N_TESTS_WUQ2V7N_FIXTURE_H

#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/scr.h"
#include "target/mdes.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "target/symtab.h"
#include "wuq/wuq_context.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_prim.h"

class XlatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scr_Init();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
        mdes_InitOptions();
        mdes_Init();
        irv7nopt_Init();
        ir_ = irv7nopt_CreateIR(1, nullptr);
        enter_ = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, nullptr);
        wuq2v7n_Info = wuq2v7n_Info_r{};
        wuq2v7n_ClearMemFacts();
        wuq2v7n_Info.ir = ir_;
        wuq2v7n_Info.last_oper = enter_;
    }
    void TearDown() override
    {
        wuq2v7n_Info = wuq2v7n_Info_r{};
        irv7nopt_DeleteIR(ir_);
        mdes_FinishReg();
        scr_Close();
    }

    irv7n_Operand_r VReg(unsigned format, unsigned kind = IRV7N_OPND_VIRT_INT)
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir_, kind, format);
        irv7n_Operand_r a;
        irv7n_InitStrOperand(&a);
        irv7n_SetOperandType(&a, kind);
        irv7n_SetOperandFormat(&a, format);
        a.value.reg.regNum = irv7nopt_GetRegNumber(r);
        return a;
    }
    static irv7n_Operand_r Lit(uint64_t v, unsigned format = 4)
    {
        irv7n_Operand_r a;
        irv7nopt_InitOperandByConst(&a, const_MakeIntConst(format * 8, v), format);
        return a;
    }
    static bool IsLitValue(const irv7n_Operand_r& a, uint64_t v, unsigned format)
    {
        return irv7n_GetOperandType(&a) == IRV7N_OPND_CONST && irv7n_GetOperandFormat(&a) == format &&
               const_GetIntConstZExtValue(a.value.constant) == v;
    }
    // The names made after the opening ENTER, space-separated.
    std::string Names() const
    {
        std::string s;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next) {
            if (!s.empty()) s += ' ';
            s += irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        }
        return s;
    }
    // Deletes what was made, so that a table's next row starts after the ENTER again.
    void Clear()
    {
        while (enter_->next != nullptr)
            irv7nopt_DeleteOper(enter_->next);
        wuq2v7n_Info.last_oper = enter_;
    }
    int Count() const
    {
        int n = 0;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next)
            n++;
        return n;
    }

    void* ir_ = nullptr;
    irv7n_Oper_r* enter_ = nullptr;
};

// With the wuq classes and the symbol table, for sequences that call run-time routines.
class XlatLibTest : public XlatTest {
protected:
    void SetUp() override
    {
        XlatTest::SetUp();
        wuq_Init();
        symtab_Init();
    }
    void TearDown() override
    {
        symtab_Finish();
        mdes_sparc_CompileMode.noFpu = 0;
        XlatTest::TearDown();
    }
};

#endif
