// The translation into irv7n as the main flow sees it: its start, the procedures it skips and
// the layout of the module objects.
#include "wuq2v7n/wuq2v7n_init.h"

#include "irv7n/irv7n_srcpos.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_srcfile.h"
#include "wuq2v7n/wuq2v7n_pending38.h"
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"

// irv7n asks for positions with a signed system-header answer.
static unsigned ConvSeq(unsigned seq, const char** file, int* in_system_header)
{
    unsigned sys = 0;
    unsigned line = wuq_ConvSeqNumber(seq, file, &sys);
    if (in_system_header != nullptr) *in_system_header = (int)sys;
    return line;
}

void wuq2v7n_Init()
{
    wuq2v7n_sparc_Init();
    irv7n_SetConvSeqFunc(ConvSeq);
}

unsigned int wuq2v7n_IsProcShouldSkipCodeGen(void* proc)
{
    return wuq_IsObjSkipCodeGen(((wuq_Proc_r*)proc)->proc_obj) ? 1 : 0;
}

void wuq2v7n_LayoutModuleObjs(void*)
{
    VYQ_PENDING("wuq2v7n_LayoutModuleObjs");
}
