// The meta IR's operation constructors: writes of system registers, arithmetic, compares,
// conversions and predicate operations that the shared phases build at the irv7n level.
#ifndef VYQ_IRV7N_METAIR_CONSTRUCT_H
#define VYQ_IRV7N_METAIR_CONSTRUCT_H

#include "irv7n/irv7n_ir.h"

// Every constructor takes ownership of the temporary operands it is given; a null result gives a
// new virtual register. cls is a wuq class. Wrong class kinds and formats are internal errors.
irv7n_Oper_r* metair_MakeOperAdd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Operand_r* res,
                                 irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperSub(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Operand_r* res,
                                 irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperMul(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Operand_r* res,
                                 irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperDiv(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Operand_r* res,
                                 irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperUDiv(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                  irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* irv7nopt_MakeOperSHL(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* irv7nopt_MakeOperSHR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* irv7nopt_MakeOperSAR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
// Formats 0 to 7 give the 32-bit name, 8 the 64-bit one.
irv7n_Oper_r* irv7nopt_MakeOperOr(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                  irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* irv7nopt_MakeOperAnd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
// Level 2 only. Two floating registers (kind 8) give FMIN/FMAX; two others a compare and a select
// under it, which is returned (the given result is freed unused).
irv7n_Oper_r* metair_MakeOperMin(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperMax(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
// Level 2 only: ADDs for format 4, ADDd otherwise.
unsigned metair_GetOperAddNameByFormat(unsigned format);

// Compares into a new predicate register.
irv7n_Oper_r* metair_MakeOperLeq(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperGrt(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperLes(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                 irv7n_Oper_r* db, const void* cls, irv7n_Oper_r* pos);
// By a's format: 4 CMPEs, 8 CMPEd, 10 FCMPEQx.
irv7n_Oper_r* irv7nopt_MakeOperCMPE(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);

// Integer widening to 8 bytes (SXT), integer to float, float to integer; a narrowing integer
// conversion builds nothing and answers null.
irv7n_Oper_r* metair_MakeOperConv(irv7n_Operand_r* a, irv7n_Oper_r* da, const void* from,
                                  const void* to, irv7n_Operand_r* res, irv7n_Oper_r* pos);

// Predicates (level 2 only).
irv7n_Oper_r* metair_MakeOperMLP(irv7n_Operand_r* src, irv7n_Oper_r* dsrc, irv7n_Operand_r* guard,
                                 irv7n_Oper_r* dguard, irv7n_Operand_r* dst, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperCLPAND(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperCLPLAND(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperCondMovePredct(irv7n_Operand_r* src, irv7n_Oper_r* dsrc,
                                            irv7n_Operand_r* guard, irv7n_Oper_r* dguard,
                                            irv7n_Operand_r* dst, irv7n_Oper_r* pos);
// Level 0: null. Level 2: CMPEQs of two zeros into the predicate register of that number.
irv7n_Oper_r* metair_InitPredctByTrueValue(void* form, int predReg, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperInsfCheck(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                       irv7n_Oper_r* db, irv7n_Operand_r* c, irv7n_Oper_r* dc,
                                       irv7n_Oper_r* pos, irv7n_Operand_r* res);

// Register-window and rotating-base operations: one literal argument, placed before pos.
irv7n_Oper_r* metair_MakeOperSETWD(irv7n_Operand_r* a, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperSETBN(irv7n_Operand_r* a, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperSETBP(irv7n_Operand_r* a, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperABN(irv7n_Operand_r* a, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperABP(irv7n_Operand_r* a, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperALC(irv7n_Operand_r* a, irv7n_Oper_r* pos);
// RWs/RWd into system register number, RRs/RRd from it (format 4 gives the s form).
irv7n_Oper_r* metair_MakeOperWriteToSysReg(irv7n_Operand_r* v, irv7n_Oper_r* dv, int sysReg,
                                           unsigned format, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperReadFromSysReg(int sysReg, unsigned format, irv7n_Operand_r* res,
                                            irv7n_Oper_r* pos);
// Level 0: null. Level 2: NULL_OP right after pos.
irv7n_Oper_r* metair_MakeOperNull(void* form, irv7n_Oper_r* pos);

#endif
