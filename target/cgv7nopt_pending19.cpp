// The code generator's state as the optimiser base asks for it: whether final scheduling has
// begun, after which registers no longer map stably to variables.
#include "target/cgv7nopt_pending19.h"

// VYQ_PENDING("cgv7nopt_IsFinalSched"): the code generator's final scheduling is not built, so it
// has never begun.
int cgv7nopt_IsFinalSched()
{
    return 0;
}
