// The run of the loaded Fortran front-end library inside the compiler proper and the release
// of its IL.
#include "qvt2wuq/fferun_init.h"

#include "support/pending.h"

void* fferun_RunFrontEnd()
{
    VYQ_PENDING("fferun_RunFrontEnd");
}

void fferun_CloseFrontEnd(void*)
{
    VYQ_PENDING("fferun_CloseFrontEnd");
}
