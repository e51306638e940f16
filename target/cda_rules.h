// The dependence rules of one irv7n operation against the earlier operations of its run: the
// dispatcher, register and system-register dependences, poles, memory, calls and branches.
#ifndef VYQ_TARGET_CDA_RULES_H
#define VYQ_TARGET_CDA_RULES_H

#include "target/cda_constr.h"

// oneIter 1: memory dependences within one iteration; 0: across iterations.
void cda_ConstrOperDepsInternal(irv7n_Oper_r* op, unsigned oneIter, cda_DepConstr_t* c);
// Renumbers the run from 0 (head) to tail, then gives the SETWD before each SETBN and SETBP the
// earlier predecessors of the latter.
void cda_CopySetbnSetbpDeps(irv7n_Oper_r* head, irv7n_Oper_r* tail);

// Queries of other rules.
unsigned cda_IsOperPole(const irv7n_Oper_r* op);
unsigned cda_IsOperDefUseSysRegs(const irv7n_Oper_r* op);
unsigned cda_IsOpersIndependentBySysRegs(const irv7n_Oper_r* a, const irv7n_Oper_r* b);
// Non-zero when b (later) must stay after the memory access a; kind 1 when the order is forced.
int cda_IsOpersMemDepInternal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind, unsigned oneIter,
                              cda_DepConstr_t* c);
// The memory edge a -> b (class 5, resource 4 when forced, else 3) when the memory test asks for
// one within an iteration; 1 when it was made.
unsigned cda_ConstrOpersMemDep(irv7n_Oper_r* a, irv7n_Oper_r* b);
// Edges of one class (2, 3 or 4) with the resource given to op from the earlier operations kept
// under resource key n, newest first; loop-register generations must match. Returns op.
irv7n_Oper_r* cda_ConstrOperDepsByListNum(irv7n_Oper_r* op, int64_t n, cda_DepConstr_t* c,
                                          unsigned depClass, unsigned resource);

#endif
