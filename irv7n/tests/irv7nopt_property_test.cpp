// A seeded random walk over the optimiser base: creations, argument and result changes, edges made
// and cut, renaming, swaps, predicates and deletions on virtual and physical registers; after every
// step the counters equal a rescan and every data-flow edge joins a definition to its user.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <random>
#include <set>

#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_makers.h"

namespace {

class OptPropertyTest : public OptFixture {
protected:
    std::mt19937 rng_{20261218};
    unsigned Pick(unsigned n) { return n == 0 ? 0 : (unsigned)(rng_() % n); }

    std::vector<irv7n_Oper_r*> Live(bool withEnter)
    {
        std::vector<irv7n_Oper_r*> v;
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next)
            if (withEnter || o != enter_) v.push_back(o);
        return v;
    }
    // A register operand of format 4: a live virtual register, a new one, or an in/local register.
    irv7n_Operand_r AnyReg4()
    {
        switch (Pick(4)) {
        case 0:
            return Reg(IRV7N_OPND_IN_LOCAL, (int)Pick(16), 4);
        case 1:
            return VReg(4);
        default: {
            std::vector<irv7n_Oper_r*> ops = Live(false);
            for (int tries = 0; tries < 4 && !ops.empty(); tries++) {
                irv7n_Oper_r* o = ops[Pick((unsigned)ops.size())];
                irv7n_Operand_r* r = o->resultsList;
                if (r != nullptr && irv7n_GetOperandFormat(r) == 4 && !irv7n_IsOperandPredct(r)) {
                    irv7n_Operand_r c = *r;
                    c.next = nullptr;
                    c.descr &= ~(1u << 31);
                    return c;
                }
            }
            return VReg(4);
        }
        }
    }
    irv7n_Operand_r AnyArg4() { return Pick(3) == 0 ? Const(Pick(3) == 0 ? 5000 : Pick(9)) : AnyReg4(); }
    irv7n_Operand_r AnyPred()
    {
        return Pick(3) == 0 ? Reg(IRV7N_OPND_CC, (int)Pick(4), 18) : VReg(4, IRV7N_OPND_VIRT_PRED);
    }
    // A main argument that is not the guarding predicate, or null.
    irv7n_Operand_r* PlainArgOf(irv7n_Oper_r* o, int* pos)
    {
        int n = irv7n_GetOperNumArgs(o) - (irv7n_IsOperGuarded(o) ? 1 : 0);
        if (n <= 0) return nullptr;
        *pos = 1 + (int)Pick((unsigned)n);
        return irv7n_GetOperArg(o, *pos);
    }
    static bool IsRegister(const irv7n_Operand_r* a)
    {
        unsigned t = irv7n_GetOperandType(a);
        return t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_IN_LOCAL;
    }

    // One random step; returns its name.
    const char* Step();
};

