// Operation utilities the optimising phases share: load/store pairs and names by size and address
// form, address arguments, additional operands, moving data-flow uses and small predicates.
#define VYQ_FRIMO32_PER_BUILD // operation names and the simple load differ by build
#include "irv7n/irv7nopt_utils.h"

#include <vector>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_constfold.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "target/mdes_opers.h"

#define N(x) IRV7N_OP_##x

// ---- Load/store pairs and names ----------------------------------------------------------------

static unsigned irv7nopt_ContextPairs[IRV7N_OP_COUNT];

// Loads and stores by size (8, 16, 32, 64, 128 bits, 128 bits of the pair form) and address form.
static const unsigned irv7nopt_LdSt[3][6][2] = {
    {{N(LDGDB), N(STGDB)}, {N(LDGDH), N(STGDH)}, {N(LDGDW), N(STGDW)}, {N(LDGDD), N(STGDD)},
     {N(LDGDQ), N(STGDQ)}, {N(LDGDQP), N(STGDQP)}},
    {{N(LDB), N(STB)}, {N(LDH), N(STH)}, {N(LDW), N(STW)}, {N(LDD), N(STD)}, {N(LDQ), N(STQ)},
     {N(LDQP), N(STQP)}},
    {{N(LDAPB), N(STAPB)}, {N(LDAPH), N(STAPH)}, {N(LDAPW), N(STAPW)}, {N(LDAPD), N(STAPD)},
     {N(LDAPQ), N(STAPQ)}, {N(LDAPQP), N(STAPQP)}},
};

void irv7nopt_InitContextOperPairData()
{
    for (unsigned& p : irv7nopt_ContextPairs)
        p = 0;
    for (const auto& form : irv7nopt_LdSt)
        for (const auto& pair : form) {
            irv7nopt_ContextPairs[pair[0]] = pair[1];
            irv7nopt_ContextPairs[pair[1]] = pair[0];
        }
}

unsigned irv7nopt_GetContextOperNamePair(unsigned name)
{
    return name < IRV7N_OP_COUNT ? irv7nopt_ContextPairs[name] : 0;
}

static int irv7nopt_FormIndex(unsigned form)
{
    VYQ_CHECK(form == 32 || form == 64 || form == 128, "address form other than 32, 64, 128");
    return form == 32 ? 0 : form == 64 ? 1 : 2;
}

static int irv7nopt_SizeIndex(unsigned bits)
{
    return bits == 8 ? 0 : bits == 16 ? 1 : bits == 32 ? 2 : bits == 64 ? 3 : bits == 128 ? 4 : -1;
}

unsigned irv7nopt_GetOperStoreNameBySize(unsigned bits, unsigned form, unsigned isFloat)
{
    int f = irv7nopt_FormIndex(form);
    if (bits == 80) {
        VYQ_CHECK(f != 2, "no 80-bit store in the 128-bit form");
        return f == 0 ? N(STGDX) : N(FSTQ);
    }
    int s = irv7nopt_SizeIndex(bits);
    if (s < 0) return 0;
    if (isFloat && f < 2 && s >= 2) {
        static const unsigned fl[2][3] = {{N(FSTGDW), N(FSTGDD), N(FSTGDQ)}, {N(FSTW), N(FSTD), N(FSTQ)}};
        return fl[f][s - 2];
    }
    return irv7nopt_LdSt[f][s][1];
}

unsigned irv7nopt_GetOperLoadNameBySize(unsigned bits, unsigned sign, unsigned* signOut, unsigned form,
                                        unsigned isFloat)
{
    int f = irv7nopt_FormIndex(form);
    if (signOut != nullptr) *signOut = bits <= 16 ? sign : 0;
    if (bits == 80) {
        VYQ_CHECK(f != 2, "no 80-bit load in the 128-bit form");
        return f == 0 ? N(LDGDX) : N(FLDQ);
    }
    int s = irv7nopt_SizeIndex(bits);
    VYQ_CHECK(s >= 0, "no load of that size");
    if (f == 1 && s == 4) return N(FLDQ);
    if (isFloat && f < 2 && s >= 2) {
        static const unsigned fl[2][2] = {{N(FLDGDW), N(FLDGDD)}, {N(FLDW), N(FLDD)}};
        return s == 4 ? N(FLDGDQ) : fl[f][s - 2];
    }
    return irv7nopt_LdSt[f][s][0];
}

