// A small evaluator of the generic irv7n operations the primitive sequences are made of: integer
// arithmetic, shifts, compares, MERGE, moves and branches between labels. Registers are arrays of
// units (8 bytes for integers, 4 for floats and in frimo) read and written most significant unit
// first, so that the halves of wide values and the wide values themselves are the same bits.
#ifndef VYQ_WUQ2V7N_TESTS_WUQ2V7N_EVAL_H
#define VYQ_WUQ2V7N_TESTS_WUQ2V7N_EVAL_H

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "support/arith/const.h"

typedef unsigned __int128 u128_t;

// The bits of a double and back.
inline uint64_t EvalBits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}
inline double EvalDouble(uint64_t b)
{
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}

class IrvEval {
public:
    IrvEval() = default;
    explicit IrvEval(unsigned) {}

    void Set(const irv7n_Operand_r& a, u128_t v) { Write(a, v); }
    uint64_t Get(const irv7n_Operand_r& a) const { return (uint64_t)Read(a); }
    u128_t Get128(const irv7n_Operand_r& a) const { return Read(a); }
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

    // Runs from first to the chain's end; false with `fault` set on an unknown operation, a
    // division by zero or a branch to no label.
    bool Run(irv7n_Oper_r* first, irv7n_Oper_r* = nullptr)
    {
        int steps = 0;
        for (irv7n_Oper_r* o = first; o != nullptr;) {
            if (++steps > 100000) return Fail("no end");
            if (irv7n_GetOperName(o) == IRV7N_OP_BRANCH) {
                if (!Taken(o)) {
                    o = o->next;
                    continue;
                }
                int32_t target = (int32_t)const_GetBinaryLow32(o->argsList->value.constant);
                irv7n_Oper_r* to = first;
                while (to != nullptr && !(irv7n_GetOperName(to) == IRV7N_OP_ENTER && to->identNum == target))
                    to = to->next;
                if (to == nullptr) return Fail("branch to no label");
                o = to;
                continue;
            }
            if (!Step(o)) return false;
            o = o->next;
        }
        return true;
    }

    std::string fault;
    // What every CALL writes into its result: a routine's answer chosen by the test.
    uint64_t call_result = 0;

private:
    using Key_t = std::pair<unsigned, int>;
    static Key_t Key(const irv7n_Operand_r& a) { return {irv7n_GetOperandType(&a), a.value.reg.regNum}; }
    static unsigned Format(const irv7n_Operand_r& a) { return irv7n_GetOperandFormat(&a); }
    // Floating registers are 32-bit units in both builds; integer registers 64-bit ones except
    // in frimo.
    static unsigned Unit(const irv7n_Operand_r& a)
    {
        unsigned t = irv7n_GetOperandType(&a);
        if (t == IRV7N_OPND_VIRT_FLOAT || t == IRV7N_OPND_FLOAT) return 4;
#ifdef VYQ_FRIMO32
        return 4;
#else
        return 8;
#endif
    }
    static u128_t Mask(unsigned bytes) { return bytes >= 16 ? ~(u128_t)0 : (((u128_t)1 << (bytes * 8)) - 1); }

