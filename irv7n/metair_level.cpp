// The current IR level.
#include "irv7n/metair_level.h"

vusko_IRType_t metair_IRType = (vusko_IRType_t)4;
