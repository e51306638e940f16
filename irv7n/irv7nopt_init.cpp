// The irv7n optimiser base as the main flow starts and ends it, and the register tables of a
// procedure brought up to date.
#include "irv7n/irv7nopt_init.h"

#include "irv7n/irv7n_init.h"
#include "support/pending.h"

// VYQ_PENDING("irv7nopt_Init"): optional, the peephole and load/store tables serve only the
// optimiser base, which is pending itself.
void irv7nopt_Init()
{
    irv7n_Init();
}

// VYQ_PENDING("irv7nopt_Done"): optional, irv7nopt_Init made none.
void irv7nopt_Done() {}

void irv7nopt_CorrectProcRegTbls(void*, ...)
{
    VYQ_PENDING("irv7nopt_CorrectProcRegTbls");
}
