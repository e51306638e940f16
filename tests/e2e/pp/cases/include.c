int first;
#include "inc/plain.h"
int between;

#include "inc/nested.h"
int last;
