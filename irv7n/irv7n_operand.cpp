// Operands of irv7n operations: format changes, the two equality tests, hash-table choice,
// address literals, the zero test, and the questions asked of the machine description.
#define VYQ_FRIMO32_PER_BUILD // calls and returns are recognised by name
#include "irv7n/irv7n_operand.h"

#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_constfold.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/list.h"
#include "target/mdes_opers.h"

// Type groups as bit sets over the operand type.
enum : uint32_t {
    IRV7N_REG_TYPES = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) |
                      (1u << 8) | (1u << 10),
    IRV7N_PRED_TYPES = (1u << 7) | (1u << 11) | (1u << 12),
    IRV7N_CONST_TYPES = 0x1Fu << 14,
    IRV7N_COUNTED_TYPES = 0x1FEu | (1u << 10) | (1u << 12),
};

static bool irv7n_InGroup(unsigned type, uint32_t group)
{
    return ((1u << type) & group) != 0;
}

void irv7n_ChangeOperandFormat(irv7n_Operand_r* a, unsigned format, unsigned is_def)
{
    unsigned old = irv7n_GetOperandFormat(a);
    if (old != (format & 255) && irv7n_InGroup(irv7n_GetOperandType(a), IRV7N_COUNTED_TYPES)) {
        void* ir = irv7n_GetEntryIR(a);
        if (ir == nullptr || mem_GetEntryPool(a) != irv7n_GetIrTempOperandsPool(ir))
            irv7nopt_CorrectOperandFormatCounters(a, old, format & 255, is_def);
    }
    irv7n_SetOperandFormat(a, format);
}

bool irv7n_IsArgsEQ(const irv7n_Operand_r* a, const irv7n_Operand_r* b)
{
    if (a == b) return true;
    unsigned type = irv7n_GetOperandType(a);
    if (type != irv7n_GetOperandType(b)) return false;
    unsigned fa = irv7n_GetOperandFormat(a), fb = irv7n_GetOperandFormat(b);
    if (irv7n_InGroup(type, IRV7N_REG_TYPES)) {
        int ra = a->value.reg.regNum, rb = b->value.reg.regNum;
        if (fa == fb) return ra == rb;
        int s = irv7n_RegProp[type].format_span[fa > fb ? fa : fb];
        if (s <= 0) s = 1;
        return fa > fb ? ra == rb - rb % s : rb == ra - ra % s;
    }
    if (irv7n_InGroup(type, IRV7N_PRED_TYPES)) return a->value.reg.regNum == b->value.reg.regNum;
    if (!irv7n_InGroup(type, IRV7N_CONST_TYPES)) return false;
    if (type == IRV7N_OPND_LIT_ADDR && irv7n_GetOperandLitKind(a) != irv7n_GetOperandLitKind(b))
        return false;
    void* ca = a->value.constant;
    void* cb = b->value.constant;
    if (const_GetSize(ca) != const_GetSize(cb) || fa != fb) return false;
    if (fa == 1 || fa == 2 || fa == 4) return irv7n_ConstCompare(IRV7N_OP_CMPEs, ca, cb) == 0;
    if (fa == 8 || fa == 17) return irv7n_ConstCompare(IRV7N_OP_CMPEd, ca, cb) == 0;
    return false;
}

bool irv7n_IsArgsIdentical(const irv7n_Operand_r* a, const irv7n_Operand_r* b)
{
    if (!irv7n_IsArgsEQ(a, b)) return false;
    if (irv7n_GetOperandFormat(a) != irv7n_GetOperandFormat(b)) return false;
    unsigned type = irv7n_GetOperandType(a);
    if (irv7n_InGroup(type, IRV7N_PRED_TYPES) &&
        irv7n_GetOperandPredctPatn(a) != irv7n_GetOperandPredctPatn(b))
        return false;
    if (type == IRV7N_OPND_LOOP_GEN && irv7nopt_GetArgLoopRegGen(a) != irv7nopt_GetArgLoopRegGen(b))
        return false;
    return true;
}

static bool irv7n_IsInChain(const irv7n_Operand_r* x, const irv7n_Operand_r* a)
{
    for (; x != nullptr; x = x->next)
        if (x == a) return true;
    return false;
}

bool irv7n_IsArgOperArg(const irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    return irv7n_IsInChain(oper->argsList, a);
}

