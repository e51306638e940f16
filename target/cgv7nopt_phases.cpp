// Back-end phase entries that are still to come.
#include "target/cgv7nopt_phases.h"

#include "support/pending.h"

// VYQ_PENDING("gsh_MakeGlobalSchedForProc"): optional, blocks are then scheduled one at a time by
// the code generator.
void gsh_MakeGlobalSchedForProc(void*) {}

void cgv7nopt_GenerateCode4IR(void*)
{
    VYQ_PENDING("cgv7nopt_GenerateCode4IR");
}

void cgv7nopt_RebuildLongBranches(void*)
{
    VYQ_PENDING("cgv7nopt_RebuildLongBranches");
}

