// A small evaluator of the generic irv7n operations the primitive sequences are made of: integer
// arithmetic, shifts, compares, MERGE and moves, on registers of up to 64 bits and the halves of
// 16-byte ones, so that sequences can be run against host results.
#ifndef VYQ_WUQ2V7N_TESTS_WUQ2V7N_EVAL_H
#define VYQ_WUQ2V7N_TESTS_WUQ2V7N_EVAL_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "support/arith/const.h"

class IrvEval {
public:
    // The default width of a value set by Set (the format of the operand otherwise).
    explicit IrvEval(unsigned format) : format_(format) {}

    void Set(const irv7n_Operand_r& a, uint64_t v) { regs_[Key(a)] = Trunc(v, Format(a)); }
    uint64_t Get(const irv7n_Operand_r& a) const
    {
        if (irv7n_IsOperandConst(&a)) return Trunc(const_GetIntConstZExtValue(a.value.constant), Format(a));
        auto it = regs_.find(Key(a));
        return it == regs_.end() ? 0xDEADBEEFDEADBEEFull : it->second;
    }
    int64_t SGet(const irv7n_Operand_r& a) const
    {
        uint64_t v = Get(a);
        return Format(a) == 4 ? (int64_t)(int32_t)v : (int64_t)v;
    }
    // Whether a branch on the predicate operand is taken.
    bool Pred(const irv7n_Operand_r& p) const
    {
        auto it = preds_.find(Key(p));
        bool v = it != preds_.end() && it->second;
        return irv7n_GetOperandPredctPatn(&p) == 1 ? v : !v;
    }

    // Runs from first until last (exclusive) or the chain's end; false with `fault` set when an
    // operation is unknown or divides by zero.
    bool Run(irv7n_Oper_r* first, irv7n_Oper_r* last)
    {
        int steps = 0;
        for (irv7n_Oper_r* o = first; o != nullptr && o != last; o = o->next) {
            if (++steps > 100000) return Fail("no end");
            if (!Step(o)) return false;
        }
        return true;
    }

    std::string fault;

private:
    using Key_t = std::pair<unsigned, int>;
    static Key_t Key(const irv7n_Operand_r& a) { return {irv7n_GetOperandType(&a), a.value.reg.regNum}; }
    static unsigned Format(const irv7n_Operand_r& a) { return irv7n_GetOperandFormat(&a); }
    static uint64_t Trunc(uint64_t v, unsigned f) { return f == 4 ? (uint32_t)v : v; }
    bool Fail(const std::string& why)
    {
        fault = why;
        return false;
    }

    bool Step(irv7n_Oper_r* o)
    {
        const std::string name = irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        if (name == "ENTER") return true;
        const irv7n_Operand_r* a = o->argsList;
        const irv7n_Operand_r* b = a != nullptr ? a->next : nullptr;
        const irv7n_Operand_r* c = b != nullptr ? b->next : nullptr;
        const irv7n_Operand_r* r = o->resultsList;
        if (r == nullptr) return Fail("no result: " + name);
        const bool s = name.back() == 's';
        const unsigned w = s ? 32 : 64;
        const uint64_t x = a ? Get(*a) : 0, y = b ? Get(*b) : 0;
        const int64_t sx = s ? (int64_t)(int32_t)x : (int64_t)x, sy = s ? (int64_t)(int32_t)y : (int64_t)y;
        const uint64_t ux = s ? (uint32_t)x : x, uy = s ? (uint32_t)y : y;
        const std::string base = name.substr(0, name.size() - 1);
        if (base.rfind("CMP", 0) == 0) {
            bool v;
            if (base == "CMPE") v = ux == uy;
            else if (base == "CMPL") v = sx < sy;
            else if (base == "CMPLE") v = sx <= sy;
            else if (base == "CMPB") v = ux < uy;
            else if (base == "CMPBE") v = ux <= uy;
            else return Fail("unknown compare " + name);
            preds_[Key(*r)] = v;
            return true;
        }
        uint64_t v;
        if (base == "ADD") v = x + y;
        else if (base == "SUB") v = x - y;
        else if (base == "MUL") v = x * y;
        else if (base == "AND") v = x & y;
        else if (base == "OR") v = x | y;
        else if (base == "XOR") v = x ^ y;
        else if (base == "NOT") v = ~x;
        else if (base == "MOV") v = x;
        else if (base == "SHL") v = x << (y % w);
        else if (base == "SHR") v = ux >> (y % w);
        else if (base == "SAR") v = (uint64_t)(sx >> (y % w));
        else if (base == "SDIV" || base == "UDIV") {
            if (uy == 0) return Fail("division by zero");
            if (base == "SDIV") v = (sx == (s ? INT32_MIN : INT64_MIN) && sy == -1) ? (uint64_t)sx : (uint64_t)(sx / sy);
            else v = ux / uy;
        } else if (base == "MERGE") {
            if (c == nullptr) return Fail("MERGE without a condition");
            v = Pred(*c) ? y : x;
        } else {
            return Fail("unknown operation " + name);
        }
        regs_[Key(*r)] = Trunc(v, w / 8);
        return true;
    }

    unsigned format_;
    std::map<Key_t, uint64_t> regs_;
    std::map<Key_t, bool> preds_;
};

#endif
