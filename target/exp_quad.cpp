// The split of 128-bit operations into 64-bit halves before the final expansion: moves, register-
// file moves, negation, loads and stores of register pairs become a high and a low operation on
// the pair's halves, linked to the halves of the operations that define and use the value.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_quad.h"

#include <unordered_map>
#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_construct.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_class.h"

#define N(x) IRV7N_OP_##x

namespace {

// A split member's halves; a member with none (a format read, a join) is removed all the same.
struct exp_QuadParts_r {
    irv7n_Oper_r* hi;
    irv7n_Oper_r* lo;
};

// Members to their halves, and the members in the order they were split, removed at the end so
// the halves can still be found through them meanwhile.
struct exp_QuadSplit_r {
    std::unordered_map<irv7n_Oper_r*, exp_QuadParts_r> parts;
    std::vector<irv7n_Oper_r*> members;
};

} // namespace

static irv7n_Oper_r* exp_QuadArgDef(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
}

static void exp_QuadMember(exp_QuadSplit_r& s, irv7n_Oper_r* op, irv7n_Oper_r* hi, irv7n_Oper_r* lo)
{
    s.parts[op] = {hi, lo};
    s.members.push_back(op);
}

// The halves that define the value a 128-bit argument reads: the parts of a split definition, the
// writers of a join's halves (the join goes with the members), or the definition itself for both
// when it is something that is not split (a call's result, the procedure's entry).
static exp_QuadParts_r exp_QuadSourceParts(exp_QuadSplit_r& s, const irv7n_Operand_r* a)
{
    irv7n_Oper_r* d = exp_QuadArgDef(a);
    if (d == nullptr) return {nullptr, nullptr};
    auto it = s.parts.find(d);
    if (it != s.parts.end() && it->second.hi != nullptr) return it->second;
    if (irv7n_GetOperName(d) == N(JOINFMT)) {
        irv7n_Operand_r* lo = irv7n_GetOperArg(d, 1);
        irv7n_Operand_r* hi = irv7n_GetOperArg(d, 2);
        irv7n_Reg_r pair = irv7n_GetOperandReg(d->resultsList);
        // The halves' writers stand for the join only when they write the pair's own halves.
        VYQ_CHECK(irv7n_GetOperandReg(hi) == irv7n_GetRegHighPart(pair, 16) &&
                      irv7n_GetOperandReg(lo) == irv7n_GetRegLowPart(pair, 16),
                  "join of halves of another register");
        if (it == s.parts.end()) exp_QuadMember(s, d, nullptr, nullptr);
        return {exp_QuadArgDef(hi), exp_QuadArgDef(lo)};
    }
    return {d, d};
}

// The name of the 64-bit operation that does the 128-bit one's work on each half; the low half of
// a negation is only moved.
static unsigned exp_QuadHalfName(unsigned n, bool high)
{
    switch (n) {
    case N(MOVq): return N(MOVd);
    case N(MOV_SWPq): return N(MOV_SWPd);
    case N(FMOVq): return N(FMOVd);
    case N(FGETIq): return N(FGETId);
    case N(ISETFq): return N(ISETFd);
    case N(FNEGx): return high ? N(FNEGd) : N(FMOVd);
    case N(LDQ): return N(LDD);
    case N(LDGDQ): return N(LDGDD);
    case N(FLDQ): return N(FLDD);
    case N(FLDGDQ): return N(FLDGDD);
    case N(STQ): return N(STD);
    case N(STGDQ): return N(STGDD);
    case N(FSTQ): return N(FSTD);
    case N(FSTGDQ): return N(FSTGDD);
    default: return N(NULL_OP);
    }
}

static bool exp_IsQuadLoad(unsigned n) { return n == N(LDQ) || n == N(LDGDQ) || n == N(FLDQ) || n == N(FLDGDQ); }
static bool exp_IsQuadStore(unsigned n) { return n == N(STQ) || n == N(STGDQ) || n == N(FSTQ) || n == N(FSTGDQ); }

bool exp_IsQuadroOperName(unsigned n)
{
    return exp_QuadHalfName(n, true) != N(NULL_OP);
}

