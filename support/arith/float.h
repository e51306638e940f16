// Floating values of the target in their exact big-endian IEEE images (binary32, binary64 and
// binary128), with the target's arithmetic and comparisons, for constants and their folding.
#ifndef VYQ_SUPPORT_ARITH_FLOAT_H
#define VYQ_SUPPORT_ARITH_FLOAT_H

#include <cstddef>
#include <cstdint>

#include "support/arith/qp.h"

// The image holds the value most significant byte first in its first 4, 8 or 16 bytes, the rest
// zero, so that equal values of equal width are identical records. The sign is the top bit of
// image[0].
typedef struct {
    uint32_t width; // 32, 64 or 128
    unsigned char image[16];
} float_Float_t;
static_assert(sizeof(float_Float_t) == 20 && offsetof(float_Float_t, image) == 4,
              "float_Float_t layout");

// The key under which floating values are hashed: the width, then the 16 image bytes.
typedef struct {
    uint32_t words[5];
} float_HashKey_t;
static_assert(sizeof(float_HashKey_t) == 20, "float_HashKey_t layout");

// A width other than 32, 64 or 128 is an internal compiler error wherever one is looked at.
// Results may be one of the inputs.

void float_InitHashKey(const float_Float_t* f, float_HashKey_t* key);
// The value whose big-endian image is the first w/8 bytes at bytes.
void float_MakeInternal(uint32_t w, const void* bytes, float_Float_t* r);
// The value whose image is the low w bits of bits; w is 32 or 64.
void float_MakeFromInt(uint32_t w, int64_t bits, float_Float_t* r);
// v rounded to nearest into binary32 or binary64, or v itself for w = 128.
void float_MakeHost(uint32_t w, qp_LongDouble_t v, float_Float_t* r);
// The smallest positive normal number.
void float_MakeSmallestNormal(uint32_t w, float_Float_t* r);
// The largest finite number.
void float_MakeLargest(uint32_t w, float_Float_t* r);
// The 16-byte image inside the record.
inline const unsigned char* float_GetRawData(const float_Float_t* f)
{
    return f->image;
}
// The value widened exactly to binary128.
qp_LongDouble_t float_ConvertToHostFloat(const float_Float_t* f);

// The sign bit inverted, for zeros, infinities and NaNs too.
void float_Negate(const float_Float_t* a, float_Float_t* r);
// The sign bit cleared.
void float_Abs(const float_Float_t* a, float_Float_t* r);
// Correctly rounded (to nearest, ties to even) in a's width, which b shares; overflow, division
// by zero and invalid operations give the IEEE default results, NaNs as a SPARC processor makes
// them.
void float_Add(const float_Float_t* a, const float_Float_t* b, float_Float_t* r);
void float_Sub(const float_Float_t* a, const float_Float_t* b, float_Float_t* r);
void float_Mul(const float_Float_t* a, const float_Float_t* b, float_Float_t* r);
void float_Div(const float_Float_t* a, const float_Float_t* b, float_Float_t* r);

// 1 when the sign bit is set (-0 and negative NaNs included).
unsigned int float_IsNegative(const float_Float_t* f);
// 1 when the 16 image bytes are identical; the widths are not compared.
unsigned int float_IsBitwiseEQ(const float_Float_t* a, const float_Float_t* b);
// 0 when a < b, 1 when a = b, 2 when a > b, 3 when either is a NaN; the widths may differ,
// and +0 equals -0.
int float_Compare(const float_Float_t* a, const float_Float_t* b);
// 1 for +0 and -0 (not for a NaN).
unsigned int float_IsZero(const float_Float_t* f);
// 1 for +0 only.
unsigned int float_IsPlusZero(const float_Float_t* f);

#endif
