// The optimiser's side of operands: the per-format register counters that follow an operand's
// format, and the loop register generation that a type-10 register carries.
#include "irv7n/irv7nopt_operands.h"

#include "support/pending.h"

// VYQ_PENDING("irv7nopt_CorrectOperandFormatCounters"): optional, there are no register tables
// whose counters could follow until the optimiser's register tables exist.
void irv7nopt_CorrectOperandFormatCounters(irv7n_Operand_r*, unsigned, unsigned, unsigned) {}

// VYQ_PENDING("irv7nopt_GetArgLoopRegGen"): optional, only the optimiser's loop phases make
// registers with generations; until then every register is of generation 0.
int irv7nopt_GetArgLoopRegGen(const irv7n_Operand_r*)
{
    return 0;
}

// VYQ_PENDING("irv7nopt_IncrOperandNumUse"): optional, there are no register tables to count in.
void irv7nopt_IncrOperandNumUse(const irv7n_Operand_r*) {}

// VYQ_PENDING("irv7nopt_IncrOperandNumDef"): optional, as irv7nopt_IncrOperandNumUse.
void irv7nopt_IncrOperandNumDef(const irv7n_Operand_r*) {}

// VYQ_PENDING("irv7nopt_ActivateTransformCorrectors"): optional, no phase registers correctors
// before the optimiser base exists.
void irv7nopt_ActivateTransformCorrectors(irv7n_Oper_r*, unsigned) {}

void irv7nopt_DeleteTempOperand(irv7n_Operand_r* a)
{
    mem_FreeEntry(a);
}
