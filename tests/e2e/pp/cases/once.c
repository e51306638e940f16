#include "inc/once.h"
#include "inc/once.h"
#include "inc/plain.h"
int after;
