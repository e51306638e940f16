// Operation makers of the optimiser base that the macro-operation expansion needs before their
// issue builds them: the least versions.
#ifndef VYQ_IRV7N_IRV7NOPT_PENDING35_H
#define VYQ_IRV7N_IRV7NOPT_PENDING35_H

#include "irv7n/irv7n_ir.h"

// A GETFMT of src (defined by def, or null) into res, placed after `after`. The machine
// description has no operand row for the format operations, so the general makers would drop
// the result; the records are copied, the caller keeps them.
irv7n_Oper_r* irv7nopt_MakeOperGetFmtArg(const irv7n_Operand_r* src, irv7n_Oper_r* def,
                                         const irv7n_Operand_r* res, irv7n_Oper_r* after);
// A GETFMT or JOINFMT of nargs arguments (each defined by defs[i], or null; defs may be null).
irv7n_Oper_r* irv7nopt_MakeOperFmtArgs(unsigned name, const irv7n_Operand_r* src, irv7n_Oper_r* const* defs,
                                       int nargs, const irv7n_Operand_r* res, irv7n_Oper_r* after);

// Guards op by its argument at position pos (from 1), where the machine description puts the
// condition of a conditional move, rather than after the last argument.
void irv7nopt_SetOperPredctAt(irv7n_Oper_r* op, int pos);

#endif
