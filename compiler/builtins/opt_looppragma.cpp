// Loop pragma queries: not built yet.
#include "compiler/builtins/opt_looppragma.h"

#include "support/pending.h"

int opt_GetLoopPragmaUnrollNum(void*)
{
    VYQ_PENDING("opt_GetLoopPragmaUnrollNum");
}

bool opt_IsPragmaSetForLoop(void*, int)
{
    VYQ_PENDING("opt_IsPragmaSetForLoop");
}
