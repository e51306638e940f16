// Lowering of front-end constructs in wuq: builtins to library calls and the language settings
// the lowering depends on.
#include "qvt2wuq/wuqlower.h"

#include "support/pending.h"

// VYQ_PENDING("wuqlower_GetFuncNameForBuiltin"): until the builtin table exists no builtin is
// known to have a library function, which only keeps callers from expanding calls as builtins.
const char* wuqlower_GetFuncNameForBuiltin(const char*)
{
    return nullptr;
}

void wuqlower_SetLangSettings()
{
    VYQ_PENDING("wuqlower_SetLangSettings");
}
