// State registers are plain bytes owned by their callers; reading a state is inline.
#include "support/state_register.h"

#include <cstring>

void state_InitStateRegister(unsigned char* reg, int n)
{
    std::memset(reg, 0, (size_t)(n / 8 + 1));
}

void state_SetStateValue(unsigned char* reg, int i, unsigned v)
{
    unsigned char bit = (unsigned char)(1u << ((unsigned)i % 8));
    if (v == 1)
        reg[(unsigned)i / 8] |= bit;
    else
        reg[(unsigned)i / 8] &= (unsigned char)~bit;
}
