// Integers of 1 to 128 bits with a recorded width: the values of the mid-level IR's integer
// constants, with wrapping arithmetic, bitwise operations, shifts, width changes and comparisons.
#ifndef VYQ_SUPPORT_ARITH_INT_H
#define VYQ_SUPPORT_ARITH_INT_H

#include <cstddef>
#include <cstdint>

// A value has no signedness of its own: operations that depend on it come in a signed and an
// unsigned variant (or take a flag); signed values are two's complement with the sign in bit
// width-1, and arithmetic wraps modulo 2^width.
//
// Word k holds bits 32k to 32k+31; only the first ceil(width/32) words are meaningful, and the
// bits of the top meaningful word at and above the width are always zero. Every result written
// here also has its unused words zero, so equal values of equal width are identical records.
typedef struct {
    uint32_t width; // 1 to 128
    uint32_t val[4];
} int_Int_t;
static_assert(sizeof(int_Int_t) == 20 && offsetof(int_Int_t, val) == 4, "int_Int_t layout");

// Entry i is the byte i with its eight bits in reverse order.
extern const unsigned char vusko_BitReverseTable[256];

// Results go into caller records; a result may be one of the inputs. Two-operand operations
// expect equal widths and take the first operand's. Widths are 1 to 128, bit numbers and shift
// counts below the width, divisors non-zero: outside that the result is unspecified, but nothing
// is written beyond the result record.

// Construction and access.
// v truncated or zero-extended to width w.
void int_MakeHost(uint32_t w, uint64_t v, int_Int_t* r);
// Only bit w-1 set.
void int_MakeIntMin(uint32_t w, int_Int_t* r);
// Bits 0 to w-2 set.
void int_MakeIntMax(uint32_t w, int_Int_t* r);
void int_MakeAllOnes(uint32_t w, int_Int_t* r);
void int_Copy(const int_Int_t* a, int_Int_t* r);
// Width <= 64: sign-extended from bit width-1; wider: the low 64 bits unchanged.
int64_t int_GetSExtValue(const int_Int_t* a);
// The low 64 bits.
uint64_t int_GetZExtValue(const int_Int_t* a);
// The big-endian image of width/8 bytes (width rounded down to whole bytes), in a static buffer
// that the next call overwrites.
const unsigned char* int_GetRawData(const int_Int_t* a);
// The 64 bits word k+1 * 2^32 + word k, k = o/4 (o rounded toward zero to a multiple of 4);
// words outside the record read as zero.
uint64_t int_GetHostValue(const int_Int_t* a, int32_t o);
unsigned int int_GetBit(const int_Int_t* a, uint32_t n);
void int_SetBit(int_Int_t* a, uint32_t n);
inline uint32_t int_GetWidth(const int_Int_t* a)
{
    return a->width;
}
uint64_t int_GetHashCode(const int_Int_t* a);

// Counts over the bits below the width.
// The width for zero.
uint32_t int_CountLeadingZeros(const int_Int_t* a);
// The width when all bits are set.
uint32_t int_CountLeadingOnes(const int_Int_t* a);
// The width for zero.
uint32_t int_CountTrailingZeros(const int_Int_t* a);
// The width when all bits are set.
uint32_t int_CountTrailingOnes(const int_Int_t* a);
uint32_t int_CountPopulation(const int_Int_t* a);
// width - leading zeros (0 for zero).
uint32_t int_GetMinUnsignedBits(const int_Int_t* a);
// The fewest bits that hold the value as signed (1 for 0 and for -1).
uint32_t int_GetMinSignedBits(const int_Int_t* a);
// Bit j of r is bit width-1-j of a.
void int_ReverseBits(const int_Int_t* a, int_Int_t* r);

// Arithmetic.
// 0 - a; the smallest signed value stays itself.
void int_Negate(const int_Int_t* a, int_Int_t* r);
// -a when the sign bit is set, else a.
void int_Abs(const int_Int_t* a, int_Int_t* r);
void int_Add(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
void int_Sub(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
void int_Incr(int_Int_t* x);
void int_Decr(int_Int_t* x);
// a * b modulo 2^width: the same bits for signed and unsigned operands.
void int_Mul(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
// Unsigned quotient into q and remainder into r; q and r must be distinct.
void int_UDivRem(const int_Int_t* a, const int_Int_t* b, int_Int_t* q, int_Int_t* r);
void int_UDiv(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
void int_URem(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
// Truncated toward zero; the smallest signed value divided by -1 gives itself.
void int_SDiv(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
// The sign of the dividend; the smallest signed value by -1 gives 0.
void int_SRem(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);

// Bitwise operations, shifts and width changes.
void int_Or(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
void int_And(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
void int_Xor(const int_Int_t* a, const int_Int_t* b, int_Int_t* r);
// Bits pushed past the width are lost.
void int_Sll(const int_Int_t* a, uint32_t count, int_Int_t* r);
// Zeros enter at the top.
void int_Srl(const int_Int_t* a, uint32_t count, int_Int_t* r);
// Copies of bit width-1 enter at the top.
void int_Sra(const int_Int_t* a, uint32_t count, int_Int_t* r);
// Width min(w, 128), a's value sign-extended from a's bit width-1 (w at least a's width).
void int_SExt(const int_Int_t* a, uint32_t w, int_Int_t* r);
// Width w, zero bits above a's width (w at least a's width).
void int_ZExt(const int_Int_t* a, uint32_t w, int_Int_t* r);
// Width w, the low w bits of a (w at most a's width).
void int_Truncate(const int_Int_t* a, uint32_t w, int_Int_t* r);

// Predicates and comparisons: 1 for true, 0 for false.
unsigned int int_IsNegative(const int_Int_t* a);
unsigned int int_IsPositive(const int_Int_t* a);
unsigned int int_IsZero(const int_Int_t* a);
unsigned int int_IsOne(const int_Int_t* a);
unsigned int int_IsAllOnes(const int_Int_t* a);
unsigned int int_IsMinSigned(const int_Int_t* a);
unsigned int int_IsMaxSigned(const int_Int_t* a);
unsigned int int_IsPowerOf2(const int_Int_t* a);
unsigned int int_IsEQ(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsNE(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsUGT(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsUGE(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsULT(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsULE(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsSGT(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsSGE(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsSLT(const int_Int_t* a, const int_Int_t* b);
unsigned int int_IsSLE(const int_Int_t* a, const int_Int_t* b);
// -1, 0 or 1 for a < b, a = b, a > b; signed when isSigned is non-zero.
int32_t int_Compare(const int_Int_t* a, const int_Int_t* b, uint32_t isSigned);

#endif