unsigned irv7nopt_GetLoadNameBySizeSimple(unsigned bits, unsigned format)
{
#ifdef VYQ_FRIMO32
    if (bits == 80) return N(LDGDX);
    if (bits == 128) return format == 10 ? N(LDGDQP) : N(LDGDQ);
    int s = irv7nopt_SizeIndex(bits);
    VYQ_CHECK(s >= 0 && s < 4, "no load of that size");
    return irv7nopt_LdSt[0][s][0];
#else
    (void)format;
    if (bits == 80 || bits == 128) return N(FLDQ);
    int s = irv7nopt_SizeIndex(bits);
    VYQ_CHECK(s >= 0 && s < 4, "no load of that size");
    return irv7nopt_LdSt[1][s][0];
#endif
}

unsigned irv7nopt_GetOperArrayLoadNameBySize(unsigned bits)
{
    static const unsigned names[] = {N(LDAAB), N(LDAAH), N(LDAAW), N(LDAAD), N(LDAAQ)};
    int s = irv7nopt_SizeIndex(bits);
    VYQ_CHECK(s >= 0, "no array load of that size");
    return names[s];
}

unsigned irv7nopt_GetOperSTAANameByFmt(unsigned format)
{
    switch (format) {
    case 1: return N(STAAB);
    case 2: return N(STAAH);
    case 4: return N(STAAW);
    case 8: return N(STAAD);
    case 16: return N(STAAQ);
    default: return 0;
    }
}

// ---- Address arguments -------------------------------------------------------------------------

static bool irv7nopt_InFloatGroups(unsigned n)
{
    auto in = [n](unsigned a, unsigned b) { return n >= a && n <= b; };
    return in(N(FADDs), N(FCMPODd)) || in(N(CFs), N(CQPFd)) || in(N(FLDGDW), N(FLDGDQ)) ||
           in(N(FSTGDW), N(FSTGDQ)) || in(N(FLDW), N(FLDQ)) || in(N(FSTW), N(FSTQ)) ||
           in(N(FMOVs), N(FMOVq)) || in(N(PFADDS), N(PFADDSUBS)) || in(N(PFSTOFD), N(PFDTOIFD)) ||
           in(N(QPFADDS), N(QPFMULD)) || in(N(QPFSTOFD), N(QPIDTOFD)) || n == N(FPDEFs) || n == N(FPDEFd);
}

int irv7nopt_GetLdStOperNameNumAddrArgs(unsigned name)
{
    if ((name >= N(MOVAUB) && name <= N(MOVAQP)) || (name >= N(LDAAB) && name <= N(STAAQP))) return 0;
    uint32_t flags = irv7n_OperNameAttrTable[name].flags;
    int n = mdes_GetOperNameOperandsDescr(name)->fixedArgs - ((flags & IRV7N_ATTR_STORE) ? 1 : 0);
    if (n > 2) n = 2;
    if (n < 2) return n < 0 ? 0 : n;
    bool commutative = (flags & IRV7N_ATTR_COMMUTATIVE) != 0;
    bool ldst = (flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) != 0;
    if (commutative && (!irv7nopt_InFloatGroups(name) || ldst)) return 2;
    if ((name >= N(LDAPB) && name <= N(LDAPQP)) || (name >= N(STAPB) && name <= N(STAPQP))) return 2;
    return 1;
}

int irv7nopt_GetLdStOperNumAddrArgs(const irv7n_Oper_r* op)
{
    return irv7nopt_GetLdStOperNameNumAddrArgs(irv7n_GetOperName(op));
}

int irv7nopt_GetOperOffsetArgNum(const irv7n_Oper_r* op1, const irv7n_Oper_r* op2)
{
    const irv7n_Operand_r* a1 = op1->argsList;
    const irv7n_Operand_r* b1 = a1->next;
    const irv7n_Operand_r* a2 = op2->argsList;
    const irv7n_Operand_r* b2 = a2->next;
    bool first = irv7n_IsArgsEQ(a1, a2), second = irv7n_IsArgsEQ(b1, b2);
    if (first && !second) return 1;
    if (second && !first) return 0;
    if (first && second) return irv7n_IsOperandConst(a1) ? 1 : irv7n_IsOperandConst(b1) ? 0 : 1;
    return irv7n_IsOperandConst(a1) ? 0 : 1;
}

