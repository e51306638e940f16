// The front end's catastrophic errors: until the diagnostics core exists a catastrophe stops the
// run as a pending service, so that running out of memory is never taken for success.
#include "qvt/control/fe_errors.h"

#include "support/pending.h"

void catastrophe(an_error_code)
{
    VYQ_PENDING("catastrophe");
}
