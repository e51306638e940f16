// Classification of irv7n operations and names: access classes of loads and stores, inverted
// compares, side effects, homogeneous formats, resources, quad-extended forms, system registers.
#define VYQ_FRIMO32_PER_BUILD // names are tested by this build's numbers
#include "irv7n/irv7n_classify.h"

#include <initializer_list>

#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "target/mdes_opers.h"

static bool irv7n_IsOneOf(unsigned n, std::initializer_list<irv7n_OperName_t> names)
{
    for (irv7n_OperName_t x : names)
        if (n == x) return true;
    return false;
}

irv7n_ContextClass_t irv7n_GetNameContextClass(unsigned n)
{
#define N(x) IRV7N_OP_##x
    if (irv7n_IsOneOf(n, {N(LDGDB), N(LDGDH), N(LDGDW), N(LDGDD), N(LDGDQ), N(LDGDX), N(LDGDQP),
                          N(STGDB), N(STGDH), N(STGDW), N(STGDD), N(STGDQ), N(STGDX), N(STGDQP)}))
        return 0;
    if (irv7n_IsOneOf(n, {N(FLDGDW), N(FLDGDD), N(FLDGDQ), N(FSTGDW), N(FSTGDD), N(FSTGDQ)}))
        return 1;
    if (irv7n_IsOneOf(n, {N(LDB), N(LDH), N(LDW), N(LDD), N(LDQ), N(LDX), N(LDQP), N(STB), N(STH),
                          N(STW), N(STD), N(STQ), N(STX), N(STQP)}))
        return 2;
    if (irv7n_IsOneOf(n, {N(FLDW), N(FLDD), N(FLDQ), N(FSTW), N(FSTD), N(FSTQ)})) return 3;
    if (irv7n_IsOneOf(n, {N(LDAPB), N(LDAPH), N(LDAPW), N(LDAPD), N(LDAPQ), N(LDAPX), N(LDAPQP),
                          N(STAPB), N(STAPH), N(STAPW), N(STAPD), N(STAPQ), N(STAPX), N(STAPQP)}))
        return 4;
    return 5;
}

bool irv7n_IsContextsEqualModuloFloat(irv7n_ContextClass_t c1, irv7n_ContextClass_t c2)
{
    if (c1 == 5 || c2 == 5) return false;
    return c1 == c2 || (c1 < 4 && c2 < 4 && c1 / 2 == c2 / 2);
}

irv7n_ContextClass_t irv7n_GetContextClassFSibling(irv7n_ContextClass_t c)
{
    return c >= 0 && c < 4 ? c ^ 1 : 5;
}

unsigned irv7n_GetOperNameInverted(unsigned n)
{
    static const irv7n_OperName_t pairs[][2] = {
        {N(CMPBs), N(CMPBEs)}, {N(CMPBd), N(CMPBEd)}, {N(CMPLs), N(CMPLEs)}, {N(CMPLd), N(CMPLEd)}};
    for (const auto& p : pairs) {
        if (n == p[0]) return p[1];
        if (n == p[1]) return p[0];
    }
    return IRV7N_OP_NULL_OP;
}

bool irv7n_IsCmpSigned(const irv7n_Oper_r* oper)
{
    return irv7n_IsOneOf(irv7n_GetOperName(oper), {N(CMPLs), N(CMPLd), N(CMPLEs), N(CMPLEd)});
}

enum : uint64_t { IRV7N_VOLATILE_ACCESS = 1ull << 63, IRV7N_CONST_LOAD = 1ull << 62 };

bool irv7n_IsOperVolatileAccess(const irv7n_Oper_r* oper)
{
    return (oper->specAttrs[5] & IRV7N_VOLATILE_ACCESS) != 0;
}

void irv7n_SetOperVolatileAccess(irv7n_Oper_r* oper, bool on)
{
    oper->specAttrs[5] = on ? (oper->specAttrs[5] | IRV7N_VOLATILE_ACCESS)
                            : (oper->specAttrs[5] & ~IRV7N_VOLATILE_ACCESS);
}

