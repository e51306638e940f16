// Operands the optimising phases make on the spot (constants, fixed and new virtual registers,
// predicates) and the renaming of registers inside operations with exact counters.
#define VYQ_FRIMO32_PER_BUILD // operation names are tested by this build's numbers
#include "irv7n/irv7nopt_makers.h"

#include <initializer_list>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/arith/float.h"
#include "support/arith/qp.h"
#include "irv7n/irv7n_vso.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_object.h"

#define N(x) IRV7N_OP_##x

static irv7n_Operand_r* irv7nopt_Temp(void* ir, const irv7n_Operand_r& a)
{
    return irv7nopt_NewTempOperand(ir, &a);
}

static unsigned irv7nopt_FormatBySize(unsigned bits)
{
    return bits <= 32 ? 4 : bits <= 64 ? 8 : bits <= 80 ? 10 : 16;
}

irv7n_Operand_r* irv7nopt_MakeConstIntArg(uint64_t value, unsigned format, const void* context)
{
    unsigned bits = format == 8 || format == 10 ? 64 : format == 16 ? 128 : 32;
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeIntConst(bits, value), format == 10 ? 8 : format);
    return irv7nopt_Temp(irv7n_GetEntryIR(context), a);
}

irv7n_Operand_r* irv7nopt_MakeConstArg(void* ir, void* constant)
{
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, constant, irv7nopt_FormatBySize(const_GetSize(constant)));
    return irv7nopt_Temp(ir, a);
}

irv7n_Operand_r* irv7nopt_MakeConstIntArgBin(const unsigned char* bytes, unsigned format, const void* context)
{
    unsigned bits = format == 8 || format == 10 ? 64 : format == 16 ? 128 : 32;
    return irv7nopt_MakeConstArg(irv7n_GetEntryIR(context), const_MakeIntFromBinVal(bits, bytes));
}

irv7n_Operand_r* irv7nopt_MakeConstFloatArg(double value, unsigned format, const void* context)
{
    qp_LongDouble_t q;
    _Qp_dtoq(&q, value);
    unsigned bits = format == 8 ? 64 : format == 16 ? 128 : 32;
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeFloatConstHost(bits, q), format);
    return irv7nopt_Temp(irv7n_GetEntryIR(context), a);
}

irv7n_Operand_r* irv7nopt_MakeConstVSOAddrArg(void* ir, int vso, uint64_t offset)
{
    void* base = const_MakeIntConst(64, (uint64_t)(int64_t)irv7n_GetVSOSym(ir, vso));
    void* c = const_MakeAddrConst(64, base, const_MakeIntConst(64, offset), const_ADDR_BASE_CONST);
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, c, irv7nopt_FormatBySize(const_GetSize(c)));
    irv7n_SetOperandLitKind(&a, 5);
    return irv7nopt_Temp(ir, a);
}

irv7n_Operand_r* irv7nopt_MakeConstFloatArgByInt(uint64_t bits, unsigned format, const void* context)
{
    float_Float_t f;
    unsigned width = format == 8 ? 64 : 32;
    float_MakeFromInt(width, width == 64 ? (int64_t)bits : (int64_t)(uint32_t)bits, &f);
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeFloatConst(width, &f), format);
    return irv7nopt_Temp(irv7n_GetEntryIR(context), a);
}

irv7n_Operand_r* irv7nopt_MakeConstAddrArg(void* ir, void* constant)
{
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, constant, 17);
    irv7n_SetOperandType(&a, IRV7N_OPND_LIT_ADDR);
    return irv7nopt_Temp(ir, a);
}

static irv7n_Operand_r irv7nopt_RegOperand(irv7n_Reg_r reg, unsigned format)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7n_SetOperandType(&a, irv7nopt_GetRegKind(reg));
    irv7n_SetOperandFormat(&a, format);
    a.value.reg.regNum = irv7nopt_GetRegNumber(reg);
    return a;
}

irv7n_Operand_r* irv7nopt_MakeRegArg(void* ir, irv7n_Reg_r reg, unsigned format)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if ((irv7n_RegProp[kind].flags & (IRV7N_REGPROP_TABLES | IRV7N_REGPROP_VIRTUAL)) == IRV7N_REGPROP_TABLES)
        irv7nopt_AllocFixedReg(ir, kind, irv7nopt_GetRegNumber(reg), irv7nopt_GetFormatSpan(kind, format));
    return irv7nopt_Temp(ir, irv7nopt_RegOperand(reg, format));
}

