// The start of the global scheduler.
// There is nothing to set up.
#include "target/gsh_init.h"

void gsh_Init() {}
