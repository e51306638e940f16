// Integers of 1 to 128 bits with a recorded width: the values of the mid-level IR's integer
// constants, with wrapping arithmetic, bitwise operations, shifts, width changes and comparisons.
#include "support/arith/int.h"

#include <bit>
#include <cstring>

// Built two bits at a time: each level mirrors the next pair of bits of the index into the
// opposite end of the byte.
const unsigned char vusko_BitReverseTable[256] = {
#define VYQ_R2(n) n, n + 2 * 64, n + 1 * 64, n + 3 * 64
#define VYQ_R4(n) VYQ_R2(n), VYQ_R2(n + 2 * 16), VYQ_R2(n + 1 * 16), VYQ_R2(n + 3 * 16)
#define VYQ_R6(n) VYQ_R4(n), VYQ_R4(n + 2 * 4), VYQ_R4(n + 1 * 4), VYQ_R4(n + 3 * 4)
    VYQ_R6(0), VYQ_R6(2), VYQ_R6(1), VYQ_R6(3)
#undef VYQ_R6
#undef VYQ_R4
#undef VYQ_R2
};

static unsigned char int_RawBuffer[16];

// Words the width needs. Widths outside 1..128 break the contract; they are kept within the
// four words so that nothing is read or written outside a record.
static inline uint32_t NumWords(uint32_t w)
{
    return w >= 128 ? 4 : w == 0 ? 1 : (w + 31) >> 5;
}

// The meaningful bits of the top word.
static inline uint32_t TopMask(uint32_t w)
{
    return 0xFFFFFFFFu >> ((32 - (w & 31)) & 31);
}

// The last step of every result: mask the top word and clear the words above it.
static inline void Finish(int_Int_t* r)
{
    uint32_t n = NumWords(r->width);
    r->val[n - 1] &= TopMask(r->width);
    for (uint32_t i = n; i < 4; i++)
        r->val[i] = 0;
}

static inline uint32_t SignOf(const int_Int_t* a)
{
    uint32_t w = a->width == 0 ? 1 : a->width > 128 ? 128 : a->width;
    return (a->val[(w - 1) >> 5] >> ((w - 1) & 31)) & 1;
}

// A copy whose words above the width are zero (the value's own words need not be).
static inline int_Int_t Clean(const int_Int_t* a)
{
    int_Int_t t = *a;
    Finish(&t);
    return t;
}

void int_MakeHost(uint32_t w, uint64_t v, int_Int_t* r)
{
    r->width = w;
    r->val[0] = (uint32_t)v;
    r->val[1] = NumWords(w) > 1 ? (uint32_t)(v >> 32) : 0;
    r->val[2] = 0;
    r->val[3] = 0;
    Finish(r);
}

void int_MakeIntMin(uint32_t w, int_Int_t* r)
{
    std::memset(r->val, 0, sizeof r->val);
    r->width = w;
    int_SetBit(r, w - 1);
}

void int_MakeIntMax(uint32_t w, int_Int_t* r)
{
    int_MakeAllOnes(w, r);
    uint32_t top = w - 1;
    if (top < 128) r->val[top >> 5] &= ~(1u << (top & 31));
}

void int_MakeAllOnes(uint32_t w, int_Int_t* r)
{
    r->width = w;
    std::memset(r->val, 0xFF, sizeof r->val);
    Finish(r);
}

void int_Copy(const int_Int_t* a, int_Int_t* r)
{
    *r = Clean(a);
}

int64_t int_GetSExtValue(const int_Int_t* a)
{
    uint32_t w = a->width;
    uint64_t v = a->val[0];
    if (w > 32) v |= (uint64_t)a->val[1] << 32;
    if (w >= 64 || w == 0) return (int64_t)v;
    uint32_t sh = 64 - w;
    return (int64_t)(v << sh) >> sh;
}

