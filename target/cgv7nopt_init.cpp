// The code generator as the main flow starts it: its options and the per-procedure reset of its
// dump and print options.
#include "target/cgv7nopt_init.h"

// VYQ_PENDING("cgv7nopt_Init"): optional, the options are read by the code generator alone, which
// is pending itself.
void cgv7nopt_Init() {}

// VYQ_PENDING("cgv7nopt_ResetProcDumpPrintOptions"): optional, there are no dump or print options
// to reset until the code generator exists.
void cgv7nopt_ResetProcDumpPrintOptions(void*) {}
