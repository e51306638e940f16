// The lexical-block tree of a procedure.
#include "wuq/wuq_lexblock.h"

#include "support/pending.h"
#include "wuq/wuq_module.h"

void wuq_InheritProcObjLexBlock(void* target, void* source)
{
    (void)target;
    // Nothing builds lexical blocks yet; a procedure that keeps them needs the real copy.
    if (wuq_GetProcState(source, WUQ_PROC_STATE_LEX_BLOCKS))
        VYQ_PENDING("wuq_InheritProcObjLexBlock");
}