// A single-argument operation: the high half's operation, then the low half's, in front of it.
static void exp_SplitSingleArg(exp_QuadSplit_r& s, irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    irv7n_Operand_r* a = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    VYQ_CHECK(a != nullptr && res != nullptr, "128-bit operation without operands");
    irv7n_Operand_r src[2], out[2];
    irv7n_Oper_r* defs[2] = {nullptr, nullptr};
    if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST) {
        // A literal's words from the least significant: the low half is words 1 and 0.
        const void* c = a->value.constant;
        src[0] = exp_MakeConstArg(const_GetBinaryHiHi32(c) << 32 | const_GetBinaryHiLow32(c), 8);
        src[1] = exp_MakeConstArg(const_GetBinaryHi32(c) << 32 | const_GetBinaryLow32(c), 8);
    } else {
        src[0] = exp_RegHalf(a, 16, true);
        src[1] = exp_RegHalf(a, 16, false);
        exp_QuadParts_r from = exp_QuadSourceParts(s, a);
        defs[0] = from.hi;
        defs[1] = from.lo;
    }
    exp_GlobPrevOper = op->prev;
    irv7n_Oper_r* half[2];
    for (int h = 0; h < 2; h++) {
        out[h] = exp_RegHalf(res, 16, h == 0);
        half[h] = exp_NewOper(exp_QuadHalfName(n, h == 0), &src[h], &defs[h], 1, &out[h]);
        exp_InheriteOperAttrAfterExpand(op, half[h]);
        half[h]->srcSeq = op->srcSeq;
    }
    exp_QuadMember(s, op, half[0], half[1]);
}

// The offset 8 bytes above the access's, when the access can hold it.
static bool exp_QuadLowOffset(unsigned name, const irv7n_Operand_r* off, irv7n_Operand_r* out)
{
    *out = exp_RegInFormat(off, irv7n_GetOperandFormat(off));
    const void* c = off->value.constant;
    if (irv7n_GetOperandType(off) == IRV7N_OPND_LIT_ADDR) {
        void* o = const_GetAddrOffset(c);
        out->value.constant = const_MakeAddrConst(const_GetSize(c), const_GetAddrBase(c),
                                                  const_MakeIntConst(const_GetSize(o), const_GetIntConstZExtValue(o) + 8),
                                                  const_GetAddrBaseType(c));
        return true;
    }
    if (irv7n_GetOperandType(off) != IRV7N_OPND_CONST) return false;
    void* k = const_MakeIntConst(const_GetSize(c), (uint64_t)(const_GetIntConstSExtValue(c) + 8));
    if (!irv7n_IsOperandCanContainConstByName(name, 2, k) || !irv7n_IsOperandCanContainConstByName(name, 2, c))
        return false;
    out->value.constant = k;
    return true;
}

// A load or a store: the same access in 64 bits for each half, the high half at the address and
// the low one 8 bytes above it (big-endian pairs), through an add of base and offset when the
// access cannot hold the higher offset.
static void exp_SplitAccess(exp_QuadSplit_r& s, irv7n_Oper_r* op, bool store)
{
    unsigned n = irv7n_GetOperName(op);
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Operand_r* base = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* off = irv7n_GetOperArg(op, 2);
    VYQ_CHECK(base != nullptr && off != nullptr && (store ? irv7n_GetOperNumArgs(op) >= 3 : op->resultsList != nullptr),
              "128-bit access of other shape");
    unsigned half = exp_QuadHalfName(n, true);
    irv7n_Operand_r addr[2][2];
    irv7n_Oper_r* adefs[2][2];
    exp_GlobPrevOper = op->prev;
    irv7n_Operand_r lowOff;
    if (exp_QuadLowOffset(half, off, &lowOff)) {
        for (int h = 0; h < 2; h++) {
            addr[h][0] = exp_RegInFormat(base, irv7n_GetOperandFormat(base));
            adefs[h][0] = exp_QuadArgDef(base);
            adefs[h][1] = exp_QuadArgDef(off);
        }
        addr[0][1] = exp_RegInFormat(off, irv7n_GetOperandFormat(off));
        addr[1][1] = lowOff;
    } else {
        irv7n_Operand_r b = exp_RegInFormat(base, irv7n_GetOperandFormat(base));
        irv7n_Operand_r o = exp_RegInFormat(off, irv7n_GetOperandFormat(off));
        irv7n_Oper_r* add =
            metair_MakeOperAdd(irv7nopt_NewTempOperand(ir, &b), exp_QuadArgDef(base), irv7nopt_NewTempOperand(ir, &o),
                               exp_QuadArgDef(off), irv7n_GetOperandFormat(&b) == 8 ? wuq_UInt64Class : wuq_UInt32Class,
                               nullptr, op->prev);
        exp_InheriteOperAttrAfterExpand(op, add);
        add->srcSeq = op->srcSeq;
        exp_GlobPrevOper = add;
        for (int h = 0; h < 2; h++) {
            addr[h][0] = exp_RegInFormat(add->resultsList, irv7n_GetOperandFormat(add->resultsList));
            addr[h][1] = exp_MakeConstArg(h == 0 ? 0 : 8, irv7n_GetOperandFormat(off) == 8 ? 8 : 4);
            adefs[h][0] = add;
            adefs[h][1] = nullptr;
        }
    }
    exp_QuadParts_r from{nullptr, nullptr};
    if (store) from = exp_QuadSourceParts(s, irv7n_GetOperArg(op, 3));
    void* obj = irv7nopt_GetOperObj(op);
    int objOff = irv7nopt_GetOperObjOffset(op);
    irv7n_Oper_r* part[2];
    for (int h = 0; h < 2; h++) {
        irv7n_Operand_r args[3] = {addr[h][0], addr[h][1]};
        irv7n_Oper_r* defs[3] = {adefs[h][0], adefs[h][1], nullptr};
        if (store) {
            args[2] = exp_RegHalf(irv7n_GetOperArg(op, 3), 16, h == 0);
            defs[2] = h == 0 ? from.hi : from.lo;
            part[h] = exp_NewOper(half, args, defs, 3, nullptr);
        } else {
            irv7n_Operand_r r = exp_RegHalf(op->resultsList, 16, h == 0);
            part[h] = exp_NewOper(half, args, defs, 2, &r);
        }
        exp_InheriteOperAttrAfterExpand(op, part[h]);
        part[h]->srcSeq = op->srcSeq;
        if (obj != nullptr) irv7nopt_SetOperObj(part[h], obj);
        if (objOff != -1) irv7nopt_SetOperObjOffset(part[h], objOff + 8 * h);
    }
    exp_QuadMember(s, op, part[0], part[1]);
}