irv7n_Operand_r* irv7nopt_MakePredctArg(void* ir, irv7n_Reg_r reg, unsigned patn)
{
    irv7n_Operand_r a = irv7nopt_RegOperand(reg, 18);
    irv7n_SetOperandPredctPatn(&a, patn);
    return irv7nopt_Temp(ir, a);
}

irv7n_Operand_r* irv7nopt_MakeBaseRegArg(void* ir, int number, unsigned format)
{
    return irv7nopt_MakeRegArg(ir, irv7nopt_MakeReg(IRV7N_OPND_OUT, number), format);
}

irv7n_Operand_r* irv7nopt_MakePhysRegArg(void* ir, int number, unsigned format)
{
    return irv7nopt_MakeRegArg(ir, irv7nopt_MakeReg(IRV7N_OPND_IN_LOCAL, number), format);
}

irv7n_Operand_r* irv7nopt_MakeFloatRegArg(void* ir, int number, unsigned format)
{
    return irv7nopt_MakeRegArg(ir, irv7nopt_MakeReg(IRV7N_OPND_FLOAT, number), format);
}

// System and global registers by these makers are not reserved in the table.
irv7n_Operand_r* irv7nopt_MakeSysRegArg(void* ir, int number, unsigned format)
{
    return irv7nopt_Temp(ir, irv7nopt_RegOperand(irv7nopt_MakeReg(IRV7N_OPND_SYSTEM, number), format));
}

irv7n_Operand_r* irv7nopt_MakeGlobRegArg(void* ir, int number, unsigned format)
{
    return irv7nopt_Temp(ir, irv7nopt_RegOperand(irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, number), format));
}

irv7n_Operand_r* irv7nopt_MakePrefArg(void* ir, int value)
{
    return irv7nopt_Temp(ir, irv7nopt_RegOperand(irv7nopt_MakeReg(IRV7N_OPND_PREFETCH, value), 17));
}

irv7n_Operand_r* irv7nopt_MakeZeroRegArg(void* ir, unsigned format)
{
    return irv7nopt_MakeRegArg(ir, irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, 0), format);
}

void irv7nopt_InitNewVirtRegArg(void* ir, irv7n_Operand_r* a, unsigned format, unsigned isFloat)
{
    VYQ_CHECK(format == 1 || format == 2 || format == 4 || format == 8 || format == 10 || format == 16,
              "no class for a new register's format");
    VYQ_CHECK(!isFloat || format >= 4, "no class for a new register's format");
    // VYQ_PENDING("irv7nopt_NewVirtObj"): the register comes straight from the register table;
    // the compiler-made variable that stands for it comes with the register variables. An 80-bit
    // value lives in the floating kind, as its class says.
    unsigned kind = isFloat || format == 10 ? IRV7N_OPND_VIRT_FLOAT : IRV7N_OPND_VIRT_INT;
    *a = irv7nopt_RegOperand(irv7nopt_AllocReg(ir, kind, format), format);
}

irv7n_Operand_r* irv7nopt_MakeNewVRegArg(void* ir, unsigned format, unsigned isFloat)
{
    irv7n_Operand_r a;
    irv7nopt_InitNewVirtRegArg(ir, &a, format, isFloat);
    return irv7nopt_Temp(ir, a);
}

irv7n_Operand_r* irv7nopt_MakeNewVirtRegArg(void* ir, unsigned format)
{
    return irv7nopt_MakeNewVRegArg(ir, format, 0);
}

irv7n_Operand_r* irv7nopt_MakeNewArgByRegArg(const irv7n_Operand_r* a)
{
    void* ir = irv7n_GetEntryIR(a);
    unsigned t = irv7n_GetOperandType(a);
    unsigned format = irv7n_GetOperandFormat(a);
    unsigned kind = 0;
    if (t == 1 || (t >= 3 && t <= 6) || t == 10) kind = IRV7N_OPND_VIRT_INT;
    else if (t == 2 || t == 8) kind = IRV7N_OPND_VIRT_FLOAT;
    else if (t == 7 || t == 11 || t == 12) kind = IRV7N_OPND_VIRT_PRED;
    VYQ_CHECK(kind != 0, "new register like a non-register");
    if (kind == IRV7N_OPND_VIRT_PRED) {
        irv7n_Operand_r p = irv7nopt_RegOperand(irv7nopt_AllocReg(ir, kind, 4), 18);
        irv7n_SetOperandPredctPatn(&p, irv7n_GetOperandPredctPatn(a));
        return irv7nopt_Temp(ir, p);
    }
    return irv7nopt_Temp(ir, irv7nopt_RegOperand(irv7nopt_AllocReg(ir, kind, format), format));
}

