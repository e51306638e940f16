// The meta IR's questions about operations at either level: control, start, division and
// unsigned compares, result kinds, distances in elements, and the partner argument.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/metair_predicates.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_oper.h"

#define N(x) IRV7N_OP_##x
#define W(x) WUQ_OPER_##x

static unsigned metair_IName(const void* op) { return irv7n_GetOperName(op); }
static unsigned metair_WName(const void* op) { return wuq_GetOperName(op); }
static bool metair_In(unsigned n, unsigned a, unsigned b) { return n >= a && n <= b; }

int metair_IsOperFloatDiv(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    unsigned n = metair_IName(op);
    return n == N(FDIVs) || n == N(FDIVd);
}

int metair_IsOperControl(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(RETVAL) || n == W(RET) || n == W(ENTER) || n == W(END) || n == W(BRANCH) || n == W(SWITCH) ||
               n == W(START) || n == W(STOP);
    }
    unsigned n = metair_IName(op);
    return metair_In(n, N(CTPD), N(CTPR)) || metair_In(n, N(BRANCH), N(LEAF_RETURN)) || n == N(ENTER) ||
           n == N(BEGPROC) || n == N(STOP) || n == N(ENDPROC) || n == N(END);
}

int metair_IsOperIBranch(const void* op)
{
    return metair_IsLevelIrv7n() && metair_IName(op) == N(IBRANCH);
}

int metair_IsOperStart(const void* op)
{
    return metair_IsLevelIrv7n() ? metair_IName(op) == N(BEGPROC) : metair_WName(op) == W(START);
}

int metair_IsOperCmpUnsigned(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(UGT_I) || n == W(ULT_I) || n == W(UGE_I) || n == W(ULE_I);
    }
    unsigned n = metair_IName(op);
    return n == N(CMPBs) || n == N(CMPBd) || n == N(CMPBEs) || n == N(CMPBEd);
}

int metair_IsOperDivModI(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(DIV_I) || n == W(DIV_U) || n == W(MOD_I) || n == W(MOD_U) || n == W(DIV_F);
    }
    return metair_In(metair_IName(op), N(SDIVs), N(UMODX));
}

int metair_IsOperDivIU(const void* op)
{
    if (!metair_IsLevelIrv7n()) return metair_WName(op) == W(DIV_U);
    return metair_In(metair_IName(op), N(UDIVs), N(UDIV_SWPd));
}

int metair_IsOperConstIntegral(const void* op)
{
    VYQ_CHECK(metair_IRType == VUSKO_IR_TYPE_WUQ, "class of an operation asked off wuq");
    const void* cls = wuq_AsOper(op)->cls;
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_INT;
}

int metair_IsOperResSizeConst(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 1;
    unsigned n = metair_IName(op);
    if (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_STORE) return 1;
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(n);
    return d->hasResult && d->res.format != 17 && d->res.format != 18;
}

int metair_IsOperResExt(const void* op)
{
    metair_CheckLevelIrv7n();
    unsigned n = metair_IName(op);
    if (metair_In(n, N(CALL), N(IINVOKEDq))) return irv7nopt_GetOperNumRes((const irv7n_Oper_r*)op) > 0;
    return mdes_GetOperNameOperandsDescr(n)->hasResult;
}

// The first result's register kind and number, or kind 0.
static unsigned metair_FirstResKind(const void* op, int* number)
{
    const irv7n_Operand_r* r = ((const irv7n_Oper_r*)op)->resultsList;
    if (r == nullptr) return 0;
    *number = r->value.reg.regNum;
    return irv7n_GetOperandType(r);
}

int metair_IsOperDefBReg(const void* op)
{
    int n = 0;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_OUT;
}

int metair_IsOperDefGlobReg(const void* op)
{
    int n = 0;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_GLOBAL;
}

int metair_IsOperDefPhysRegPar(const void* op)
{
    int n = -1;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_IN_LOCAL && n >= 0 && n <= 5;
}

int metair_IsOperAccessPrivilegedReg(const void*)
{
    (void)metair_IsLevelIrv7n();
    return 0;
}

int metair_IsOperCanBeRmPredct(const void* op)
{
    unsigned n = metair_IName(op);
    if (n == N(FSTOIDtr) || n == N(FDTOIDtr) || n == N(FXTOIStr) || n == N(FXTOIDtr)) return 0;
    return !metair_In(n, N(LDAAB), N(STAAQP)) && !metair_In(n, N(LDGDB_TEST), N(LDAPQx_TEST));
}

long metair_GetUniDistance(const void* op, long distance)
{
    if (!metair_IsLevelIrv7n()) return distance;
    unsigned size = irv7n_GetOperNameAccessSize(irv7n_GetOperName(op));
    VYQ_CHECK(size != 0, "element distance of a non-memory op");
    return distance / (long)size;
}

void* metair_GetCoArg(const void* op, const void* arg)
{
    if (arg == nullptr) return nullptr;
    if (!metair_IsLevelIrv7n()) {
        const wuq_Oper_r* w = wuq_AsOper(op);
        if (wuq_GetOperNameFixedArgs(wuq_GetOperName(op)) != 2) return nullptr;
        return arg == w->arg1 ? w->arg2 : w->arg1;
    }
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    if (irv7n_GetOperNumArgs(o) != 2) return nullptr;
    return arg == o->argsList ? o->argsList->next : o->argsList;
}
