// The IL header of the current translation unit.
#include "qvt/il/il_header.h"

#include "support/pending.h"

an_il_header il_header;

void compute_il_prefix_size()
{
    VYQ_PENDING("compute_il_prefix_size");
}