// A format read of one half of a split value: its uses read the half's writer instead.
static void exp_MoveFormatReadUses(exp_QuadSplit_r& s, irv7n_Oper_r* g)
{
    irv7n_Operand_r* a = g->argsList;
    irv7n_Oper_r* d = a != nullptr ? exp_QuadArgDef(a) : nullptr;
    if (d == nullptr) return;
    auto it = s.parts.find(d);
    if (it == s.parts.end() || it->second.hi == nullptr || d->resultsList == nullptr) return;
    irv7n_Reg_r pair = irv7n_GetOperandReg(d->resultsList);
    irv7n_Reg_r src = irv7n_GetOperandReg(a);
    bool high;
    if (src == irv7n_GetRegHighPart(pair, 16)) high = true;
    else if (src == irv7n_GetRegLowPart(pair, 16)) high = false;
    // A read of the pair in place names the high half by its own number.
    else high = a->value.reg.regNum == g->resultsList->value.reg.regNum;
    irv7n_Oper_r* part = high ? it->second.hi : it->second.lo;
    std::vector<irv7n_Operand_r*> uses;
    for (void* e = graph_GetNodeFirstEdgeInSpace(g, GRAPH_DIR_SUCC, 1); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        uses.push_back((irv7n_Operand_r*)e);
    for (irv7n_Operand_r* u : uses)
        irv7nopt_ReplaceOperArg(u, part);
    exp_QuadMember(s, g, nullptr, nullptr);
}

void exp_ExpandSparcV8QuadroOpers(void* graph, exp_PhaseData_t pd)
{
    // VYQ_PENDING("dfa_MakeDUEdgeWithContext"): the halves are linked through data-flow edges;
    // def-use edges, phis and memory def-use chains of the halves wait for the def-use graph.
    if (pd.is_dug) VYQ_PENDING("dfa_MakeDUEdgeWithContext");
    exp_QuadSplit_r s;
    irv7n_Oper_r* savedPrev = exp_GlobPrevOper;
    // Within a node a value's definition stands before its uses, so a walk in node order meets
    // every definition split before the uses that link to its halves.
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
        irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
        for (irv7n_Oper_r* op = first; op != nullptr; op = op == last ? nullptr : op->next) {
            unsigned n = irv7n_GetOperName(op);
            if (n == N(GETFMT)) exp_MoveFormatReadUses(s, op);
            if (!exp_IsQuadroOperName(n)) continue;
            // The halves are made unguarded: a guard would have to be put on both.
            VYQ_CHECK(!irv7n_IsOperGuarded(op), "guarded 128-bit operation to split");
            if (exp_IsQuadLoad(n) || exp_IsQuadStore(n)) exp_SplitAccess(s, op, exp_IsQuadStore(n));
            else exp_SplitSingleArg(s, op);
        }
    }
    exp_GlobPrevOper = savedPrev;
    for (irv7n_Oper_r* m : s.members)
        irv7nopt_DeleteOper(m);
}
