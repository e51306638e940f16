int from_a;
#include_next <n.h>
