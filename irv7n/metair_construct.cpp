// The meta IR's operation constructors: thin wrappers over the optimiser's constructors that pick
// the operation name from a wuq class or an operand format.
#define VYQ_FRIMO32_PER_BUILD // operation names are chosen by this build's numbers
#include "irv7n/metair_construct.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/ice.h"
#include "wuq/wuq_class.h"

#define N(x) IRV7N_OP_##x

enum metair_FormatTest_t : unsigned { METAIR_FMT_IS4, METAIR_FMT_UPTO4 };

// The 32-bit name or the 64-bit one by the format of a.
static unsigned metair_ByFormat(const irv7n_Operand_r* a, metair_FormatTest_t test, unsigned s, unsigned d)
{
    unsigned f = irv7n_GetOperandFormat(a);
    bool narrow = test == METAIR_FMT_IS4 ? f == 4 : (f == 1 || f == 2 || f == 4);
    return narrow ? s : d;
}

static wuq_ClassName_t metair_Kind(const void* cls) { return wuq_GetClassName(cls); }

static irv7n_Oper_r* metair_Arith2(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return irv7nopt_MakeOperArith2(name, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperAdd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    wuq_ClassName_t k = metair_Kind(cls);
    unsigned name;
    if (k == WUQ_CLASS_INT || k == WUQ_CLASS_PTR) name = metair_ByFormat(a, METAIR_FMT_UPTO4, N(ADDs), N(ADDd));
    else if (k == WUQ_CLASS_FLOAT) name = metair_ByFormat(a, METAIR_FMT_UPTO4, N(FADDs), N(FADDd));
    else VYQ_ICE("meta add of a class not numeric");
    return metair_Arith2(name, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperSub(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    wuq_ClassName_t k = metair_Kind(cls);
    unsigned name;
    if (k == WUQ_CLASS_INT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(SUBs), N(SUBd));
    else if (k == WUQ_CLASS_FLOAT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(FSUBs), N(FSUBd));
    else VYQ_ICE("meta subtract of a class not numeric");
    return metair_Arith2(name, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperMul(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    wuq_ClassName_t k = metair_Kind(cls);
    unsigned name;
    if (k == WUQ_CLASS_INT) name = metair_ByFormat(a, METAIR_FMT_UPTO4, N(MULs), N(MULd));
    else if (k == WUQ_CLASS_FLOAT) name = metair_ByFormat(a, METAIR_FMT_UPTO4, N(FMULs), N(FMULd));
    else VYQ_ICE("meta multiply of a class not numeric");
    return metair_Arith2(name, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperDiv(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    wuq_ClassName_t k = metair_Kind(cls);
    unsigned name;
    if (k == WUQ_CLASS_INT && wuq_IsClassSigned(cls)) name = metair_ByFormat(a, METAIR_FMT_IS4, N(SDIVs), N(SDIVd));
    else if (k == WUQ_CLASS_INT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(UDIVs), N(UDIVd));
    else if (k == WUQ_CLASS_FLOAT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(FDIVs), N(FDIVd));
    else VYQ_ICE("meta divide of a class not numeric");
    return metair_Arith2(name, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperUDiv(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                  irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_ByFormat(a, METAIR_FMT_IS4, N(UDIVs), N(UDIVd)), a, da, b, db, res, pos);
}

irv7n_Oper_r* irv7nopt_MakeOperSHL(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                   irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_ByFormat(a, METAIR_FMT_IS4, N(SHLs), N(SHLd)), a, da, b, db, res, pos);
}

irv7n_Oper_r* irv7nopt_MakeOperSHR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                   irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_ByFormat(a, METAIR_FMT_IS4, N(SHRs), N(SHRd)), a, da, b, db, res, pos);
}

irv7n_Oper_r* irv7nopt_MakeOperSAR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                   irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_ByFormat(a, METAIR_FMT_IS4, N(SARs), N(SARd)), a, da, b, db, res, pos);
}

// Logic on formats 0 to 7 is 32-bit, on 8 64-bit; nothing else has a logic operation.
static unsigned metair_LogicName(const irv7n_Operand_r* a, unsigned s, unsigned d)
{
    unsigned f = irv7n_GetOperandFormat(a);
    VYQ_CHECK(f <= 8, "logic operation on a wide format");
    return f == 8 ? d : s;
}

irv7n_Oper_r* irv7nopt_MakeOperOr(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                  irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_LogicName(a, N(ORs), N(ORd)), a, da, b, db, res, pos);
}

irv7n_Oper_r* irv7nopt_MakeOperAnd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                   irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_Arith2(metair_LogicName(a, N(ANDs), N(ANDd)), a, da, b, db, res, pos);
}

// The smaller (isMin) or larger of a and b: FMIN/FMAX on floating registers, else a signed
// compare and a select under it.
static irv7n_Oper_r* metair_MinMax(bool isMin, irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    metair_CheckLevelIrv7n();
    bool fa = irv7n_GetOperandType(a) == IRV7N_OPND_FLOAT, fb = irv7n_GetOperandType(b) == IRV7N_OPND_FLOAT;
    VYQ_CHECK(fa == fb, "min or max of mixed operand kinds");
    if (fa) {
        unsigned name = isMin ? metair_ByFormat(a, METAIR_FMT_UPTO4, N(FMINs), N(FMINd))
                              : metair_ByFormat(a, METAIR_FMT_UPTO4, N(FMAXs), N(FMAXd));
        return metair_Arith2(name, a, da, b, db, res, pos);
    }
    irv7nopt_DeleteTempOperand(res);
    irv7n_Operand_r* a2 = irv7nopt_GetOperandCopy(a);
    irv7n_Operand_r* b2 = irv7nopt_GetOperandCopy(b);
    irv7n_Oper_r* cmp = irv7nopt_MakeOperCmp(metair_ByFormat(a, METAIR_FMT_UPTO4, N(CMPLs), N(CMPLd)), a, da, b,
                                             db, nullptr, pos);
    irv7n_Operand_r* p = irv7nopt_GetOperandCopy(cmp->resultsList);
    // The select takes its first value where the predicate (a < b) is false.
    if (isMin) return irv7nopt_MakeOperMerge(b2, db, a2, da, p, cmp, nullptr, cmp);
    return irv7nopt_MakeOperMerge(a2, da, b2, db, p, cmp, nullptr, cmp);
}

irv7n_Oper_r* metair_MakeOperMin(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_MinMax(true, a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperMax(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    return metair_MinMax(false, a, da, b, db, res, pos);
}

unsigned metair_GetOperAddNameByFormat(unsigned format)
{
    metair_CheckLevelIrv7n();
    return format == 4 ? N(ADDs) : N(ADDd);
}

// ---- Compares ----------------------------------------------------------------------------------

irv7n_Oper_r* metair_MakeOperLeq(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Oper_r* pos)
{
    wuq_ClassName_t k = metair_Kind(cls);
    unsigned name;
    if (k == WUQ_CLASS_INT && wuq_IsClassSigned(cls)) name = metair_ByFormat(a, METAIR_FMT_IS4, N(CMPLEs), N(CMPLEd));
    else if (k == WUQ_CLASS_INT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(CMPBEs), N(CMPBEd));
    else if (k == WUQ_CLASS_FLOAT) name = metair_ByFormat(a, METAIR_FMT_IS4, N(FCMPLEsb), N(FCMPLEdb));
    else VYQ_ICE("meta compare of a class not numeric");
    return irv7nopt_MakeOperCmp(name, a, da, b, db, nullptr, pos);
}

// a < b; every class that is not an integer class compares as floating. For floating values
// the ordered less-than, like the integer paths, so that a branch on it is never taken for
// unordered operands.
static irv7n_Oper_r* metair_Less(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Oper_r* pos)
{
    unsigned name;
    if (metair_Kind(cls) == WUQ_CLASS_INT)
        name = wuq_IsClassSigned(cls) ? metair_ByFormat(a, METAIR_FMT_IS4, N(CMPLs), N(CMPLd))
                                      : metair_ByFormat(a, METAIR_FMT_IS4, N(CMPBs), N(CMPBd));
    else
        name = metair_ByFormat(a, METAIR_FMT_IS4, N(FCMPLTsb), N(FCMPLTdb));
    return irv7nopt_MakeOperCmp(name, a, da, b, db, nullptr, pos);
}

irv7n_Oper_r* metair_MakeOperGrt(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Oper_r* pos)
{
    return metair_Less(b, db, a, da, cls, pos);
}

irv7n_Oper_r* metair_MakeOperLes(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                 const void* cls, irv7n_Oper_r* pos)
{
    return metair_Less(a, da, b, db, cls, pos);
}

irv7n_Oper_r* irv7nopt_MakeOperCMPE(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                    irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    unsigned f = irv7n_GetOperandFormat(a);
    unsigned name = f == 4 ? (unsigned)N(CMPEs) : f == 8 ? (unsigned)N(CMPEd) : f == 10 ? (unsigned)N(FCMPEQx) : 0u;
    VYQ_CHECK(name != 0, "equality compare of an odd format");
    return irv7nopt_MakeOperCmp(name, a, da, b, db, res, pos);
}

// ---- Conversions -------------------------------------------------------------------------------

// Integer to a 64-bit integer: the mode literal of SXT says the source size and signedness.
static irv7n_Oper_r* metair_ConvInt(irv7n_Operand_r* a, irv7n_Oper_r* da, const void* from, const void* to,
                                    irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    uint64_t toSize = wuq_GetClassDataSize(to);
    if (toSize == 1 || toSize == 2 || toSize == 4) {
        irv7nopt_DeleteTempOperand2(a, res);
        return nullptr;
    }
    VYQ_CHECK(toSize == 8, "integer conversion to an odd size");
    uint64_t fromSize = wuq_GetClassDataSize(from);
    unsigned mode = fromSize == 1 ? 0 : fromSize == 2 ? 1 : fromSize == 4 ? 2 : 3;
    VYQ_CHECK(mode != 3, "integer conversion from an odd size");
    if (!wuq_IsClassSigned(from)) mode += 4;
    return metair_Arith2(N(SXT), a, da, irv7nopt_MakeConstIntArg(mode, 4, pos), nullptr, res, pos);
}

irv7n_Oper_r* metair_MakeOperConv(irv7n_Operand_r* a, irv7n_Oper_r* da, const void* from, const void* to,
                                  irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    wuq_ClassName_t fk = metair_Kind(from), tk = metair_Kind(to);
    if (fk == WUQ_CLASS_INT && tk == WUQ_CLASS_INT) return metair_ConvInt(a, da, from, to, res, pos);
    unsigned setf = 0, conv = 0;
    if (from == wuq_SInt32Class && to == wuq_Float64Class) setf = N(ISETFs), conv = N(ISTOFD);
    else if (from == wuq_SInt64Class && to == wuq_Float64Class) setf = N(ISETFd), conv = N(IDTOFD);
    else if (from == wuq_SInt32Class && to == wuq_Float32Class) setf = N(ISETFs), conv = N(ISTOFS);
    else if (from == wuq_Float64Class && to == wuq_SInt64Class) conv = N(FDTOIDtr);
    else if (from == wuq_Float64Class && to == wuq_SInt32Class) conv = N(FDTOIStr);
    VYQ_CHECK(conv != 0, "meta conversion between these classes");
    irv7nopt_DeleteTempOperand(res);
    if (setf == 0) return irv7nopt_MakeOperArith1(conv, a, da, nullptr, pos);
    // The integer goes into a floating register first.
    irv7n_Oper_r* moved = irv7nopt_MakeOperArith1(setf, a, da, nullptr, pos);
    return irv7nopt_MakeOperArith1(conv, irv7nopt_GetOperandCopy(moved->resultsList), moved, nullptr, moved);
}

// ---- Predicates --------------------------------------------------------------------------------

// A move of the predicate src into dst (a new virtual predicate when null) under guard.
static irv7n_Oper_r* metair_PredctMove(irv7n_Operand_r* src, irv7n_Oper_r* dsrc, irv7n_Operand_r* guard,
                                       irv7n_Oper_r* dguard, irv7n_Operand_r* dst, irv7n_Oper_r* pos)
{
    void* ir = irv7n_GetEntryIR(pos);
    irv7n_Operand_r res;
    if (dst != nullptr) res = *dst;
    else res = irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 4), 1);
    irv7n_Oper_r* defs[2] = {dsrc, dguard};
    return irv7nopt_MakeOperInternal(N(MLP), src, defs, 1, &res, 1, guard, pos);
}

irv7n_Oper_r* metair_MakeOperMLP(irv7n_Operand_r* src, irv7n_Oper_r* dsrc, irv7n_Operand_r* guard,
                                 irv7n_Oper_r* dguard, irv7n_Operand_r* dst, irv7n_Oper_r* pos)
{
    metair_CheckLevelIrv7n();
    VYQ_CHECK(dst != nullptr, "predicate move without a destination");
    irv7n_Oper_r* op = metair_PredctMove(src, dsrc, guard, dguard, dst, pos);
    irv7nopt_DeleteTempOperand(src);
    return op;
}

irv7n_Oper_r* metair_MakeOperCondMovePredct(irv7n_Operand_r* src, irv7n_Oper_r* dsrc, irv7n_Operand_r* guard,
                                            irv7n_Oper_r* dguard, irv7n_Operand_r* dst, irv7n_Oper_r* pos)
{
    irv7n_Oper_r* op = metair_PredctMove(src, dsrc, guard, dguard, dst, pos);
    irv7nopt_DeleteTempOperand3(dst, src, guard);
    return op;
}

irv7n_Oper_r* metair_MakeOperCLPAND(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                    irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    metair_CheckLevelIrv7n();
    return irv7nopt_MakeOperCmp(N(CLPAND), a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_MakeOperCLPLAND(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                     irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    metair_CheckLevelIrv7n();
    return irv7nopt_MakeOperCmp(N(CLPLAND), a, da, b, db, res, pos);
}

irv7n_Oper_r* metair_InitPredctByTrueValue(void* form, int predReg, irv7n_Oper_r* pos)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    irv7n_Operand_r* z1 = irv7nopt_MakeConstIntArg(0, 4, pos);
    irv7n_Operand_r* z2 = irv7nopt_MakeConstIntArg(0, 4, pos);
    irv7n_Operand_r args[2] = {*z1, *z2};
    irv7n_Operand_r res = irv7nopt_InitPredctOperand(irv7nopt_MakeReg(IRV7N_OPND_VIRT_PRED, predReg), 1);
    irv7nopt_DeleteTempOperand2(z1, z2);
    return irv7nopt_NewOper(form, N(CMPEQs), args, 2, nullptr, &res, 1, pos);
}

irv7n_Oper_r* metair_MakeOperInsfCheck(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b, irv7n_Oper_r* db,
                                       irv7n_Operand_r* c, irv7n_Oper_r* dc, irv7n_Oper_r* pos,
                                       irv7n_Operand_r* res)
{
    metair_CheckLevelIrv7n();
    unsigned name = metair_ByFormat(a, METAIR_FMT_IS4, N(INSFCHECKs), N(INSFCHECKd));
    irv7n_Oper_r* op = irv7nopt_MakeOperArith3(name, a, da, b, db, c, dc, res, pos);
    irv7n_SetOperModeSpec(op);
    return op;
}

// ---- Operations SPARC code does not contain -----------------------------------------------------

static irv7n_Oper_r* metair_LiteralOper(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* pos)
{
    irv7n_Operand_r lit = *a;
    irv7n_SetOperandType(&lit, IRV7N_OPND_CONST);
    irv7nopt_DeleteTempOperand(a);
    return irv7nopt_NewOper(irv7n_GetEntryIR(pos), name, &lit, 1, nullptr, nullptr, 0, pos->prev);
}

irv7n_Oper_r* metair_MakeOperSETWD(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(SETWD), a, pos); }
irv7n_Oper_r* metair_MakeOperSETBN(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(SETBN), a, pos); }
irv7n_Oper_r* metair_MakeOperSETBP(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(SETBP), a, pos); }
irv7n_Oper_r* metair_MakeOperABN(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(ABN), a, pos); }
irv7n_Oper_r* metair_MakeOperABP(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(ABP), a, pos); }
irv7n_Oper_r* metair_MakeOperALC(irv7n_Operand_r* a, irv7n_Oper_r* pos) { return metair_LiteralOper(N(ALC), a, pos); }

irv7n_Oper_r* metair_MakeOperWriteToSysReg(irv7n_Operand_r* v, irv7n_Oper_r* dv, int sysReg, unsigned format,
                                           irv7n_Oper_r* pos)
{
    irv7n_Operand_r* r = irv7nopt_MakeSysRegArg(irv7n_GetEntryIR(pos), sysReg, format);
    return irv7nopt_MakeOperArith1(format == 4 ? N(RWs) : N(RWd), v, dv, r, pos);
}

irv7n_Oper_r* metair_MakeOperReadFromSysReg(int sysReg, unsigned format, irv7n_Operand_r* res, irv7n_Oper_r* pos)
{
    irv7n_Operand_r* a = irv7nopt_MakeSysRegArg(irv7n_GetEntryIR(pos), sysReg, format);
    return irv7nopt_MakeOperArith1(format == 4 ? N(RRs) : N(RRd), a, nullptr, res, pos);
}

irv7n_Oper_r* metair_MakeOperNull(void* form, irv7n_Oper_r* pos)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    return irv7nopt_MakeOper0(form, N(NULL_OP), pos);
}
