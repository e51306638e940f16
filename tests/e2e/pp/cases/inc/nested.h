int nested_start;
#include "plain.h"
int nested_end;
