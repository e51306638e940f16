// The end of the irv7n component as the main flow calls it.
// It frees the constant tables and the exception-handling data.
#include "irv7n/irv7n_init.h"

// VYQ_PENDING("irv7n_Finish"): optional, nothing has made them yet.
void irv7n_Finish() {}
