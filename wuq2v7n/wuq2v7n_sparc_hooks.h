// The SPARC hooks of the translation: the target's own sequences for an operation, its last look
// at an operation before it is made, and its part around every procedure.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_SPARC_HOOKS_H
#define VYQ_WUQ2V7N_WUQ2V7N_SPARC_HOOKS_H

#include "irv7n/irv7n_ir.h"

// The SPARC part's start, its preparation and finish around each procedure, and the call of the
// profiling counter routine in a prologue.
void wuq2v7n_sparc_Init();
void wuq2v7n_sparc_InitProc();
void wuq2v7n_sparc_FinishProc();
void wuq2v7n_sparc_GenCallMcount();
// The base operand of a thread-local symbol's address.
void wuq2v7n_sparc_InitAddrTLS(irv7n_Operand_r* base, int sym);
// 1 when the hook made the operation (or its replacement) itself, 0 when the maker is to.
unsigned wuq2v7n_sparc_MakeOper(unsigned name, const irv7n_Operand_r* sources,
                                const irv7n_Operand_r* predicate, irv7n_Operand_r* result,
                                unsigned given, unsigned guard);
void wuq2v7n_sparc_PrepareMakeOper(unsigned name, irv7n_Operand_r* sources, irv7n_Operand_r* result);

#endif
