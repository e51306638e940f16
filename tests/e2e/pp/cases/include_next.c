#include <n.h>
int after;
