// Value profiles and operation renumbering; the value-profile tables are not built yet.
#include "profile/prof_vprof_renum.h"

#include "support/pending.h"

void prof_CorrectVprofTable(void*, void*, int)
{
    VYQ_PENDING("prof_CorrectVprofTable");
}
