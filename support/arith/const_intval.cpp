// 64-bit integer values with overflow and lost-bit reports.
#include "support/arith/const_intval.h"

#include "support/ice.h"

static constexpr uint64_t kSignBit = uint64_t(1) << 63;
static constexpr int64_t kMin = INT64_MIN;
static constexpr int64_t kMax = INT64_MAX;

static constexpr unsigned char kNoPower = 255;

static constexpr bool IsPower2Table(const unsigned char (&table)[256])
{
    for (int i = 0; i < 256; i++) {
        unsigned char expect = kNoPower;
        for (int k = 0; k < 8; k++) {
            if (i == (1 << k)) {
                expect = (unsigned char)k;
            }
        }
        if (table[i] != expect) {
            return false;
        }
    }
    return true;
}

#define N_ kNoPower
constexpr unsigned char const_Power2Array[256] = {
    N_, 0,  1,  N_, 2,  N_, N_, N_, 3,  N_, N_, N_, N_, N_, N_, N_, // 0x00
    4,  N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x10
    5,  N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x20
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x30
    6,  N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x40
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x50
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x60
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x70
    7,  N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x80
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0x90
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xA0
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xB0
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xC0
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xD0
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xE0
    N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, N_, // 0xF0
};
#undef N_

int64_t const_GetValueOfIntVal(uint64_t v, unsigned int isSigned, unsigned int* ov)
{
    *ov = (isSigned == 0 && (v & kSignBit) != 0) ? 1 : 0;
    return (int64_t)v;
}

uint64_t const_GetUnsignedValueOfIntVal(uint64_t v, unsigned int isSigned, unsigned int* ov)
{
    *ov = (isSigned != 0 && (v & kSignBit) != 0) ? 1 : 0;
    return v;
}

uint64_t const_SignExtendIntVal(uint64_t v, int size)
{
    if (size <= 0 || size >= 64) {
        return v;
    }
    int s = 64 - size;
    return (uint64_t)((int64_t)(v << s) >> s);
}

uint64_t const_ZeroExtendIntVal(uint64_t v, int size)
{
    // The shift is taken modulo 64, so 128-bit sizes, like 64, keep the whole word.
    unsigned int s = (64u - (unsigned int)size) & 63u;
    return (v << s) >> s;
}

uint64_t const_TruncateIntVal(uint64_t v, int size)
{
    if (size <= 0 || size >= 64) {
        return v;
    }
    return v & ((uint64_t(1) << size) - 1);
}

uint64_t const_ShiftLeftIntVal(uint64_t v, int count, unsigned int* lost)
{
    if (count == 0) {
        *lost = 0;
        return v;
    }
    unsigned int n = (unsigned int)count & 63u;
    unsigned int back = (64u - (unsigned int)count) & 63u;
    // A count of 64 keeps v but reports every set bit as lost.
    *lost = (v >> back) != 0 ? 1 : 0;
    return v << n;
}

uint64_t const_ShiftRightIntVal(uint64_t v, int count, unsigned int isSigned)
{
    unsigned int n = (unsigned int)count & 63u;
    if (isSigned != 0) {
        return (uint64_t)((int64_t)v >> n);
    }
    return v >> n;
}

uint64_t const_NegIntVal(uint64_t v)
{
    return 0 - v;
}

uint64_t const_NegIntValOv(uint64_t v, unsigned int* ov)
{
    *ov = v == kSignBit ? 1 : 0;
    return 0 - v;
}

uint64_t const_AbsIntVal(uint64_t v)
{
    return (v & kSignBit) != 0 ? 0 - v : v;
}

uint64_t const_AddIntVals(uint64_t a, uint64_t b)
{
    return a + b;
}

uint64_t const_AddIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    uint64_t sum = a + b;
    if (isSigned != 0) {
        *ov = (~(a ^ b) & (a ^ sum) & kSignBit) != 0 ? 1 : 0;
    } else {
        *ov = sum < a ? 1 : 0;
    }
    return sum;
}

uint64_t const_SubIntVals(uint64_t a, uint64_t b)
{
    return a - b;
}

uint64_t const_SubIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    uint64_t diff = a - b;
    if (isSigned != 0) {
        *ov = ((a ^ b) & (a ^ diff) & kSignBit) != 0 ? 1 : 0;
    } else {
        *ov = a < b ? 1 : 0;
    }
    return diff;
}

uint64_t const_MulIntVals(uint64_t a, uint64_t b)
{
    return a * b;
}

// Whether the signed product leaves the 64-bit range, decided by quotients so that no wider
// product is needed.
static bool SignedMulOverflows(int64_t a, int64_t b)
{
    if (a > 0 && b > 0) {
        return a > kMax / b;
    }
    if (a > 0 && b < -1) {
        return a > kMin / b;
    }
    if (a < -1 && b > 0) {
        return b > kMin / a;
    }
    if (a < -1 && b < 0) {
        return b < kMax / a;
    }
    return (a == -1 && b == kMin) || (a == kMin && b == -1);
}

