// The start of the macro-operation expansion component.
// There is nothing to set up.
#include "target/exp_init.h"

void exp_Init() {}