bool irv7n_IsArgOperRes(const irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    return irv7n_IsInChain(oper->resultsList, a);
}

bool irv7n_IsArgOperArgList(irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* x = irv7n_GetOperFirstArgList(oper, &s); x != nullptr;
         x = irv7n_GetOperNextArgList(&s))
        if (x == a) return true;
    return false;
}

static bool irv7n_IsFrameReg(const irv7n_Operand_r* a, irv7n_Reg_r (*get)(void*))
{
    return irv7n_InGroup(irv7n_GetOperandType(a), IRV7N_REG_TYPES) &&
           irv7n_GetOperandReg(a) == get(irv7n_GetEntryIR(a));
}

bool irv7n_IsArgGOTReg(const irv7n_Operand_r* a) { return irv7n_IsFrameReg(a, irv7n_GetIRLayoutGOTReg); }
bool irv7n_IsArgFPReg(const irv7n_Operand_r* a) { return irv7n_IsFrameReg(a, irv7n_GetIRLayoutFPReg); }
bool irv7n_IsArgSPReg(const irv7n_Operand_r* a) { return irv7n_IsFrameReg(a, irv7n_GetIRLayoutSPReg); }
bool irv7n_IsArgFSPReg(const irv7n_Operand_r* a) { return irv7n_IsArgFPReg(a) || irv7n_IsArgSPReg(a); }

bool irv7n_IsRegAddrFP(void* ir, int number)
{
    return (uint32_t)number == (uint32_t)irv7n_GetIRLayoutFPReg(ir);
}

int irv7n_GetConstAddrVSO(void* ir, const void* constant, unsigned lit_kind)
{
    if (lit_kind != 5 || const_GetType(constant) != const_TYPE_ADDR) return -1;
    int sym = (int)(uint32_t)const_GetIntConstZExtValue(const_GetAddrBase(constant));
    int n = irv7n_FindVSOBySym(ir, sym);
    VYQ_CHECK(n >= 0, "stack-object symbol not in its procedure");
    return n;
}

int irv7n_GetOperandVSO(const irv7n_Operand_r* a)
{
    if (irv7n_GetOperandType(a) != IRV7N_OPND_LIT_ADDR) return -1;
    return irv7n_GetConstAddrVSO(irv7n_GetEntryIR(a), a->value.constant, irv7n_GetOperandLitKind(a));
}

list_Unit_r* irv7n_GetOperandAsmParamsList(const irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    unsigned param = (a->descr >> 10) & 255;
    if (param == 255 || irv7n_GetOperName(oper) != IRV7N_OP_ASM_GNU) return nullptr;
    const irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr(oper);
    if (d == nullptr) return nullptr;
    list_Unit_r* first = nullptr;
    list_Unit_r* last = nullptr;
    for (uint32_t i = 0; i < d->numOperands; i++) {
        if (irv7n_GetAsmOperandParamNum(&d->operands[i]) != param) continue;
        list_Unit_r* u = list_InsIntDir(last, 0, (int)i);
        if (first == nullptr) first = u;
        last = u;
    }
    return first;
}

unsigned irv7n_GetOperandLitKind(const irv7n_Operand_r* a) { return a->lit >> 28; }

void irv7n_SetOperandLitKind(irv7n_Operand_r* a, unsigned kind)
{
    a->lit = (a->lit & 0x0FFFFFFFu) | ((kind & 15u) << 28);
}

bool irv7n_IsOperandLitAddrVSO(const irv7n_Operand_r* a)
{
    return irv7n_GetOperandType(a) == IRV7N_OPND_LIT_ADDR && irv7n_GetOperandLitKind(a) == 5;
}

bool irv7n_IsOperandLitAddrAbs(const irv7n_Operand_r* a)
{
    return irv7n_GetOperandType(a) == IRV7N_OPND_LIT_ADDR && irv7n_GetOperandLitKind(a) == 0;
}

int irv7n_GetLitAddrSymAddend(const irv7n_Operand_r* a, uint64_t* addend)
{
    void* c = a->value.constant;
    if (addend != nullptr) *addend = const_GetIntConstZExtValue(const_GetAddrOffset(c));
    return (int)(uint32_t)const_GetIntConstZExtValue(const_GetAddrBase(c));
}

