// Expanded sequences run on the target: a procedure of macro operations (32-bit division and
// remainder, a remainder by a power of two, byte swaps through the stack slot, floating constants
// read as integer bits, a 64-bit constant, moves between the register files there and back and
// through an operation on the way, a 128-bit load, negation and store) is expanded, given physical registers by a test-only
// assignment, printed by the assembly writer, linked with a main kept as an assembly fixture and
// run under the emulator over a table of inputs; the output is the cross gcc's for the same C.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_tempattr.h"
#include "support/arith/float.h"
#include "support/buff.h"
#include "support/ui_message.h"
#include "target/cgkmdes.h"
#include "target/cgkmdes_asm.h"
#include "target/cgv7nopt_phases.h"
#include "target/exp_quad.h"
#include "target/symtab_syms.h"
#include "target/tests/target_test.h"
#include "vyq_build_config.h"

namespace {

#define N(x) IRV7N_OP_##x

class ExpRunTest : public ExpProcTest {
protected:
    void SetUp() override
    {
        ExpProcTest::SetUp();
        ui_InitWTags();
        ui_SetWTagState("warning.frame_larger_than", UI_WTAG_OFF);
        buf_ = buff_New();
        out_ = fss_NewOutputByBuff(buf_);
        cgkmdes_InitAsmFile(out_);
        cgkmdes_ResetCurSection();
    }
    void TearDown() override
    {
        cgkmdes_FinishAsmFile();
        fss_DeleteOutputByBuff(out_);
        buff_Delete(buf_);
        ui_FinishWTags();
        ExpProcTest::TearDown();
    }
    static irv7n_Operand_r Phys(unsigned kind, int n, unsigned format)
    {
        irv7n_Operand_r a;
        irv7n_InitStrOperand(&a);
        irv7n_SetOperandType(&a, kind);
        irv7n_SetOperandFormat(&a, format);
        a.value.reg.regNum = n;
        return a;
    }
    // A store of the result of def (viewed in the format) at out + offset (the third argument).
    void StoreResult(irv7n_Oper_r* def, unsigned format, int offset)
    {
        irv7n_Operand_r v = *def->resultsList;
        v.next = nullptr;
        v.descr &= ~(1u << 31);
        irv7n_SetOperandFormat(&v, format);
        irv7n_Oper_r* st = Op(format == 8 ? N(STD) : N(STW), {Phys(IRV7N_OPND_IN_LOCAL, 2, 8), Const(offset, 8), v}, {});
        irv7nopt_MakeDFEdge(def, st, irv7n_GetOperArg(st, 3));
    }
    // The test's stand-in for register allocation over a straight-line body: each virtual
    // register gets a free physical one from its first definition to its last use.
    bool AssignRegisters()
    {
        struct Range {
            int first = -1, last = -1;
        };
        std::map<std::pair<unsigned, int>, Range> ranges;
        std::vector<irv7n_Oper_r*> ops;
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next)
            ops.push_back(o);
        auto virt = [](const irv7n_Operand_r* a) {
            unsigned t = irv7n_GetOperandType(a);
            return t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT;
        };
        for (int i = 0; i < (int)ops.size(); i++) {
            for (irv7n_Operand_r* l : {ops[i]->argsList, ops[i]->resultsList})
                for (irv7n_Operand_r* a = l; a != nullptr; a = a->next) {
                    if (!virt(a)) continue;
                    Range& r = ranges[{irv7n_GetOperandType(a), a->value.reg.regNum}];
                    if (r.first < 0) r.first = i;
                    r.last = i;
                }
        }
        // Locals and outs for integers (the frame is the procedure's own), even float registers.
        std::vector<irv7n_Operand_r> intPool, floatPool;
        for (int n = 8; n < 16; n++)
            intPool.push_back(Phys(IRV7N_OPND_IN_LOCAL, n, 8));
        for (int n = 0; n < 6; n++)
            intPool.push_back(Phys(IRV7N_OPND_OUT, n, 8));
        for (int n = 0; n < 32; n += 2)
            floatPool.push_back(Phys(IRV7N_OPND_FLOAT, n, 8));
        std::map<std::pair<unsigned, int>, irv7n_Operand_r> given;
        std::vector<std::pair<int, std::pair<unsigned, int>>> releases;
        for (int i = 0; i < (int)ops.size(); i++) {
            for (auto it = releases.begin(); it != releases.end();) {
                if (it->first < i) {
                    (it->second.first == IRV7N_OPND_VIRT_INT ? intPool : floatPool).push_back(given[it->second]);
                    it = releases.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto& [key, r] : ranges) {
                if (r.first != i) continue;
                std::vector<irv7n_Operand_r>& pool = key.first == IRV7N_OPND_VIRT_INT ? intPool : floatPool;
                if (pool.empty()) return false;
                given[key] = pool.front();
                pool.erase(pool.begin());
                releases.push_back({r.last, key});
            }
        }
        for (irv7n_Oper_r* o : ops)
            for (irv7n_Operand_r* l : {o->argsList, o->resultsList})
                for (irv7n_Operand_r* a = l; a != nullptr; a = a->next) {
                    if (!virt(a)) continue;
                    const irv7n_Operand_r& p = given[{irv7n_GetOperandType(a), a->value.reg.regNum}];
                    irv7n_SetOperandType(a, irv7n_GetOperandType(&p));
                    a->value.reg.regNum = p.value.reg.regNum;
                }
        // A format read of a register in place is no instruction at all.
        for (irv7n_Oper_r* o : ops) {
            if (irv7n_GetOperName(o) != N(GETFMT)) continue;
            const irv7n_Operand_r* a = o->argsList;
            const irv7n_Operand_r* r = o->resultsList;
            if (irv7n_GetOperandType(a) != irv7n_GetOperandType(r) || a->value.reg.regNum != r->value.reg.regNum)
                return false;
            o->prev->next = o->next;
            if (o->next != nullptr) o->next->prev = o->prev;
        }
        return true;
    }
    buff_Buffer_t* buf_ = nullptr;
    fss_Outut_r* out_ = nullptr;
};

TEST_F(ExpRunTest, ExpandedSequencesComputeWhatGccComputes)
{
    if (kFrimo32) GTEST_SKIP() << "the procedure is a 64-bit one";
    const std::string vyq = VYQ_DEFAULT_HOME_DIR "/../../driver/vyq";
    if (access("/usr/bin/sparc64-linux-gnu-as", X_OK) != 0 || access("/usr/bin/qemu-sparc64", X_OK) != 0 ||
        access(vyq.c_str(), X_OK) != 0 || access(VYQ_DEFAULT_SYSROOT, R_OK) != 0)
        GTEST_SKIP() << "no SPARC tools or driver";
    // e_all(a, b, out) with its own frame (%i6 the frame pointer), arguments in %i0 to %i2.
    uint32_t summary[IRV7N_LP_WORDS] = {};
    irv7n_SetLayoutProcRegs(summary, 14, 6, 7);
    int sym = symtab_CreateSymFunc("e_all", symtab_SecTEXT, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT);
    symtab_SetSymAlign(sym, 4);
    summary[IRV7N_LP_SYM] = (uint32_t)sym;
    irv7n_SetIRLayoutProc(ir_, summary);
    irv7n_SetIRLayoutStackSizes(ir_, -240, 0);
    irv7n_AddLabelToENTER(enter_, IRV7N_LABEL_BLOCK);
    irv7n_SetEnterBlockNum(enter_, 1);
    irv7n_Oper_r* prolog = irv7nopt_MakeOper0(ir_, N(PROLOG), enter_);
    (void)prolog;
    irv7n_Operand_r a4 = Phys(IRV7N_OPND_IN_LOCAL, 0, 4), a8 = Phys(IRV7N_OPND_IN_LOCAL, 0, 8);
    irv7n_Operand_r b4 = Phys(IRV7N_OPND_IN_LOCAL, 1, 4);
    irv7n_Oper_r* first = Op(N(SDIVs), {a4, b4}, {VReg(4)});
    StoreResult(first, 4, 4);
    StoreResult(Op(N(SMODs), {a4, b4}, {VReg(4)}), 4, 12);
    StoreResult(Op(N(SMODd), {a8, Const(8, 8)}, {VReg(8)}), 8, 16);
    StoreResult(Op(N(BSWAP32), {a4}, {VReg(4)}), 4, 28);
    StoreResult(Op(N(BSWAP64), {a8}, {VReg(8)}), 8, 32);
    float_Float_t f;
    float_MakeFromInt(32, 0x3FC00000, &f);
    irv7n_Operand_r k;
    irv7n_InitStrOperand(&k);
    irv7nopt_InitOperandByConst(&k, const_MakeFloatConst(32, &f), 4);
    irv7n_Operand_r fr = Reg(4, true);
    irv7n_Oper_r* fmov = Op(N(FMOVs), {k}, {fr});
    irv7n_Oper_r* bits = Op(N(FGETIs), {fr}, {VReg(4)});
    irv7nopt_MakeDFEdge(fmov, bits, bits->argsList);
    StoreResult(bits, 4, 44);
    StoreResult(Op(N(MOVd), {Const(2748ull * (1ull << 32) + 5, 8)}, {VReg(8)}), 8, 48);
    // Register-file moves: there and back (copies in place), through a negation on the way (the
    // slot), a double constant read as bits, 32 bits there and back; and a 16-bit swap.
    auto chain = [&](std::vector<unsigned> names, irv7n_Operand_r in, std::vector<irv7n_Operand_r> outs) {
        irv7n_Oper_r* prev = nullptr;
        irv7n_Operand_r arg = in;
        for (size_t i = 0; i < names.size(); i++) {
            irv7n_Oper_r* o = Op(names[i], {arg}, {outs[i]});
            if (prev != nullptr) irv7nopt_MakeDFEdge(prev, o, o->argsList);
            prev = o;
            arg = outs[i];
        }
        return prev;
    };
    StoreResult(chain({N(ISETFd), N(FGETId)}, a8, {Reg(8, true), VReg(8)}), 8, 56);
    StoreResult(chain({N(ISETFd), N(FNEGd), N(FGETId)}, a8, {Reg(8, true), Reg(8, true), VReg(8)}), 8, 64);
    float_Float_t onePointFive;
    float_MakeFromInt(64, 0x3FF8000000000000ll, &onePointFive);
    irv7n_Operand_r kd;
    irv7n_InitStrOperand(&kd);
    irv7nopt_InitOperandByConst(&kd, const_MakeFloatConst(64, &onePointFive), 8);
    StoreResult(chain({N(FMOVd), N(FGETId)}, kd, {Reg(8, true), VReg(8)}), 8, 72);
    StoreResult(chain({N(ISETFs), N(FGETIs)}, a4, {Reg(4, true), VReg(4)}), 4, 84);
    StoreResult(Op(N(BSWAP16), {a4}, {VReg(4)}), 4, 92);
    // A 128-bit value loaded from out + 96, negated and stored at out + 112, split into halves.
    irv7n_Operand_r base = Phys(IRV7N_OPND_IN_LOCAL, 2, 8), q1 = Reg(16, true), q2 = Reg(16, true);
    irv7n_Oper_r* ldq = Op(N(FLDQ), {base, Const(96, 8)}, {q1});
    irv7n_Oper_r* neg = Op(N(FNEGx), {q1}, {q2});
    irv7nopt_MakeDFEdge(ldq, neg, neg->argsList);
    irv7n_Oper_r* stq = Op(N(FSTQ), {base, Const(112, 8), q2}, {});
    irv7nopt_MakeDFEdge(neg, stq, irv7n_GetOperArg(stq, 3));
    irv7n_Oper_r* ret = Op(N(RETURN), {}, {});
    irv7n_Oper_r* nop = Op(N(NOP), {}, {});
    // The final expansion splits 128-bit operations first, over the nodes of the graph.
    void* graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    void* node = cfg_InitNode(graph);
    cfg_GetNodeRec(node)->first_oper = enter_;
    cfg_GetNodeRec(node)->last_oper = nop;
    exp_PhaseData_t pd = Phase(EXP_PHASE_FINAL);
    exp_ExpandSparcV8QuadroOpers(graph, pd);
    cfg_DeleteIsolatedGraph(graph);
    exp_ExpandOperChainSparcMacroOpers(first, ret, pd);
    ASSERT_TRUE(AssignRegisters()) << Names();
    for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next)
        irv7n_NewFakeWI(ir_, o);
    irv7n_SetOperInDelaySlot(nop, true);
    (void)ret;

