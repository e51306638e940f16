// Translation of the Fortran front end's IL into a wuq module.
// The IL is the handle of the front-end run.
#include "qvt2wuq/ffe2wuq_init.h"

#include "support/pending.h"

void ffe2wuq_ConvFFEToWUQ(void*)
{
    VYQ_PENDING("ffe2wuq_ConvFFEToWUQ");
}
