// The meta IR's constructors over variables, branches and test loads: writes and reads of whole
// variables, of their parts and of array elements, and branches built at the irv7n level.
#define VYQ_FRIMO32_PER_BUILD // operation names and the address add differ in frimo
#include "irv7n/metair_construct.h"

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_memaccess.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "target/mdes_opers.h"
#include "support/ice.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

#define N(x) IRV7N_OP_##x

static const irv7n_Layout_r* metair_Layout(const void* var)
{
    const irv7n_Layout_r* l = (const irv7n_Layout_r*)((const wuq_Obj_r*)var)->llir_layout;
    VYQ_CHECK(l != nullptr, "variable without a layout");
    return l;
}

static bool metair_IsMemLayout(const irv7n_Layout_r* l) { return l->locKind == 0 || l->locKind >= 18; }

static bool metair_IsFloatClass(const void* cls) { return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_FLOAT; }

// The class whose size a store of the variable takes: an array's innermost element class.
static const void* metair_AccessClass(const void* var)
{
    const void* cls = ((const wuq_Obj_r*)var)->cls;
    return wuq_GetClassName(cls) == WUQ_CLASS_ARRAY ? wuq_FindClassArrayBaseClass(cls) : cls;
}

// The address pair of the variable at offset: through the global offset table for a position-
// independent variable (pos then moves to the table load, which defs[1] names).
static void metair_AddressPair(void* var, int offset, irv7n_Operand_r* pair, irv7n_Oper_r** defs, irv7n_Oper_r** pos)
{
    defs[0] = defs[1] = nullptr;
    if (irv7nopt_IsObjPIC(var)) {
        *pos = irv7nopt_InitOperandsByObjPIC(var, offset, pair, defs, *pos);
        return;
    }
    irv7nopt_InitOperandsByObjectPart(irv7n_GetEntryIR(*pos), pair, var, offset);
}

// The move into a register-held variable, named by the pair flag, the class and the value's format.
static irv7n_Oper_r* metair_WriteReg(void* var, irv7n_Operand_r* value, irv7n_Oper_r* def, bool isFloat, bool isPair,
                                     irv7n_Oper_r* pos)
{
    const irv7n_Layout_r* l = metair_Layout(var);
    VYQ_CHECK(l->locKind != IRV7N_OPND_VIRT_PRED, "variable write into a predicate");
    unsigned f = irv7n_GetOperandFormat(value);
    unsigned name;
    if (isPair) name = N(MOVqp);
    else if (isFloat) {
        // An 80-bit value has no floating move on this target.
        VYQ_CHECK(f != 10, "floating write of an 80-bit value");
        name = f == 4 ? N(FMOVs) : f == 8 ? N(FMOVd) : N(FMOVq);
    } else {
        name = f == 4 ? N(MOVs) : f == 8 ? N(MOVd) : f == 10 ? N(MOVx) : N(MOVq);
    }
    irv7n_Operand_r r;
    irv7n_InitStrOperand(&r);
    irv7n_SetOperandType(&r, l->locKind);
    irv7n_SetOperandFormat(&r, f == 10 ? 10 : (l->size > 4 ? (unsigned)l->size : 4u));
    r.value.reg.regNum = (int32_t)l->loc;
    irv7n_Operand_r* res = irv7nopt_NewTempOperand(irv7n_GetEntryIR(pos), &r);
    return irv7nopt_MakeOperMovInternal(name, value, def, res, pos);
}

irv7n_Oper_r* metair_MakeOperWriteToObjWithParams(void* var, irv7n_Operand_r* value, irv7n_Oper_r* def,
                                                  unsigned isFloat, unsigned isPair, irv7n_Oper_r* pos)
{
    const irv7n_Layout_r* l = metair_Layout(var);
    if (!metair_IsMemLayout(l)) return metair_WriteReg(var, value, def, isFloat != 0, isPair != 0, pos);
    irv7n_Operand_r addr[3];
    irv7n_Oper_r* defs[2];
    metair_AddressPair(var, 0, addr, defs, &pos);
    irv7n_Oper_r* st = irv7nopt_MakeOperSizeStore(addr, var, (unsigned)wuq_GetClassDataBitSize(metair_AccessClass(var)),
                                                  value, def, isFloat, 0, pos);
    irv7nopt_SetOperObjOffset(st, 0);
    // The table load defines the address register, the store's second argument.
    if (defs[1] != nullptr) irv7nopt_MakeDepDF(defs[1], st, 2);
    return st;
}

// The float flag: the class of the variable the value holds, else of the written variable.
static unsigned metair_ValueIsFloat(void* var, irv7n_Operand_r* value)
{
    void* held = irv7n_GetOperandType(value) >= 1 && irv7n_GetOperandType(value) <= 12 ? irv7nopt_GetOperandObj(value) : nullptr;
    return metair_IsFloatClass(((const wuq_Obj_r*)(held != nullptr ? held : var))->cls);
}

