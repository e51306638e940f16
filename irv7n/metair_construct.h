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

// ---- Variables (metair_memconstruct.cpp) ----
// A whole-variable write: a store for a variable in memory, a register move for one in a
// register (the value temporary is freed after a move only).
irv7n_Oper_r* metair_MakeOperWriteToObj(void* var, irv7n_Operand_r* value, irv7n_Oper_r* def, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperWriteToObjWithParams(void* var, irv7n_Operand_r* value, irv7n_Oper_r* def,
                                                  unsigned isFloat, unsigned isPair, irv7n_Oper_r* pos);
// Level 2 only. A register-held variable is written whole.
irv7n_Oper_r* metair_MakeOperWriteToObjPart(void* var, int offset, unsigned bytes, irv7n_Operand_r* value,
                                            irv7n_Oper_r* def, unsigned isFloat, unsigned spare, irv7n_Oper_r* pos,
                                            irv7n_Oper_r** out);
irv7n_Oper_r* metair_MakeOperReadFromObjPart(void* var, int offset, unsigned bytes, irv7n_Operand_r* res,
                                             unsigned isFloat, unsigned spare, irv7n_Oper_r* pos, irv7n_Oper_r** out);
irv7n_Oper_r* metair_MakeOperMemObjAddr(void* var, int offset, irv7n_Oper_r* pos);
// addr: three records, the first two the address operands.
irv7n_Oper_r* metair_MakeOperStore(irv7n_Operand_r* addr, void* var, const irv7n_Operand_r* value, irv7n_Oper_r* def,
                                   unsigned isFloat, unsigned spare, irv7n_Oper_r* pos);
irv7n_Oper_r* metair_MakeOperWriteArrayElem(void* var, irv7n_Oper_r* elemOffset, const irv7n_Operand_r* value,
                                            irv7n_Oper_r* def);
irv7n_Oper_r* metair_MakeOperWriteArrayElemInLoop(void* var, irv7n_Oper_r* elemOffset, const irv7n_Operand_r* value,
                                                  irv7n_Oper_r* def, irv7n_Oper_r** addOut);

// ---- Variables as operands (irv7n) ----
// A new temporary operand of a register-held variable's register (a predicate of pattern true
// for a predicate layout); null at wuq and for a variable in memory.
irv7n_Operand_r* metair_ConvertObj2ResArg(void* var, void* proc);
// The variable as an operand at pos: its register (out null), or a load after pos (through the
// global offset table under pic) whose result is returned as a fresh temporary; out the load.
irv7n_Operand_r* metair_MakeContextArg(void* form, void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out);
// The same; the table load (or null) goes to gotOut and the load's own result is returned.
irv7n_Operand_r* metair_MakeContextArgAdvanced(void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out,
                                               irv7n_Oper_r** gotOut);
// A variable in memory: a load after pos (out). In a register: its operand, and out the nearest
// operation at or before pos defining a register of that number (null from ENTER or BEGPROC).
irv7n_Operand_r* metair_MakeContextArgFindDFPred(void* var, irv7n_Oper_r* pos, irv7n_Oper_r** out);

// ---- Branches and test loads (level 2 only) ----
irv7n_Oper_r* metair_MakeOperBranch(irv7n_Oper_r* position, irv7n_Oper_r* target, const irv7n_Operand_r* predicate);
irv7n_Oper_r* metair_MakeOperBranchByInvertPredctArg(const irv7n_Operand_r* predicate, irv7n_Oper_r* position,
                                                     irv7n_Oper_r* target);
irv7n_Oper_r* metair_MakeOperIBranch(void* ir, irv7n_Oper_r* before, irv7n_Oper_r* target, unsigned kind);
// The test load of a load's name (0 when it has none) and back.
unsigned metair_GetReadTestName(unsigned load);
unsigned metair_GetReadNameByTest(unsigned test);
irv7n_Oper_r* metair_MakeOperLdTest(irv7n_Oper_r* load, irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* c, irv7n_Oper_r* dc, irv7n_Oper_r* pos,
                                    irv7n_Operand_r* res);

#endif
