// What the expansion tests share: a procedure's optimiser form under the real machine description
// for ultrasparc3, operation builders, the names of a sequence, a checker that no operation is
// left that the machine description cannot issue, and an evaluator of straight-line integer code
// with SPARC V9 semantics (64-bit registers; 32-bit inputs carry garbage in their upper halves;
// big-endian memory); the same over a procedure whose frame is laid out, and over blocks with a
// control-flow graph.
#ifndef VYQ_TARGET_TESTS_EXP_FIXTURE_H
#define VYQ_TARGET_TESTS_EXP_FIXTURE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "compiler/builtins/opt_vso.h"
#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/names.h"
#include "support/scr.h"
#include "target/exp_dispatch.h"
#include "target/mdes.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "target/symtab.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

class ExpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scr_Init();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
        mdes_InitOptions();
        mdes_Init();
        irv7nopt_Init();
        ir_ = irv7nopt_CreateIR(1, nullptr);
        tail_ = nullptr;
        enter_ = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, nullptr);
    }
    void TearDown() override
    {
        irv7nopt_DeleteIR(ir_);
        mdes_FinishReg();
        scr_Close();
    }

    irv7n_Operand_r VReg(unsigned format)
    {
        irv7n_Operand_r a;
        irv7nopt_InitNewVirtRegArg(ir_, &a, format, 0);
        return a;
    }
    static irv7n_Operand_r Const(uint64_t v, unsigned format = 4)
    {
        irv7n_Operand_r a;
        irv7nopt_InitOperandByConst(&a, const_MakeIntConst(format == 8 ? 64 : 32, v), format);
        return a;
    }
    // The tail is remembered, so building long procedures stays linear.
    irv7n_Oper_r* Last()
    {
        irv7n_Oper_r* o = tail_ != nullptr ? tail_ : enter_;
        while (o->next != nullptr)
            o = o->next;
        return tail_ = o;
    }
    irv7n_Oper_r* Op(unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res)
    {
        irv7n_Oper_r* after = Last();
        // Macro operations have no row in the machine description, which the optimiser's maker
        // reads for results: they are made as the translation makes them.
        irv7n_Oper_r* op = irv7n_NewOperInternal(ir_, name, args.data(), (int)args.size(), nullptr,
                                                 res.empty() ? nullptr : res.data(), (int)res.size(), after);
        irv7nopt_InitOperOptFields(op, after);
        irv7nopt_CorrectOperandNumUseAfterOperCreate(op);
        return op;
    }
    exp_PhaseData_t Phase(exp_PhaseNums_t phase = EXP_PHASE_OPER)
    {
        return exp_PreparePhase(phase, 0, phase == EXP_PHASE_OPER, nullptr, ir_);
    }

    // The names after ENTER, blank-separated.
    // The checks run after an expansion, which may have removed the remembered tail.
    std::string Names()
    {
        tail_ = nullptr;
        std::string s;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next) {
            if (!s.empty()) s += ' ';
            s += irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        }
        return s;
    }
    // The first operation the machine description cannot issue; format reads and joins wait for
    // the removal of multi-format operations, block delimiters are never issued.
    std::string Unissuable()
    {
        tail_ = nullptr;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next) {
            unsigned n = irv7n_GetOperName(o);
            if (n == IRV7N_OP_GETFMT || n == IRV7N_OP_JOINFMT || n == IRV7N_OP_ENTER || n == IRV7N_OP_END ||
                n == IRV7N_OP_STOP)
                continue;
            if (!mdes_IsOperSupported(n) || mdes_GetOperMnemonic(n) == nullptr)
                return irv7n_OperNameAttrTable[n].name;
            // Every constant must fit its position.
            int k = 1;
            for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next, k++) {
                if (irv7n_GetOperandType(a) != IRV7N_OPND_CONST) continue;
                // SETHI's 22 bits and shift counts are unsigned fields.
                uint64_t v = const_GetIntConstZExtValue(a->value.constant);
                bool shift = n == IRV7N_OP_SHLd || n == IRV7N_OP_SHRd || n == IRV7N_OP_SARd ||
                             n == IRV7N_OP_SHLs || n == IRV7N_OP_SHRs || n == IRV7N_OP_SARs ||
                             n == IRV7N_OP_SHRxts || n == IRV7N_OP_SARxts;
                if (!irv7n_IsOperandCanContainConstByName(n, k, a->value.constant) &&
                    !(n == IRV7N_OP_SETHI && v < (1u << 22)) && !(shift && k == 2 && v < 64))
                    return std::string(irv7n_OperNameAttrTable[n].name) + " constant";
            }
        }
        return "";
    }
    // Data-flow edges join a definition of the register read to its user, and counters are exact.
    std::string Unsound()
    {
        tail_ = nullptr;
        if (irv7nopt_CheckRegCounters(ir_, 0) != 0) return "register counters";
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next) {
            for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next) {
                if (!(a->descr >> 31)) continue;
                if (irv7nopt_GetEdgeUseOper(a) != o) return "edge user";
                irv7n_Oper_r* def = irv7nopt_GetEdgeDefOper(a);
                // A half of a register group is read through the group's definition.
                irv7n_Reg_r read = irv7n_GetOperandReg(a);
                if (def->resultsList == nullptr ||
                    (irv7n_GetOperandReg(def->resultsList) != read &&
                     irv7n_GetRegHighPart(read, irv7n_GetOperandFormat(def->resultsList)) !=
                         irv7n_GetOperandReg(def->resultsList)))
                    return std::string("edge source defines another register: ") +
                           irv7n_OperNameAttrTable[irv7n_GetOperName(def)].name + " to " +
                           irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
                bool before = false;
                for (irv7n_Oper_r* p = o->prev; p != nullptr && !before; p = p->prev)
                    before = p == def;
                if (!before) return "edge source after its user";
            }
        }
        return "";
    }

    // ---- Evaluation ---------------------------------------------------------------------------
    std::map<irv7n_Reg_r, uint64_t> regs_;
    std::string evalFault_;
    uint64_t Read(const irv7n_Operand_r* a)
    {
        if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST)
            return (uint64_t)const_GetIntConstSExtValue(a->value.constant);
        if (irv7n_GetOperandType(a) == IRV7N_OPND_GLOBAL && a->value.reg.regNum == 0) return 0;
        auto it = regs_.find(irv7n_GetOperandReg(a));
        if (it == regs_.end()) evalFault_ = "read of an unset register";
        return it == regs_.end() ? 0 : it->second;
    }
    void Run()
    {
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next)
            if (!Step(o)) return;
    }
    // One operation's effect; false after a fault.
    bool Step(irv7n_Oper_r* o)
    {
        {
            unsigned n = irv7n_GetOperName(o);
            uint64_t a = o->argsList != nullptr ? Read(o->argsList) : 0;
            uint64_t b = irv7n_GetOperNumArgs(o) >= 2 ? Read(irv7n_GetOperArg(o, 2)) : 0;
            uint64_t r = 0;
            switch (n) {
            // Block delimiters do nothing.
            case IRV7N_OP_ENTER:
            case IRV7N_OP_END:
            case IRV7N_OP_STOP: return true;
            case IRV7N_OP_SETHI: r = const_GetIntConstZExtValue(o->argsList->value.constant) << 10; break;
            case IRV7N_OP_MOVs:
            case IRV7N_OP_FMOVs:
            case IRV7N_OP_FMOVd:
            case IRV7N_OP_MOVd:
            case IRV7N_OP_GETFMT: r = a; break;
            // Register-file moves copy bits; movstouw and movwtos move one word, zero-extended.
            case IRV7N_OP_FS2UID:
            case IRV7N_OP_FS2UIS:
            case IRV7N_OP_IS2FS: r = a & 0xFFFFFFFFull; break;
            case IRV7N_OP_FD2ID:
            case IRV7N_OP_ID2FD: r = a; break;
            case IRV7N_OP_FNEGd: r = a ^ (1ull << 63); break;
            // A join of two 32-bit halves, the low one first; other joins are not evaluated.
            case IRV7N_OP_JOINFMT:
                if (irv7n_GetOperandFormat(o->resultsList) != 8 || irv7n_GetOperandFormat(o->argsList) != 4) {
                    evalFault_ = "join of other halves";
                    return false;
                }
                r = b << 32 | (a & 0xFFFFFFFFull);
                break;
            case IRV7N_OP_ORs:
            case IRV7N_OP_ORd: r = a | b; break;
            case IRV7N_OP_XORd: r = a ^ b; break;
            case IRV7N_OP_ANDs:
            case IRV7N_OP_ANDd: r = a & b; break;
            case IRV7N_OP_ADDs:
            case IRV7N_OP_ADDd: r = a + b; break;
            case IRV7N_OP_SUBs:
            case IRV7N_OP_SUBd: r = a - b; break;
            case IRV7N_OP_SHLs: r = a << (b & 31); break;
            case IRV7N_OP_SHLd: r = a << (b & 63); break;
            case IRV7N_OP_SHRs:
            case IRV7N_OP_SHRxts: r = (a & 0xFFFFFFFFull) >> (b & 31); break;
            case IRV7N_OP_SARs:
            case IRV7N_OP_SARxts: r = (uint64_t)((int64_t)(int32_t)a >> (b & 31)); break;
            case IRV7N_OP_SHRd: r = a >> (b & 63); break;
            case IRV7N_OP_SARd: r = (uint64_t)((int64_t)a >> (b & 63)); break;
            case IRV7N_OP_MULs: r = (uint64_t)((int64_t)(int32_t)a * (int64_t)(int32_t)b); break;
            case IRV7N_OP_MULd: r = a * b; break;
            // movrz reads its register whole; the third argument is the old result.
            case IRV7N_OP_MOVRs:
            case IRV7N_OP_MOVRd: r = a == 0 ? b : Read(irv7n_GetOperArg(o, 3)); break;
            case IRV7N_OP_CMPEs: r = (uint32_t)a == (uint32_t)b; break;
            case IRV7N_OP_CMPEd: r = a == b; break;
            case IRV7N_OP_CMPLs: r = (int32_t)a < (int32_t)b; break;
            case IRV7N_OP_CMPLd: r = (int64_t)a < (int64_t)b; break;
            case IRV7N_OP_CMPLEs: r = (int32_t)a <= (int32_t)b; break;
            case IRV7N_OP_CMPLEd: r = (int64_t)a <= (int64_t)b; break;
            case IRV7N_OP_CMPBs: r = (uint32_t)a < (uint32_t)b; break;
            case IRV7N_OP_CMPBd: r = a < b; break;
            case IRV7N_OP_CMPBEs: r = (uint32_t)a <= (uint32_t)b; break;
            case IRV7N_OP_CMPBEd: r = a <= b; break;
            // A condition-code move reads the predicate of its compare as its guard (argument 2).
            case IRV7N_OP_MOVEs:
            case IRV7N_OP_MOVEd:
            case IRV7N_OP_MOVLs:
            case IRV7N_OP_MOVLd:
            case IRV7N_OP_MOVLEs:
            case IRV7N_OP_MOVLEd:
            case IRV7N_OP_MOVCSs:
            case IRV7N_OP_MOVCSd:
            case IRV7N_OP_MOVLEUs:
            case IRV7N_OP_MOVLEUd: {
                if (irv7n_GetOperPredctPos(o) != 2) {
                    evalFault_ = "conditional move guarded elsewhere";
                    return false;
                }
                const irv7n_Operand_r* g = irv7n_GetOperArg(o, 2);
                bool holds = (b != 0) == (irv7n_GetOperandPredctPatn(g) == 1);
                r = holds ? a : Read(irv7n_GetOperArg(o, 3));
                break;
            }
            // Memory is big-endian; the primary little-endian space (ASI 0x88) reverses the bytes.
            case IRV7N_OP_STB:
            case IRV7N_OP_STH:
            case IRV7N_OP_STW:
            case IRV7N_OP_FSTW:
            case IRV7N_OP_STD:
            case IRV7N_OP_FSTD: MemStore(a + b, Read(irv7n_GetOperArg(o, 3)), MemBytes(n)); break;
            case IRV7N_OP_LDW:
            case IRV7N_OP_FLDW:
            case IRV7N_OP_LDD:
            case IRV7N_OP_FLDD:
            case IRV7N_OP_LDUHA:
            case IRV7N_OP_LDUWA:
            case IRV7N_OP_LDXA:
                if ((n == IRV7N_OP_LDUHA || n == IRV7N_OP_LDUWA || n == IRV7N_OP_LDXA) &&
                    irv7n_GetOperAddrSpace(o) != 0x88) {
                    evalFault_ = "alternate space other than primary little";
                    return false;
                }
                r = MemLoad(a + b, MemBytes(n), irv7n_GetOperAddrSpace(o) == 0x88);
                break;
            case IRV7N_OP_SDIVd:
                if (b == 0) evalFault_ = "division by zero";
                else r = (int64_t)a == INT64_MIN && (int64_t)b == -1 ? a : (uint64_t)((int64_t)a / (int64_t)b);
                break;
            case IRV7N_OP_UDIVd:
                if (b == 0) evalFault_ = "division by zero";
                else r = a / b;
                break;
            default: evalFault_ = std::string("cannot evaluate ") + irv7n_OperNameAttrTable[n].name; return false;
            }
            if (o->resultsList != nullptr) regs_[irv7n_GetOperandReg(o->resultsList)] = r;
        }
        return true;
    }
    std::map<uint64_t, uint8_t> mem_;
    static unsigned MemBytes(unsigned n)
    {
        switch (n) {
        case IRV7N_OP_STB: return 1;
        case IRV7N_OP_STH:
        case IRV7N_OP_LDUHA: return 2;
        case IRV7N_OP_STW:
        case IRV7N_OP_FSTW:
        case IRV7N_OP_LDW:
        case IRV7N_OP_FLDW:
        case IRV7N_OP_LDUWA: return 4;
        default: return 8;
        }
    }
    void MemStore(uint64_t addr, uint64_t v, unsigned bytes)
    {
        for (unsigned i = 0; i < bytes; i++)
            mem_[addr + i] = (uint8_t)(v >> (8 * (bytes - 1 - i)));
    }
    uint64_t MemLoad(uint64_t addr, unsigned bytes, bool little)
    {
        uint64_t v = 0;
        for (unsigned i = 0; i < bytes; i++) {
            auto it = mem_.find(addr + (little ? bytes - 1 - i : i));
            if (it == mem_.end()) evalFault_ = "read of unwritten memory";
            v = v << 8 | (it == mem_.end() ? 0 : it->second);
        }
        return v;
    }
    // An input register; a 32-bit value gets garbage above it, as SPARC leaves it.
    void Set(const irv7n_Operand_r& a, uint64_t v)
    {
        regs_[irv7n_GetOperandReg(&a)] =
            irv7n_GetOperandFormat(&a) == 8 ? v : (0xA5A5A5A5ull << 32) | (v & 0xFFFFFFFFull);
    }
    uint64_t Get(const irv7n_Operand_r& a)
    {
        uint64_t v = regs_[irv7n_GetOperandReg(&a)];
        return irv7n_GetOperandFormat(&a) == 8 ? v : v & 0xFFFFFFFFull;
    }

    void* ir_ = nullptr;
    irv7n_Oper_r* enter_ = nullptr;
    irv7n_Oper_r* tail_ = nullptr;
};

