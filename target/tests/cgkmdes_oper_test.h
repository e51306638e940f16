// What the operation, procedure and program tests of the assembly writer share: a fixture with
// the machine description, a fresh irv7n procedure named f and operand makers.
#ifndef VYQ_TARGET_TESTS_CGKMDES_OPER_TEST_H
#define VYQ_TARGET_TESTS_CGKMDES_OPER_TEST_H

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>
#include <string>

#include "target/tests/target_test.h"

#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_layout.h"
#include "support/arith/const.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "target/cgkmdes_oper.h"
#include "target/mdes.h"
#include "target/symtab.h"

class CgkmdesOperFixture : public AsmBufferTest {
protected:
    void SetUp() override
    {
        scr_Init();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
        mdes_InitOptions();
        mdes_Init();
        irv7n_Init();
        ui_InitWTags();
        ui_SetWTagState("warning.frame_larger_than", UI_WTAG_OFF);
        AsmBufferTest::SetUp();
        ir_ = NewProc("f");
        cgkmdes_CurIR = ir_;
        cgkmdes_InstrCount = 0;
        cgkmdes_LabelBias = 0;
        cgkmdes_LastLabelNum = 0;
        cgkmdes_sparc_IsGetGOTNeed = false;
        ui_HasNonFatalError = false;
    }
    void TearDown() override
    {
        ui_HasNonFatalError = false;
        for (void* ir : irs_)
            irv7n_DeleteIR(ir);
        AsmBufferTest::TearDown();
        ui_FinishWTags();
        scr_Close();
    }
    // A procedure in .text whose symbol is global and aligned as given.
    void* NewProc(const char* name, unsigned align = 4)
    {
        void* ir = irv7n_CreateIR(2);
        irs_.push_back(ir);
        int sym = symtab_CreateSymFunc(name, symtab_SecTEXT, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT);
        symtab_SetSymAlign(sym, align);
        irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_SYM] = (uint32_t)sym;
        return ir;
    }
    static irv7n_Operand_r Reg(unsigned kind, unsigned format, int num)
    {
        irv7n_Operand_r a;
        irv7n_InitStrOperand(&a);
        irv7n_SetOperandType(&a, kind);
        irv7n_SetOperandFormat(&a, format);
        a.value.reg.regNum = num;
        return a;
    }
    static irv7n_Operand_r G(int n) { return Reg(IRV7N_OPND_GLOBAL, 8, n); }
    static irv7n_Operand_r O(int n) { return Reg(IRV7N_OPND_OUT, 8, n); }
    static irv7n_Operand_r I(int n) { return Reg(IRV7N_OPND_IN_LOCAL, 8, n); }
    static irv7n_Operand_r L(int n) { return Reg(IRV7N_OPND_IN_LOCAL, 8, 8 + n); }
    static irv7n_Operand_r F(int n, unsigned format = 8) { return Reg(IRV7N_OPND_FLOAT, format, n); }
    static irv7n_Operand_r CC(int n) { return Reg(IRV7N_OPND_CC, 4, n); }
    static irv7n_Operand_r Int(long long v, unsigned format = 8)
    {
        irv7n_Operand_r a = Reg(IRV7N_OPND_CONST, format, 0);
        a.value.constant = const_MakeIntConst(64, (uint64_t)v);
        return a;
    }
    // An address constant (kind 15) or one of its parts (16 %hi to 20 %lm).
    static irv7n_Operand_r Addr(int sym, long long addend = 0, unsigned kind = IRV7N_OPND_LIT_ADDR)
    {
        irv7n_Operand_r a = Reg(kind, 8, 0);
        a.value.constant = const_MakeAddrConst(64, const_MakeIntConst(32, (uint64_t)sym),
                                               const_MakeIntConst(64, (uint64_t)addend),
                                               const_ADDR_BASE_CONST);
        return a;
    }
    irv7n_Oper_r* Op(unsigned name, std::initializer_list<irv7n_Operand_r> args,
                     std::initializer_list<irv7n_Operand_r> res = {},
                     const irv7n_Operand_r* pred = nullptr, void* ir = nullptr)
    {
        return irv7n_NewOperInternal(ir != nullptr ? ir : ir_, name, args.size() ? args.begin() : nullptr,
                                     (int)args.size(), pred, res.size() ? res.begin() : nullptr,
                                     (int)res.size(), nullptr);
    }
    // A conditional branch to block `block` on condition `cond` (1 "ba" ... 21 "bpos").
    irv7n_Oper_r* Branch(unsigned name, int block, unsigned cond, const irv7n_Operand_r* cc = nullptr,
                         void* ir = nullptr)
    {
        irv7n_Oper_r* b = Op(name, {Int(block, 4)}, {}, cc, ir);
        irv7n_SetOperSecondWord(b, cond << 25);
        return b;
    }
    std::string PrintOne(irv7n_Oper_r* oper)
    {
        cgkmdes_PrintOper(oper);
        return Take();
    }
    // Assembles the text for this build's target; the assembler's messages go to `errors`.
    static int Assemble(const std::string& text, std::string* errors)
    {
        char dir[] = "/tmp/vyqtest_oper_XXXXXX";
        if (mkdtemp(dir) == nullptr) return -1;
        std::string d = dir;
        std::ofstream(d + "/a.s") << text;
        std::string cmd = std::string("/usr/bin/sparc64-linux-gnu-as ") +
                          (kFrimo32 ? "-32 -Av8plusm" : "-64 -Av9m") + " -o " + d + "/a.o " + d +
                          "/a.s 2>" + d + "/err";
        int status = std::system(cmd.c_str());
        std::ifstream err(d + "/err");
        errors->assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        std::system(("rm -rf " + d).c_str());
        return status;
    }
    static bool HasAssembler() { return access("/usr/bin/sparc64-linux-gnu-as", X_OK) == 0; }
    void* ir_ = nullptr;
    std::vector<void*> irs_;
};

#endif
