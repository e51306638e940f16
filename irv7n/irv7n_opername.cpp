// The irv7n operation set: the name enumeration, the attribute, property and register-kind
// tables, and the name predicates that classify operations.
#define VYQ_FRIMO32_PER_BUILD // the tables are indexed by this build's numbers
#include "irv7n/irv7n_opername.h"

#include "irv7n/irv7n_asm.h"
#include "support/ice.h"
#include "target/mdes_opers.h"

const irv7n_OperNameAttr_r irv7n_OperNameAttrTable[IRV7N_OP_COUNT] = {
#define IRV7N_OPER(id, text, cls, fold, co, ld, st, sz, ig, ar, c1, c2)                            \
    {text, cls, fold,                                                            \
                       (co ? IRV7N_ATTR_COMMUTATIVE : 0u) | (ld ? IRV7N_ATTR_LOAD : 0u) |          \
                           (st ? IRV7N_ATTR_STORE : 0u) | ((uint32_t)sz << IRV7N_ATTR_SIZE_SHIFT) |   \
                           (ig ? IRV7N_ATTR_INT_GROUP : 0u) | (ar ? IRV7N_ATTR_ARITH : 0u),         \
                       c1, c2},
#include "irv7n/irv7n_oper_list.def"
};

irv7n_OperProp_r irv7n_OperPropValue[IRV7N_OP_OP_LAST];

void irv7n_InitOperPropTable()
{
    for (unsigned n = 0; n < IRV7N_OP_OP_LAST; n++) {
        uint32_t flags = irv7n_OperNameAttrTable[n].flags;
        bool call = n >= IRV7N_OP_CALL && n <= IRV7N_OP_IINVOKEDq;
        uint32_t mem = call || (flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) != 0;
        irv7n_OperPropValue[n].mem_or_call = mem;
        irv7n_OperPropValue[n].effects = mem || n == IRV7N_OP_BARRIER || n == IRV7N_OP_ASM_GNU;
    }
}

// ---- Register kinds ----------------------------------------------------------------------------
// The wuq classes of register variables are filled in by the register tables that make them.
enum : uint32_t {
    RP_T = IRV7N_REGPROP_TABLES,
    RP_V = IRV7N_REGPROP_VIRTUAL,
    RP_R = IRV7N_REGPROP_REGVARS,
    RP_D = IRV7N_REGPROP_DEFUSE,
    RP_I = IRV7N_REGPROP_INT,
    RP_F = IRV7N_REGPROP_FLOAT,
    RP_P = IRV7N_REGPROP_PREDICATE,
};
// format_span by format 0-18.
#define IRV7N_SPANS_INT64 {0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0}
#define IRV7N_SPANS_FLOAT {0, 1, 1, 0, 1, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0}
#define IRV7N_SPANS_PRED {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}
#ifdef VYQ_FRIMO32
// frimo's integer registers hold 32 bits: spans and formats as the floating kinds.
#define IRV7N_INT_ROW(flags, phys, maxspan, maxfmt)                                                \
    {flags, {}, phys, 1, 4, 4, 8, {0, 4, 8, 0, 16}, {0, 0, 1, 0, 2}, IRV7N_SPANS_FLOAT}
#else
#define IRV7N_INT_ROW(flags, phys, maxspan, maxfmt)                                                \
    {flags, {}, phys, 1, maxspan, 4, maxfmt, {0, 8, 16, 0, 0}, {0, 0, 1, 0, 0}, IRV7N_SPANS_INT64}
#endif
#define IRV7N_FLOAT_ROW(flags, phys)                                                               \
    {flags, {}, phys, 1, 4, 4, 16, {0, 4, 8, 0, 16}, {0, 0, 1, 0, 2}, IRV7N_SPANS_FLOAT}
#define IRV7N_PRED_ROW(flags, phys, fmt)                                                           \
    {flags, {}, phys, 1, 1, fmt, fmt, {0, 4, 0, 0, 0}, {0, 0, 0, 0, 0}, IRV7N_SPANS_PRED}