// The same over a procedure of a module whose frame is laid out, as in the final expansion, with
// the level at irv7n and a symbol table: what the expansions that make variables need.
class ExpProcTest : public ExpTest {
protected:
    void SetUp() override
    {
        ExpTest::SetUp();
        wuq_Init();
        symtab_Init();
        // Unique names count from 1 again; the counters stay for the suites that follow.
        names_Finish();
        names_Init();
        void* module = wuq_NewModule("m.c", WUQ_LANG_C);
        void* f = wuq_NewStaticObj("f", wuq_NewClassFunc(wuq_VoidClass, 0), module, (wuq_ScopeType_t)0, 0);
        proc_ = (wuq_Proc_r*)wuq_NewProc(f, 0, 0);
        proc_->irv7n = ir_;
        irv7n_GetIRRec(ir_)->proc = proc_;
        // New slots are frame slots below %fp.
        uint32_t summary[IRV7N_LP_WORDS] = {};
        irv7n_SetLayoutProcRegs(summary, 6, 14, 7);
        irv7n_SetIRLayoutProc(ir_, summary);
        opt_SetVSOExpanded(proc_, 1);
        savedLevel_ = metair_IRType;
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
    }
    void TearDown() override
    {
        metair_IRType = savedLevel_;
        // The procedure goes first: its deletion reads options, which the fixture closes.
        proc_->irv7n = nullptr;
        irv7n_GetIRRec(ir_)->proc = nullptr;
        wuq_Finish();
        symtab_Finish();
        ExpTest::TearDown();
    }
    // A fresh procedure for the processor.
    void Cpu(const char* cpu)
    {
        TearDown();
        SetUp();
        regs_.clear();
        mem_.clear();
        evalFault_.clear();
        scr_SetStringOption("cpu_internal", cpu);
        mdes_InitOptions();
        mdes_Init();
    }
    irv7n_Operand_r Reg(unsigned format, bool isFloat)
    {
        irv7n_Operand_r a;
        irv7nopt_InitNewVirtRegArg(ir_, &a, format, isFloat ? 1 : 0);
        return a;
    }
    // The frame pointer has an address; the slots lie below it.
    void RunFromFrame()
    {
        regs_[irv7n_GetIRLayoutFPReg(ir_)] = 0x7FF0000;
        Run();
    }
    wuq_Proc_r* proc_ = nullptr;
    vusko_IRType_t savedLevel_{};
};