    cgkmdes_StartFile(out_);
    cgkmdes_PrintProc(ir_, 0);
    cgkmdes_PrintGlobalData();
    cgkmdes_FinishFile();
    std::string text(buff_GetStrUnsafe(buf_), (size_t)buff_GetLength(buf_));
    char tmpl[] = "/tmp/vyqtest_exprun_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string d = tmpl;
    std::ofstream(d + "/e.s") << text;
    int status = 0;
    std::string main_s = VYQ_SOURCE_DIR "/tests/e2e/asm/exp_main-64.s";
    std::string build = target_RunCommand(vyq + " -m64 -mcpu=ultrasparc3 -c " + d + "/e.s -o " + d + "/e.o 2>&1 && " + vyq +
                                  " -m64 -mcpu=ultrasparc3 -c " + main_s + " -o " + d + "/m.o 2>&1 && " + vyq +
                                  " -m64 -mcpu=ultrasparc3 " + d + "/m.o " + d + "/e.o -o " + d + "/prog 2>&1",
                              &status);
    ASSERT_EQ(status, 0) << build << text;
    std::string out = target_RunCommand(VYQ_SOURCE_DIR "/scripts/run-sparc --root " VYQ_DEFAULT_SYSROOT " " + d + "/prog", &status);
    EXPECT_EQ(status, 0);
    // The output of tests/e2e/src/exp_main.c with the same computations written in C, built by the
    // cross gcc and run under the emulator once.
    EXPECT_EQ(out, "3 1 7 07000000 0700000000000000 3fc00000 11802570129413\n"
                   "0000000000000007 8000000000000007 3ff8000000000000 00000007 0700\n"
                   "8000000000000007 0000000000000002\n"
                   "-3 -1 -7 f9ffffff f9ffffffffffffff 3fc00000 11802570129413\n"
                   "fffffffffffffff9 7ffffffffffffff9 3ff8000000000000 fffffff9 f9ff\n"
                   "7ffffffffffffff9 0000000000000002\n"
                   "-3 1 7 07000000 0700000000000000 3fc00000 11802570129413\n"
                   "0000000000000007 8000000000000007 3ff8000000000000 00000007 0700\n"
                   "8000000000000007 fffffffffffffffe\n"
                   "3 -1 -7 f9ffffff f9ffffffffffffff 3fc00000 11802570129413\n"
                   "fffffffffffffff9 7ffffffffffffff9 3ff8000000000000 fffffff9 f9ff\n"
                   "7ffffffffffffff9 fffffffffffffffe\n"
                   "-2147483648 0 0 00000080 00000080ffffffff 3fc00000 11802570129413\n"
                   "ffffffff80000000 7fffffff80000000 3ff8000000000000 80000000 0000\n"
                   "7fffffff80000000 ffffffffffffffff\n"
                   "101806632 0 0 78563412 7856341200000000 3fc00000 11802570129413\n"
                   "0000000012345678 8000000012345678 3ff8000000000000 12345678 7856\n"
                   "8000000012345678 0000000000000003\n"
                   "-1 -1 -1 f7ffffff f7ffffffffffffff 3fc00000 11802570129413\n"
                   "fffffffffffffff7 7ffffffffffffff7 3ff8000000000000 fffffff7 f7ff\n"
                   "7ffffffffffffff7 0000000000000008\n"
                   "-283604189 -6 7 efcdab89 efcdab8967452301 3fc00000 11802570129413\n"
                   "0123456789abcdef 8123456789abcdef 3ff8000000000000 89abcdef efcd\n"
                   "8123456789abcdef 0000000000000007\n"
                   "0 -1 -1 ffffffff ffffffffffffffff 3fc00000 11802570129413\n"
                   "ffffffffffffffff 7fffffffffffffff 3ff8000000000000 ffffffff ffff\n"
                   "7fffffffffffffff 0000000000000005\n"
                   "-76923077 6 7 07ca9a3b 07ca9a3b00000000 3fc00000 11802570129413\n"
                   "000000003b9aca07 800000003b9aca07 3ff8000000000000 3b9aca07 07ca\n"
                   "800000003b9aca07 fffffffffffffff3\n")
        << text;
    std::system(("rm -rf " + d).c_str());
}

} // namespace
