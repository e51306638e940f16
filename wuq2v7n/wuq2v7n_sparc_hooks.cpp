// The SPARC hooks of the translation: the target's own sequences for an operation, its last look
// at an operation before it is made, and its part around every procedure.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"

#include "irv7n/irv7n_opername.h"
#include "support/pending.h"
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

// VYQ_PENDING("wuq2v7n_sparc_Init"): optional, the SPARC part keeps no state yet.
void wuq2v7n_sparc_Init() {}

// VYQ_PENDING("wuq2v7n_sparc_InitProc"): optional, nothing is prepared per procedure yet.
void wuq2v7n_sparc_InitProc() {}

// VYQ_PENDING("wuq2v7n_sparc_FinishProc"): optional, nothing was prepared.
void wuq2v7n_sparc_FinishProc() {}

void wuq2v7n_sparc_GenCallMcount() { VYQ_PENDING("wuq2v7n_sparc_GenCallMcount"); }

void wuq2v7n_sparc_InitAddrTLS(irv7n_Operand_r*, int) { VYQ_PENDING("wuq2v7n_sparc_InitAddrTLS"); }