uint64_t int_GetZExtValue(const int_Int_t* a)
{
    if (a->width <= 32) return a->val[0];
    return ((uint64_t)a->val[1] << 32) | a->val[0];
}

const unsigned char* int_GetRawData(const int_Int_t* a)
{
    for (int k = 0; k < 4; k++) {
        uint32_t word = a->val[3 - k];
        int_RawBuffer[4 * k] = (unsigned char)(word >> 24);
        int_RawBuffer[4 * k + 1] = (unsigned char)(word >> 16);
        int_RawBuffer[4 * k + 2] = (unsigned char)(word >> 8);
        int_RawBuffer[4 * k + 3] = (unsigned char)word;
    }
    uint32_t bytes = a->width >= 128 ? 16 : a->width / 8;
    return int_RawBuffer + 16 - bytes;
}

uint64_t int_GetHostValue(const int_Int_t* a, int32_t o)
{
    int32_t k = o / 4;
    uint64_t lo = k >= 0 && k < 4 ? a->val[k] : 0;
    uint64_t hi = k >= -1 && k < 3 ? a->val[k + 1] : 0;
    return (hi << 32) | lo;
}

unsigned int int_GetBit(const int_Int_t* a, uint32_t n)
{
    if (n >= 128) return 0;
    return (a->val[n >> 5] >> (n & 31)) & 1;
}

void int_SetBit(int_Int_t* a, uint32_t n)
{
    if (n < 128 && n < a->width) a->val[n >> 5] |= 1u << (n & 31);
}

uint64_t int_GetHashCode(const int_Int_t* a)
{
    const uint64_t mult = 1103515245;
    uint64_t h = (uint64_t)(int64_t)(int32_t)a->width * mult;
    uint32_t n = NumWords(a->width);
    for (uint32_t i = 0; i < n; i++)
        h = std::rotl(h, 17) ^ ((uint64_t)(int64_t)(int32_t)a->val[i] * mult);
    return h;
}

// Counts.

uint32_t int_CountLeadingZeros(const int_Int_t* a)
{
    uint32_t n = NumWords(a->width);
    uint32_t sh = (32 - (a->width & 31)) & 31;
    uint32_t top = a->val[n - 1] & TopMask(a->width);
    if (top != 0) return (uint32_t)std::countl_zero(top << sh);
    uint32_t count = 32 - sh;
    for (uint32_t i = n - 1; i-- > 0;) {
        if (a->val[i] != 0) return count + (uint32_t)std::countl_zero(a->val[i]);
        count += 32;
    }
    return count;
}

uint32_t int_CountLeadingOnes(const int_Int_t* a)
{
    int_Int_t t = *a;
    for (uint32_t& word : t.val)
        word = ~word;
    return int_CountLeadingZeros(&t);
}

uint32_t int_CountTrailingZeros(const int_Int_t* a)
{
    int_Int_t t = Clean(a);
    uint32_t n = NumWords(t.width);
    for (uint32_t i = 0; i < n; i++)
        if (t.val[i] != 0) return 32 * i + (uint32_t)std::countr_zero(t.val[i]);
    return t.width;
}

uint32_t int_CountTrailingOnes(const int_Int_t* a)
{
    int_Int_t t = *a;
    for (uint32_t& word : t.val)
        word = ~word;
    return int_CountTrailingZeros(&t);
}

uint32_t int_CountPopulation(const int_Int_t* a)
{
    int_Int_t t = Clean(a);
    uint32_t count = 0;
    for (uint32_t word : t.val)
        count += (uint32_t)std::popcount(word);
    return count;
}

uint32_t int_GetMinUnsignedBits(const int_Int_t* a)
{
    return a->width - int_CountLeadingZeros(a);
}

uint32_t int_GetMinSignedBits(const int_Int_t* a)
{
    if (SignOf(a)) return a->width - int_CountLeadingOnes(a) + 1;
    return a->width - int_CountLeadingZeros(a) + 1;
}

