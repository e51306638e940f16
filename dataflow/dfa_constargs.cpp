// Which node defines an argument's value, and which constant an irv7n argument carries.  The
// finder follows single definitions only: a phi node ends the search without a constant.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_constargs.h"

#include "dataflow/dfa_dug.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_pending33.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_object.h"

// Moves looked through: their source is the first argument.
static const int kMaxMoves = 1024;

static bool IsFixed(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) != 0;
}

static bool IsMove(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_MOVs, IRV7N_OP_FMOVq) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_MOVTs, IRV7N_OP_MOVT_SWPq);
}

static bool IsArrayUnitMove(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP);
}

static bool IsLoad(unsigned n)
{
    return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_LOAD) != 0 && !IsArrayUnitMove(n);
}

static bool IsSignedLoad(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_SLDGDB, IRV7N_OP_SLDGDW) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_SLDB, IRV7N_OP_SLDW);
}

static bool IsValueReg(unsigned t)
{
    return (t >= IRV7N_OPND_VIRT_INT && t <= IRV7N_OPND_SYSTEM) || t == IRV7N_OPND_FLOAT ||
           t == IRV7N_OPND_LOOP_GEN;
}

// The zero register reads as an integer zero of the operand's width.
static void* ZeroOf(const irv7n_Operand_r* a)
{
    if (!IsValueReg(irv7n_GetOperandType(a))) return nullptr;
    irv7n_Reg_r r = irv7n_GetOperandReg(a);
    if (r != (((irv7n_Reg_r)IRV7N_OPND_GLOBAL << 32) | 0u)) return nullptr;
    return const_MakeIntConst(irv7n_GetOperandFormat(a) > 4 ? 64 : 32, 0);
}

static dfa_DUGraph_r* OperDUGraph(const void* oper)
{
    void* proc = irv7n_GetIRRec(graph_GetNodeGraph(oper))->proc;
    return proc != nullptr ? dfa_GetProcDUGraph(proc) : nullptr;
}

void* dfa_GetArgDUFPred(void* oper, void* arg, int* isOper)
{
    auto* a = (irv7n_Operand_r*)arg;
    if (isOper != nullptr) *isOper = 0;
    if (IsFixed(a)) {
        if (isOper != nullptr) *isOper = 1;
        return irv7nopt_GetEdgeDefOper(a);
    }
    void* obj = irv7nopt_GetOperandObj(a);
    void* def = dfa_GetArgDUPred(oper, arg);
    if (obj == nullptr || def == nullptr) return nullptr;
    if (isOper != nullptr) {
        dfa_DUGraph_r* dug = OperDUGraph(oper);
        *isOper = dug != nullptr && dfa_IsOperNode(dug, def) ? 1 : 0;
    }
    return def;
}

void* dfa_GetArgDUFPredOper(void* oper, void* arg)
{
    int isOper = 0;
    void* def = dfa_GetArgDUFPred(oper, arg, &isOper);
    return isOper ? def : nullptr;
}

int dfa_IsConstArgCompileTimeConst(const void* arg)
{
    return irv7n_GetOperandType((const irv7n_Operand_r*)arg) != IRV7N_OPND_LIT_ADDR ? 1 : 0;
}

// A constant operand's constant, or null when it is an address constant not allowed here.
static bool ConstOperand(const irv7n_Operand_r* a, int allowAddr, void** out)
{
    if (!allowAddr && !dfa_IsConstArgCompileTimeConst(a)) return false;
    *out = a->value.constant;
    return true;
}

int dfa_FindArgConstInternal(void* oper, void* arg, int allowAddr, int stopAtPredicated, void** out)
{
    void* scratch = nullptr;
    void** result = out != nullptr ? out : &scratch;
    *result = nullptr;
    auto* a = (irv7n_Operand_r*)arg;
    if (irv7n_IsOperandConst(a)) return ConstOperand(a, allowAddr, result) ? 1 : 0;
    if (void* zero = ZeroOf(a)) {
        *result = zero;
        return 1;
    }
    if (oper == nullptr) return 0;
    dfa_DUGraph_r* dug = OperDUGraph(oper);
    auto* o = (irv7n_Oper_r*)oper;
    for (int steps = 1; steps <= kMaxMoves; steps++) {
        irv7n_Oper_r* d;
        if (IsFixed(a)) {
            d = irv7nopt_GetEdgeDefOper(a);
        } else {
            if (dug == nullptr) return 0;
            d = (irv7n_Oper_r*)dfa_GetArgDUPred(o, a);
            if (d != nullptr && !dfa_IsOperNode(dug, d)) return 0;
        }
        if (d == nullptr) return 0;
        unsigned n = irv7n_GetOperName(d);
        if (IsLoad(n) && irv7nopt_IsOperConstLoad(d)) return dfa_GetConstLoadConst(d, result);
        if (!IsMove(n) || (stopAtPredicated && irv7n_IsOperGuarded(d))) return 0;
        irv7n_Operand_r* s = irv7n_GetOperArg(d, 1);
        if (s == nullptr) return 0;
        if (void* zero = ZeroOf(s)) {
            *result = zero;
            return 1;
        }
        if (irv7n_IsOperandConst(s)) return ConstOperand(s, allowAddr, result) ? 1 : 0;
        a = s;
        o = d;
    }
    return 0;
}

