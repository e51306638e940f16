// Operation facts the data-flow analysis reads that the low-level IR does not record yet.
#include "irv7n/irv7n_pending33.h"

// VYQ_PENDING("irv7nopt_IsOperConstLoad"): optional, no phase makes constant loads yet; with no
// load marked, no constant is ever read through one, which only loses precision.
int irv7nopt_IsOperConstLoad(const void*)
{
    return 0;
}
