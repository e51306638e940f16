// A procedure's optimiser form for the optimiser-base tests: small operand descriptions for the
// names the tests build, an ENTER to build after, operand helpers, a recording corrector and the
// checks that counters equal a rescan and data-flow edges join definitions to their users.
#ifndef VYQ_IRV7N_TESTS_IRV7NOPT_FIXTURE_H
#define VYQ_IRV7N_TESTS_IRV7NOPT_FIXTURE_H

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/tests/irv7n_test_operand.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "target/mdes_opers.h"

// One corrector event: the transform type, the operation and the partner.
struct OptEvent {
    unsigned type;
    void* op;
    void* partner;
};
inline std::vector<OptEvent> g_optEvents;
template <unsigned T>
void OptRecord(void* op, void* partner)
{
    g_optEvents.push_back({T, op, partner});
}

class OptFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kRegs = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) |
                                      (1u << 6) | (1u << 8) | (1u << 10);
    static constexpr uint32_t kImm = 1u << 14;
    static constexpr uint32_t kAddr = (1u << 15) | (1u << 16);
    static constexpr uint32_t kPred = (1u << 7) | (1u << 11) | (1u << 12);

    void SetUp() override
    {
        irv7nopt_Init();
        savedDescrs_ = mdes_OperOperandsDescr;
        std::memcpy(savedRows_, mdes_sparc_OperNameAttrTable, sizeof savedRows_);
        // 1 binary 32-bit, 2 binary 64-bit, 3 move 32-bit, 4 move 64-bit, 5 compare, 6 store,
        // 7 no result (calls, assembly), 8 64-bit shift, 9 floating move, 10 predicate move.
        static const mdes_OperOperandsDescr_r d[] = {
            {},
            {1, 2, 0, {kRegs, 4, 0}, {{kRegs, 4, 0}, {kRegs | kImm, 4, 13}, {}, {}}, kRegs},
            {1, 2, 0, {kRegs, 8, 0}, {{kRegs, 8, 0}, {kRegs | kImm, 8, 13}, {}, {}}, kRegs},
            {1, 1, 0, {kRegs, 4, 0}, {{kRegs | kImm, 4, 13}, {}, {}, {}}, kRegs},
            {1, 1, 0, {kRegs, 8, 0}, {{kRegs | kImm | kAddr, 8, 13}, {}, {}, {}}, kRegs},
            {1, 2, 0, {kPred, 18, 0}, {{kRegs, 4, 0}, {kRegs | kImm, 4, 13}, {}, {}}, kPred},
            {0, 3, 0, {}, {{kRegs, 4, 0}, {kRegs, 8, 0}, {kRegs | kImm, 8, 13}, {}}, 0},
            {0, 0, 0, {}, {{kRegs, 8, 0}, {kRegs, 8, 0}, {kRegs, 8, 0}, {kRegs, 8, 0}}, 0},
            {1, 2, 0, {kRegs, 8, 0}, {{kRegs, 8, 0}, {kRegs | kImm, 8, 13}, {}, {}}, kRegs},
            {1, 1, 0x12, {kRegs, 8, 0}, {{kRegs, 8, 0}, {}, {}, {}}, kRegs},
            {1, 1, 0, {kPred, 18, 0}, {{kPred, 18, 0}, {}, {}, {}}, kPred},
        };
        mdes_OperOperandsDescr = d;
        for (irv7n_OperName_t n : {IRV7N_OP_ADDs, IRV7N_OP_SUBs, IRV7N_OP_MULs, IRV7N_OP_SHLs})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 1;
        for (irv7n_OperName_t n : {IRV7N_OP_ADDd, IRV7N_OP_SUBd, IRV7N_OP_LDD, IRV7N_OP_ANDd})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 2;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVs].operandsDescr = 3;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVd].operandsDescr = 4;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPEs].operandsDescr = 5;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPEd].operandsDescr = 5;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_STW].operandsDescr = 6;
        for (irv7n_OperName_t n : {IRV7N_OP_CALL, IRV7N_OP_ASM_GNU, IRV7N_OP_RETURN})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 7;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_SHLd].operandsDescr = 8;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_FMOVd].operandsDescr = 9;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVP].operandsDescr = 10;
        ir_ = irv7nopt_CreateIR(1, nullptr);
        enter_ = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, nullptr);
        g_optEvents.clear();
    }
    void TearDown() override
    {
        irv7nopt_DeleteIR(ir_);
        mdes_OperOperandsDescr = savedDescrs_;
        std::memcpy(mdes_sparc_OperNameAttrTable, savedRows_, sizeof savedRows_);
        g_optEvents.clear();
    }

    void RecordAll()
    {
        irv7nopt_SetTransformCorrector(ir_, 0, OptRecord<0>);
        irv7nopt_SetTransformCorrector(ir_, 1, OptRecord<1>);
        irv7nopt_SetTransformCorrector(ir_, 2, OptRecord<2>);
        irv7nopt_SetTransformCorrector(ir_, 3, OptRecord<3>);
        irv7nopt_SetTransformCorrector(ir_, 4, OptRecord<4>);
        irv7nopt_SetTransformCorrector(ir_, 5, OptRecord<5>);
        irv7nopt_SetTransformCorrector(ir_, 6, OptRecord<6>);
        irv7nopt_SetTransformCorrector(ir_, 7, OptRecord<7>);
        irv7nopt_SetTransformCorrector(ir_, 8, OptRecord<8>);
        irv7nopt_SetTransformCorrector(ir_, 9, OptRecord<9>);
    }
    static std::string Types()
    {
        std::string s;
        for (const OptEvent& e : g_optEvents)
            s += (char)('0' + e.type);
        return s;
    }

    // A register operand of a new virtual register of the kind.
    irv7n_Operand_r VReg(unsigned format, unsigned kind = IRV7N_OPND_VIRT_INT)
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir_, kind, format);
        return irv7n_TestOperand(kind, kind == IRV7N_OPND_VIRT_PRED ? 18 : format, irv7nopt_GetRegNumber(r));
    }
    static irv7n_Operand_r Reg(unsigned kind, int num, unsigned format)
    {
        return irv7n_TestOperand(kind, format, num);
    }
    static irv7n_Operand_r Const(uint64_t v, unsigned format = 4)
    {
        irv7n_Operand_r a;
        irv7nopt_InitOperandByConst(&a, const_MakeIntConst(format == 8 ? 64 : 32, v), format);
        return a;
    }
    irv7n_Operand_r* Temp(const irv7n_Operand_r& a) { return irv7nopt_NewTempOperand(ir_, &a); }
    irv7n_Oper_r* Op(unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res,
                     irv7n_Oper_r* after = nullptr)
    {
        if (after == nullptr) after = Last();
        return irv7nopt_NewOper(ir_, name, args.data(), (int)args.size(), nullptr,
                                res.empty() ? nullptr : res.data(), (int)res.size(), after);
    }
    irv7n_Oper_r* Last()
    {
        irv7n_Oper_r* o = enter_;
        while (o->next != nullptr)
            o = o->next;
        return o;
    }
    int Defs(const irv7n_Operand_r& a) { return irv7nopt_GetRegDefsCount(ir_, irv7n_GetOperandReg(&a)); }
    int Uses(const irv7n_Operand_r& a) { return irv7nopt_GetRegUsesCount(ir_, irv7n_GetOperandReg(&a)); }
    int DUUses(const irv7n_Operand_r& a) { return irv7nopt_GetRegDUUsesCount(ir_, irv7n_GetOperandReg(&a)); }

    // Every data-flow edge is an argument of its user, and its source defines the register read.
    std::string EdgeFault()
    {
        for (irv7n_Oper_r* o = irv7n_GetIRRec(ir_)->firstOper; o != nullptr; o = o->next) {
            for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next) {
                if (!(a->descr >> 31)) continue;
                if (irv7nopt_GetEdgeUseOper(a) != o) return "edge user is not the operation";
                irv7n_Oper_r* def = irv7nopt_GetEdgeDefOper(a);
                bool defines = false;
                for (irv7n_Operand_r* r = def->resultsList; r != nullptr; r = r->next)
                    defines |= irv7n_GetOperandReg(r) == irv7n_GetOperandReg(a);
                if (!defines) return "edge source defines another register";
            }
            for (void* e = graph_GetNodeFirstEdgeInSpace(o, GRAPH_DIR_SUCC, 1); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
                irv7n_Oper_r* user = irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e);
                bool listed = false;
                for (irv7n_Operand_r* a = user->argsList; a != nullptr; a = a->next)
                    listed |= a == e;
                if (!listed) return "edge missing from its user's arguments";
            }
        }
        return "";
    }
    void ExpectSound()
    {
        EXPECT_EQ(irv7nopt_CheckRegCounters(ir_, 1), 0);
        EXPECT_EQ(EdgeFault(), "");
    }

    void* ir_ = nullptr;
    irv7n_Oper_r* enter_ = nullptr;
    const mdes_OperOperandsDescr_r* savedDescrs_ = nullptr;
    mdes_OperNameAttr_r savedRows_[MDES_OPER_NAMES];
};

#endif
