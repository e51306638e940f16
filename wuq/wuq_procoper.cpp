// Operations of a procedure.
#include "wuq/wuq_procoper.h"

#include "support/pending.h"
#include "wuq/wuq_module.h"

void wuq_CloseProcOper(void* proc)
{
    // Nothing makes operations yet; a procedure that has them needs the real release.
    if (((wuq_Proc_r*)proc)->start_oper != nullptr) VYQ_PENDING("wuq_CloseProcOper");
}
