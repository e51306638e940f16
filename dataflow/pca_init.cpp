// The start of predicate analysis.
// It reads its one option.
#include "dataflow/pca_init.h"

// VYQ_PENDING("pca_Init"): optional, the option is read by predicate analysis alone, which is
// pending itself.
void pca_Init() {}
