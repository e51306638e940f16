// The translation entry of the optimising flow, still to come.
#include "wuq2v7n/wuq2v7n_phases.h"

#include "support/pending.h"

void wuq2v7n_ConvertProcOpt(void*)
{
    VYQ_PENDING("wuq2v7n_ConvertProcOpt");
}
