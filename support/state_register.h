// State registers: caller-owned byte arrays of one-bit state flags (usually inside a procedure
// record); state i is bit i mod 8 of byte i / 8.
#ifndef VYQ_SUPPORT_STATE_REGISTER_H
#define VYQ_SUPPORT_STATE_REGISTER_H

// Zeroes the n / 8 + 1 bytes that n states need.
void state_InitStateRegister(unsigned char* reg, int n);
// Sets state i when v is 1 and clears it for any other value.
void state_SetStateValue(unsigned char* reg, int i, unsigned v);

inline unsigned state_GetStateValue(const unsigned char* reg, int i)
{
    return (reg[(unsigned)i / 8] >> ((unsigned)i % 8)) & 1u;
}

#endif
