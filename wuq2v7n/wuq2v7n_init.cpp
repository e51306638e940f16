// The translation into irv7n as the main flow sees it: its start, the procedures it skips and
// the layout of the module objects.
#include "wuq2v7n/wuq2v7n_init.h"

#include "support/pending.h"

// VYQ_PENDING("wuq2v7n_Init"): optional, they serve only the translation, which is pending itself.
void wuq2v7n_Init() {}

unsigned int wuq2v7n_IsProcShouldSkipCodeGen(void*)
{
    VYQ_PENDING("wuq2v7n_IsProcShouldSkipCodeGen");
}

void wuq2v7n_LayoutModuleObjs(void*)
{
    VYQ_PENDING("wuq2v7n_LayoutModuleObjs");
}
