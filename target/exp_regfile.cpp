// Expansion of operations between register files, of field extraction, of format joins and of byte
// swaps: GETF becomes two shifts, a join of 32-bit floating halves FMERGE32, FGETI, ISETF and the
// byte swaps go through the node's stack slots where no direct move does it.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_regfile.h"

#include <vector>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_construct.h"
#include "irv7n/metair_objects.h"
#include "irv7n/irv7nopt_makers.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/mdes.h"
#include "wuq/wuq_class.h"

#define N(x) IRV7N_OP_##x

int exp_ExpandGETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    // The value is the register argument, the parameters the constant one.
    irv7n_Operand_r* value = nullptr;
    irv7n_Operand_r* param = nullptr;
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next) {
        if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST && param == nullptr) param = a;
        else if (value == nullptr) value = a;
    }
    VYQ_CHECK(value != nullptr && param != nullptr, "field parameters unreadable");
    unsigned f = irv7n_GetOperandFormat(value) == 8 ? 8 : 4;
    unsigned W = f * 8, len = 0, pos = 0, sgn = 0, signPos = 0;
    irv7n_GetGETFParamsByDescr(f, const_GetIntConstZExtValue(param->value.constant), &len, &pos, &sgn,
                               &signPos);
    VYQ_CHECK(pos + len <= W, "field parameters unreadable");
    bool wide = f == 8;
    irv7n_Operand_r v = *value;
    v.next = nullptr;
    irv7n_Oper_r* dv = (v.descr >> 31) ? irv7nopt_GetEdgeDefOper(value) : nullptr;
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* last;
    if (len > 0) {
        irv7n_Operand_r t = exp_NewVReg(ir, f);
        irv7n_Operand_r a1[2] = {v, exp_MakeConstArg(W - len - pos, f)};
        irv7n_Oper_r* d1[2] = {dv, nullptr};
        irv7n_Oper_r* shl = exp_NewOper(wide ? N(SHLd) : N(SHLs), a1, d1, 2, &t);
        exp_InheriteOperAttrAfterExpand(op, shl);
        unsigned right = sgn ? (wide ? N(SARd) : N(SARs)) : (wide ? N(SHRd) : N(SHRs));
        irv7n_Operand_r a2[2] = {t, exp_MakeConstArg(W - len, f)};
        irv7n_Oper_r* d2[2] = {shl, nullptr};
        last = exp_NewOper(right, a2, d2, 2, &r);
    } else if (!sgn) {
        irv7n_Operand_r z = exp_MakeConstArg(0, f);
        last = exp_NewOper(wide ? N(MOVd) : N(MOVs), &z, nullptr, 1, &r);
    } else {
        irv7n_Operand_r a1[2] = {v, exp_MakeConstArg(W, f)};
        irv7n_Oper_r* d1[2] = {dv, nullptr};
        last = exp_NewOper(wide ? N(SHLd) : N(SHLs), a1, d1, 2, &r);
    }
    exp_InheriteOperAttrAfterExpand(op, last);
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandJoinFmt(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* res = op->resultsList;
    if (res == nullptr || irv7n_GetOperNumArgs(op) < 2) return 0;
    unsigned t = irv7n_GetOperandType(res);
    if ((t != IRV7N_OPND_VIRT_FLOAT && t != IRV7N_OPND_FLOAT) || irv7n_GetOperandFormat(res) != 4) return 0;
    // The high half, the JOINFMT's second argument, comes first.
    irv7n_Operand_r* lo = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* hi = irv7n_GetOperArg(op, 2);
    irv7n_Operand_r args[2] = {*hi, *lo};
    irv7n_Oper_r* defs[2] = {(hi->descr >> 31) ? irv7nopt_GetEdgeDefOper(hi) : nullptr,
                             (lo->descr >> 31) ? irv7nopt_GetEdgeDefOper(lo) : nullptr};
    irv7n_Operand_r r = exp_RegInFormat(res, 4);
    irv7n_Oper_r* fm = exp_NewOper(N(FMERGE32), args, defs, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, fm);
    exp_MoveUses(op, fm, pd);
    return 1;
}

// sorin and sorin+ move bits between the register files directly; the processor code of every
// other processor has bits outside 0x60.
static bool exp_IsDirectMovesAvailable()
{
    return (mdes_sparc_CompileMode.mode & ~0x60u) == 0;
}