bool irv7n_IsOperandZero(const irv7n_Operand_r* a)
{
    unsigned type = irv7n_GetOperandType(a);
    if (irv7n_InGroup(type, IRV7N_CONST_TYPES)) {
        const void* c = a->value.constant;
        return c != nullptr && const_GetType(c) == const_TYPE_INT && const_IsIntConstZero(c);
    }
    return type == IRV7N_OPND_GLOBAL && a->value.reg.regNum == 0;
}

void* irv7n_GetHashTblByOperand(void* const* tables, unsigned format, unsigned type)
{
    // Columns: format 4, format 8 or 10, format 16; -1 for none.
    static const signed char index[9][3] = {
        {-1, -1, -1}, {1, 6, 11}, {17, 18, 19}, {2, 7, 12}, {3, 8, 13},
        {4, 9, 14},   {5, 10, -1}, {15, 15, 15}, {20, 21, 22}};
    if (type == IRV7N_OPND_VIRT_PRED) return tables[15];
    if (type == 0 || type > 8) return nullptr;
    int column = format == 4 ? 0 : format == 8 || format == 10 ? 1 : format == 16 ? 2 : -1;
    if (column < 0) return nullptr;
    // System registers have no 80-bit values.
    if (type == IRV7N_OPND_SYSTEM && format == 10) return nullptr;
    int i = index[type][column];
    return i < 0 ? nullptr : tables[i];
}

static const mdes_OperOperandsDescr_r* irv7n_GetDescr(unsigned name)
{
    return mdes_GetOperNameOperandsDescr(name);
}

// Calls, returns and inline assembly take further arguments beyond their fixed ones.
static bool irv7n_IsVarArgsName(unsigned name)
{
    return (name >= IRV7N_OP_CALL && name <= IRV7N_OP_IINVOKEDq) ||
           (name >= IRV7N_OP_RETURN && name <= IRV7N_OP_LEAF_RETURN) || name == IRV7N_OP_ASM_GNU;
}

static const mdes_OperandDescr_r* irv7n_GetArgDescr(const mdes_OperOperandsDescr_r* d, int n)
{
    static const mdes_OperandDescr_r none = {};
    return n >= 1 && n <= 4 ? &d->args[n - 1] : &none;
}

unsigned irv7n_GetOperResFmt(const irv7n_Oper_r* oper)
{
    return irv7n_GetDescr(irv7n_GetOperName(oper))->res.format;
}

unsigned irv7n_GetOperArgFormatByDescr(const irv7n_Oper_r* oper, int n)
{
    if (irv7n_IsOperGuarded(oper) && n == irv7n_GetOperPredctPos(oper)) return 18;
    unsigned name = irv7n_GetOperName(oper);
    const mdes_OperOperandsDescr_r* d = irv7n_GetDescr(name);
    if (irv7n_IsVarArgsName(name) && n > d->fixedArgs) return 19;
    return irv7n_GetArgDescr(d, n)->format;
}

bool irv7n_IsOperArgFloat(const irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    if (!irv7n_InGroup(irv7n_GetOperandType(a), IRV7N_REG_TYPES)) return false;
    const mdes_OperOperandsDescr_r* d = irv7n_GetDescr(irv7n_GetOperName(oper));
    if (d->hasResult && a == oper->resultsList) return (d->floatMask >> 4) & 1;
    int n = irv7n_GetOperArgNum(oper, a);
    return n >= 1 && n <= 7 && ((d->floatMask >> n) & 1);
}

bool irv7n_IsOperandCanContainConstByName(unsigned name, int n, const void* constant)
{
    const mdes_OperOperandsDescr_r* d = irv7n_GetDescr(name);
    if (irv7n_IsVarArgsName(name) && n > d->fixedArgs) return false;
    const mdes_OperandDescr_r* e = irv7n_GetArgDescr(d, n);
    if (e->format == 10) return false;
    if (const_GetType(constant) == const_TYPE_ADDR)
        return (e->flags & ((1u << 15) | (1u << 16) | (1u << 18) | (1u << 20))) != 0;
    if ((e->flags & (1u << 14)) == 0) return false;
    return e->immWidth == 0 || const_IsConstReprInNBit(constant, e->immWidth, 1);
}

bool irv7n_IsOperandCanContainConst(const irv7n_Oper_r* oper, const irv7n_Operand_r* a,
                                    const void* constant)
{
    return irv7n_IsOperandCanContainConstByName(irv7n_GetOperName(oper),
                                                irv7n_GetOperArgNum(oper, a), constant);
}
