// Whether a procedure's variable stack objects have been expanded into frame slots, which the
// stack-object expansion pass records.
#include "compiler/builtins/opt_vso.h"

// VYQ_PENDING("opt_IsVSOExpanded"): optional, the expansion pass does not exist yet, so no
// procedure's objects have been expanded.
bool opt_IsVSOExpanded(const void*)
{
    return false;
}