const irv7n_RegProp_r irv7n_RegProp[IRV7N_REG_KINDS] = {
    {}, // 0
    /* 1 */ IRV7N_INT_ROW(RP_T | RP_V | RP_R | RP_D | RP_I, 0, 2, 16),
    /* 2 */ IRV7N_FLOAT_ROW(RP_T | RP_V | RP_R | RP_D | RP_F, 0),
    /* 3 */ IRV7N_INT_ROW(RP_T | RP_R | RP_D | RP_I, 16, 2, 16),
    /* 4 */ IRV7N_INT_ROW(RP_T | RP_R | RP_D | RP_I, 8, 2, 16),
    /* 5 */ IRV7N_INT_ROW(RP_T | RP_R | RP_D | RP_I, 8, 2, 16),
    /* 6 */ IRV7N_INT_ROW(RP_T | RP_R | RP_D | RP_I, 128, 1, 8),
    /* 7 */ IRV7N_PRED_ROW(RP_T | RP_V | RP_R | RP_D | RP_P, 0, 18),
    /* 8 */ IRV7N_FLOAT_ROW(RP_T | RP_R | RP_D | RP_F, 64),
    /* 9 */ IRV7N_PRED_ROW(0, 0, 17),
    /* 10 */ IRV7N_INT_ROW(RP_T | RP_V | RP_R | RP_I, 0, 2, 16),
    /* 11 */ IRV7N_PRED_ROW(RP_P, 0, 18),
    /* 12 */ IRV7N_PRED_ROW(RP_T | RP_R | RP_D | RP_P, 7, 18),
    {}, // 13
    /* 14 */ IRV7N_INT_ROW(RP_R | RP_D, 0, 2, 16),
    /* 15 */ IRV7N_PRED_ROW(RP_R | RP_D, 0, 4),
    /* 16 */ IRV7N_PRED_ROW(RP_R | RP_D, 0, 4),
    /* 17 */ IRV7N_PRED_ROW(RP_R | RP_D, 0, 4),
};

const irv7n_Reg_r irv7n_UndefReg = 0xFFFFFFFFull;

// ---- Name predicates ---------------------------------------------------------------------------

int irv7n_IsOperArith(const void* oper)
{
    return (irv7n_OperNameAttrTable[irv7n_GetOperName(oper)].flags & IRV7N_ATTR_ARITH) != 0;
}

int irv7n_IsOperNameDataFlow(irv7n_OperName_t n)
{
    return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_ARITH) != 0 ||
           irv7n_IsOperNameIn(n, IRV7N_OP_ENTER, IRV7N_OP_END) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_CTPD, IRV7N_OP_CTPR) || n == IRV7N_OP_GETFMT ||
           n == IRV7N_OP_JOINFMT || n == IRV7N_OP_EXTFMT ||
           irv7n_IsOperNameIn(n, IRV7N_OP_IPHIs, IRV7N_OP_CMPALTd) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_CMPOs, IRV7N_OP_CMPANDLEd) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd) || n == IRV7N_OP_CLPAND ||
           n == IRV7N_OP_CLPLAND || n == IRV7N_OP_MOVP || n == IRV7N_OP_MLP;
}

int irv7n_IsOperDataFlow(const void* oper)
{
    return irv7n_IsOperNameDataFlow(irv7n_GetOperName(oper));
}

static bool irv7n_IsAsmClobberingCC(const void* oper)
{
    if (irv7n_GetOperName(oper) != IRV7N_OP_ASM_GNU) return false;
    const irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr((const irv7n_Oper_r*)oper);
    return d != nullptr && d->clobbersCC != 0;
}

static bool irv7n_HasImplicitSysRegs(const void* oper, bool defs)
{
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[irv7n_GetOperName(oper)];
    for (unsigned i = 0; i < row.implicitCount; i++)
        if ((defs ? row.implicitSysRegs[i].defMask : row.implicitSysRegs[i].useMask) != 0) return true;
    return false;
}

