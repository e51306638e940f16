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
