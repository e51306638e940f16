// Folding of bit-field extraction and insertion, 8/16/32-bit extension, the packed 64-bit VIS
// operations and conditions read from a flags word, on integer constants.
#include "support/arith/const_packed.h"

static inline bool AreInts(const void* a, const void* b)
{
    return const_GetType(a) == const_TYPE_INT && const_GetType(b) == const_TYPE_INT;
}

static inline void Fail(void** result, unsigned int* failed)
{
    *result = nullptr;
    *failed = 1;
}

static inline void Done(unsigned int size, uint64_t v, void** result, unsigned int* failed)
{
    *result = const_MakeIntConst(size, v);
    *failed = 0;
}

// Bits 0 to n-1 set, n from 0 to 64.
static inline uint64_t LowBits(unsigned int n)
{
    return n >= 64 ? ~0ull : (1ull << n) - 1;
}

// v rotated right by n within its low w bits (w is 32 or 64, n below w).
static inline uint64_t RotateRight(uint64_t v, unsigned int n, unsigned int w)
{
    v &= LowBits(w);
    if (n == 0) return v;
    return ((v >> n) | (v << (w - n))) & LowBits(w);
}

// Field descriptors and inserted fields are laid out for a 32- or a 64-bit register.
static inline unsigned int FieldRegWidth(unsigned int size)
{
    return size == 32 ? 32 : 64;
}

void const_DoGETF(void* source, void* descriptor, unsigned int size, void** result,
                  unsigned int* failed)
{
    if (!AreInts(source, descriptor)) return Fail(result, failed);
    unsigned int w = FieldRegWidth(size);
    unsigned int fieldMask = w - 1;
    uint64_t v = const_GetIntVal(source);
    uint64_t d = const_GetIntVal(descriptor);
    unsigned int h = (unsigned int)d & fieldMask;
    unsigned int g = (unsigned int)(d >> 6) & fieldMask;
    bool signExtend = (d >> 12) & 1;
    unsigned int signByte = (unsigned int)(d >> 13) & 7;
    int top = (int)(h + g) - 1;
    int s = (int)(8 * signByte + ((unsigned int)top & 7));

    // The descriptor names the sign bit twice; when the two disagree the target's result is not
    // the field's own sign extension.
    if (signExtend && s != top) return Fail(result, failed);
    uint64_t fill = 0;
    if (signExtend && !(w == 32 && (d & 0x8000))) fill = (v >> s) & 1;

    uint64_t field = RotateRight(v, h, w) & LowBits(g);
    uint64_t r = field | (fill ? LowBits(w) & ~LowBits(g) : 0);
    Done(size, r, result, failed);
}

void const_DoINSF(void* source, void* descriptor, void* value, unsigned int size, void** result,
                  unsigned int* failed)
{
    if (!AreInts(source, descriptor) || const_GetType(value) != const_TYPE_INT) {
        return Fail(result, failed);
    }
    unsigned int w = FieldRegWidth(size);
    unsigned int fieldMask = w - 1;
    uint64_t d = const_GetIntVal(descriptor);
    unsigned int shift = (unsigned int)d & fieldMask;
    unsigned int len = (unsigned int)(d >> 6) & fieldMask;
    uint64_t keep = LowBits(len);
    uint64_t r =
        (RotateRight(const_GetIntVal(source), shift, w) & ~keep) | (const_GetIntVal(value) & keep);
    Done(size, r, result, failed);
}

void const_DoXT(void* mode, void* value, unsigned int size, void** result, unsigned int* failed)
{
    if (!AreInts(mode, value)) return Fail(result, failed);
    uint64_t m = const_ZeroExtendIntVal(const_GetIntVal(mode), (int)const_GetSize(mode));
    int from = (m & 3) == 0 ? 8 : (m & 3) == 1 ? 16 : 32;
    uint64_t v = const_GetIntVal(value);
    v = (m & 4) ? const_ZeroExtendIntVal(v, from) : const_SignExtendIntVal(v, from);
    Done(size, v, result, failed);
}

void const_DoPSHUFH(void* a, void* b, void** result, unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t va = const_GetIntVal(a), sel = const_GetIntVal(b), r = 0;
    for (unsigned int k = 0; k < 4; k++) {
        unsigned int from = (unsigned int)(sel >> (2 * k)) & 3;
        r |= ((va >> (16 * from)) & 0xFFFF) << (16 * k);
    }
    Done(64, r, result, failed);
}

// The 64-bit mask with bits lo to hi set.
static inline uint64_t const_MakeMask(unsigned int lo, unsigned int hi)
{
    return LowBits(hi + 1) & ~LowBits(lo);
}

void const_DoPADD(void* a, void* b, void** result, unsigned int add, int32_t laneBytes,
                  unsigned int* failed)
{
    // Lanes must tile the 64-bit word.
    if (!AreInts(a, b) || laneBytes <= 0 || laneBytes > 8 || 8 % laneBytes != 0) {
        return Fail(result, failed);
    }
    uint64_t va = const_GetIntVal(a), vb = const_GetIntVal(b), r = 0;
    unsigned int bits = 8 * (unsigned int)laneBytes;
    for (unsigned int lo = 0; lo < 64; lo += bits) {
        uint64_t m = const_MakeMask(lo, lo + bits - 1);
        uint64_t x = va & m, y = vb & m;
        r |= (add ? x + y : x - y) & m;
    }
    Done(64, r, result, failed);
}

void const_DoPADDB(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 1, 1, failed);
}

void const_DoPADDH(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 1, 2, failed);
}

void const_DoPADDW(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 1, 4, failed);
}

void const_DoPSUBB(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 0, 1, failed);
}

void const_DoPSUBH(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 0, 2, failed);
}

void const_DoPSUBW(void* a, void* b, void** result, unsigned int* failed)
{
    const_DoPADD(a, b, result, 0, 4, failed);
}

void const_DoPUNPCKHWD(void* a, void* b, void** result, unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t hiA = const_GetIntVal(a) >> 32, hiB = const_GetIntVal(b) >> 32;
    Done(64, (hiA << 32) | hiB, result, failed);
}

void const_DoPUNPCKLWD(void* a, void* b, void** result, unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t loA = (uint32_t)const_GetIntVal(a), loB = (uint32_t)const_GetIntVal(b);
    Done(64, (loA << 32) | loB, result, failed);
}

void const_DoCCTOxx(const_Oper_t code, void* flags, unsigned int* failed, unsigned int* result)
{
    *failed = 1;
    *result = 0;
    if (const_GetType(flags) != const_TYPE_INT || const_GetSize(flags) != 32) return;
    uint64_t f = const_GetIntVal(flags);
    bool carry = f & 0x1, parity = f & 0x4, zero = f & 0x40, sign = f & 0x80, over = f & 0x800;
    bool holds;
    switch (code) {
    case const_OPER_CC_OF:
        holds = over;
        break;
    case const_OPER_CC_CF:
        holds = carry;
        break;
    case const_OPER_CC_ZF:
        holds = zero;
        break;
    case const_OPER_CC_CFZF:
        holds = carry || zero;
        break;
    case const_OPER_CC_SF:
        holds = sign;
        break;
    case const_OPER_CC_PF:
        holds = parity;
        break;
    case const_OPER_CC_L:
        holds = sign != over;
        break;
    case const_OPER_CC_LE:
        holds = zero || sign != over;
        break;
    default:
        return;
    }
    *failed = 0;
    *result = holds;
}