// ---- Additional operands -----------------------------------------------------------------------

static bool irv7nopt_HasAddOperands(unsigned n)
{
    return (n >= N(CALL) && n <= N(LEAF_RETURN)) || n == N(ASM_GNU) || n == N(PREPARE_GOT);
}

void irv7nopt_DeleteOperAddOperands(irv7n_Oper_r* op, unsigned notify)
{
    if (!irv7nopt_HasAddOperands(irv7n_GetOperName(op))) return;
    list_Unit_r* list = (list_Unit_r*)op->addOpnds;
    if (list != nullptr) {
        for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
            mem_FreeEntry(list_GetRef(u));
        list_DeleteDir(list, 0);
    }
    op->addOpnds = nullptr;
    if (notify) {
        irv7n_TouchOper(op);
        irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(op), IRV7NOPT_TRANSFORM_OPERANDS, op, nullptr);
    }
}

void irv7nopt_CopyOperAddOperandsList(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    if (!irv7nopt_HasAddOperands(irv7n_GetOperName(from)) || from->addOpnds == nullptr) return;
    void* ir = irv7n_GetEntryIR(to);
    to->addOpnds = nullptr;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgRes(from, &s); a != nullptr; a = irv7n_GetOperNextArgRes(&s)) {
        if (irv7n_IsCurrentArgFixed(&s)) continue;
        irv7n_Operand_r* copy = irv7n_NewOperand(ir, a);
        copy->next = nullptr;
        irv7n_AddArgResToOperAddOpnds(to, copy, irv7n_IsCurrentArgRead(&s), irv7n_IsCurrentArgWrite(&s));
    }
}

// ---- Data flow ---------------------------------------------------------------------------------

static bool irv7nopt_IsFormatName(unsigned n)
{
    return n == N(GETFMT) || n == N(JOINFMT) || n == N(EXTFMT) || (n >= N(IPHIs) && n <= N(CMPALTd));
}

void irv7nopt_MoveOperDFSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    // Macro operations (MERGE and the like) have no machine-description row, yet their results
    // have users until they are expanded: the result list answers whether there is a result.
    irv7n_Operand_r* fr = from->resultsList;
    irv7n_Operand_r* tr = to->resultsList;
    if (fr == nullptr || tr == nullptr) return;
    if (irv7n_GetOperandFormat(fr) == 10 && !irv7nopt_IsFormatName(irv7n_GetOperName(to)) &&
        irv7n_GetOperandFormat(tr) == 8)
        irv7n_ChangeOperandFormat(tr, 10, 1);
    // The edges are gathered first: each change replaces the record that is the edge.
    std::vector<irv7n_Operand_r*> uses;
    for (void* e = graph_GetNodeFirstEdgeInSpace(from, GRAPH_DIR_SUCC, 1); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        uses.push_back((irv7n_Operand_r*)e);
    for (irv7n_Operand_r* use : uses) {
        irv7n_Oper_r* user = irv7nopt_GetEdgeUseOper(use);
        irv7n_Operand_r* copy = irv7nopt_GetOperandCopy(tr);
        irv7n_SetOperandFormat(copy, irv7n_GetOperandFormat(use));
        if (irv7n_IsOperandPredct(use)) irv7n_SetOperandPredctPatn(copy, irv7n_GetOperandPredctPatn(use));
        irv7n_Operand_r* fresh = irv7nopt_ChangeOperArg(user, use, copy, 1);
        graph_ChangeEdgeNode(fresh, GRAPH_DIR_PRED, to);
    }
}

int irv7nopt_GetOperResUsesCount(irv7n_Oper_r* op, const irv7n_Operand_r* res)
{
    unsigned t = res == nullptr ? 0 : irv7n_GetOperandType(res);
    if (!((t >= 1 && t <= 8) || t == 10 || t == 12)) return 0;
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Reg_r reg = irv7n_GetOperandReg(res);
    int n = irv7nopt_GetRegUsesCount(ir, reg);
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        if (irv7n_GetOperandType(a) == t && irv7nopt_IsRegsEQ(ir, irv7n_GetOperandReg(a), reg)) n--;
    return n;
}

int irv7nopt_GetOperNumRes(const irv7n_Oper_r* op)
{
    int n = 0;
    for (const irv7n_Operand_r* r = op->resultsList; r != nullptr; r = r->next)
        n++;
    return n;
}

