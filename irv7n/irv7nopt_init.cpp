// The irv7n optimiser base as the main flow starts and ends it, and the register tables of a
// procedure brought up to date.
#include "irv7n/irv7nopt_init.h"

#include <cstdarg>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/pending.h"
#include "support/scr.h"
#include "wuq/wuq_module.h"

void irv7nopt_Init()
{
    irv7n_Init();
    // VYQ_PENDING("irv7nopt_InitPeephole"): optional, the peephole rules are not built and no
    // phase asks for their tables.
    irv7nopt_InitContextOperPairData();
    irv7nopt_UseG0InOpers = scr_GetBoolOptionWithDefault("use_g0_in_opers", 0) != 0;
    irv7nopt_CheckRegCountersOnDelete = scr_GetBoolOptionWithDefault("check_reg_counters", 0) != 0;
}

// VYQ_PENDING("irv7nopt_DonePeephole"): optional, irv7nopt_Init made no peephole tables and no
// load/store name groups (irv7nopt_DeleteLdStNamesArrays) to free.
void irv7nopt_Done() {}

void irv7nopt_CorrectProcRegTbls(void* proc, ...)
{
    enum : int { IRV7NOPT_KINDS_END = 18 };
    unsigned kinds[IRV7N_REG_KINDS];
    int n = 0;
    va_list ap;
    va_start(ap, proc);
    for (int k = va_arg(ap, int); k != IRV7NOPT_KINDS_END; k = va_arg(ap, int))
        if (n < IRV7N_REG_KINDS) kinds[n++] = (unsigned)k;
    va_end(ap);
    // VYQ_PENDING("dfa_NewDUGraph"): once code generation has started, the variables of the
    // def-use graph's nodes keep their registers' full width through temporary moves; until the
    // data-flow analysis builds that graph and its nodes carry variables there are no moves.
    irv7nopt_CorrectIRRegTbls(((wuq_Proc_r*)proc)->irv7n, kinds, n);
}
