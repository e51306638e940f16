// Least versions of the neighbours' services that the dependence rules ask and that do not exist
// yet: the code generator's test of long floating operations and the facts about calls.
#ifndef VYQ_TARGET_CDA_PENDING34_H
#define VYQ_TARGET_CDA_PENDING34_H

#include "irv7n/irv7n_ir.h"

// Floating divisions and square roots, which the scheduler times separately.
unsigned cgv7nopt_IsOperLongFloat(unsigned name);
// The 64-bit loads that the hardware erratum affects.
unsigned cgv7nopt_IsOperLddFromHwBug103784(const irv7n_Oper_r* op);
// Whether a call is known to return every time.
unsigned ipa_IsOperCallAlwaysReturn(const irv7n_Oper_r* call);

#endif
