// The split of 128-bit operations into 64-bit halves before the final expansion: moves, register-
// file moves, negation, loads and stores of register pairs, linked to the halves of their values.
#ifndef VYQ_TARGET_EXP_QUAD_H
#define VYQ_TARGET_EXP_QUAD_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// Whether the name is one of the 128-bit operations the split replaces by two 64-bit ones.
bool exp_IsQuadroOperName(unsigned name);
// Every such operation of the graph's nodes becomes a high and a low operation on the halves of
// its register pairs (the low half of a negation only moved; the high half of an access at its
// address, the low one 8 bytes above), linked to the halves that define its value; format reads
// of a half are read from the half's writer instead. The split operations, and the joins and
// format reads they made unnecessary, are removed.
void exp_ExpandSparcV8QuadroOpers(void* graph, exp_PhaseData_t pd);

#endif