int irv7n_IsOperDefSysRegsImplicitly(const void* oper)
{
    return irv7n_HasImplicitSysRegs(oper, true) || irv7n_IsAsmClobberingCC(oper);
}

int irv7n_IsOperUseSysRegsImplicitly(const void* oper)
{
    return irv7n_HasImplicitSysRegs(oper, false);
}

int irv7n_IsOperDefSysRegImplicitly(const void* oper, unsigned number)
{
    return mdes_IsOperDefUseSysRegImplicitly(irv7n_GetOperName(oper), number, 0, ~0ull) ||
           (number == 3 && irv7n_IsAsmClobberingCC(oper));
}

int irv7n_IsOperUseSysRegImplicitly(const void* oper, unsigned number)
{
    return mdes_IsOperDefUseSysRegImplicitly(irv7n_GetOperName(oper), number, ~0ull, 0);
}

int irv7n_IsOperConv(const void* oper)
{
    irv7n_OperName_t n = irv7n_GetOperName(oper);
    return irv7n_IsOperNameIn(n, IRV7N_OP_FSTOFD, IRV7N_OP_FXTOFD) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FSTOIS, IRV7N_OP_IDTOFX);
}

int irv7n_IsOperMovPredct(const void* oper)
{
    irv7n_OperName_t n = irv7n_GetOperName(oper);
    if (n == IRV7N_OP_MOVP) return 1;
    if (n != IRV7N_OP_CLPAND && n != IRV7N_OP_CLPLAND) return 0;
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)oper;
    const irv7n_Operand_r* a = irv7n_GetOperArg(o, 1);
    const irv7n_Operand_r* b = irv7n_GetOperArg(o, 2);
    return irv7n_GetOperandType(a) == irv7n_GetOperandType(b) &&
           a->value.reg.regNum == b->value.reg.regNum &&
           irv7n_GetOperandPredctPatn(a) == irv7n_GetOperandPredctPatn(b);
}

int irv7n_IsOperNamePseudo(irv7n_OperName_t n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_CMPEZs, IRV7N_OP_CMPLEZd) || n == IRV7N_OP_GETFMT ||
           n == IRV7N_OP_JOINFMT || n == IRV7N_OP_EXTFMT ||
           irv7n_IsOperNameIn(n, IRV7N_OP_LDGDB_TEST, IRV7N_OP_LDAPQx_TEST) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_PDEFs, IRV7N_OP_PDEFOBJ);
}

void* irv7n_GetOperBranchCTP(const void* oper)
{
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)oper;
    for (; o != nullptr; o = o->prev)
        if (irv7n_IsOperNameIn(irv7n_GetOperName(o), IRV7N_OP_CTPD, IRV7N_OP_CTPR))
            return (void*)o;
    VYQ_ICE("branch without its transfer preparation");
    return nullptr;
}

int irv7n_IsOperLitMov(const void* oper)
{
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)oper;
    return irv7n_IsOperNameIn(irv7n_GetOperName(o), IRV7N_OP_MOVs, IRV7N_OP_FMOVq) &&
           o->argsList != nullptr && irv7n_IsOperandConst(o->argsList);
}

int irv7n_GetOperArgNum(const void* oper, const void* operand)
{
    int pos = 1;
    for (const irv7n_Operand_r* a = ((const irv7n_Oper_r*)oper)->argsList; a != nullptr;
         a = a->next, pos++)
        if (a == operand) return pos;
    return -1;
}

int irv7n_IsOperUseCallRes(const void* oper)
{
    for (const irv7n_Operand_r* a = ((const irv7n_Oper_r*)oper)->argsList; a != nullptr;
         a = a->next)
        if (irv7n_GetOperandType(a) == IRV7N_OPND_OUT && a->value.reg.regNum == 0) return 1;
    return 0;
}