irv7n_Oper_r* metair_MakeOperWriteToObj(void* var, irv7n_Operand_r* value, irv7n_Oper_r* def, irv7n_Oper_r* pos)
{
    return metair_MakeOperWriteToObjWithParams(var, value, def, metair_ValueIsFloat(var, value), 0, pos);
}

irv7n_Oper_r* metair_MakeOperWriteToObjPart(void* var, int offset, unsigned bytes, irv7n_Operand_r* value,
                                            irv7n_Oper_r* def, unsigned isFloat, unsigned spare, irv7n_Oper_r* pos,
                                            irv7n_Oper_r** out)
{
    metair_CheckLevelIrv7n();
    if (out != nullptr) *out = nullptr;
    const irv7n_Layout_r* l = metair_Layout(var);
    if (!metair_IsMemLayout(l)) return metair_WriteReg(var, value, def, metair_ValueIsFloat(var, value), false, pos);
    if (def != nullptr && !mdes_GetOperNameOperandsDescr(irv7n_GetOperName(def))->hasResult) def = nullptr;
    irv7n_Operand_r addr[3];
    irv7nopt_InitOperandsByObjectPart(irv7n_GetEntryIR(pos), addr, var, offset);
    return irv7nopt_MakeOperSizeStore(addr, var, bytes * 8, value, def, isFloat, spare, pos);
}

irv7n_Oper_r* metair_MakeOperReadFromObjPart(void* var, int offset, unsigned bytes, irv7n_Operand_r* res,
                                             unsigned isFloat, unsigned spare, irv7n_Oper_r* pos, irv7n_Oper_r** out)
{
    metair_CheckLevelIrv7n();
    if (out != nullptr) *out = nullptr;
    irv7n_Operand_r pair[2];
    irv7n_Oper_r* defs[2];
    metair_AddressPair(var, offset, pair, defs, &pos);
    irv7n_Oper_r* op = irv7nopt_MakeOperSizeLoad(pair, defs, res, var, bytes * 8, 1, isFloat, spare, pos);
    irv7nopt_DeleteTempOperand(res);
    irv7n_Oper_r* load = irv7n_GetOperName(op) == N(GETFs) ? op->prev : op;
    irv7nopt_SetOperObjOffset(load, offset);
    return op;
}

irv7n_Oper_r* metair_MakeOperMemObjAddr(void* var, int offset, irv7n_Oper_r* pos)
{
    metair_CheckLevelIrv7n();
    irv7n_Operand_r pair[2];
    irv7n_Oper_r* defs[2];
    metair_AddressPair(var, offset, pair, defs, &pos);
    void* ir = irv7n_GetEntryIR(pos);
    unsigned name = irv7n_GetOperandFormat(&pair[0]) > 4 ? N(ADDd) : N(ADDs);
    return irv7nopt_MakeOperArith2(name, irv7nopt_NewTempOperand(ir, &pair[0]), defs[0],
                                   irv7nopt_NewTempOperand(ir, &pair[1]), defs[1], nullptr, pos);
}

irv7n_Oper_r* metair_MakeOperStore(irv7n_Operand_r* addr, void* var, const irv7n_Operand_r* value, irv7n_Oper_r* def,
                                   unsigned isFloat, unsigned spare, irv7n_Oper_r* pos)
{
    return irv7nopt_MakeOperSizeStore(addr, var, (unsigned)wuq_GetClassDataBitSize(metair_AccessClass(var)), value, def,
                                      isFloat, spare, pos);
}

// The add of an address: ADDd, ADDs in frimo.
static unsigned metair_AddrAddName()
{
#ifdef VYQ_FRIMO32
    return N(ADDs);
#else
    return N(ADDd);
#endif
}

irv7n_Oper_r* metair_MakeOperWriteArrayElem(void* var, irv7n_Oper_r* elemOffset, const irv7n_Operand_r* value,
                                            irv7n_Oper_r* def)
{
    void* ir = irv7n_GetEntryIR(elemOffset);
    irv7n_Operand_r* off = irv7nopt_GetOperandCopy(elemOffset->resultsList);
    irv7n_Oper_r* pos = elemOffset;
    irv7n_Operand_r addr[3];
    irv7n_Oper_r* defs[2];
    metair_AddressPair(var, 0, addr, defs, &pos);
    irv7n_Oper_r* add = irv7nopt_MakeOperArith2(metair_AddrAddName(), irv7nopt_NewTempOperand(ir, &addr[1]), defs[1],
                                                off, elemOffset, nullptr, pos);
    addr[1] = *add->resultsList;
    addr[1].next = nullptr;
    const void* elem = metair_AccessClass(var);
    irv7n_Oper_r* st = irv7nopt_MakeOperSizeStore(addr, var, (unsigned)wuq_GetClassDataBitSize(elem), value, def,
                                                  metair_IsFloatClass(elem), 0, add);
    irv7nopt_MakeDepDF(add, st, 2);
    return st;
}

