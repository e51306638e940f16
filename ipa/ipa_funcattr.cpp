// The function attribute table (not built yet).
#include "ipa/ipa_funcattr.h"

// VYQ_PENDING("ipa_IsFunctionExist"): optional, no table yet, so no entry applies; callers then
// learn nothing about the function, which keeps every call as it is.
unsigned int ipa_IsFunctionExist(const char*)
{
    return 0;
}

// VYQ_PENDING("ipa_IsFunctionNoThrow"): optional, answering "may throw" only keeps INVOKEs.
unsigned int ipa_IsFunctionNoThrow(const char*)
{
    return 0;
}

// VYQ_PENDING("ipa_IsFunctionReadGlobal"): optional, without a table every function may touch
// every global object, the answer that keeps data-flow analysis sound.
unsigned int ipa_IsFunctionReadGlobal(const char*)
{
    return 1;
}

// VYQ_PENDING("ipa_IsFunctionWriteGlobal"): optional, as ipa_IsFunctionReadGlobal.
unsigned int ipa_IsFunctionWriteGlobal(const char*)
{
    return 1;
}

// VYQ_PENDING("ipa_IsFunctionAllocateMem"): optional, no function is known to allocate.
unsigned int ipa_IsFunctionAllocateMem(const char*)
{
    return 0;
}

// VYQ_PENDING("ipa_IsFunctionConst"): optional, no function is known to be const.
unsigned int ipa_IsFunctionConst(const char*)
{
    return 0;
}

// VYQ_PENDING("ipa_IsFunctionWriteErrno"): optional, every function may write errno.
unsigned int ipa_IsFunctionWriteErrno(const char*)
{
    return 1;
}

// VYQ_PENDING("ipa_IsFuncSafe"): optional, no function is known to be safe.
unsigned int ipa_IsFuncSafe(const char*)
{
    return 0;
}
