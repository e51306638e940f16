// The start and end of loop dependence analysis.
// Its pools and options.
#include "loops/lda_init.h"

// VYQ_PENDING("lda_Init"): optional, they serve only the analysis, which is pending itself.
void lda_Init() {}

// VYQ_PENDING("lda_Done"): optional, lda_Init made none.
void lda_Done() {}