irv7n_Oper_r* metair_MakeOperWriteArrayElemInLoop(void* var, irv7n_Oper_r* elemOffset, const irv7n_Operand_r* value,
                                                  irv7n_Oper_r* def, irv7n_Oper_r** addOut)
{
    void* ir = irv7n_GetEntryIR(elemOffset);
    irv7n_Operand_r off = *elemOffset->resultsList;
    off.next = nullptr;
    off.descr &= ~(1u << 31);
    irv7n_Operand_r addr[3];
    irv7nopt_InitOperandsByObjectPart(ir, addr, var, 0);
    irv7n_Oper_r* add = irv7nopt_MakeOperArith2(metair_AddrAddName(), irv7nopt_NewTempOperand(ir, &addr[0]), nullptr,
                                                irv7nopt_NewTempOperand(ir, &addr[1]), nullptr, nullptr, elemOffset);
    if (addOut != nullptr) *addOut = add;
    addr[0] = *add->resultsList;
    addr[0].next = nullptr;
    addr[1] = off;
    const void* elem = metair_AccessClass(var);
    irv7n_Oper_r* st = irv7nopt_MakeOperSizeStore(addr, var, (unsigned)wuq_GetClassDataBitSize(elem), value, def,
                                                  metair_IsFloatClass(elem), 0, add);
    irv7nopt_MakeDepDF(add, st, 1);
    irv7nopt_MakeDepDF(elemOffset, st, 2);
    return st;
}

// ---- Variables as operands --------------------------------------------------------------------

// A temporary of the register operand of a register-held variable of the form, or null.
static irv7n_Operand_r* metair_RegOperand(void* ir, void* var)
{
    irv7n_Operand_r ops[2];
    if (irv7nopt_InitOperandsByObject(ir, ops, var) != 1) return nullptr;
    return irv7nopt_NewTempOperand(ir, &ops[0]);
}

irv7n_Operand_r* metair_ConvertObj2ResArg(void* var, void* proc)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    return metair_RegOperand(((wuq_Proc_r*)proc)->irv7n, var);
}

// The load of a variable in memory after pos; the table load under pic goes to gotOut.
static irv7n_Oper_r* metair_LoadVar(void* var, irv7n_Oper_r* pos, bool viaGot, irv7n_Oper_r** gotOut)
{
    irv7n_Operand_r pair[2];
    irv7n_Oper_r* defs[2] = {nullptr, nullptr};
    if (viaGot && irv7nopt_IsObjPIC(var)) pos = irv7nopt_InitOperandsByObjPIC(var, 0, pair, defs, pos);
    else irv7nopt_InitOperandsByObjectPart(irv7n_GetEntryIR(pos), pair, var, 0);
    if (gotOut != nullptr) *gotOut = defs[1];
    irv7n_Oper_r* ld = irv7nopt_MakeOperLoadSxt(pair, nullptr, var, pos);
    irv7n_Oper_r* load = irv7n_GetOperName(ld) == N(GETFs) ? ld->prev : ld;
    irv7nopt_SetOperObjOffset(load, 0);
    if (defs[1] != nullptr) irv7nopt_MakeDepDF(defs[1], load, 2);
    return ld;
}

irv7n_Operand_r* metair_MakeContextArg(void* form, void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out)
{
    irv7n_Operand_r* reg = metair_RegOperand(form, var);
    if (reg != nullptr) {
        *out = nullptr;
        return reg;
    }
    irv7n_Oper_r* ld = metair_LoadVar(var, pos, true, nullptr);
    *out = ld;
    return irv7nopt_GetOperandCopy(ld->resultsList);
}

irv7n_Operand_r* metair_MakeContextArgAdvanced(void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out,
                                               irv7n_Oper_r** gotOut)
{
    *gotOut = nullptr;
    irv7n_Operand_r* reg = metair_RegOperand(irv7n_GetEntryIR(pos), var);
    if (reg != nullptr) {
        *out = nullptr;
        return reg;
    }
    irv7n_Oper_r* ld = metair_LoadVar(var, pos, true, gotOut);
    *out = ld;
    return ld->resultsList;
}

