// The meta IR as the main flow drives it: its start and end and the IR level its operations act
// on.
#include "irv7n/metair_init.h"

#include "irv7n/metair_level.h"

void metair_Init() {}

void metair_Done() {}

void metair_InitGlobIRType(vusko_IRType_t type)
{
    metair_IRType = type;
}
