// 64-bit host integers standing for target integers of 8 to 64 bits: width changes, shifts and
// arithmetic that report overflow or lost bits, comparisons, parity, GCD and powers of two.
#ifndef VYQ_SUPPORT_ARITH_CONST_INTVAL_H
#define VYQ_SUPPORT_ARITH_CONST_INTVAL_H

#include <cstdint>

// A value is an unsigned 64-bit word; each call says whether to read it as signed (two's
// complement, flag non-zero) or unsigned. Sizes are in bits. Out-flags are set to 1 or 0.

// Entry i is log2(i) when i is a power of two, 255 otherwise (also for 0).
extern const unsigned char const_Power2Array[256];

// v; *ov when an unsigned v does not fit a signed host integer (its top bit is set).
int64_t const_GetValueOfIntVal(uint64_t v, unsigned int isSigned, unsigned int* ov);
// v; *ov when a signed v is negative.
uint64_t const_GetUnsignedValueOfIntVal(uint64_t v, unsigned int isSigned, unsigned int* ov);

// Sign-extends from bit size-1; sizes of 0 and of 64 or more leave v.
uint64_t const_SignExtendIntVal(uint64_t v, int size);
// Keeps the low (size mod 64) bits; 0, 64 and 128 leave v.
uint64_t const_ZeroExtendIntVal(uint64_t v, int size);
// The low size bits for 0 < size < 64; otherwise v.
uint64_t const_TruncateIntVal(uint64_t v, int size);

// v shifted left by count mod 64; *lost when a set bit was shifted out (count 0 loses nothing).
uint64_t const_ShiftLeftIntVal(uint64_t v, int count, unsigned int* lost);
// v shifted right by count mod 64, arithmetically for a negative signed v.
uint64_t const_ShiftRightIntVal(uint64_t v, int count, unsigned int isSigned);

// The arithmetic wraps modulo 2^64; the Ov variants return the same result and report whether
// the true result fits the signed or unsigned 64-bit range.
uint64_t const_NegIntVal(uint64_t v);
uint64_t const_NegIntValOv(uint64_t v, unsigned int* ov);
// The most negative value stays itself.
uint64_t const_AbsIntVal(uint64_t v);
uint64_t const_AddIntVals(uint64_t a, uint64_t b);
uint64_t const_AddIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov);
uint64_t const_SubIntVals(uint64_t a, uint64_t b);
uint64_t const_SubIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov);
uint64_t const_MulIntVals(uint64_t a, uint64_t b);
uint64_t const_MulIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov);
// Division by 0 gives 0 and the most negative value divided by -1 gives itself; *ov for both.
uint64_t const_DivIntVals(uint64_t a, uint64_t b, unsigned int isSigned);
uint64_t const_DivIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov);
// The remainder takes the dividend's sign; by 0, and signed by -1, it is 0; *ov only for 0.
uint64_t const_RemIntVals(uint64_t a, uint64_t b, unsigned int isSigned);
uint64_t const_RemIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov);
// -1, 0 or 1.
int const_CmpIntVals(uint64_t a, uint64_t b, unsigned int isSigned);

// 1 when the comparison operation code (26 to 37) holds for a and b; the signed orders (33 to
// 36) first sign-extend each value from its size. Any other code is an internal error.
unsigned int const_CompareIntVals(int relation, uint64_t a, int sizeA, uint64_t b, int sizeB);

// 1 when v has an even number of set bits.
unsigned int const_ParityIntBinary(uint64_t v);
// *out = gcd(*a, *b) as unsigned numbers, after replacing signed inputs in place by their
// absolute values; gcd(x, 0) = x. Returns 1.
unsigned int const_GCDConstIntBinary(uint64_t* a, uint64_t* b, unsigned int isSigned,
                                     uint64_t* out);
// 1 with *log2 set when exactly one bit is set in the low byteCount bytes of *v (at most 8).
unsigned int const_IsIntValPower2(const uint64_t* v, int byteCount, uint64_t* log2);
// *out = the first size/8 bytes read most significant first (only the last eight count).
void const_ArrayToIntBinary(const unsigned char* bytes, int size, uint64_t* out);

#endif
