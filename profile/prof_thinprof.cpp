// Thin loop profiles: not built yet; no loop holds one, so only a loop that did could ask.
#include "profile/prof_thinprof.h"

#include "support/pending.h"

void* prof_ThinProfCopy(void*, mem_Pool_r*, mem_Pool_r*, mem_Pool_r*, mem_Pool_r*)
{
    VYQ_PENDING("prof_ThinProfCopy");
}
