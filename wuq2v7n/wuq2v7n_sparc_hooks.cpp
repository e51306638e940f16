// The SPARC hooks the operation maker calls: the target's own sequences for an operation and its
// last look at an operation before it is made.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"

#include "irv7n/irv7n_opername.h"
#include "wuq2v7n/wuq2v7n_maker.h"

// VYQ_PENDING("wuq2v7n_sparc_MakeOper"): optional for every name but calls, whose results the
// calling convention places: the split stores and the sizes of results returned by reference
// come with the builtins.
unsigned wuq2v7n_sparc_MakeOper(unsigned name, const irv7n_Operand_r* sources,
                                const irv7n_Operand_r* predicate, irv7n_Operand_r*, unsigned,
                                unsigned guard)
{
    if (name != IRV7N_OP_CALL && name != IRV7N_OP_INVOKE) return 0;
    wuq2v7n_MakeOper(name, sources, predicate, nullptr, 1, guard);
    return 1;
}

// VYQ_PENDING("wuq2v7n_sparc_PrepareMakeOper"): optional, the operation is made as given.
void wuq2v7n_sparc_PrepareMakeOper(unsigned, irv7n_Operand_r*, irv7n_Operand_r*) {}
