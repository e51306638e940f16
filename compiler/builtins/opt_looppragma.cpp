// Loop pragma queries: not built yet.
#include "compiler/builtins/opt_looppragma.h"

#include "cfg/cfg_loop.h"
#include "support/pending.h"

int opt_GetLoopPragmaUnrollNum(void*)
{
    VYQ_PENDING("opt_GetLoopPragmaUnrollNum");
}

bool opt_IsPragmaSetForLoop(void*, int)
{
    VYQ_PENDING("opt_IsPragmaSetForLoop");
}

// No pragma group is attached to a loop yet, so only the empty case can be met.
void opt_CopyLoopPragmaInfo(void* source, void* target)
{
    if (cfg_GetLoopRec(source)->pragma_info != nullptr) VYQ_PENDING("opt_CopyLoopPragmaInfo");
    cfg_GetLoopRec(target)->pragma_info = nullptr;
}