unsigned irv7nopt_GetArgFormatBySize(unsigned size)
{
    return size == 8 || size == 10 || size == 16 ? size : 4;
}

// ---- Renaming ----------------------------------------------------------------------------------

static bool irv7nopt_IsCounted(unsigned type) { return (type >= 1 && type <= 8) || type == 10 || type == 12; }

static void irv7nopt_Count(const irv7n_Operand_r* a, bool def, bool use, int delta)
{
    if (!irv7nopt_IsCounted(irv7n_GetOperandType(a))) return;
    if (def) delta > 0 ? irv7nopt_IncrOperandNumDef(a) : irv7nopt_DecrOperandNumDef(a);
    if (use) delta > 0 ? irv7nopt_IncrOperandNumUse(a) : irv7nopt_DecrOperandNumUse(a);
}

static int irv7nopt_RenameOne(irv7n_Oper_r* op, irv7n_Operand_r* x, irv7n_Reg_r oldReg, irv7n_Reg_r newReg,
                              bool isRes)
{
    unsigned t = irv7n_GetOperandType(x);
    if ((t != 1 && t != 2) || t != irv7nopt_GetRegKind(oldReg)) return 0;
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Reg_r r = irv7n_GetOperandReg(x);
    if (irv7nopt_GetRegNumber(irv7nopt_GetAlignedReg(ir, r)) != irv7nopt_GetRegNumber(oldReg)) return 0;
    unsigned s = (irv7nopt_GetAlignedRegInfo(ir, newReg)->flags >> 16) & 255;
    uint32_t mask = s == 0 ? 0 : (1u << (s - 1)) - 1;
    int number = irv7nopt_GetRegNumber(newReg) +
                 (int)((uint32_t)(irv7nopt_GetRegNumber(r) - irv7nopt_GetRegNumber(oldReg)) & mask);
    if (irv7nopt_GetRegKind(newReg) == t && number == irv7nopt_GetRegNumber(r)) {
        x->cachedObj = -1;
        return 1;
    }
    bool rw = irv7nopt_IsOperArgReadWrite(op, x) != 0;
    bool def = isRes || rw, use = !isRes || rw;
    irv7nopt_Count(x, def, use, -1);
    x->value.reg.regNum = number;
    x->cachedObj = -1;
    irv7nopt_Count(x, def, use, 1);
    return 1;
}

static bool irv7nopt_HasAddOperands(unsigned n)
{
    return (n >= N(CALL) && n <= N(IINVOKEDq)) || (n >= N(RETURN) && n <= N(LEAF_RETURN)) ||
           n == N(ASM_GNU) || n == N(PREPARE_GOT);
}

int irv7nopt_RenameVirtRegInOperRes(irv7n_Oper_r* op, irv7n_Reg_r oldReg, irv7n_Reg_r newReg)
{
    unsigned n = irv7n_GetOperName(op);
    if (irv7nopt_HasAddOperands(n)) {
        int any = 0;
        irv7n_Search_t s;
        for (irv7n_Operand_r* x = irv7n_GetOperFirstResList(op, &s); x != nullptr; x = irv7n_GetOperNextResList(&s))
            any |= irv7nopt_RenameOne(op, x, oldReg, newReg, true);
        return any;
    }
    if (!mdes_GetOperNameOperandsDescr(n)->hasResult || op->resultsList == nullptr) return 0;
    return irv7nopt_RenameOne(op, op->resultsList, oldReg, newReg, true);
}

int irv7nopt_RenameVirtRegInOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r oldReg,
                                    irv7n_Reg_r newReg)
{
    return irv7nopt_RenameOne(op, a, oldReg, newReg, false);
}