uint64_t const_MulIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    if (isSigned != 0) {
        *ov = SignedMulOverflows((int64_t)a, (int64_t)b) ? 1 : 0;
    } else {
        *ov = (b != 0 && UINT64_MAX / b < a) ? 1 : 0;
    }
    return a * b;
}

static bool IsSignedMinByMinusOne(uint64_t a, uint64_t b, unsigned int isSigned)
{
    return isSigned != 0 && a == kSignBit && b == UINT64_MAX;
}

uint64_t const_DivIntVals(uint64_t a, uint64_t b, unsigned int isSigned)
{
    if (b == 0) {
        return 0;
    }
    if (IsSignedMinByMinusOne(a, b, isSigned)) {
        return a;
    }
    if (isSigned != 0) {
        return (uint64_t)((int64_t)a / (int64_t)b);
    }
    return a / b;
}

uint64_t const_DivIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    *ov = (b == 0 || IsSignedMinByMinusOne(a, b, isSigned)) ? 1 : 0;
    return const_DivIntVals(a, b, isSigned);
}

uint64_t const_RemIntVals(uint64_t a, uint64_t b, unsigned int isSigned)
{
    if (b == 0) {
        return 0;
    }
    if (isSigned != 0) {
        // Also keeps the most negative value modulo -1 off the hardware divide, which traps.
        if (b == UINT64_MAX) {
            return 0;
        }
        return (uint64_t)((int64_t)a % (int64_t)b);
    }
    return a % b;
}

uint64_t const_RemIntValsOv(uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    *ov = b == 0 ? 1 : 0;
    return const_RemIntVals(a, b, isSigned);
}

int const_CmpIntVals(uint64_t a, uint64_t b, unsigned int isSigned)
{
    if (isSigned != 0) {
        int64_t x = (int64_t)a;
        int64_t y = (int64_t)b;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

unsigned int const_CompareIntVals(int relation, uint64_t a, int sizeA, uint64_t b, int sizeB)
{
    if (relation >= 33 && relation <= 36) {
        int64_t x = (int64_t)const_SignExtendIntVal(a, sizeA);
        int64_t y = (int64_t)const_SignExtendIntVal(b, sizeB);
        switch (relation) {
        case 33:
            return x > y;
        case 34:
            return x >= y;
        case 35:
            return x < y;
        default:
            return x <= y;
        }
    }
    switch (relation) {
    case 26:
        return a > b;
    case 27:
        return a >= b;
    case 28:
        return a < b;
    case 29:
        return a <= b;
    case 30:
        return a == b;
    case 31:
        return (a & b) == 0;
    case 32:
        return a != b;
    case 37:
        return (int64_t)(a & b) <= 0;
    default:
        VYQ_ICE("unknown integer relation code");
    }
}

unsigned int const_ParityIntBinary(uint64_t v)
{
    return (__builtin_popcountll(v) & 1) == 0 ? 1 : 0;
}

static unsigned int const_GCDConstUIntBinary(const uint64_t* a, const uint64_t* b, uint64_t* out)
{
    uint64_t x = *a > *b ? *a : *b;
    uint64_t y = *a > *b ? *b : *a;
    while (y != 0) {
        uint64_t r = x % y;
        x = y;
        y = r;
    }
    *out = x;
    return 1;
}

unsigned int const_GCDConstIntBinary(uint64_t* a, uint64_t* b, unsigned int isSigned, uint64_t* out)
{
    if (isSigned != 0) {
        *a = const_AbsIntVal(*a);
        *b = const_AbsIntVal(*b);
    }
    return const_GCDConstUIntBinary(a, b, out);
}

unsigned int const_IsIntValPower2(const uint64_t* v, int byteCount, uint64_t* log2)
{
    // A value holds eight bytes; larger counts (sizes of 128 bits and up) look at those only.
    int n = byteCount > 8 ? 8 : byteCount;
    int found = -1;
    for (int i = 0; i < n; i++) {
        unsigned int byte = (unsigned int)(*v >> (8 * i)) & 0xFFu;
        if (byte == 0) {
            continue;
        }
        if (found >= 0 || const_Power2Array[byte] == kNoPower) {
            return 0;
        }
        found = i;
    }
    if (found < 0) {
        return 0;
    }
    unsigned int byte = (unsigned int)(*v >> (8 * found)) & 0xFFu;
    *log2 = 8u * (unsigned int)found + const_Power2Array[byte];
    return 1;
}

void const_ArrayToIntBinary(const unsigned char* bytes, int size, uint64_t* out)
{
    uint64_t sum = 0;
    int n = size / 8;
    for (int i = 0; i < n; i++) {
        sum = (sum << 8) + bytes[i];
    }
    *out = sum;
}

static_assert(IsPower2Table(const_Power2Array));
