// Least versions of the neighbours' services that the dependence rules ask and that do not exist
// yet: the code generator's test of long floating operations and the facts about calls.
#define VYQ_FRIMO32_PER_BUILD // the floating names are numbered per build
#include "target/cda_pending34.h"

#include "irv7n/irv7n_opername.h"

// VYQ_PENDING("cgv7nopt_IsOperLongFloat"): the names the code generator will time separately; a
// name counted here only gains edges.
unsigned cgv7nopt_IsOperLongFloat(unsigned name)
{
    switch (name) {
    case IRV7N_OP_FDIVs:
    case IRV7N_OP_FDIVd:
    case IRV7N_OP_FDIVx:
    case IRV7N_OP_FSQRTs:
    case IRV7N_OP_FSQRTd:
    case IRV7N_OP_FSQRTx:
    case IRV7N_OP_FSQRTId:
    case IRV7N_OP_FSQRTI_SWPd:
    case IRV7N_OP_FSQRTTd:
        return 1;
    default:
        return 0;
    }
}

// VYQ_PENDING("ipa_IsOperCallAlwaysReturn"): without the callee's facts every call may fail to
// return, which keeps every operation that may trap after it.
unsigned ipa_IsOperCallAlwaysReturn(const irv7n_Oper_r*)
{
    return 0;
}

// VYQ_PENDING("cgv7nopt_IsOperLddFromHwBug103784"): the block scheduler decides which loads the
// erratum affects; until it exists none is, as its own issue asks.
unsigned cgv7nopt_IsOperLddFromHwBug103784(const irv7n_Oper_r*)
{
    return 0;
}