int irv7nopt_RenameRegInOperRes(irv7n_Oper_r* op, int oldNumber, int newNumber)
{
    irv7n_Operand_r* x = op->resultsList;
    if (!mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->hasResult || x == nullptr) return 0;
    unsigned t = irv7n_GetOperandType(x);
    if (!(t == 1 || t == 2 || t == 3 || t == 4 || t == 8)) return 0;
    void* ir = irv7n_GetEntryIR(op);
    if (irv7nopt_GetAlignedReg(ir, irv7n_GetOperandReg(x)) != irv7n_GetOperandReg(x)) return 0;
    irv7nopt_Count(x, true, false, -1);
    x->value.reg.regNum += newNumber - oldNumber;
    x->cachedObj = -1;
    irv7nopt_Count(x, true, false, 1);
    return 1;
}

irv7n_Reg_r irv7nopt_GetOperandAlignedReg(const irv7n_Operand_r* a)
{
    return irv7nopt_GetAlignedReg(irv7n_GetEntryIR(a), irv7n_GetOperandReg(a));
}

int irv7nopt_IsArgHasDimNum(const irv7n_Operand_r* a)
{
    if (irv7n_GetOperandType(a) != IRV7N_OPND_VIRT_INT) return 0;
    return irv7nopt_GetAlignedRegInfo(irv7n_GetEntryIR(a), irv7n_GetOperandReg(a))->arr_obj != nullptr;
}

int irv7nopt_IsArgRegParam(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    if (!((t >= 1 && t <= 6) || t == 8 || t == 10)) return 0;
    void* sig = irv7nopt_GetIRSignature(irv7n_GetEntryIR(a));
    if (sig == nullptr) return 0;
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    int found = 0;
    // The walk goes to the end, so the signature's cursor is left at rest.
    for (irv7nopt_SigEntry_t e = irv7nopt_GetSignatureFirstArg(sig); e.layout != nullptr;
         e = irv7nopt_GetSignatureNextArg(sig))
        for (const irv7n_Layout_r* l : {e.layout, e.layout2})
            if (l->locKind >= 1 && l->locKind <= 10 && irv7n_GetLayoutReg(l) == reg) found = 1;
    return found;
}

void* irv7nopt_GetOperandClass(irv7n_Operand_r* a)
{
    unsigned f = irv7n_GetOperandFormat(a);
    if (f == 10) return wuq_Float80Class;
    unsigned size = f == 18 ? 0 : f;
    void* obj = irv7nopt_GetOperandObj(a);
    if (obj != nullptr) {
        void* cls = ((wuq_Obj_r*)obj)->cls;
        unsigned kind = cls != nullptr ? wuq_GetClassName(cls) : WUQ_CLASS_VOID;
        if (kind == WUQ_CLASS_BOOL || kind == WUQ_CLASS_INT || kind == WUQ_CLASS_FLOAT) return cls;
        if (kind == WUQ_CLASS_PTR) return wuq_FindClassInt(size, 1);
    }
    if (irv7n_IsOperandPredct(a)) return wuq_BoolClass;
    VYQ_CHECK(f <= 16 || f == 18, "no class for the operand's format");
    unsigned t = irv7n_GetOperandType(a);
    uint32_t flags = t < IRV7N_REG_KINDS ? irv7n_RegProp[t].flags : 0;
    bool reg = (t >= 1 && t <= 6) || t == 8 || t == 10;
    if (reg && (flags & IRV7N_REGPROP_FLOAT) && !(flags & IRV7N_REGPROP_INT)) return wuq_FindClassFloat(size);
    return wuq_FindClassInt(size, 1);
}

void irv7nopt_SetOperandReg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes)
{
    bool rw = irv7nopt_IsOperArgReadWrite(op, a) != 0;
    bool def = isRes != 0 || rw, use = isRes == 0 || rw;
    // The same register given again keeps its counts; subtracting first could release it.
    bool same = irv7n_GetOperandReg(a) == reg;
    if (!same) irv7nopt_Count(a, def, use, -1);
    a->cachedObj = 0;
    a->value.reg.regNum = irv7nopt_GetRegNumber(reg);
    irv7n_SetOperandType(a, irv7nopt_GetRegKind(reg));
    if (!same) irv7nopt_Count(a, def, use, 1);
    irv7n_TouchOper(op);
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(op), IRV7NOPT_TRANSFORM_OPERANDS, op, nullptr);
}