// Words of an n-word number shifted right by count bits, zeros entering at the top.
static void ShiftRightWords(uint32_t* v, uint32_t n, uint32_t count)
{
    uint32_t wordShift = count >> 5, bitShift = count & 31;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t from = i + wordShift;
        uint32_t lo = from < n ? v[from] : 0;
        uint32_t hi = from + 1 < n ? v[from + 1] : 0;
        v[i] = bitShift == 0 ? lo : (lo >> bitShift) | (hi << (32 - bitShift));
    }
}

static inline uint32_t ReverseWord(uint32_t x)
{
    return ((uint32_t)vusko_BitReverseTable[x & 0xFF] << 24) |
           ((uint32_t)vusko_BitReverseTable[(x >> 8) & 0xFF] << 16) |
           ((uint32_t)vusko_BitReverseTable[(x >> 16) & 0xFF] << 8) |
           (uint32_t)vusko_BitReverseTable[x >> 24];
}

void int_ReverseBits(const int_Int_t* a, int_Int_t* r)
{
    int_Int_t t = Clean(a);
    uint32_t n = NumWords(t.width);
    int_Int_t res = {t.width, {0, 0, 0, 0}};
    for (uint32_t i = 0; i < n; i++)
        res.val[n - 1 - i] = ReverseWord(t.val[i]);
    if ((t.width & 31) != 0 && t.width < 128) ShiftRightWords(res.val, n, 32 - (t.width & 31));
    Finish(&res);
    *r = res;
}

// Arithmetic.

void int_Negate(const int_Int_t* a, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    uint64_t carry = 1;
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++) {
        uint64_t s = (uint64_t)(uint32_t)~a->val[i] + carry;
        res.val[i] = (uint32_t)s;
        carry = s >> 32;
    }
    Finish(&res);
    *r = res;
}

void int_Abs(const int_Int_t* a, int_Int_t* r)
{
    if (SignOf(a))
        int_Negate(a, r);
    else
        int_Copy(a, r);
}

void int_Add(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    uint64_t carry = 0;
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++) {
        uint64_t s = (uint64_t)a->val[i] + b->val[i] + carry;
        res.val[i] = (uint32_t)s;
        carry = s >> 32;
    }
    Finish(&res);
    *r = res;
}

void int_Sub(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    uint64_t borrow = 0;
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++) {
        uint64_t d = (uint64_t)a->val[i] - b->val[i] - borrow;
        res.val[i] = (uint32_t)d;
        borrow = (d >> 32) & 1;
    }
    Finish(&res);
    *r = res;
}

void int_Incr(int_Int_t* x)
{
    for (uint32_t i = 0, n = NumWords(x->width); i < n; i++)
        if (++x->val[i] != 0) break;
    Finish(x);
}

void int_Decr(int_Int_t* x)
{
    for (uint32_t i = 0, n = NumWords(x->width); i < n; i++)
        if (x->val[i]-- != 0) break;
    Finish(x);
}

void int_Mul(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    uint32_t n = NumWords(a->width);
    for (uint32_t i = 0; i < n; i++) {
        uint64_t carry = 0;
        for (uint32_t j = 0; i + j < n; j++) {
            uint64_t p = (uint64_t)a->val[i] * b->val[j] + res.val[i + j] + carry;
            res.val[i + j] = (uint32_t)p;
            carry = p >> 32;
        }
    }
    Finish(&res);
    *r = res;
}