bool irv7n_IsOperConstLoad(const irv7n_Oper_r* oper)
{
    return (irv7n_OperNameAttrTable[irv7n_GetOperName(oper)].flags & IRV7N_ATTR_LOAD) &&
           (oper->specAttrs[5] & IRV7N_CONST_LOAD) != 0;
}

void irv7n_SetOperConstLoad(irv7n_Oper_r* oper)
{
    VYQ_CHECK(irv7n_OperNameAttrTable[irv7n_GetOperName(oper)].flags & IRV7N_ATTR_LOAD, "constant mark on no load");
    oper->specAttrs[5] |= IRV7N_CONST_LOAD;
}

bool irv7n_IsOperWithSideEffects(const irv7n_Oper_r* oper)
{
    unsigned n = irv7n_GetOperName(oper);
    uint32_t flags = irv7n_OperNameAttrTable[n].flags;
    if ((flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) && irv7n_IsOperVolatileAccess(oper))
        return true;
    if (!irv7n_IsOperFromAsmVolatile(oper)) return false;
    return !((flags & IRV7N_ATTR_ARITH) || irv7n_IsOperNameIn(n, N(CMPOs), N(CMPANDLEd)) ||
             irv7n_IsOperNameIn(n, N(FCMPs), N(FCMPODd)));
}

bool irv7n_IsOperHomogeneous(const irv7n_Oper_r* oper)
{
    unsigned n = irv7n_GetOperName(oper);
    return !(n == N(UMULX) || n == N(SMULX) || irv7n_IsOperNameIn(n, N(FXADDss), N(FXADDxs)) ||
             irv7n_IsOperNameIn(n, N(FXSUBss), N(FXSUBxs)) || irv7n_IsOperNameIn(n, N(FXRSUBss), N(FXRSUBdx)) ||
             irv7n_IsOperNameIn(n, N(FXMULss), N(FXMULxs)) || irv7n_IsOperNameIn(n, N(FXDIVss), N(FXDIVTdx)));
}

bool irv7n_IsOperFloatIntConv(const irv7n_Oper_r* oper)
{
    return irv7n_IsOperNameIn(irv7n_GetOperName(oper), N(FSTOIS), N(IDTOFX));
}

bool irv7n_IsNotOperUseResource(unsigned n)
{
    return irv7n_IsOneOf(n, {N(CTPG), N(CTPR), N(BEGPROC), N(STOP), N(ENDPROC), N(END), N(GETFMT),
                             N(JOINFMT), N(EXTFMT), N(ASM_GNU), N(CONTROL_BARRIER), N(UNIMP)});
}

bool irv7n_IsOperSupported(unsigned n)
{
    return irv7n_IsOneOf(n, {N(MOVs), N(MOVd), N(FMOVd), N(CMPEd)}) || mdes_IsOperSupported(n);
}

bool irv7n_IsOperDefQx(const irv7n_Oper_r* oper)
{
    return irv7n_IsOneOf(irv7n_GetOperName(oper),
                         {N(FXTOFQx), N(MOVqx), N(LDAPQx), N(LDGDQx), N(LDQx), N(LDQx_TEST),
                          N(LDGDQx_TEST), N(LDAPQx_TEST)});
}

bool irv7n_IsOperUseQx(const irv7n_Oper_r* oper)
{
    return irv7n_IsOneOf(irv7n_GetOperName(oper),
                         {N(FQxTOFX), N(MOVqx), N(STAPQx), N(STGDQx), N(STQx)});
}

static bool irv7n_IsSysReg(const irv7n_Operand_r* a, unsigned r)
{
    return a != nullptr && irv7n_GetOperandType(a) == IRV7N_OPND_SYSTEM &&
           a->value.reg.regNum == (int)r;
}

bool irv7n_IsOperDefUseSysRegPart(const irv7n_Oper_r* oper, unsigned r, uint64_t use_mask,
                                  uint64_t def_mask)
{
    unsigned n = irv7n_GetOperName(oper);
    if (use_mask != 0 && n == N(RD)) return irv7n_IsSysReg(oper->argsList, r);
    if (def_mask != 0 && n == N(WR)) return irv7n_IsSysReg(oper->resultsList, r);
    return mdes_IsOperDefUseSysRegImplicitly(n, r, use_mask, def_mask);
}
#undef N
