// Memory-access constructors: loads and stores of variables and of address pairs, the address
// operands of an object's layout, global-offset-table loads and thread-local address sequences.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7nopt_memaccess.h"

#include "dataflow/predicates/pca_ppgindex.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/scr.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

#define N(x) IRV7N_OP_##x

// Literal kinds of address and integer operands made here.
enum irv7nopt_LitKind_t : unsigned {
    IRV7NOPT_LIT_ABS = 0,
    IRV7NOPT_LIT_VSO = 5,
    IRV7NOPT_LIT_TLS_GD_HI = 6,
    IRV7NOPT_LIT_TLS_GD_LO = 7,
    IRV7NOPT_LIT_TLS_IE = 9,
    IRV7NOPT_LIT_INT = 11,
};

static const irv7n_Layout_r* irv7nopt_ObjLayout(const void* obj)
{
    return obj == nullptr ? nullptr : (const irv7n_Layout_r*)((const wuq_Obj_r*)obj)->llir_layout;
}

static irv7n_Operand_r irv7nopt_IntRecord(uint64_t v, unsigned format, unsigned litKind)
{
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeIntConst(format == 8 ? 64 : 32, v), format);
    irv7n_SetOperandLitKind(&a, litKind);
    return a;
}

// An address literal of symbol sym plus addend, 64-bit (format 8) or 32-bit (format 4).
static irv7n_Operand_r irv7nopt_AddrRecord(int sym, int64_t addend, unsigned format, unsigned litKind)
{
    unsigned bits = format == 8 ? 64 : 32;
    void* c = const_MakeAddrConst(bits, const_MakeIntConst(bits, (uint64_t)(int64_t)sym),
                                  const_MakeIntConst(bits, (uint64_t)addend), const_ADDR_BASE_CONST);
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, c, format);
    irv7n_SetOperandType(&a, IRV7N_OPND_LIT_ADDR);
    irv7n_SetOperandLitKind(&a, litKind);
    return a;
}

// A register operand record; a physical register is reserved in its table first.
static irv7n_Operand_r irv7nopt_RegRecord(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7n_Operand_r* t = irv7nopt_MakeRegArg(ir, reg, format);
    irv7n_Operand_r a = *t;
    irv7nopt_DeleteTempOperand(t);
    a.next = nullptr;
    return a;
}

// A plain copy of an operation's result record, to pass as an argument.
static irv7n_Operand_r* irv7nopt_ResultTemp(irv7n_Oper_r* op)
{
    VYQ_CHECK(op->resultsList != nullptr, "memory access without a result");
    return irv7nopt_GetOperandCopy(op->resultsList);
}

int irv7nopt_InitOperandsByObjectPart(void* ir, irv7n_Operand_r* pair, const void* obj, int offset)
{
    const irv7n_Layout_r* l = irv7nopt_ObjLayout(obj);
    if (l == nullptr) return 2;
    switch (l->locKind) {
    case IRV7N_LOC_FRAME:
        pair[0] = irv7nopt_RegRecord(ir, irv7n_GetIRLayoutFPReg(ir), 8);
        pair[1] = irv7nopt_IntRecord((uint64_t)(int64_t)(irv7n_GetLayoutStack(l) + offset), 8, IRV7NOPT_LIT_INT);
        break;
    case IRV7N_LOC_VSO:
        // The part offset is not in the literal: the object offset of the access records it.
        pair[0] = irv7nopt_RegRecord(ir, irv7n_GetIRLayoutFPReg(ir), 8);
        pair[1] = irv7nopt_AddrRecord(irv7n_GetVSOSym(ir, (int)irv7n_GetLayoutStackVSO(l)), 0, 8, IRV7NOPT_LIT_VSO);
        break;
    case IRV7N_LOC_SYM:
        pair[0] = irv7nopt_AddrRecord((int)l->loc, (int64_t)l->loc2 + offset, 8, IRV7NOPT_LIT_ABS);
        pair[1] = irv7nopt_IntRecord(0, 8, IRV7NOPT_LIT_INT);
        break;
    default:
        break;
    }
    return 2;
}

