// Translation of the C/C++ front end's IL of a translation unit into one wuq module, and the
// dump of the front end's builtin prototypes.
#include "qvt2wuq/qvt2wuq.h"

#include "support/pending.h"

void qvt2wuq_Init() {}

void qvt2wuq_ConvQVTToWUQ()
{
    VYQ_PENDING("qvt2wuq_ConvQVTToWUQ");
}

void qvt2wuq_DumpBuiltinPrototypes()
{
    VYQ_PENDING("qvt2wuq_DumpBuiltinPrototypes");
}
