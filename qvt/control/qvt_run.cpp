// The run of the built-in C/C++ front end inside the compiler proper.
// Its argument vector comes from the options store; it calls back_end near its end.
#include "qvt/control/qvt_run.h"

#include "support/pending.h"

void qvt_RunFrontEnd()
{
    VYQ_PENDING("qvt_RunFrontEnd");
}