const char* OptPropertyTest::Step()
{
    std::vector<irv7n_Oper_r*> all = Live(true), ops = Live(false);
    irv7n_Oper_r* after = all[Pick((unsigned)all.size())];
    irv7n_Oper_r* op = ops.empty() ? nullptr : ops[Pick((unsigned)ops.size())];
    unsigned what = Pick(17);
    if (op == nullptr && what >= 4) what = 0;
    switch (what) {
    case 0: {
        static const irv7n_OperName_t names[] = {IRV7N_OP_ADDs, IRV7N_OP_SUBs, IRV7N_OP_MOVs, IRV7N_OP_CMPEs,
                                                 IRV7N_OP_ADDd};
        irv7n_OperName_t n = names[Pick(5)];
        if (n == IRV7N_OP_ADDd) Op(n, {VReg(8), Const(Pick(100), 8)}, {VReg(8)}, after);
        else if (n == IRV7N_OP_MOVs) Op(n, {AnyArg4()}, {AnyReg4()}, after);
        else if (n == IRV7N_OP_CMPEs) Op(n, {AnyReg4(), AnyArg4()}, {AnyPred()}, after);
        else Op(n, {AnyReg4(), AnyArg4()}, {AnyReg4()}, after);
        return "NewOper";
    }
    case 1: {
        Op(IRV7N_OP_STW, {AnyReg4(), VReg(8), Const(8, 8)}, {}, after);
        return "NewOper without result";
    }
    case 2: {
        // A constructor with an argument tied to its definition.
        irv7n_Oper_r* def = nullptr;
        irv7n_Operand_r a = AnyReg4();
        for (irv7n_Oper_r* o : ops)
            if (o->resultsList != nullptr && irv7n_GetOperandReg(o->resultsList) == irv7n_GetOperandReg(&a)) def = o;
        irv7n_Operand_r b = AnyArg4();
        if (Pick(2)) irv7nopt_MakeOperAddI(Temp(a), def, Temp(b), nullptr, nullptr, after);
        else irv7nopt_MakeOperCmp(IRV7N_OP_CMPEs, Temp(a), def, Temp(b), nullptr, nullptr, after);
        return "constructor";
    }
    case 3:
        irv7nopt_MakeOperMov(Temp(AnyArg4()), nullptr, nullptr, after);
        return "move";
    case 4: {
        int pos;
        irv7n_Operand_r* a = PlainArgOf(op, &pos);
        if (a != nullptr) irv7nopt_ChangeOperArg(op, a, Temp(AnyArg4()), 0);
        return "ChangeOperArg";
    }
    case 5: {
        irv7n_Operand_r* r = op->resultsList;
        if (r == nullptr || irv7nopt_GetOperDFSuccsNum(op) > 0) return "skip";
        irv7nopt_ChangeOperRes(op, Temp(irv7n_IsOperandPredct(r) ? AnyPred() : irv7n_GetOperandFormat(r) == 8 ? VReg(8) : AnyReg4()));
        return "ChangeOperRes";
    }
    case 6: {
        int pos;
        irv7n_Operand_r* a = PlainArgOf(op, &pos);
        if (a == nullptr || (a->descr >> 31) || !IsRegister(a)) return "skip";
        for (irv7n_Oper_r* d : ops)
            if (d != op && d->resultsList != nullptr && irv7n_GetOperandReg(d->resultsList) == irv7n_GetOperandReg(a)) {
                irv7nopt_MakeDepDF(d, op, pos);
                return "MakeDepDF";
            }
        return "skip";
    }
    case 7: {
        for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
            if (a->descr >> 31) {
                irv7nopt_DeleteDepDF(a);
                return "DeleteDepDF";
            }
        return "skip";
    }
    case 8: {
        for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next) {
            if (!(a->descr >> 31) || irv7n_IsOperandPredct(a)) continue;
            irv7n_Oper_r* d = ops[Pick((unsigned)ops.size())];
            if (d == op || d->resultsList == nullptr || irv7n_IsOperandPredct(d->resultsList)) return "skip";
            irv7nopt_ReplaceOperArg(a, d);
            return "ReplaceOperArg";
        }
        return "skip";
    }
    case 9: {
        int pos;
        irv7n_Operand_r* a = PlainArgOf(op, &pos);
        if (a == nullptr || (a->descr >> 31) || irv7n_GetOperandType(a) != IRV7N_OPND_VIRT_INT) return "skip";
        irv7n_Reg_r old = irv7nopt_GetAlignedReg(ir_, irv7n_GetOperandReg(a));
        irv7n_Operand_r n = VReg(irv7n_GetOperandFormat(a));
        irv7nopt_RenameVirtRegInOperArg(op, a, old, irv7n_GetOperandReg(&n));
        return "rename argument";
    }
    case 10: {
        irv7n_Operand_r* r = op->resultsList;
        if (r == nullptr || irv7nopt_GetOperDFSuccsNum(op) > 0 || irv7n_GetOperandType(r) != IRV7N_OPND_VIRT_INT)
            return "skip";
        irv7n_Operand_r n = VReg(irv7n_GetOperandFormat(r));
        irv7nopt_RenameVirtRegInOperRes(op, irv7nopt_GetAlignedReg(ir_, irv7n_GetOperandReg(r)), irv7n_GetOperandReg(&n));
        return "rename result";
    }
    case 11:
        if (irv7n_GetOperNumArgs(op) - (irv7n_IsOperGuarded(op) ? 1 : 0) < 2) return "skip";
        irv7nopt_SwapOperArgs(op);
        return "swap";
    case 12: {
        irv7n_Operand_r* p = irv7n_IsOperGuarded(op) ? irv7n_GetOperArg(op, irv7n_GetOperPredctPos(op)) : nullptr;
        if (p != nullptr && (p->descr >> 31)) return "skip";
        irv7n_Operand_r q = AnyPred();
        irv7nopt_SetOperPredct(op, irv7n_GetOperandReg(&q), Pick(2));
        return "SetOperPredct";
    }
    case 13: {
        if (irv7n_IsOperGuarded(op)) return "skip";
        for (irv7n_Oper_r* c : ops)
            if (c != op && irv7n_GetOperName(c) == IRV7N_OP_CMPEs) {
                irv7nopt_AddOperPredctArg(op, c->resultsList, Pick(2), c);
                return "AddOperPredctArg";
            }
        return "skip";
    }
    case 14:
        irv7nopt_DeleteOperPredct(op);
        return "DeleteOperPredct";
    case 15: {
        int pos;
        irv7n_Operand_r* a = PlainArgOf(op, &pos);
        if (a == nullptr || irv7n_GetOperNumArgs(op) < 2) return "skip";
        irv7nopt_DeleteOperArg(op, a);
        return "DeleteOperArg";
    }
    default:
        irv7nopt_DeleteOper(op);
        return "DeleteOper";
    }
}

TEST_F(OptPropertyTest, RandomEditsKeepCountersEdgesAndCorrectorOrder)
{
    RecordAll();
    std::set<unsigned> seen;
    for (int step = 0; step < 4000; step++) {
        g_optEvents.clear();
        irv7n_Oper_r* before = Last();
        const char* what = Step();
        for (const OptEvent& e : g_optEvents)
            seen.insert(e.type);
        std::string types = Types();
        if (std::string(what) == "DeleteOper") {
            ASSERT_EQ(types.substr(0, 1), "0") << "step " << step;
        }
        if (std::string(what) == "NewOper" || std::string(what) == "NewOper without result") {
            // Successor then predecessor when there was a successor, the block, then creation.
            bool appended = before->next != nullptr && before->next->next == nullptr && types == "26";
            ASSERT_TRUE(appended || types == "4326") << "step " << step << ": " << types;
        }
        ASSERT_EQ(irv7nopt_CheckRegCounters(ir_, 1), 0) << "step " << step << " (" << what << ")";
        ASSERT_EQ(EdgeFault(), "") << "step " << step << " (" << what << ")";
    }
    // Every event of the table but the duplication, which only copying makes.
    for (unsigned t : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u})
        EXPECT_TRUE(seen.count(t)) << "transform type " << t << " never fired";
}

} // namespace
