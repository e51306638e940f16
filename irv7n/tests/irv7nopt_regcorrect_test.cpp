// Register-table correction: after random edits that leave stale counters, leaked registers and
// unlinked operations, the tables equal a fresh scan, unnamed virtual registers are free and
// the free lists hold exactly the free reusable aligned blocks.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <map>
#include <random>
#include <set>

#include "support/array.h"
#include "support/hash.h"
#include "wuq/wuq_module.h"

namespace {

constexpr unsigned kF = IRV7N_OPND_VIRT_FLOAT;
constexpr unsigned kI = IRV7N_OPND_VIRT_INT;

class RegCorrectTest : public OptFixture {
protected:
    void Correct()
    {
        wuq_Proc_r proc = {};
        proc.irv7n = ir_;
        irv7nopt_CorrectProcRegTbls(&proc, 1, 2, 3, 4, 5, 8, 18);
    }
    irv7nopt_RegInfo_r* Tab(unsigned kind)
    {
        return (irv7nopt_RegInfo_r*)arr_GetElems(irv7n_GetIRRec(ir_)->regTables[kind]);
    }
    static unsigned Span(const irv7nopt_RegInfo_r& e) { return (e.flags >> 16) & 255; }
    // The blocks in the free list of span s of a kind.
    std::set<int> Listed(unsigned kind, unsigned s)
    {
        std::set<int> out;
        unsigned cls = (unsigned)irv7n_RegProp[kind].span_class[s];
        const irv7nopt_RegInfo_r* t = Tab(kind);
        for (int b = irv7n_GetIRRec(ir_)->freeRegLists[kind * 3 + cls]; b != -1 && out.size() < 100000; b = t[b].next[cls])
            out.insert(b);
        return out;
    }
    // Per virtual register named by a live operation (linked or not): the widest effective format.
    std::map<int, unsigned> Named(unsigned kind, const std::vector<irv7n_Oper_r*>& live)
    {
        std::map<int, unsigned> out;
        for (irv7n_Oper_r* o : live)
            for (irv7n_Operand_r* l : {o->argsList, o->resultsList})
                for (irv7n_Operand_r* a = l; a != nullptr; a = a->next) {
                    if (irv7n_GetOperandType(a) != kind) continue;
                    unsigned f = irv7n_GetOperandFormat(a);
                    f = f == 10 ? 8 : f;
                    unsigned& w = out[a->value.reg.regNum];
                    if (w < f) w = f;
                }
        return out;
    }
    // Every check the correction promises, for one virtual kind.
    void ExpectCorrected(unsigned kind, const std::vector<irv7n_Oper_r*>& live)
    {
        SCOPED_TRACE(kind);
        const irv7n_RegProp_r& p = irv7n_RegProp[kind];
        const irv7nopt_RegInfo_r* t = Tab(kind);
        int count = irv7nopt_GetIRRegNum(ir_, kind);
        std::map<int, unsigned> named = Named(kind, live);
        std::set<int> covered;
        for (auto [n, f] : named) {
            unsigned span = irv7nopt_GetFormatSpan(kind, f);
            EXPECT_EQ(Span(t[n]), span) << n;
            EXPECT_EQ(t[n].flags & IRV7NOPT_REG_FREE, 0u) << n;
            for (int i = n; i < n + (int)span; i++)
                covered.insert(i);
        }
        for (int n = 0; n < count; n++)
            if (!covered.count(n)) {
                EXPECT_NE(t[n].flags & IRV7NOPT_REG_FREE, 0u) << n;
                EXPECT_EQ(t[n].objs[0], nullptr) << n;
            }
        for (unsigned s = p.min_span; s <= p.max_span; s *= 2) {
            std::set<int> want;
            for (int b = 0; b + (int)s <= count; b += (int)s) {
                bool ok = true;
                for (int i = b; i < b + (int)s; i++)
                    ok &= (t[i].flags & (IRV7NOPT_REG_FREE | IRV7NOPT_REG_REUSABLE)) ==
                          (IRV7NOPT_REG_FREE | IRV7NOPT_REG_REUSABLE);
                if (ok) want.insert(b);
            }
            EXPECT_EQ(Listed(kind, s), want) << "span " << s;
        }
    }
    std::vector<irv7n_Oper_r*> Linked()
    {
        std::vector<irv7n_Oper_r*> out;
        for (irv7n_Oper_r* o = irv7n_GetIRRec(ir_)->firstOper; o != nullptr; o = o->next)
            out.push_back(o);
        return out;
    }
};

TEST_F(RegCorrectTest, SeededEditsEndInTablesEqualToAFreshScan)
{
    int staleBefore = 0;
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        irv7nopt_SetIRFreeVirtRegFlag(ir_, 1);
        std::mt19937 rng(seed);
        std::vector<irv7n_Operand_r> regs;
        std::vector<irv7n_Oper_r*> ops;
        for (int i = 0; i < 60; i++) {
            unsigned what = rng() % 6;
            if (what == 0 || regs.empty()) {
                bool fl = rng() % 2;
                unsigned f = fl ? (rng() % 2 ? 4 : 8) : (rng() % 2 ? 4 : 8);
                irv7n_Operand_r r = VReg(f, fl ? kF : kI);
                regs.push_back(r);
                if (!fl) ops.push_back(Op(f == 4 ? IRV7N_OP_MOVs : IRV7N_OP_MOVd, {Const(1, f)}, {r}));
                else ops.push_back(Op(IRV7N_OP_FMOVd, {Reg(IRV7N_OPND_FLOAT, 2, 8)}, {r}));
            } else if (what == 1) {
                // A leaked register: allocated, named by nothing.
                irv7nopt_AllocReg(ir_, rng() % 2 ? kF : kI, rng() % 2 ? 4 : 8);
            } else if (what == 2 && !ops.empty()) {
                // A stale counter.
                irv7n_Operand_r& r = regs[rng() % regs.size()];
                irv7nopt_IncrRegDUUsesCount(ir_, irv7n_GetOperandReg(&r), irv7n_GetOperandFormat(&r));
            } else if (what == 3) {
                irv7n_Operand_r& r = regs[rng() % regs.size()];
                if (irv7n_GetOperandType(&r) == kI && irv7n_GetOperandFormat(&r) == 4)
                    ops.push_back(Op(IRV7N_OP_ADDs, {r, Const(2)}, {Reg(IRV7N_OPND_IN_LOCAL, 3, 4)}));
            } else if (what == 4 && ops.size() > 2) {
                // Deleted by hand without keeping the counters: the record goes, the counts stay.
                size_t k = rng() % ops.size();
                irv7nopt_DeleteOperCopy(ops[k]);
                ops.erase(ops.begin() + (long)k);
            } else if (what == 5) {
                irv7n_Operand_r& r = regs[rng() % regs.size()];
                irv7n_GetIRRec(ir_)->regTables[irv7n_GetOperandType(&r)] != nullptr
                    ? irv7nopt_SetRegNoReuse(ir_, irv7n_GetOperandReg(&r))
                    : void();
            }
        }
        staleBefore += irv7nopt_CheckRegCounters(ir_, 0);
        Correct();
        EXPECT_EQ(irv7nopt_CheckRegCounters(ir_, 1), 0);
        ExpectCorrected(kI, Linked());
        ExpectCorrected(kF, Linked());
        // A second correction changes nothing.
        std::vector<irv7nopt_RegInfo_r> before(Tab(kF), Tab(kF) + irv7nopt_GetIRRegNum(ir_, kF));
        Correct();
        EXPECT_EQ(std::memcmp(before.data(), Tab(kF), before.size() * sizeof before[0]), 0);
    }
    // The edits did leave the tables wrong.
    EXPECT_GT(staleBefore, 20);
}