irv7n_Operand_r* metair_MakeContextArgFindDFPred(void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out)
{
    *out = nullptr;
    irv7n_Operand_r* reg = metair_RegOperand(irv7n_GetEntryIR(pos), var);
    if (reg == nullptr) {
        irv7n_Oper_r* ld = metair_LoadVar(var, pos, false, nullptr);
        *out = ld;
        return ld->resultsList;
    }
    if (irv7n_IsOperandPredct(reg)) return reg;
    // Definitions are matched by register number alone.
    for (irv7n_Oper_r* p = pos; p != nullptr; p = p->prev) {
        unsigned n = irv7n_GetOperName(p);
        if (n == N(ENTER) || n == N(BEGPROC)) break;
        for (irv7n_Operand_r* r = p->resultsList; r != nullptr; r = r->next)
            if (r->value.reg.regNum == reg->value.reg.regNum && !irv7n_IsOperandConst(r)) {
                *out = p;
                return reg;
            }
    }
    return reg;
}

// ---- Branches and test loads -------------------------------------------------------------------

irv7n_Oper_r* metair_MakeOperBranch(irv7n_Oper_r* position, irv7n_Oper_r* target, const irv7n_Operand_r* predicate)
{
    metair_CheckLevelIrv7n();
    return irv7nopt_MakeOperBranch(position, target, predicate);
}

irv7n_Oper_r* metair_MakeOperBranchByInvertPredctArg(const irv7n_Operand_r* predicate, irv7n_Oper_r* position,
                                                     irv7n_Oper_r* target)
{
    metair_CheckLevelIrv7n();
    irv7n_Operand_r p = *predicate;
    unsigned patn = irv7n_GetOperandPredctPatn(&p);
    if (patn < 2) irv7n_SetOperandPredctPatn(&p, patn ^ 1);
    return irv7nopt_MakeOperBranch(position, target, &p);
}

irv7n_Oper_r* metair_MakeOperIBranch(void* ir, irv7n_Oper_r* before, irv7n_Oper_r* target, unsigned kind)
{
    metair_CheckLevelIrv7n();
    return irv7nopt_MakeOperIBranch(ir, before, target, kind);
}

// Loads and their test loads; LDGDQP_TEST has no way back.
static const irv7n_OperName_t metair_TestPairs[][2] = {
    {IRV7N_OP_LDAPB, IRV7N_OP_LDAPB_TEST},   {IRV7N_OP_LDAPH, IRV7N_OP_LDAPH_TEST},
    {IRV7N_OP_LDAPW, IRV7N_OP_LDAPW_TEST},   {IRV7N_OP_LDAPD, IRV7N_OP_LDAPD_TEST},
    {IRV7N_OP_LDAPQ, IRV7N_OP_LDAPQ_TEST},   {IRV7N_OP_LDAPX, IRV7N_OP_LDAPX_TEST},
    {IRV7N_OP_LDGDB, IRV7N_OP_LDGDB_TEST},   {IRV7N_OP_LDGDH, IRV7N_OP_LDGDH_TEST},
    {IRV7N_OP_LDGDW, IRV7N_OP_LDGDW_TEST},   {IRV7N_OP_LDGDD, IRV7N_OP_LDGDD_TEST},
    {IRV7N_OP_LDGDQ, IRV7N_OP_LDGDQ_TEST},   {IRV7N_OP_LDGDX, IRV7N_OP_LDGDX_TEST},
    {IRV7N_OP_LDGDQP, IRV7N_OP_LDGDQP_TEST}, {IRV7N_OP_SLDGDB, IRV7N_OP_SLDGDB_TEST},
    {IRV7N_OP_SLDGDH, IRV7N_OP_SLDGDH_TEST}, {IRV7N_OP_SLDGDW, IRV7N_OP_SLDGDW_TEST},
    {IRV7N_OP_LDB, IRV7N_OP_LDB_TEST},       {IRV7N_OP_LDH, IRV7N_OP_LDH_TEST},
    {IRV7N_OP_LDW, IRV7N_OP_LDW_TEST},       {IRV7N_OP_LDD, IRV7N_OP_LDD_TEST},
    {IRV7N_OP_LDQ, IRV7N_OP_LDQ_TEST},       {IRV7N_OP_LDX, IRV7N_OP_LDX_TEST},
};

unsigned metair_GetReadTestName(unsigned load)
{
    for (const auto& p : metair_TestPairs)
        if (p[0] == load) return p[1];
    return 0;
}

unsigned metair_GetReadNameByTest(unsigned test)
{
    if (test == N(LDGDQP_TEST) || !irv7n_IsOperNameIn(test, N(LDGDB_TEST), N(LDAPQ_TEST))) return 0;
    for (const auto& p : metair_TestPairs)
        if (p[1] == test) return p[0];
    return 0;
}

irv7n_Oper_r* metair_MakeOperLdTest(irv7n_Oper_r* load, irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* c, irv7n_Oper_r* dc, irv7n_Oper_r* pos,
                                    irv7n_Operand_r* res)
{
    metair_CheckLevelIrv7n();
    return irv7nopt_MakeOperArith3(metair_GetReadTestName(irv7n_GetOperName(load)), a, da, b, db, c, dc, res, pos);
}