int dfa_GetConstLoadConst(void* load, void** out)
{
    void* scratch = nullptr;
    void** result = out != nullptr ? out : &scratch;
    *result = nullptr;
    auto* l = (irv7n_Oper_r*)load;
    unsigned fmt = irv7n_GetOperResFmt(l);
    void* obj = irv7nopt_GetOperObj(l);
    // A result of no known format gives no constant to make one of.
    if (fmt == 0 || fmt > 8 || obj == nullptr || irv7nopt_GetOperObjOffset(l) != 0) return 0;
    if (((wuq_AsObj(obj)->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT) != 2) return 0;
    void* init = wuq_GetObjInitData(obj);
    if (init == nullptr) return 0;
    wuq_ConstKind_t kind = wuq_GetConstKind(init);
    if (!((kind == WUQ_CONST_INT && wuq_GetConstSize(init) <= 8) || kind == WUQ_CONST_FLOAT)) return 0;
    void* k = wuq_ConvConstET(init);
    uint64_t v = const_GetIntVal(k);
    if (const_GetSize(k) <= 32) v = (uint64_t)(int64_t)(int32_t)(uint32_t)v;
    unsigned n = irv7n_GetOperName(l);
    unsigned w = ((irv7n_OperNameAttrTable[n].flags >> IRV7N_ATTR_SIZE_SHIFT) & 255u) * 8;
    uint64_t e = v;
    if (w > 0 && w < 64) {
        uint64_t mask = (1ull << w) - 1;
        e = v & mask;
        if (IsSignedLoad(n) && (e >> (w - 1)) != 0) e |= ~mask;
    }
    *result = const_GetSize(k) == fmt * 8 && e == v ? k : const_MakeIntConst(fmt * 8, e);
    return 1;
}

uint64_t dfa_GetConstBinVal(const void* constant, int isSigned)
{
    if (const_GetSize(constant) > 32) return const_GetIntVal(constant);
    uint64_t low = const_GetBinaryLow32(constant) & 0xffffffffull;
    return isSigned ? (uint64_t)(int64_t)(int32_t)(uint32_t)low : low;
}

void* dfa_GetArgConst(void* oper, void* arg)
{
    void* c = nullptr;
    dfa_FindArgConstInternal(oper, arg, 0, 0, &c);
    return c;
}

int dfa_FindArgConstIntVal(void* oper, void* arg, int64_t* value)
{
    void* c = dfa_GetArgConst(oper, arg);
    *value = 0;
    if (c == nullptr || const_GetType(c) != const_TYPE_INT) return 0;
    *value = (int64_t)dfa_GetConstBinVal(c, 1);
    return 1;
}

int dfa_FindArgConstUIntVal(void* oper, void* arg, uint64_t* value)
{
    void* c = dfa_GetArgConst(oper, arg);
    *value = 0;
    if (c == nullptr || const_GetType(c) != const_TYPE_INT) return 0;
    *value = dfa_GetConstBinVal(c, 0);
    return 1;
}

int dfa_FindArgConstBinVal(void* oper, void* arg, uint64_t* value)
{
    void* c = dfa_GetArgConst(oper, arg);
    *value = c != nullptr ? dfa_GetConstBinVal(c, 0) : 0;
    return c != nullptr ? 1 : 0;
}

int dfa_FindArgConstBinValAndSize(void* oper, void* arg, uint64_t* value, unsigned* size)
{
    void* c = dfa_GetArgConst(oper, arg);
    *value = c != nullptr ? dfa_GetConstBinVal(c, 0) : 0;
    *size = c != nullptr ? const_GetSize(c) : 0;
    return c != nullptr ? 1 : 0;
}

int dfa_FindArgConstBinQP(void* oper, void* arg, int, uint64_t* low, uint64_t* high)
{
    *high = 0;
    return dfa_FindArgConstBinVal(oper, arg, low);
}

int dfa_FindArgConstQP(void* oper, void* arg, int, void** first, void** second)
{
    *second = nullptr;
    *first = dfa_GetArgConst(oper, arg);
    return *first != nullptr ? 1 : 0;
}

int dfa_IsArgConstSpecified(void* oper, void* arg, uint64_t value)
{
    uint64_t v;
    return dfa_FindArgConstBinVal(oper, arg, &v) && v == value ? 1 : 0;
}

int dfa_IsArgConstIntSpecified(void* oper, void* arg, uint64_t value)
{
    uint64_t v;
    return dfa_FindArgConstUIntVal(oper, arg, &v) && v == value ? 1 : 0;
}

int dfa_IsArgConstBinSpecQP(void* oper, void* arg, int wide, uint64_t low, uint64_t high)
{
    uint64_t l, h;
    if (!dfa_FindArgConstBinQP(oper, arg, wide, &l, &h)) return 0;
    return l == low && (!wide || h == high) ? 1 : 0;
}

int dfa_IsOperMovConst(void* oper)
{
    auto* o = (irv7n_Oper_r*)oper;
    if (!IsMove(irv7n_GetOperName(o))) return 0;
    irv7n_Operand_r* s = irv7n_GetOperArg(o, 1);
    return s != nullptr && dfa_GetArgConst(oper, s) != nullptr ? 1 : 0;
}
