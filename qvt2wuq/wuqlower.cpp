// Lowering of front-end constructs in wuq: builtins to library calls and the language settings
// the lowering depends on.
#include "qvt2wuq/wuqlower.h"

#include "support/scr.h"
#include "wuq/wuq_class.h"

// VYQ_PENDING("wuqlower_GetFuncNameForBuiltin"): until the builtin table exists no builtin is
// known to have a library function, which only keeps callers from expanding calls as builtins.
const char* wuqlower_GetFuncNameForBuiltin(const char*)
{
    return nullptr;
}

// Read once, after the options are known.
static bool wuqlower_IsCharUnsigned = false;
static bool wuqlower_IsLangCXX = false;
static bool wuqlower_IsInit = false;

void wuqlower_SetLangSettings()
{
    wuqlower_IsCharUnsigned = scr_GetBoolOptionWithDefault("fe.tune.unsigned_chars", 0) != 0;
    wuqlower_IsLangCXX = scr_GetBoolOptionWithDefault("fe.lang.cxx", 0) != 0;
    wuqlower_IsInit = true;
}

// VYQ_PENDING("wuqlower_Init"): optional, the builtin table is filled when the lowering of
// builtins lands; until then no builtin is looked up in it.
void wuqlower_Init() {}

void* wuqlower_GetCharClass()
{
    return scr_GetBoolOptionWithDefault("fe.tune.unsigned_chars", 0) ? wuq_UChar_class
                                                                     : wuq_SChar_class;
}
