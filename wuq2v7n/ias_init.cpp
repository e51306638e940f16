// The start and end of the inline assembly parser.
// There is nothing to set up or release.
#include "wuq2v7n/ias_init.h"

void ias_Init() {}

void ias_Finish() {}
