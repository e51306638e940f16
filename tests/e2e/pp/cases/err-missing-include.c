// expect: err-missing-include.c", line 2
#include "no-such-header.h"
int x;