// Knuth's Algorithm D in base 2^32: u has m + n words, v has n >= 2 words with a non-zero top
// word; q gets m + 1 words and r n words.
static void int_UDivRemKnuth(const uint32_t* u0, const uint32_t* v0, uint32_t* q, uint32_t* r,
                             uint32_t m, uint32_t n)
{
    uint32_t u[9];
    uint32_t v[5];
    // Normalise so that the divisor's top bit is set; the dividend gains a top word.
    uint32_t s = (uint32_t)std::countl_zero(v0[n - 1]);
    if (s == 0) {
        for (uint32_t i = 0; i < n; i++)
            v[i] = v0[i];
        for (uint32_t i = 0; i < m + n; i++)
            u[i] = u0[i];
        u[m + n] = 0;
    } else {
        for (uint32_t i = n - 1; i > 0; i--)
            v[i] = (v0[i] << s) | (v0[i - 1] >> (32 - s));
        v[0] = v0[0] << s;
        u[m + n] = u0[m + n - 1] >> (32 - s);
        for (uint32_t i = m + n - 1; i > 0; i--)
            u[i] = (u0[i] << s) | (u0[i - 1] >> (32 - s));
        u[0] = u0[0] << s;
    }
    v[n] = 0;

    const uint64_t base = (uint64_t)1 << 32;
    for (uint32_t j = m + 1; j-- > 0;) {
        uint64_t num = ((uint64_t)u[j + n] << 32) | u[j + n - 1];
        uint64_t qhat = num / v[n - 1];
        uint64_t rhat = num % v[n - 1];
        // The estimate is at most two too large.
        while (qhat >= base || qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])) {
            qhat--;
            rhat += v[n - 1];
            if (rhat >= base) break;
        }
        // u[j..j+n] -= qhat * v, the divisor's zero top word included.
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (uint32_t i = 0; i <= n; i++) {
            uint64_t p = qhat * v[i] + carry;
            carry = p >> 32;
            int64_t t = (int64_t)u[i + j] - (int64_t)(uint32_t)p - borrow;
            u[i + j] = (uint32_t)t;
            borrow = t < 0 ? 1 : 0;
        }
        q[j] = (uint32_t)qhat;
        if (borrow != 0) {
            // One too many: add the divisor back, dropping the final carry.
            q[j] = (uint32_t)(qhat - 1);
            uint64_t c = 0;
            for (uint32_t i = 0; i <= n; i++) {
                uint64_t t = (uint64_t)u[i + j] + v[i] + c;
                u[i + j] = (uint32_t)t;
                c = t >> 32;
            }
        }
    }
    if (s == 0) {
        for (uint32_t i = 0; i < n; i++)
            r[i] = u[i];
    } else {
        for (uint32_t i = 0; i < n; i++)
            r[i] = (u[i] >> s) | (u[i + 1] << (32 - s));
    }
}

// -1, 0 or 1 comparing the meaningful words of a's width as unsigned numbers.
static int CompareWords(const int_Int_t* a, const int_Int_t* b)
{
    uint32_t n = NumWords(a->width);
    uint32_t mask = TopMask(a->width);
    uint32_t x = a->val[n - 1] & mask, y = b->val[n - 1] & mask;
    if (x != y) return x < y ? -1 : 1;
    for (uint32_t i = n - 1; i-- > 0;)
        if (a->val[i] != b->val[i]) return a->val[i] < b->val[i] ? -1 : 1;
    return 0;
}