// ---- Predicates --------------------------------------------------------------------------------

static bool irv7nopt_IsIntConst(const irv7n_Operand_r* a, uint64_t* v)
{
    if (a == nullptr || irv7n_GetOperandType(a) != IRV7N_OPND_CONST || a->value.constant == nullptr ||
        const_GetType(a->value.constant) != 0)
        return false;
    *v = const_GetIntConstZExtValue(a->value.constant);
    return true;
}

int irv7nopt_IsOperResTruePredct(irv7n_Oper_r* op)
{
    irv7n_Operand_r* a = op->argsList;
    irv7n_Operand_r* b = a != nullptr ? a->next : nullptr;
    if (b == nullptr) return 0;
    uint64_t x, y;
    unsigned n = irv7n_GetOperName(op);
    if (n == N(CMPEQs)) return irv7nopt_IsIntConst(a, &x) && irv7nopt_IsIntConst(b, &y) && x == 0 && y == 0;
    if (n != N(CMPEs) || !irv7n_IsArgsEQ(a, b)) return 0;
    bool la = irv7n_GetOperandType(a) == IRV7N_OPND_LOOP_GEN, lb = irv7n_GetOperandType(b) == IRV7N_OPND_LOOP_GEN;
    if (la && lb) return irv7nopt_GetArgLoopRegGen(a) == irv7nopt_GetArgLoopRegGen(b);
    return !la && !lb;
}

int irv7nopt_IsOperResFalsePredct(const irv7n_Oper_r* op)
{
    const irv7n_Operand_r* a = op->argsList;
    uint64_t x, y;
    return irv7n_GetOperName(op) == N(CMPEQs) && a != nullptr && irv7nopt_IsIntConst(a, &x) &&
           irv7nopt_IsIntConst(a->next, &y) && x == 0 && y == 1;
}

static bool irv7nopt_IsRegOperand(const irv7n_Operand_r* a)
{
    unsigned t = a == nullptr ? 0 : irv7n_GetOperandType(a);
    return t >= 1 && t <= 12 && t != IRV7N_OPND_PREFETCH;
}

int irv7nopt_IsOperJoinRegs(irv7n_Oper_r* op, irv7n_Operand_r** first, irv7n_Operand_r** second)
{
    unsigned n = irv7n_GetOperName(op);
    if (n != N(INSFs) && n != N(INSFd)) return 0;
    irv7n_Operand_r* a = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* b = a != nullptr ? a->next : nullptr;
    irv7n_Operand_r* c = b != nullptr ? b->next : nullptr;
    uint64_t v;
    if (!irv7nopt_IsRegOperand(a) || !irv7nopt_IsRegOperand(c) || !irv7nopt_IsIntConst(b, &v) || v != 59424) return 0;
    if (first != nullptr) *first = a;
    if (second != nullptr) *second = c;
    return 1;
}

int irv7nopt_IsOperReadRegHiPart(irv7n_Oper_r* op, irv7n_Operand_r** arg)
{
    irv7n_Operand_r* a = op->argsList;
    uint64_t v;
    if (irv7n_GetOperName(op) != N(SHRd) || a == nullptr || !irv7nopt_IsIntConst(a->next, &v) || v != 32) return 0;
    if (arg != nullptr) *arg = a;
    return 1;
}

int irv7nopt_IsDataFlowOperCauseIntException(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    return n >= N(SDIVs) && n <= N(UMODX);
}

int irv7nopt_IsOperAboveOper(const irv7n_Oper_r* op, const irv7n_Oper_r* other)
{
    for (const irv7n_Oper_r* o = op->next; o != nullptr; o = o->next)
        if (o == other) return 1;
    return 0;
}

// ---- Formats by the machine description --------------------------------------------------------

static bool irv7nopt_IsRegOrConst(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return (t >= 1 && t <= 12) || irv7n_IsOperandConst(a);
}

// The 64-bit constant in place of a 32-bit one.
static void* irv7nopt_Widen(void* c, bool plainConst)
{
    unsigned failed = 0;
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return irv7n_ConstConv(c, plainConst, 0, 0, 64, 1, &failed);
    case const_TYPE_ADDR: {
        void* off = const_GetAddrOffset(c);
        if (off != nullptr && const_GetSize(off) == 32) off = irv7n_ConstConv(off, 1, 0, 0, 64, 1, &failed);
        return const_MakeAddrConst(64, const_GetAddrBase(c), off, const_GetAddrBaseType(c));
    }
    default:
        VYQ_ICE("32-bit constant that cannot be widened");
    }
}

