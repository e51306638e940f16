// Expansion of compares without a SPARC instruction of their own: a compare of known outcome
// becomes a supported compare of the zero register, a 64-bit one compares 32-bit halves.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_compare.h"

#include <initializer_list>

#include "cfg/cfg_build.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_ifsplit.h"
#include "cfg/cfg_operquery.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/arith/fpa.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/mdes_opers.h"

#define N(x) IRV7N_OP_##x

static void* exp_IR(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    return pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
}

int exp_ExpandConstPredctByMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    bool yes = irv7nopt_IsOperResTruePredct(op) != 0;
    VYQ_CHECK(yes || irv7nopt_IsOperResFalsePredct(op), "compare of unknown outcome");
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "compare without operands");
    bool narrow = irv7n_GetOperandFormat(op->argsList) == 4;
    // %g0 equals itself and is never less than itself at any width, so where the 64-bit compare
    // cannot be issued (frimo) the 32-bit one gives the outcome without leaving a macro behind.
    if (!narrow && !mdes_IsOperSupported(yes ? N(CMPEd) : N(CMPLd))) narrow = true;
    unsigned f = narrow ? 4 : 8;
    unsigned name = yes ? (narrow ? N(CMPEs) : N(CMPEd)) : (narrow ? N(CMPLs) : N(CMPLd));
    irv7n_Operand_r args[2] = {exp_ZeroReg(ir, f), exp_ZeroReg(ir, f)};
    irv7n_Operand_r e = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* cmp = exp_NewOper(name, args, nullptr, 2, &e);
    exp_InheriteOperAttrAfterExpand(op, cmp);
    // The one further word carried over is the source position, so the line of the test stays.
    cmp->srcSeq = op->srcSeq;
    // VYQ_PENDING("dfa_MakeDUFEdge"): optional, no def-use graph keeps start-node edges for the
    // zero register yet, and %g0 needs no definition; the compare's own uses move below.
    exp_MoveUses(op, cmp, pd);
    return 1;
}

static bool exp_IsZero(const irv7n_Operand_r* a)
{
    if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST)
        return const_GetIntConstZExtValue(a->value.constant) == 0;
    return irv7n_GetOperandType(a) == IRV7N_OPND_GLOBAL && a->value.reg.regNum == 0;
}

// The 32-bit halves of a 64-bit compare operand: format reads of a register's halves, or the two
// words of a constant's image.
struct exp_CmpHalves_r {
    irv7n_Operand_r hi, lo;
    irv7n_Oper_r* def_hi;
    irv7n_Oper_r* def_lo;
};

static exp_CmpHalves_r exp_SplitCmpArg(irv7n_Oper_r* op, irv7n_Operand_r* a, void* ir)
{
    exp_CmpHalves_r h{};
    if (irv7n_IsOperandConst(a)) {
        h.hi = exp_MakeConstArg(const_GetBinaryHi32(a->value.constant), 4);
        h.lo = exp_MakeConstArg(const_GetBinaryLow32(a->value.constant), 4);
        return h;
    }
    if (exp_IsZero(a)) {
        h.hi = h.lo = exp_ZeroReg(ir, 4);
        return h;
    }
    irv7n_Oper_r* d = (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
    for (int high = 1; high >= 0; high--) {
        irv7n_Operand_r part = exp_RegInFormat(a, 4);
        irv7n_Reg_r r = irv7n_GetOperandReg(a);
        part.value.reg.regNum = (int32_t)(uint32_t)(high ? irv7n_GetRegHighPart(r, 8) : irv7n_GetRegLowPart(r, 8));
        irv7n_Operand_r t = exp_NewVReg(ir, 4);
        irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &part, &d, 1, &t);
        exp_InheriteOperAttrAfterExpand(op, g);
        (high ? h.hi : h.lo) = t;
        (high ? h.def_hi : h.def_lo) = g;
    }
    return h;
}

// A 32-bit compare of two halves (or constants) into res, after exp_GlobPrevOper. A constant the
// compare cannot hold (any in front, a wide one behind) is moved into a register first, zero
// being %g0.
static irv7n_Oper_r* exp_NewHalfCmp(irv7n_Oper_r* macro, unsigned name, const irv7n_Operand_r& a,
                                    irv7n_Oper_r* da, const irv7n_Operand_r& b, irv7n_Oper_r* db,
                                    const irv7n_Operand_r& res)
{
    void* ir = irv7n_GetEntryIR(macro);
    irv7n_Operand_r args[2] = {a, b};
    irv7n_Oper_r* defs[2] = {da, db};
    for (int i = 0; i < 2; i++) {
        if (!irv7n_IsOperandConst(&args[i]) ||
            irv7n_IsOperandCanContainConstByName(name, i + 1, args[i].value.constant))
            continue;
        if (const_GetIntConstZExtValue(args[i].value.constant) == 0) {
            args[i] = exp_ZeroReg(ir, 4);
            continue;
        }
        irv7n_Operand_r t = exp_NewVReg(ir, 4);
        defs[i] = exp_NewOper(N(MOVs), &args[i], nullptr, 1, &t);
        exp_InheriteOperAttrAfterExpand(macro, defs[i]);
        args[i] = t;
    }
    irv7n_Oper_r* c = exp_NewOper(name, args, defs, 2, &res);
    exp_InheriteOperAttrAfterExpand(macro, c);
    return c;
}