void int_UDivRem(const int_Int_t* a, const int_Int_t* b, int_Int_t* q, int_Int_t* r)
{
    uint32_t w = a->width;
    int_Int_t lhs = Clean(a);
    int_Int_t rhs = Clean(b);
    rhs.width = w;
    Finish(&rhs);
    uint32_t lhsBits = w - int_CountLeadingZeros(&lhs);
    uint32_t rhsBits = w - int_CountLeadingZeros(&rhs);
    uint32_t lhsWords = (lhsBits + 31) / 32;
    uint32_t rhsWords = (rhsBits + 31) / 32;
    int_Int_t quot = {w, {0, 0, 0, 0}};
    int_Int_t rem = {w, {0, 0, 0, 0}};

    if (lhsBits == 0) {
        // 0 / b
    } else if (rhsBits == 1) {
        quot = lhs;
    } else if (rhsBits == 0 || lhsBits < rhsBits) {
        // A zero divisor breaks the contract; a defined answer beats a host trap.
        rem = lhs;
    } else if (int c = CompareWords(&lhs, &rhs); c <= 0) {
        if (c < 0)
            rem = lhs;
        else
            quot.val[0] = 1;
    } else if (lhsWords == 1) {
        int_MakeHost(w, lhs.val[0] / rhs.val[0], &quot);
        int_MakeHost(w, lhs.val[0] % rhs.val[0], &rem);
    } else if (rhsWords == 1) {
        uint64_t rest = 0;
        for (uint32_t i = lhsWords; i-- > 0;) {
            uint64_t num = (rest << 32) | lhs.val[i];
            quot.val[i] = (uint32_t)(num / rhs.val[0]);
            rest = num % rhs.val[0];
        }
        rem.val[0] = (uint32_t)rest;
    } else {
        int_UDivRemKnuth(lhs.val, rhs.val, quot.val, rem.val, lhsWords - rhsWords, rhsWords);
    }
    Finish(&quot);
    Finish(&rem);
    *q = quot;
    *r = rem;
}

void int_UDiv(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t rem;
    int_UDivRem(a, b, r, &rem);
}

void int_URem(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t quot;
    int_UDivRem(a, b, &quot, r);
}

void int_SDiv(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    uint32_t negA = SignOf(a), negB = SignOf(b);
    int_Int_t x, y, quot, rem;
    int_Abs(a, &x);
    int_Abs(b, &y);
    int_UDivRem(&x, &y, &quot, &rem);
    if (negA != negB) int_Negate(&quot, &quot);
    *r = quot;
}

void int_SRem(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    uint32_t negA = SignOf(a);
    int_Int_t x, y, quot, rem;
    int_Abs(a, &x);
    int_Abs(b, &y);
    int_UDivRem(&x, &y, &quot, &rem);
    if (negA) int_Negate(&rem, &rem);
    *r = rem;
}

// Bitwise operations, shifts and width changes.

void int_Or(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++)
        res.val[i] = a->val[i] | b->val[i];
    Finish(&res);
    *r = res;
}

void int_And(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++)
        res.val[i] = a->val[i] & b->val[i];
    Finish(&res);
    *r = res;
}

void int_Xor(const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    for (uint32_t i = 0, n = NumWords(a->width); i < n; i++)
        res.val[i] = a->val[i] ^ b->val[i];
    Finish(&res);
    *r = res;
}

void int_Sll(const int_Int_t* a, uint32_t count, int_Int_t* r)
{
    int_Int_t t = Clean(a);
    int_Int_t res = {a->width, {0, 0, 0, 0}};
    uint32_t n = NumWords(a->width);
    uint32_t wordShift = count >> 5, bitShift = count & 31;
    for (uint32_t i = wordShift; i < n; i++) {
        uint32_t from = i - wordShift;
        res.val[i] = t.val[from] << bitShift;
        if (bitShift != 0 && from > 0) res.val[i] |= t.val[from - 1] >> (32 - bitShift);
    }
    Finish(&res);
    *r = res;
}

void int_Srl(const int_Int_t* a, uint32_t count, int_Int_t* r)
{
    int_Int_t res = Clean(a);
    ShiftRightWords(res.val, NumWords(res.width), count);
    *r = res;
}

void int_Sra(const int_Int_t* a, uint32_t count, int_Int_t* r)
{
    uint32_t w = a->width;
    if (SignOf(a) == 0) {
        int_Srl(a, count, r);
        return;
    }
    // Shift the complement logically and complement back: the vacated bits become ones.
    int_Int_t res = Clean(a);
    uint32_t n = NumWords(w);
    for (uint32_t i = 0; i < n; i++)
        res.val[i] = ~res.val[i];
    Finish(&res);
    ShiftRightWords(res.val, n, count);
    for (uint32_t i = 0; i < n; i++)
        res.val[i] = ~res.val[i];
    Finish(&res);
    *r = res;
}