// The same with blocks and a control-flow graph made over them by hand.
class ExpGraphTest : public ExpProcTest {
protected:
    void TearDown() override
    {
        if (graph_ != nullptr) cfg_DeleteIsolatedGraph(graph_);
        graph_ = nullptr;
        proc_->cfg = nullptr;
        ExpProcTest::TearDown();
    }
    // Closes the block that starts at start with an END (STOP for the last) and opens the next.
    irv7n_Oper_r* CloseBlock(irv7n_Oper_r* start, bool last = false)
    {
        irv7n_Oper_r* end = irv7nopt_MakeOper0(ir_, last ? IRV7N_OP_STOP : IRV7N_OP_END, Last());
        irv7nopt_SetBlockPair(start, end);
        return last ? nullptr : irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, end);
    }
    // Nodes of the blocks; the start leads to the second first, then to the rest, which all lead
    // to the last (the stop).
    void Graph(const std::vector<irv7n_Oper_r*>& starts)
    {
        graph_ = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
        cfg_SetGraphProc(graph_, proc_);
        // As the builder does: edits that make operations read the form through the graph.
        cfg_GetGraphRec(graph_)->ir_data = ir_;
        proc_->cfg = graph_;
        std::vector<void*> n;
        for (irv7n_Oper_r* b : starts)
            n.push_back(cfg_MakeNodeByIRSource(graph_, b, nullptr));
        cfg_SetGraphStart(graph_, n.front());
        cfg_SetGraphStop(graph_, n.back());
        // A new edge goes in front of the node's others: the first block's is made last.
        for (size_t i = n.size() - 2; i >= 1; i--) {
            cfg_InitEdge(n.front(), n[i], CFG_SPACE_CONTROL);
            cfg_InitEdge(n[i], n.back(), CFG_SPACE_CONTROL);
        }
        ASSERT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(n.front())), n[1]);
    }
    // The names of the block's operations after its start, blank-separated.
    static std::string BlockNames(irv7n_Oper_r* start)
    {
        std::string s;
        for (irv7n_Oper_r* o = start->next; o != irv7nopt_GetBlockPair(start); o = o->next)
            s += std::string(s.empty() ? "" : " ") + irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        return s;
    }
    void* graph_ = nullptr;
};

#endif