// The node's block end falls through its one edge no more: an unconditional branch to the join's
// first operation realises the edge, since the chain puts other nodes between them.
static void exp_BranchToJoin(void* node, void* join, irv7n_Oper_r* old_end, exp_PhaseData_t pd)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* br = irv7nopt_MakeOperBranch(end, (irv7n_Oper_r*)cfg_GetNodeFirstOper(join), nullptr);
    void* edge = cfg_GetNodeFirstSucc(node);
    cfg_SetEdgeOper(edge, br);
    cfg_SetIRV7NOperCFGRef(br, edge);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    if (pd.is_ppg) br->ppgIndex = old_end->ppgIndex;
}

// With the chain not relinked by the caller, the nodes' blocks follow one another in the order
// given and the last one leads to what followed the split node.
static void exp_RelinkNodes(std::initializer_list<void*> nodes, irv7n_Oper_r* after)
{
    irv7n_Oper_r* prev = nullptr;
    for (void* n : nodes) {
        irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
        if (prev != nullptr) irv7nopt_LinkOpers(prev, first);
        prev = irv7nopt_GetBlockPair(first);
    }
    if (after != nullptr) irv7nopt_LinkOpers(prev, after);
    else prev->next = nullptr;
}

// The compares of the ordering forms by the macro's name: on the high halves, the test that the
// high halves are equal once the first failed, and the unsigned compare of the low halves. Every
// definition of the result is of the low compare's name, so a branch on it has one condition.
struct exp_CmpOrderRow_r {
    unsigned macro, first, equal_high, low;
};
static const exp_CmpOrderRow_r exp_CmpOrderRows[] = {
    {N(CMPLd), N(CMPLs), N(CMPEs), N(CMPBs)},
    {N(CMPLEd), N(CMPLs), N(CMPLEs), N(CMPBEs)},
    {N(CMPBd), N(CMPBs), N(CMPBEs), N(CMPBs)},
    {N(CMPBEd), N(CMPBs), N(CMPBEs), N(CMPBEs)},
};