void int_SExt(const int_Int_t* a, uint32_t w, int_Int_t* r)
{
    uint32_t n = NumWords(a->width);
    uint32_t fill = SignOf(a) ? 0xFFFFFFFFu : 0;
    int_Int_t res = Clean(a);
    uint32_t shift = (32 - (a->width & 31)) & 31;
    if (a->width <= 128) res.val[n - 1] = (uint32_t)((int32_t)(res.val[n - 1] << shift) >> shift);
    for (uint32_t i = n; i < 4; i++)
        res.val[i] = fill;
    res.width = w > 128 ? 128 : w;
    Finish(&res);
    *r = res;
}

void int_ZExt(const int_Int_t* a, uint32_t w, int_Int_t* r)
{
    int_Int_t res = Clean(a);
    res.width = w > 128 ? 128 : w;
    Finish(&res);
    *r = res;
}

void int_Truncate(const int_Int_t* a, uint32_t w, int_Int_t* r)
{
    int_Int_t res = *a;
    res.width = w > 128 ? 128 : w;
    Finish(&res);
    *r = res;
}

// Predicates and comparisons.

unsigned int int_IsNegative(const int_Int_t* a)
{
    return SignOf(a);
}

unsigned int int_IsPositive(const int_Int_t* a)
{
    return !SignOf(a) && !int_IsZero(a);
}

unsigned int int_IsZero(const int_Int_t* a)
{
    int_Int_t t = Clean(a);
    return (t.val[0] | t.val[1] | t.val[2] | t.val[3]) == 0;
}

unsigned int int_IsOne(const int_Int_t* a)
{
    int_Int_t t = Clean(a);
    return t.val[0] == 1 && (t.val[1] | t.val[2] | t.val[3]) == 0;
}

unsigned int int_IsAllOnes(const int_Int_t* a)
{
    return int_CountTrailingOnes(a) == a->width;
}

unsigned int int_IsMinSigned(const int_Int_t* a)
{
    return SignOf(a) && int_CountPopulation(a) == 1;
}

unsigned int int_IsMaxSigned(const int_Int_t* a)
{
    return !SignOf(a) && int_CountTrailingOnes(a) == a->width - 1;
}

unsigned int int_IsPowerOf2(const int_Int_t* a)
{
    return int_CountPopulation(a) == 1;
}

unsigned int int_IsEQ(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) == 0;
}

unsigned int int_IsNE(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) != 0;
}

unsigned int int_IsUGT(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) > 0;
}

unsigned int int_IsUGE(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) >= 0;
}

unsigned int int_IsULT(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) < 0;
}

unsigned int int_IsULE(const int_Int_t* a, const int_Int_t* b)
{
    return CompareWords(a, b) <= 0;
}

// Signed order: a negative operand is the smaller; equal signs order as unsigned words.
static int CompareSigned(const int_Int_t* a, const int_Int_t* b)
{
    int_Int_t y = *b;
    y.width = a->width;
    uint32_t sa = SignOf(a), sb = SignOf(&y);
    if (sa != sb) return sa ? -1 : 1;
    return CompareWords(a, b);
}

unsigned int int_IsSGT(const int_Int_t* a, const int_Int_t* b)
{
    return CompareSigned(a, b) > 0;
}

unsigned int int_IsSGE(const int_Int_t* a, const int_Int_t* b)
{
    return CompareSigned(a, b) >= 0;
}

unsigned int int_IsSLT(const int_Int_t* a, const int_Int_t* b)
{
    return CompareSigned(a, b) < 0;
}

unsigned int int_IsSLE(const int_Int_t* a, const int_Int_t* b)
{
    return CompareSigned(a, b) <= 0;
}

int32_t int_Compare(const int_Int_t* a, const int_Int_t* b, uint32_t isSigned)
{
    return isSigned ? CompareSigned(a, b) : CompareWords(a, b);
}