int irv7nopt_InitOperandsByObject(void* ir, irv7n_Operand_r* operands, const void* obj)
{
    const irv7n_Layout_r* l = irv7nopt_ObjLayout(obj);
    if (l == nullptr || l->locKind == IRV7N_LOC_NONE || l->locKind >= IRV7N_LOC_SYM18)
        return irv7nopt_InitOperandsByObjectPart(ir, operands, obj, 0);
    irv7n_Reg_r reg = irv7nopt_MakeReg(l->locKind, (int)l->loc);
    if (l->locKind == IRV7N_OPND_VIRT_PRED) {
        operands[0] = irv7nopt_InitPredctOperand(reg, 1);
        return 1;
    }
    unsigned f = l->size > 4 ? (unsigned)l->size : 4u;
    // A kind without a table keeps no formats, so none of its registers is known to be 80-bit.
    if (l->size == 8 && (int)l->loc < irv7nopt_GetIRRegNum(ir, l->locKind) && irv7nopt_IsReg80(ir, reg)) f = 10;
    irv7n_InitStrOperand(&operands[0]);
    irv7n_SetOperandType(&operands[0], l->locKind);
    irv7n_SetOperandFormat(&operands[0], f);
    operands[0].value.reg.regNum = (int32_t)l->loc;
    return 1;
}

