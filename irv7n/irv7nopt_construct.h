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
// A null result gives a new virtual predicate register, format 18, pattern true.
irv7n_Oper_r* irv7nopt_MakeOperCmp(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                   irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after);
// Moves: the name follows the kinds of src and res; a null result gives a new register.
irv7n_Oper_r* irv7nopt_MakeOperMov(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMovInternal(unsigned name, irv7n_Operand_r* src, irv7n_Oper_r* def,
                                           irv7n_Operand_r* res, irv7n_Oper_r* after);

#endif
