// The operation constructors: operations by name with constants a position cannot hold moved into
// registers first, new results made, arguments tied to their definitions by data-flow edges.
#ifndef VYQ_IRV7N_IRV7NOPT_CONSTRUCT_H
#define VYQ_IRV7N_IRV7NOPT_CONSTRUCT_H

#include "irv7n/irv7n_ir.h"

// The caller's arrays and records are neither changed nor freed. defs holds one defining
// operation (or null) per argument and one more for the predicate when one is given.
irv7n_Oper_r* irv7nopt_MakeOperInternal(unsigned name, const irv7n_Operand_r* args,
                                        irv7n_Oper_r* const* defs, int nargs,
                                        const irv7n_Operand_r* result, int nres,
                                        const irv7n_Operand_r* predicate, irv7n_Oper_r* after);
// The constructors below take ownership of the operands given (temporaries are freed, a record
// given twice is freed once; records of operations are left where they are).
irv7n_Oper_r* irv7nopt_MakeOperByName(unsigned name, irv7n_Operand_r** args, int nargs,
                                      irv7n_Oper_r* const* defs, irv7n_Operand_r* result,
                                      irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperArith1(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperArith2(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* res,
                                      irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperArith3(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                      irv7n_Oper_r* dc, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperAddI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperSubI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMulI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperArith4(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                      irv7n_Oper_r* dc, irv7n_Operand_r* d, irv7n_Oper_r* dd,
                                      irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperComb3(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                     irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                     irv7n_Oper_r* dc, irv7n_Operand_r* res, irv7n_Oper_r* after);
// Named two-argument constructors: the name follows the first argument's format.
irv7n_Oper_r* irv7nopt_MakeOperAddF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperSubF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMulF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperAdd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperSub(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMul(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after);
// Formats 1, 2, 4 and 8 only.
irv7n_Oper_r* irv7nopt_MakeOperXor(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperShr(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperEqI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperLesIS(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperLeqIS(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
// p selects between a and b.
irv7n_Oper_r* irv7nopt_MakeOperMerge(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* p, irv7n_Oper_r* dp,
                                     irv7n_Operand_r* res, irv7n_Oper_r* after);
// One-argument conversions: NULL_OP for a format they do not cover.
irv7n_Oper_r* irv7nopt_MakeOperITOF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                    unsigned format, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperISETF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperFGETI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperFNEG(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                    irv7n_Oper_r* after);
// Zero minus a; name tells a's family (ADDs or SUBs, FADDd or FSUBd, ...).
irv7n_Oper_r* irv7nopt_MakeOperUnaryMinus(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                          irv7n_Operand_r* res, irv7n_Oper_r* after);
// Whether a AND b is zero: CMPANDE where the target has it, else AND then CMPE.
irv7n_Oper_r* irv7nopt_MakeOperCMPANDE(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                       irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperPrefetch(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                        irv7n_Oper_r* db, irv7n_Operand_r* c, irv7n_Oper_r* dc,
                                        irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperAPTOAP(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                      irv7n_Oper_r* db, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperAPTOAPB(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                       irv7n_Oper_r* db, irv7n_Oper_r* after);
// res is copied and left to the caller; null gives a new virtual predicate register.
irv7n_Oper_r* irv7nopt_MakeOperSPREDELP(irv7n_Operand_r* a, irv7n_Oper_r* da, const irv7n_Operand_r* res,
                                        irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperGDTOAP(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperGETVADDR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                        irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMovQP(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMovQx(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after);
// Predicate operations of registers read with patterns; r3 with a negative number asks for a
// new virtual predicate register.
irv7n_Oper_r* irv7nopt_MakeOperCLPAND(void* ir, irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, unsigned p2,
                                      irv7n_Reg_r r3, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperCLPLAND(irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, unsigned p2,
                                       irv7n_Reg_r r3, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMLP(irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, const irv7n_Operand_r* guard,
                                   irv7n_Oper_r* after);
// Array-unit operations. MOVA takes ownership of res; its format picks the name.
irv7n_Oper_r* irv7nopt_MakeOperMOVA(unsigned area, unsigned ind, unsigned flag, unsigned format,
                                    unsigned am, irv7n_Operand_r* res, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperFAPB(unsigned x1, unsigned x2, unsigned x3, unsigned x4, unsigned x5,
                                    unsigned x6, unsigned x7, unsigned x8, unsigned x9, unsigned x10,
                                    unsigned x11, unsigned x12, irv7n_Oper_r* after);
// A null result gives a new virtual predicate register, format 18, pattern true.
irv7n_Oper_r* irv7nopt_MakeOperCmp(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                   irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after);
// Moves: the name follows the kinds of src and res; a null result gives a new register.
irv7n_Oper_r* irv7nopt_MakeOperMov(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMovInternal(unsigned name, irv7n_Operand_r* src, irv7n_Oper_r* def,
                                           irv7n_Operand_r* res, irv7n_Oper_r* after);
// A quad packed from two 64-bit constants: QPPACKDL of b then a with a new result, after the
// context operation.
irv7n_Oper_r* irv7nopt_MakeConstQP(uint64_t a, uint64_t b, irv7n_Oper_r* context);

#endif