static irv7n_Oper_r* exp_ArgDef(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
}

// One direct move of the argument into the result.
static int exp_DirectMove(irv7n_Oper_r* op, unsigned name, exp_PhaseData_t pd)
{
    irv7n_Operand_r a = *op->argsList;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(op->argsList);
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* mv = exp_NewOper(name, &a, &da, 1, &r);
    exp_InheriteOperAttrAfterExpand(op, mv);
    exp_MoveUses(op, mv, pd);
    return 1;
}

// ---- Moves through a stack slot ----------------------------------------------------------------

// The slots of 32- and 64-bit values that the moves through memory and the byte swaps of one
// control-flow node share; every node, and every single operation expanded outside a node walk,
// starts without them, so no access of one node is tied to a slot of another.
static void* exp_StackObj32 = nullptr;
static void* exp_StackObj64 = nullptr;

void exp_ResetNodeStackSlots()
{
    exp_StackObj32 = nullptr;
    exp_StackObj64 = nullptr;
}

// The slot of a value of the format, made on first use in the node; a slot of any other format
// serves one access only.
static void* exp_GetNodeStackSlot(exp_PhaseData_t pd, unsigned format, unsigned isFloat)
{
    VYQ_CHECK(pd.proc != nullptr, "stack slot outside a procedure");
    void** keep = format == 4 ? &exp_StackObj32 : format == 8 ? &exp_StackObj64 : nullptr;
    if (keep != nullptr && *keep != nullptr) return *keep;
    void* cls = format == 4   ? (isFloat ? wuq_Float32Class : wuq_UInt32Class)
                : format == 8 ? (isFloat ? wuq_Float64Class : wuq_UInt64Class)
                              : (isFloat ? wuq_Float128Class : wuq_UInt128Class);
    void* slot = metair_NewVirtObjInStack(cls, pd.proc);
    if (keep != nullptr) *keep = slot;
    return slot;
}

// A store of the value's bytes at the slot's start after exp_GlobPrevOper, fed by the value's
// data-flow definition.
static irv7n_Oper_r* exp_StoreToStackSlot(void* slot, unsigned bytes, const irv7n_Operand_r* value, unsigned isFloat)
{
    irv7n_Operand_r v = exp_RegInFormat(value, irv7n_GetOperandFormat(value));
    irv7n_Oper_r* st =
        metair_MakeOperWriteToObjPart(slot, 0, bytes, &v, exp_ArgDef(value), isFloat, 0, exp_GlobPrevOper, nullptr);
    irv7nopt_SetOperObjOffset(st, 0);
    exp_GlobPrevOper = st;
    return st;
}

// The value goes to the slot and comes back in the other register file. The order of a slot's
// store after the previous move's load is a dependence; expansion runs without a dependence graph
// (exp_PreparePhase), so the node's chain, where the earlier load stands first, keeps it.
static int exp_MoveThroughMemory(irv7n_Oper_r* op, bool toInt, exp_PhaseData_t pd)
{
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    unsigned f = irv7n_GetOperandFormat(op->resultsList);
    // 128-bit moves are split into 64-bit halves before the final expansion walks the nodes; one
    // that arrives whole would need 128-bit accesses the machine has not.
    VYQ_CHECK(f != 16, "128-bit register-file move unsplit");
    void* slot = exp_GetNodeStackSlot(pd, f, toInt ? 0 : 1);
    irv7n_Oper_r* st = exp_StoreToStackSlot(slot, f, op->argsList, toInt ? 1 : 0);
    exp_InheriteOperAttrAfterExpand(op, st);
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, f);
    irv7n_Oper_r* ld = metair_MakeOperReadFromObjPart(slot, 0, f, irv7nopt_NewTempOperand(ir, &r), toInt ? 0 : 1, 0,
                                                      exp_GlobPrevOper, nullptr);
    exp_GlobPrevOper = ld;
    exp_InheriteOperAttrAfterExpand(op, ld);
    exp_MoveUses(op, ld, pd);
    return 1;
}

int exp_ExpandFGETIBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "register-file move without operands");
    bool narrow = irv7n_GetOperandFormat(op->argsList) == 4;
    if (!exp_IsDirectMovesAvailable() || irv7n_GetOperandFormat(op->resultsList) == 16)
        return exp_MoveThroughMemory(op, true, pd);
