// Value profiles of a procedure.
#include "profile/prof_vprof.h"

#include "support/pending.h"

void prof_VProfDestroyTable(void* table)
{
    // No phase makes value-profile tables yet; a table reaching here needs the real destructor.
    if (table != nullptr) VYQ_PENDING("prof_VProfDestroyTable");
}