irv7n_Oper_r* irv7nopt_MakeOperAddrLoad(const void* obj, irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    const irv7n_Layout_r* l = irv7nopt_ObjLayout(obj);
    VYQ_CHECK(l != nullptr && l->locKind == IRV7N_LOC_SYM, "table load of an object not static");
    irv7n_Operand_r args[2] = {irv7nopt_RegRecord(ir, irv7n_GetIRLayoutGOTReg(ir), 8),
                               irv7nopt_AddrRecord((int)l->loc, l->loc2, 8, irv7nopt_GetRelTypeBySym(obj))};
    unsigned ext = 0;
    unsigned name = irv7nopt_GetOperLoadNameBySize(64, 0, &ext, 64, 0);
    // The loaded address is a variable of its own; a form without a procedure (a copy being
    // made) can only give it a register.
    void* proc = irv7n_GetIRRec(ir)->proc;
    irv7n_Operand_r res[2];
    if (proc != nullptr) irv7nopt_InitOperandsByObject(ir, res, irv7nopt_NewVirtObj(wuq_SInt64Class, proc));
    else irv7nopt_InitNewVirtRegArg(ir, &res[0], 8, 0);
    irv7n_Oper_r* defs[2] = {nullptr, nullptr};
    irv7n_Oper_r* load = irv7nopt_MakeOperInternal(name, args, defs, 2, &res[0], 1, nullptr, after);
    // The address of a variable marked constant never changes: range analysis may rely on it.
    if ((irv7n_OperNameAttrTable[name].flags & IRV7N_ATTR_LOAD) && (((const wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_CONST))
        irv7nopt_SetOperConstAddrLoad(load, 1);
    // On the paths of the operation it follows.
    if (proc != nullptr && wuq_GetProcState(proc, (wuq_ProcStateType_t)17)) pca_InheriteOperPPGIndexList(after, load);
    return load;
}

irv7n_Oper_r* irv7nopt_InitOperandsByObjPIC(const void* obj, int offset, irv7n_Operand_r* pair,
                                            irv7n_Oper_r** defs, irv7n_Oper_r* after)
{
    irv7n_Oper_r* load = irv7nopt_MakeOperAddrLoad(obj, after);
    irv7n_Operand_r off = irv7nopt_IntRecord((uint64_t)(int64_t)offset, 8, IRV7NOPT_LIT_ABS);
    pair[0] = off;
    pair[1] = *load->resultsList;
    pair[1].next = nullptr;
    pair[1].descr &= ~(1u << 31);
    if (defs != nullptr) {
        defs[0] = nullptr;
        defs[1] = load;
    }
    return load;
}

// ---- Loads -------------------------------------------------------------------------------------

static bool irv7nopt_IsSignedClass(const void* cls)
{
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_INT && wuq_IsClassSigned(cls);
}

static const void* irv7nopt_ObjClass(const void* obj) { return obj == nullptr ? nullptr : ((const wuq_Obj_r*)obj)->cls; }

static irv7n_Oper_r* irv7nopt_Load(const irv7n_Operand_r* addr, irv7n_Oper_r* const* defs, irv7n_Operand_r* res,
                                   void* obj, unsigned bits, bool isSigned, bool allowExtension, unsigned floating,
                                   irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    unsigned form = irv7n_GetOperandFormat(&addr[0]) == 16 ? 128 : 64;
    unsigned needExt = 0;
    unsigned name = irv7nopt_GetOperLoadNameBySize(bits, isSigned, &needExt, form, floating);
    bool ext = needExt != 0 && allowExtension;
    irv7n_Operand_r* args[2] = {irv7nopt_NewTempOperand(ir, &addr[0]), irv7nopt_NewTempOperand(ir, &addr[1])};
    irv7n_Oper_r* none[2] = {nullptr, nullptr};
    irv7n_Operand_r* loadRes = !ext && res != nullptr ? irv7nopt_NewTempOperand(ir, res) : nullptr;
    irv7n_Oper_r* load = irv7nopt_MakeOperByName(name, args, 2, defs != nullptr ? defs : none, loadRes, after);
    irv7nopt_SetOperObj(load, obj);
    if (!ext) return load;
    uint64_t descr = irv7n_GetGETFDescrByParams(4, bits, 0, isSigned);
    irv7n_Operand_r d = irv7nopt_IntRecord(descr, 4, IRV7NOPT_LIT_INT);
    irv7n_Operand_r* gargs[2] = {irv7nopt_ResultTemp(load), irv7nopt_NewTempOperand(ir, &d)};
    irv7n_Oper_r* gdefs[2] = {load, nullptr};
    return irv7nopt_MakeOperByName(N(GETFs), gargs, 2, gdefs, res != nullptr ? irv7nopt_NewTempOperand(ir, res) : nullptr,
                                   load);
}

irv7n_Oper_r* irv7nopt_MakeOperSizeLoad(const irv7n_Operand_r* addr, irv7n_Oper_r* const* defs,
                                        irv7n_Operand_r* res, void* obj, unsigned bits, unsigned allowExtension,
                                        unsigned floating, unsigned, irv7n_Oper_r* after)
{
    return irv7nopt_Load(addr, defs, res, obj, bits, irv7nopt_IsSignedClass(irv7nopt_ObjClass(obj)),
                         allowExtension != 0, floating, after);
}

irv7n_Oper_r* irv7nopt_MakeOperLoadSxt(const irv7n_Operand_r* addr, irv7n_Operand_r* res, void* obj,
                                       irv7n_Oper_r* after)
{
    const void* cls = irv7nopt_ObjClass(obj);
    VYQ_CHECK(cls != nullptr, "load of a variable without a class");
    if (wuq_GetClassName(cls) == WUQ_CLASS_ARRAY) cls = wuq_FindClassArrayBaseClass(cls);
    return irv7nopt_Load(addr, nullptr, res, obj, (unsigned)wuq_GetClassDataBitSize(cls), irv7nopt_IsSignedClass(cls),
                         true, wuq_GetClassName(cls) == WUQ_CLASS_FLOAT, after);
}

irv7n_Oper_r* irv7nopt_MakeOperLoad(irv7n_Operand_r* base, void* obj, unsigned bytes, irv7n_Oper_r* def,
                                    irv7n_Oper_r* after)
{
    irv7n_Operand_r addr[2] = {*base, irv7nopt_IntRecord(0, irv7n_GetOperandFormat(base) == 8 ? 8 : 4, IRV7NOPT_LIT_INT)};
    irv7n_Oper_r* defs[2] = {def, nullptr};
    irv7nopt_DeleteTempOperand(base);
    return irv7nopt_MakeOperSizeLoad(addr, defs, nullptr, obj, bytes * 8, 1, 0, 0, after);
}

// ---- Stores ------------------------------------------------------------------------------------

static unsigned irv7nopt_MoveNameByFormat(unsigned f)
{
    return f == 4 ? N(MOVs) : f == 8 ? N(MOVd) : f == 10 ? N(MOVx) : N(MOVq);
}

// A constant value goes into a register first; the move is returned (null when none was needed)
// and the value record becomes its result.
static irv7n_Oper_r* irv7nopt_MaterialiseValue(irv7n_Operand_r* value, irv7n_Oper_r* def, bool floating,
                                               irv7n_Oper_r* after)
{
    if (!irv7n_IsOperandConst(value)) return nullptr;
    void* ir = irv7n_GetEntryIR(after);
    unsigned f = irv7n_GetOperandFormat(value);
    bool floatConst = value->value.constant != nullptr && const_GetType(value->value.constant) == 1;
    irv7n_Operand_r res;
    irv7nopt_InitNewVirtRegArg(ir, &res, f, floating && floatConst);
    irv7n_Oper_r* defs[1] = {def};
    irv7n_Oper_r* mov = irv7nopt_MakeOperInternal(irv7nopt_MoveNameByFormat(f), value, defs, 1, &res, 1, nullptr, after);
    *value = *mov->resultsList;
    value->next = nullptr;
    value->descr &= ~(1u << 31);
    return mov;
}

irv7n_Oper_r* irv7nopt_MakeOperSizeStore(irv7n_Operand_r* addr, void* obj, unsigned bits,
                                         const irv7n_Operand_r* value, irv7n_Oper_r* def, unsigned floating,
                                         unsigned, irv7n_Oper_r* after)
{
    addr[2] = *value;
    addr[2].next = nullptr;
    irv7n_Oper_r* mov = irv7nopt_MaterialiseValue(&addr[2], def, floating != 0, after);
    if (mov != nullptr) {
        def = mov;
        after = mov;
    }
    unsigned form = irv7n_GetOperandFormat(&addr[0]) == 16 ? 128 : 64;
    unsigned name = irv7nopt_GetOperStoreNameBySize(bits, form, floating);
    irv7n_Oper_r* defs[3] = {nullptr, nullptr, def};
    irv7n_Oper_r* st = irv7nopt_MakeOperInternal(name, addr, defs, 3, nullptr, 0, nullptr, after);
    irv7nopt_SetOperObj(st, obj);
    return st;
}

irv7n_Oper_r* irv7nopt_MakeOperStore(irv7n_Operand_r* base, irv7n_Operand_r* value, void* obj, unsigned bytes,
                                     irv7n_Oper_r* def, irv7n_Oper_r* after)
{
    irv7n_Operand_r addr[3] = {*base, irv7nopt_IntRecord(0, irv7n_GetOperandFormat(base) == 8 ? 8 : 4, IRV7NOPT_LIT_INT)};
    irv7n_Operand_r v = *value;
    irv7nopt_DeleteTempOperand2(base, value);
    return irv7nopt_MakeOperSizeStore(addr, obj, bytes * 8, &v, def, 0, 0, after);
}

irv7n_Oper_r* irv7nopt_MakeOperStoreToNULL(irv7n_Operand_r* value, irv7n_Oper_r* def, irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(value);
    VYQ_CHECK(f == 4 || f == 8, "store to null of an odd format");
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Operand_r zero = irv7nopt_IntRecord(0, 8, IRV7NOPT_LIT_INT);
    irv7n_Operand_r* args[3] = {irv7nopt_NewTempOperand(ir, &zero), irv7nopt_NewTempOperand(ir, &zero), value};
    irv7n_Oper_r* defs[3] = {nullptr, nullptr, def};
    return irv7nopt_MakeOperByName(f == 8 ? N(STD) : N(STW), args, 3, defs, nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperWriteToObjPart(void* obj, int offset, unsigned bytes, const irv7n_Operand_r* value,
                                              irv7n_Oper_r* after)
{
    irv7n_Operand_r addr[3];
    irv7nopt_InitOperandsByObjectPart(irv7n_GetEntryIR(after), addr, obj, offset);
    irv7n_Oper_r* st = irv7nopt_MakeOperSizeStore(addr, obj, bytes * 8, value, nullptr, 0, 0, after);
    irv7nopt_SetOperObjOffset(st, offset);
    return st;
}

// ---- Addresses ---------------------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_MakeOperMoveAddr(const void* obj, irv7n_Oper_r* after)
{
    const irv7n_Layout_r* l = irv7nopt_ObjLayout(obj);
    VYQ_CHECK(l != nullptr && l->locKind == IRV7N_LOC_SYM, "address move of an object not static");
    irv7n_Operand_r a = irv7nopt_AddrRecord((int)l->loc, l->loc2, 4, irv7nopt_GetRelTypeBySym(obj));
    return irv7nopt_MakeOperMovInternal(N(MOVs), irv7nopt_NewTempOperand(irv7n_GetEntryIR(after), &a), nullptr,
                                        nullptr, after);
}

irv7n_Operand_r* irv7nopt_CalcMOpAddr(irv7n_Oper_r* memop)
{
    int n = irv7nopt_GetLdStOperNumAddrArgs(memop);
    irv7n_Operand_r* a = irv7n_GetOperArg(memop, 1);
    if (n == 1) return a;
    if (n != 2) return nullptr;
    irv7n_Operand_r* b = irv7n_GetOperArg(memop, 2);
    unsigned f = irv7n_GetOperandFormat(a);
    unsigned name = f == 1 || f == 2 || f == 4 ? N(ADDs) : N(ADDd);
    irv7n_Oper_r* add = irv7nopt_MakeOperArith2(name, irv7nopt_GetOperandCopy(a), nullptr, irv7nopt_GetOperandCopy(b),
                                                nullptr, nullptr, memop->prev);
    return add->resultsList;
}

irv7n_Oper_r* irv7nopt_MakeRdWrObjOper(void* obj, irv7n_Oper_r* after)
{
    irv7n_Oper_r* op = irv7nopt_MakeOper0(irv7n_GetEntryIR(after), N(RDWROBJ_OP), after);
    irv7nopt_SetOperObj(op, obj);
    return op;
}

int irv7nopt_GetObjSymbolIndex(const void* obj)
{
    const irv7n_Layout_r* l = irv7nopt_ObjLayout(obj);
    VYQ_CHECK(l != nullptr, "symbol of an object without layout");
    return (int)l->loc;
}

int irv7nopt_CreateProcSymbolIndex(const char* name)
{
    int sym = symtab_FindSymByName(name);
    return sym != 0 ? sym : symtab_CreateSymFunc(name, symtab_SecUNDEF, 1, 0);
}

// ---- Thread-local addresses --------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_InitAddrTLSnoPIC(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    int got = symtab_FindSymByName("_GLOBAL_OFFSET_TABLE_");
    if (got == 0) got = symtab_CreateSymNoType("_GLOBAL_OFFSET_TABLE_", symtab_SecUNDEF, 1);
    irv7n_Operand_r gotAddr = irv7nopt_AddrRecord(got, 0, 8, IRV7NOPT_LIT_ABS);
    irv7n_Oper_r* mov = irv7nopt_MakeOperMovInternal(N(MOVd), irv7nopt_NewTempOperand(ir, &gotAddr), nullptr,
                                                     nullptr, after);
    irv7n_Operand_r slot = irv7nopt_AddrRecord(sym, 0, 8, IRV7NOPT_LIT_TLS_IE);
    irv7n_Operand_r* largs[2] = {irv7nopt_ResultTemp(mov), irv7nopt_NewTempOperand(ir, &slot)};
    irv7n_Oper_r* none[2] = {nullptr, nullptr};
    irv7n_Oper_r* ld = irv7nopt_MakeOperByName(N(LDD), largs, 2, none, nullptr, mov);
    // The thread pointer is %g7; frimo holds it, like every integer register, as 32 bits (a
    // 64-bit value would need the pair %g7, %g8, which does not exist).
#ifdef VYQ_FRIMO32
    irv7n_Operand_r tp = irv7nopt_RegRecord(ir, irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, 7), 4);
#else
    irv7n_Operand_r tp = irv7nopt_RegRecord(ir, irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, 7), 8);
#endif
    irv7n_Operand_r* aargs[2] = {irv7nopt_NewTempOperand(ir, &tp), irv7nopt_ResultTemp(ld)};
    irv7n_Oper_r* adefs[2] = {nullptr, ld};
    irv7n_Oper_r* add = irv7nopt_MakeOperByName(N(ADDd), aargs, 2, adefs, nullptr, ld);
    *out = add->resultsList;
    return add;
}

irv7n_Oper_r* irv7nopt_InitAddrTLSPIC(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Oper_r* none[2] = {nullptr, nullptr};
    irv7n_Oper_r* loads[2];
    irv7n_Oper_r* pos = after;
    for (int i = 0; i < 2; i++) {
        irv7n_Operand_r base = irv7nopt_RegRecord(ir, irv7n_GetIRLayoutGOTReg(ir), 8);
        irv7n_Operand_r slot = irv7nopt_AddrRecord(sym, 0, 8, i == 0 ? IRV7NOPT_LIT_TLS_GD_HI : IRV7NOPT_LIT_TLS_GD_LO);
        irv7n_Operand_r* args[2] = {irv7nopt_NewTempOperand(ir, &base), irv7nopt_NewTempOperand(ir, &slot)};
        pos = loads[i] = irv7nopt_MakeOperByName(N(LDD), args, 2, none, nullptr, pos);
    }
    irv7n_Operand_r* target = irv7nopt_MakeConstArg(ir, irv7n_MakeAddrConst(irv7nopt_CreateProcSymbolIndex("__tls_get_addr"), 0));
    irv7n_SetOperandFormat(target, 8);
    irv7n_Operand_r* cargs[1] = {target};
    irv7n_Oper_r* call = irv7nopt_MakeOperByName(N(CALL), cargs, 1, none, nullptr, pos);
    irv7nopt_SetOperObj(call, irv7nopt_FindCallObjByName("__tls_get_addr"));
    // The call's global-entry and library-call attribute bits are the translation's to give:
    // this sequence is built here, not yet printed.
    irv7nopt_CorrectStackForCallArgs(call);
    uint32_t* lp = irv7n_GetIRRec(ir)->layoutProc;
    if (lp != nullptr && lp[IRV7N_LP_STACK_SIZE] < 16) lp[IRV7N_LP_STACK_SIZE] = 16;
    for (int i = 0; i < 2; i++) {
        irv7n_Operand_r a = *loads[i]->resultsList;
        a.next = nullptr;
        a.descr = (a.descr & ~(1u << 31) & ~(127u << 3)) | ((unsigned)i << 3);
        irv7n_AddArgToOperAddOpnds(irv7nopt_NewTempOperand(ir, &a), call);
    }
    irv7n_Operand_r* r = irv7nopt_MakeRegArg(ir, irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 4), 4);
    r->descr = (r->descr & ~(127u << 3)) | (2u << 3);
    *out = irv7n_AddResToOperAddOpnds(r, call);
    return call;
}

irv7n_Oper_r* irv7nopt_InitAddrTLS(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after)
{
    if (scr_GetBoolOptionWithDefault("pic", 0)) return irv7nopt_InitAddrTLSPIC(out, sym, after);
    return irv7nopt_InitAddrTLSnoPIC(out, sym, after);
}