#ifdef VYQ_FRIMO32
    if (!narrow) return exp_MoveThroughMemory(op, true, pd);
    return exp_DirectMove(op, N(FS2UIS), pd);
#else
    if (!narrow) return exp_DirectMove(op, N(FD2ID), pd);
    // movstouw writes the whole 64-bit register: the 32-bit result is read out of it.
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Operand_r a = *op->argsList;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(op->argsList);
    irv7n_Operand_r t = exp_NewVReg(ir, 8);
    irv7n_Oper_r* mv = exp_NewOper(N(FS2UID), &a, &da, 1, &t);
    exp_InheriteOperAttrAfterExpand(op, mv);
    irv7n_Operand_r r8 = exp_RegInFormat(op->resultsList, 8);
    irv7n_Oper_r* cp = exp_NewOper(N(MOVd), &t, &mv, 1, &r8);
    exp_InheriteOperAttrAfterExpand(op, cp);
    irv7n_Operand_r r4 = exp_RegInFormat(op->resultsList, 4);
    irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &r8, &cp, 1, &r4);
    exp_InheriteOperAttrAfterExpand(op, g);
    exp_MoveUses(op, g, pd);
    return 1;
#endif
}

int exp_ExpandISETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "register-file move without operands");
#ifdef VYQ_FRIMO32
    return exp_MoveThroughMemory(op, false, pd);
#else
    if (!exp_IsDirectMovesAvailable() || irv7n_GetOperandFormat(op->resultsList) == 16)
        return exp_MoveThroughMemory(op, false, pd);
    return exp_DirectMove(op, irv7n_GetOperandFormat(op->resultsList) == 4 ? N(IS2FS) : N(ID2FD), pd);
#endif
}

#ifdef VYQ_FRIMO32
// A 64-bit value lives in a pair of 32-bit registers: the words change places and each has its
// bytes swapped. The low word's swap goes to a new register when value and result are one
// register, so the high word is read before it is overwritten.
static int exp_ExpandV8BSWAP64(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Operand_r* v = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    irv7n_Oper_r* dv = exp_ArgDef(v);
    bool same = irv7n_GetOperandReg(v) == irv7n_GetOperandReg(res);
    irv7n_Operand_r half[2] = {exp_RegHalf(v, 8, false), exp_RegHalf(v, 8, true)};
    irv7n_Operand_r word[2];
    irv7n_Oper_r* g[2];
    for (int h = 0; h < 2; h++) {
        word[h] = exp_NewVReg(ir, 4);
        g[h] = exp_NewOper(N(GETFMT), &half[h], &dv, 1, &word[h]);
        exp_InheriteOperAttrAfterExpand(op, g[h]);
    }
    irv7n_Operand_r rlo = exp_RegHalf(res, 8, false), rhi = exp_RegHalf(res, 8, true);
    irv7n_Operand_r first = same ? exp_NewVReg(ir, 4) : rhi;
    irv7n_Oper_r* toHigh = exp_NewOper(N(BSWAP32), &word[0], &g[0], 1, &first);
    exp_InheriteOperAttrAfterExpand(op, toHigh);
    irv7n_Oper_r* toLow = exp_NewOper(N(BSWAP32), &word[1], &g[1], 1, &rlo);
    exp_InheriteOperAttrAfterExpand(op, toLow);
    if (same) {
        toHigh = exp_NewOper(N(MOVs), &first, &toHigh, 1, &rhi);
        exp_InheriteOperAttrAfterExpand(op, toHigh);
    }
    irv7n_Operand_r parts[2] = {rlo, rhi};
    irv7n_Oper_r* writers[2] = {toLow, toHigh};
    irv7n_Operand_r r = exp_RegInFormat(res, irv7n_GetOperandFormat(v));
    irv7n_Oper_r* j = exp_NewOper(N(JOINFMT), parts, writers, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, j);
    exp_MoveUses(op, j, pd);
    return 1;
}
#endif

int exp_ExpandV9BSWAP(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "byte swap without operands");
    unsigned n = irv7n_GetOperName(op);
    unsigned bytes, load;
    switch (n) {
    case N(BSWAP16): bytes = 2, load = N(LDUHA); break;
    case N(BSWAP32): bytes = 4, load = N(LDUWA); break;
    case N(BSWAP64): bytes = 8, load = N(LDXA); break;
    default: VYQ_ICE("byte swap of another name");
    }
