// Not built yet: only an edit that joins edges while a def-use graph exists calls it, and the wuq
// relinking joins none.
#include "dataflow/dfa_joinedges.h"

#include "support/pending.h"

void dfa_CorrectDUGBeforeJoinEdges(void*, void*)
{
    VYQ_PENDING("dfa_CorrectDUGBeforeJoinEdges");
}