TEST_F(RegCorrectTest, NarrowUsesUnlinkedOperationsAndVariables)
{
    irv7nopt_SetIRFreeVirtRegFlag(ir_, 1);
    // A float pair used only as 32-bit shrinks to one register and frees its second half.
    irv7n_Reg_r pair = irv7nopt_AllocReg(ir_, kF, 8);
    int n = irv7nopt_GetRegNumber(pair);
    irv7n_Oper_r* def = Op(IRV7N_OP_FMOVd, {Reg(IRV7N_OPND_FLOAT, 2, 8)}, {Reg(kF, n, 4)});
    // An operation unlinked from every block still counts.
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* lost = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_LinkOpers(lost->prev, nullptr);
    lost->prev = nullptr;
    // An unnamed register with a variable and one not to be reused.
    irv7n_Reg_r dead = irv7nopt_AllocReg(ir_, kI, 4);
    int obj = 0;
    Tab(kI)[irv7nopt_GetRegNumber(dead)].objs[0] = &obj;
    irv7n_Reg_r kept = irv7nopt_AllocReg(ir_, kI, 4);
    irv7nopt_SetRegNoReuse(ir_, kept);
    Correct();
    EXPECT_EQ(Span(Tab(kF)[n]), 1u);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7nopt_MakeReg(kF, n + 1)), 1);
    EXPECT_EQ(irv7nopt_GetRegDefsCount(ir_, pair), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 0);
    EXPECT_EQ(irv7nopt_GetRegDefsCount(ir_, irv7n_GetOperandReg(&v)), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, dead), 1);
    EXPECT_NE(hash_FindPtr(irv7n_GetIRRec(ir_)->deadObjs, &obj), nullptr);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, kept), 1);
    EXPECT_EQ(Listed(kI, 1).count(irv7nopt_GetRegNumber(kept)), 0u);
    std::vector<irv7n_Oper_r*> live = Linked();
    live.push_back(lost);
    ExpectCorrected(kI, live);
    ExpectCorrected(kF, live);
    irv7nopt_DeleteOper(lost);
    (void)def;
}

TEST_F(RegCorrectTest, NothingChangesUnlessVirtualRegistersAreFreed)
{
    irv7nopt_SetIRFreeVirtRegFlag(ir_, 0);
    irv7n_Reg_r leaked = irv7nopt_AllocReg(ir_, kI, 4);
    Correct();
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, leaked), 0);
    irv7nopt_SetIRFreeVirtRegFlag(ir_, 1);
    Correct();
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, leaked), 1);
}

} // namespace