void irv7nopt_PrepareIRV7NOperForIRV7NOPT(irv7n_Oper_r* op)
{
    unsigned name = irv7n_GetOperName(op);
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(name);
    int pos = 1;
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next, pos++) {
        if (!irv7nopt_IsRegOrConst(a)) continue;
        unsigned f = irv7n_GetOperArgFormatByDescr(op, pos);
        // The counters follow the argument's new format, so they still equal a rescan.
        irv7n_ChangeOperandFormat(a, f, 0);
        if (irv7n_IsOperandConst(a) && a->value.constant != nullptr && const_GetSize(a->value.constant) == 32 &&
            (f == 8 || f == 10))
            a->value.constant = irv7nopt_Widen(a->value.constant, irv7n_GetOperandType(a) == IRV7N_OPND_CONST);
    }
    irv7n_Operand_r* r = op->resultsList;
    if (d->hasResult && r != nullptr && irv7nopt_IsRegOrConst(r)) irv7n_ChangeOperandFormat(r, d->res.format, 1);
}

// ---- Counting and finding arguments ------------------------------------------------------------

int irv7nopt_GetOperResUsesCountWithoutOpers(irv7n_Oper_r* op, hash_Table_r* set)
{
    irv7n_Operand_r* r = op->resultsList;
    if (!mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->hasResult || r == nullptr) return 0;
    unsigned t = irv7n_GetOperandType(r);
    if (!((t >= 1 && t <= 5) || t == 7)) return 0;
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Reg_r reg = irv7nopt_GetAlignedReg(ir, irv7n_GetOperandReg(r));
    int n = irv7nopt_GetRegUsesCount(ir, reg);
    auto less = [&](irv7n_Oper_r* o) {
        for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next)
            if (irv7n_GetOperandType(a) == t && irv7nopt_IsRegsEQ(ir, irv7n_GetOperandReg(a), reg)) n--;
    };
    less(op);
    if (set != nullptr)
        for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e))
            if ((irv7n_Oper_r*)e->key.ref != op) less((irv7n_Oper_r*)e->key.ref);
    return n;
}

int irv7nopt_GetOperArgNum(irv7n_Oper_r* op, const irv7n_Operand_r* a)
{
    unsigned n = irv7n_GetOperName(op);
    if (!((n >= N(CALL) && n <= N(LEAF_RETURN)) || n == N(ASM_GNU))) return irv7n_GetOperArgNum(op, a);
    int pos = 0;
    irv7n_Search_t s;
    for (irv7n_Operand_r* x = irv7n_GetOperFirstArgList(op, &s); x != nullptr; x = irv7n_GetOperNextArgList(&s)) {
        pos++;
        if (x == a) return pos;
    }
    return pos;
}

list_Unit_r* irv7nopt_GetOperArgsList(irv7n_Oper_r* op)
{
    list_Unit_r* list = list_New(irv7n_GetIRRec(irv7n_GetEntryIR(op))->listPool);
    irv7n_Search_t s;
    for (irv7n_Operand_r* x = irv7n_GetOperFirstArgList(op, &s); x != nullptr; x = irv7n_GetOperNextArgList(&s))
        list_InsRefDir(list, 0, x);
    return list;
}

list_Unit_r* irv7nopt_GetOperResList(irv7n_Oper_r* op)
{
    list_Unit_r* list = list_New(irv7n_GetIRRec(irv7n_GetEntryIR(op))->listPool);
    if (op->resultsList != nullptr) list_InsRefDir(list, 0, op->resultsList);
    return list;
}

irv7n_Operand_r* irv7nopt_FindFixedArgByObj(irv7n_Oper_r* op, const void* obj)
{
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        if (irv7nopt_GetOperandObj(a) == obj) return a;
    return nullptr;
}

irv7n_Operand_r* irv7nopt_FindArgByObj(irv7n_Oper_r* op, const void* obj)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
        if (irv7nopt_GetOperandObj(a) == obj) return a;
    return nullptr;
}

irv7n_Operand_r* irv7nopt_FindResByObj(irv7n_Oper_r* op, const void* obj)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(op, &s); a != nullptr; a = irv7n_GetOperNextResList(&s))
        if (irv7nopt_GetOperandObj(a) == obj) return a;
    return nullptr;
}