int exp_ExpandSparcCMPd(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    unsigned n = irv7n_GetOperName(op);
    VYQ_CHECK(n == N(CMPBd) || n == N(CMPEd) || n == N(CMPBEd) || n == N(CMPLd) || n == N(CMPLEd),
              "64-bit compare of unknown name");
    void* ir = exp_IR(op, pd);
    irv7n_Operand_r* x = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* y = irv7n_GetOperArg(op, 2);
    VYQ_CHECK(x != nullptr && y != nullptr && op->resultsList != nullptr, "compare without operands");
    irv7n_Operand_r e = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    if (!pd.is_opt && n == N(CMPLd) && exp_IsZero(y) && !irv7n_IsOperandConst(x)) {
        // x < 0 is the sign of its high half alone.
        irv7n_Operand_r hi = exp_RegInFormat(x, 4);
        hi.value.reg.regNum = (int32_t)(uint32_t)irv7n_GetRegHighPart(irv7n_GetOperandReg(x), 8);
        irv7n_Oper_r* dx = (x->descr >> 31) ? irv7nopt_GetEdgeDefOper(x) : nullptr;
        irv7n_Operand_r h = exp_NewVReg(ir, 4);
        irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &hi, &dx, 1, &h);
        exp_InheriteOperAttrAfterExpand(op, g);
        irv7n_Oper_r* cmp = exp_NewHalfCmp(op, N(CMPLs), h, g, exp_ZeroReg(ir, 4), nullptr, e);
        exp_MoveUses(op, cmp, pd);
        exp_NeedCorrectProfile = 1;
        return 1;
    }
    // The fast form chooses its branch by the compare's one def-use successor, and both forms
    // rebuild the def-use graph around the new join.
    if (pd.is_opt_line && pd.is_dug) VYQ_PENDING("exp_ExpandSparcCMPdFast");
    if (pd.is_dug) VYQ_PENDING("def-use node of the compare's join");
    void* node = op->block;
    VYQ_CHECK(node != nullptr, "64-bit compare outside a node");
    irv7n_Oper_r* old_end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* after = old_end->next;
    exp_CmpHalves_r hx = exp_SplitCmpArg(op, x, ir);
    bool same = !irv7n_IsOperandConst(x) && !irv7n_IsOperandConst(y) &&
                irv7n_GetOperandReg(x) == irv7n_GetOperandReg(y);
    exp_CmpHalves_r hy = same ? hx : exp_SplitCmpArg(op, y, ir);
    unsigned f = irv7n_GetOperandFormat(op->resultsList);
    void *join = nullptr, *then_node = nullptr, *else_node = nullptr;
    // The data-flow uses keep one definition of the result, one comparing the low halves: the
    // branch on it takes that compare's condition, and no use sees a definition of known outcome.
    irv7n_Oper_r* kept = nullptr;
    if (n == N(CMPEd)) {
        irv7n_Oper_r* c1 = exp_NewHalfCmp(op, N(CMPEs), hx.hi, hx.def_hi, hy.hi, hy.def_hi, e);
        cfg_SplitNodeByCondNodes(c1, c1->resultsList, VUSKO_PREDCT_PATN_TRUE, 0, pd.is_profile, 0.75, &join,
                                 &then_node, nullptr, nullptr);
        exp_GlobPrevOper = (irv7n_Oper_r*)cfg_GetNodeFirstOper(then_node);
        kept = exp_NewHalfCmp(op, N(CMPEs), hx.lo, hx.def_lo, hy.lo, hy.def_lo, e);
        if (!pd.is_cfg_relink) exp_RelinkNodes({node, then_node, join}, after);
    } else {
        const exp_CmpOrderRow_r* row = nullptr;
        for (const exp_CmpOrderRow_r& r : exp_CmpOrderRows)
            if (r.macro == n) row = &r;
        irv7n_Operand_r w = exp_NewVReg(ir, f);
        irv7n_Oper_r* c1 = exp_NewHalfCmp(op, row->first, hx.hi, hx.def_hi, hy.hi, hy.def_hi, w);
        cfg_SplitNodeByCondNodes(c1, c1->resultsList, VUSKO_PREDCT_PATN_FALSE, 1, pd.is_profile, 0.75, &join,
                                 &then_node, &else_node, nullptr);
        void* not_less = then_node;
        void* high_less = else_node;
        irv7n_Operand_r zero = exp_ZeroReg(ir, 4);
        exp_GlobPrevOper = (irv7n_Oper_r*)cfg_GetNodeFirstOper(high_less);
        exp_NewHalfCmp(op, row->low, zero, nullptr, exp_MakeConstArg(1, 4), nullptr, e);
        exp_GlobPrevOper = (irv7n_Oper_r*)cfg_GetNodeFirstOper(not_less);
        irv7n_Operand_r v = exp_NewVReg(ir, f);
        irv7n_Oper_r* eq = exp_NewHalfCmp(op, row->equal_high, hx.hi, hx.def_hi, hy.hi, hy.def_hi, v);
        void* out = cfg_GetNodeFirstSucc(not_less);
        void* to_equal;
        if (pd.is_profile) {
            double c = cfg_GetEdgeCounter(out);
            to_equal = cfg_Simple2If(not_less, join, eq->resultsList, VUSKO_PREDCT_PATN_TRUE, eq,
                                     fpa_IsNotUnknown(c) ? fpa_Mul(c, 0.5) : -1.0);
        } else {
            to_equal = cfg_Simple2IfUnsafe(not_less, join, eq->resultsList, VUSKO_PREDCT_PATN_TRUE, eq);
        }
        void* equal = cfg_InsertNewNodeOnEdge(to_equal);
        void* differ = cfg_InsertNewNodeOnEdge(out);
        exp_GlobPrevOper = (irv7n_Oper_r*)cfg_GetNodeFirstOper(equal);
        kept = exp_NewHalfCmp(op, row->low, hx.lo, hx.def_lo, hy.lo, hy.def_lo, e);
        exp_GlobPrevOper = (irv7n_Oper_r*)cfg_GetNodeFirstOper(differ);
        // Never true: nothing is below %g0, and 1 is not at most %g0 (a register holds the 1).
        if (row->low == N(CMPBs)) exp_NewHalfCmp(op, row->low, zero, nullptr, zero, nullptr, e);
        else exp_NewHalfCmp(op, row->low, exp_MakeConstArg(1, 4), nullptr, zero, nullptr, e);
        exp_BranchToJoin(equal, join, old_end, pd);
        exp_BranchToJoin(differ, join, old_end, pd);
        if (!pd.is_cfg_relink) exp_RelinkNodes({node, not_less, equal, differ, high_less, join}, after);
    }
    exp_MoveUses(op, kept, pd);
    exp_NeedCorrectProfile = 1;
    return 1;
}