    u128_t Read(const irv7n_Operand_r& a) const
    {
        unsigned f = Format(a);
        if (irv7n_IsOperandConst(&a) && const_GetType(a.value.constant) == const_TYPE_FLOAT)
            return f == 4 ? const_GetBinaryLow32(a.value.constant)
                          : (const_GetBinaryHi32(a.value.constant) << 32) | const_GetBinaryLow32(a.value.constant);
        if (irv7n_IsOperandConst(&a)) return const_GetIntConstZExtValue(a.value.constant) & (uint64_t)Mask(f);
        unsigned u = Unit(a), k = f > u ? f / u : 1;
        u128_t v = 0;
        for (unsigned i = 0; i < k; i++) {
            auto it = units_.find({irv7n_GetOperandType(&a), a.value.reg.regNum + (int)i});
            v = (v << (u * 8)) | (it == units_.end() ? 0 : it->second);
        }
        return v & Mask(f);
    }
    void Write(const irv7n_Operand_r& a, u128_t v)
    {
        unsigned f = Format(a), u = Unit(a), k = f > u ? f / u : 1;
        for (unsigned i = 0; i < k; i++)
            units_[{irv7n_GetOperandType(&a), a.value.reg.regNum + (int)i}] =
                (v >> (u * 8 * (k - 1 - i))) & Mask(f < u ? f : u);
    }
    bool Fail(const std::string& why)
    {
        fault = why;
        return false;
    }
    bool Taken(const irv7n_Oper_r* br) const
    {
        if (((br->operFlags >> 18) & 7) == 0) return true;
        const irv7n_Operand_r* p = br->argsList;
        while (p->next != nullptr)
            p = p->next;
        return Pred(*p);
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
        if (name == "CALL") {
            Write(*r, call_result);
            return true;
        }
        if (name == "SXT") {
            // The mode: 0, 1, 2 sign-extend from 8, 16, 32 bits; 4, 5, 6 zero-extend.
            uint64_t mode = (uint64_t)Read(*a), v = (uint64_t)Read(*b);
            unsigned bits = 8u << (mode & 3);
            uint64_t m = (uint64_t(1) << bits) - 1;
            v &= m;
            if (mode < 4 && ((v >> (bits - 1)) & 1)) v |= ~m;
            Write(*r, v);
            return true;
        }
        if (FloatStep(name, a, b, r)) return fault.empty();
        if (name == "MOVq") {
            Write(*r, Read(*a));
            return true;
        }
        const bool s = name.back() == 's';
        const unsigned w = s ? 32 : 64;
        const uint64_t x = a ? (uint64_t)Read(*a) : 0, y = b ? (uint64_t)Read(*b) : 0;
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
        else if (name == "UMULHd") v = (uint64_t)(((u128_t)x * y) >> 64);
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
            if (base == "SDIV") v = (sy == -1) ? (uint64_t)(0 - (uint64_t)sx) : (uint64_t)(sx / sy);
            else v = ux / uy;
        } else if (base == "MERGE") {
            if (c == nullptr) return Fail("MERGE without a condition");
            v = Pred(*c) ? y : x;
        } else {
            return Fail("unknown operation " + name);
        }
        Write(*r, s ? (uint32_t)v : v);
        return true;
    }

    static double D(uint64_t bits) { return EvalDouble(bits); }
    static uint64_t Bits(double d) { return EvalBits(d); }
    static float S(uint64_t bits)
    {
        uint32_t w = (uint32_t)bits;
        float f;
        std::memcpy(&f, &w, 4);
        return f;
    }
    static uint64_t Bits(float f)
    {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    }
    // SPARC's truncating conversion: NaN and too large positive values give the largest
    // integer, too large negative values the smallest.
    static int64_t ToInt64(double d)
    {
        if (d != d || d >= 9223372036854775808.0) return INT64_MAX;
        if (d < -9223372036854775808.0) return INT64_MIN;
        return (int64_t)d;
    }
    // The floating operations of the conversions: moves of bits, the conversions, FADD, FSUB
    // and FCMPLT of doubles and floats.
    bool FloatStep(const std::string& name, const irv7n_Operand_r* a, const irv7n_Operand_r* b,
                   const irv7n_Operand_r* r)
    {
        uint64_t x = a ? (uint64_t)Read(*a) : 0, y = b ? (uint64_t)Read(*b) : 0;
        if (name == "ISETFd" || name == "FGETId" || name == "FMOVd" || name == "ISETFs" || name == "FGETIs" ||
            name == "FMOVs")
            Write(*r, x);
        else if (name == "IDTOFD") Write(*r, Bits((double)(int64_t)x));
        else if (name == "IDTOFS") Write(*r, Bits((float)(int64_t)x));
        else if (name == "ISTOFD") Write(*r, Bits((double)(int32_t)x));
        else if (name == "ISTOFS") Write(*r, Bits((float)(int32_t)x));
        else if (name == "FDTOIDtr") Write(*r, (uint64_t)ToInt64(D(x)));
        else if (name == "FSTOIDtr") Write(*r, (uint64_t)ToInt64(S(x)));
        else if (name == "FADDd") Write(*r, Bits(D(x) + D(y)));
        else if (name == "FSUBd") Write(*r, Bits(D(x) - D(y)));
        else if (name == "FADDs") Write(*r, Bits(S(x) + S(y)));
        else if (name == "FSUBs") Write(*r, Bits(S(x) - S(y)));
        else if (name == "FCMPLTdb") preds_[Key(*r)] = D(x) < D(y);
        else if (name == "FCMPUODdb") preds_[Key(*r)] = D(x) != D(x) || D(y) != D(y);
        else if (name == "FABSd") Write(*r, x & ~(uint64_t(1) << 63));
        else if (name == "FCMPLTsb") preds_[Key(*r)] = S(x) < S(y);
        else return false;
        return true;
    }

    std::map<Key_t, u128_t> units_;
    std::map<Key_t, bool> preds_;
};

#endif