int irv7nopt_FindArgNumByObj(irv7n_Oper_r* op, const void* obj)
{
    int i = 0;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s), i++)
        if (irv7nopt_GetOperandObj(a) == obj) return i;
    return -1;
}

void* irv7nopt_FindOperIndirAccessObj(const irv7n_Oper_r* op, int* known, int* offset)
{
    if (!(irv7n_OperNameAttrTable[irv7n_GetOperName(op)].flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE))) return nullptr;
    void* obj = irv7nopt_GetOperObj(op);
    if (obj == nullptr) return nullptr;
    int off = irv7nopt_GetOperObjOffset(op);
    *known = off != -1;
    if (off != -1) *offset = off;
    return obj;
}

enum : int { IRV7NOPT_DF_TABLES = 22 };

void irv7nopt_CreateHashTblsForDFProc(hash_Table_r** tables)
{
    for (int i = 1; i <= IRV7NOPT_DF_TABLES; i++)
        tables[i] = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_PTR, nullptr);
}

void irv7nopt_DeleteHashTblsForDFProc(hash_Table_r** tables)
{
    for (int i = 1; i <= IRV7NOPT_DF_TABLES; i++) {
        hash_DeleteTable(tables[i]);
        tables[i] = nullptr;
    }
}

void* irv7n_MakeAddrConst(int symbol, uint64_t offset)
{
    return const_MakeAddrConst(64, const_MakeIntConst(64, (uint64_t)(int64_t)symbol), const_MakeIntConst(64, offset),
                               const_ADDR_BASE_CONST);
}

void irv7nopt_SetOperBranchLabel(void* ir, irv7n_Oper_r* branch, int label)
{
    unsigned n = irv7n_GetOperName(branch);
    irv7n_Operand_r* a = branch->argsList;
    bool direct = n >= N(BRANCH) && n <= N(RBRANCH) && a != nullptr && irv7n_IsOperandConst(a);
    if (n != N(IBRANCH) && !direct) return;
    if (a == nullptr) return;
    void* c = const_MakeIntConst(64, (uint64_t)(int64_t)label);
    irv7n_Operand_r lit;
    irv7nopt_InitOperandByConst(&lit, c, 8);
    irv7n_SetOperandType(&lit, IRV7N_OPND_LIT_ADDR);
    irv7n_SetOperandLitKind(&lit, 2);
    irv7nopt_ChangeOperArg(branch, a, irv7nopt_NewTempOperand(ir, &lit), a->descr >> 31);
}

// ---- More predicates ---------------------------------------------------------------------------

int irv7nopt_IsOperDefFP(irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (n == N(ADD_0X1_d)) return 1;
    if (irv7nopt_IsFormatName(n) || !mdes_GetOperNameOperandsDescr(n)->hasResult) return 0;
    irv7n_Operand_r* r = op->resultsList;
    return r != nullptr && irv7n_GetOperandType(r) == IRV7N_OPND_IN_LOCAL &&
           irv7n_GetOperandReg(r) == irv7n_GetIRLayoutFPReg(irv7n_GetEntryIR(op));
}

int irv7nopt_IsOperPrepareProcRes(const irv7n_Oper_r* op)
{
    const irv7n_Operand_r* r = op->resultsList;
    if (r == nullptr || !mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->hasResult) return 0;
    unsigned t = irv7n_GetOperandType(r);
    int last = irv7n_GetIRRec(irv7n_GetEntryIR(op))->resLastReg;
    return (t == IRV7N_OPND_IN_LOCAL || t == IRV7N_OPND_FLOAT) && last != -1 && r->value.reg.regNum <= last;
}

// VYQ_PENDING("ipa_IsObjProcNeverReturns"): the interprocedural answer is unknown until that
// analysis exists, so no call is taken to be one that never returns.
static bool irv7nopt_IsProcNeverReturns(const void*) { return false; }

int irv7nopt_IsOperCallNoReturn(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    return n >= N(CALL) && n <= N(IINVOKEDq) && irv7nopt_IsProcNeverReturns(irv7nopt_GetOperObj(op));
}

int irv7nopt_IsOperandMultForm(void* ir, const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t >= 1 && t <= 4 ? irv7nopt_GetRegMultFmtFlag(ir, irv7n_GetOperandReg(a)) : 0;
}