#ifdef VYQ_FRIMO32
    if (n == N(BSWAP64)) return exp_ExpandV8BSWAP64(op, pd);
#endif
    // Stored big-endian and read back through the little-endian primary space, the bytes come
    // back reversed.
    unsigned f = irv7n_GetOperandFormat(op->resultsList);
    void* slot = exp_GetNodeStackSlot(pd, f, 0);
    irv7n_Oper_r* st = exp_StoreToStackSlot(slot, bytes, op->argsList, 0);
    exp_InheriteOperAttrAfterExpand(op, st);
    // The alternate-space load takes two registers: the maker moves the slot's offset into one.
    irv7n_Operand_r addr[2];
    irv7n_Oper_r* defs[2];
    for (int i = 0; i < 2; i++) {
        addr[i] = exp_RegInFormat(irv7n_GetOperArg(st, i + 1), irv7n_GetOperandFormat(irv7n_GetOperArg(st, i + 1)));
        defs[i] = exp_ArgDef(irv7n_GetOperArg(st, i + 1));
    }
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, f);
    irv7n_Oper_r* ld = irv7nopt_MakeOperInternal(load, addr, defs, 2, &r, 1, nullptr, exp_GlobPrevOper);
    exp_GlobPrevOper = ld;
    irv7n_SetOperAddrSpace(ld, 0x88);
    irv7nopt_SetOperObj(ld, slot);
    irv7nopt_SetOperObjOffset(ld, 0);
    exp_InheriteOperAttrAfterExpand(op, ld);
    exp_MoveUses(op, ld, pd);
    return 1;
}

// The move of a value within one register file, by the register's kind and format.
static unsigned exp_SameFileMoveName(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    bool isFloat = t == IRV7N_OPND_VIRT_FLOAT || t == IRV7N_OPND_FLOAT;
    bool wide = irv7n_GetOperandFormat(a) == 8;
    return isFloat ? (wide ? N(FMOVd) : N(FMOVs)) : (wide ? N(MOVd) : N(MOVs));
}

int exp_OptimizeFGETIISETF(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    // VYQ_PENDING("dfa_MakeDUFEdge"): optional, with a def-use graph the copies would need its
    // edges; the pair is then expanded as two moves.
    if (pd.is_dug) return 0;
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Operand_r* a = op->argsList;
    unsigned f = irv7n_GetOperandFormat(a);
    // The uses, data-flow ones first; a use of another format reads only part of the value.
    std::vector<irv7n_Oper_r*> uses;
    for (int space = 1; space <= 2; space++) {
        if (graph_GetNodeSpacesNumber(op) <= space) break;
        for (void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            irv7n_Oper_r* y = space == 1 ? irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e)
                                         : (irv7n_Oper_r*)graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            if (irv7n_GetOperandFormat(y->resultsList) != f || f == 16) return 0;
            bool seen = false;
            for (irv7n_Oper_r* u : uses)
                seen |= u == y;
            if (!seen) uses.push_back(y);
        }
    }
    // The value stays in its register file: one copy of it, and a copy into each use's result.
    irv7n_Operand_r v = exp_RegInFormat(a, f);
    irv7n_Oper_r* dv = exp_ArgDef(a);
    irv7n_Operand_r t;
    irv7nopt_InitNewVirtRegArg(ir, &t, f, exp_SameFileMoveName(a) == N(FMOVs) || exp_SameFileMoveName(a) == N(FMOVd));
    irv7n_Oper_r* m = exp_NewOper(exp_SameFileMoveName(a), &v, &dv, 1, &t);
    exp_InheriteOperAttrAfterExpand(op, m);
    irv7n_Oper_r* saved = exp_GlobPrevOper;
    for (irv7n_Oper_r* y : uses) {
        exp_GlobPrevOper = y->prev;
        irv7n_Operand_r r = exp_RegInFormat(y->resultsList, f);
        irv7n_Oper_r* copy = exp_NewOper(exp_SameFileMoveName(&t), &t, &m, 1, &r);
        exp_InheriteOperAttrAfterExpand(y, copy);
        exp_MoveUses(y, copy, pd);
        irv7nopt_DeleteOper(y);
    }
    exp_GlobPrevOper = saved;
    return 1;
}
