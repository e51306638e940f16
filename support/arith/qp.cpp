// The SPARC V9 ABI quad-precision routines (_Qp_*) on this host: IEEE binary128 arithmetic,
// comparisons and conversions for the compiler's long double constants, with SPARC's results.
#include "support/arith/qp.h"

#include <bit>
#include <cstring>

// GCC's __float128 arithmetic (libgcc's soft-float) rounds to nearest even and gives the IEEE
// results, but NaNs as an x86 processor makes them; the SPARC choice is put back here.

typedef unsigned __int128 QpBits_t;

static const QpBits_t QP_SIGN = (QpBits_t)1 << 127;
static const QpBits_t QP_INF = (QpBits_t)0x7FFF << 112;
static const QpBits_t QP_QUIET = (QpBits_t)1 << 111;
static const QpBits_t QP_FRAC = ((QpBits_t)1 << 112) - 1;

static inline QpBits_t BitsOf(qp_LongDouble_t x)
{
    QpBits_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

static inline qp_LongDouble_t ValueOf(QpBits_t b)
{
    qp_LongDouble_t x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

static inline bool IsNaN(QpBits_t b)
{
    return (b & ~QP_SIGN) > QP_INF;
}

// The NaN a SPARC processor returns for an operation on a and b whose result is a NaN: b quieted
// when it is a NaN, unless it is quiet and a is signalling; else a quieted when it is a NaN; else
// (an invalid operation) the default NaN, sign clear and every fraction bit set.
static QpBits_t SparcNaN(QpBits_t a, QpBits_t b)
{
    bool aSignalling = IsNaN(a) && !(a & QP_QUIET);
    if (IsNaN(b) && !((b & QP_QUIET) && aSignalling)) return b | QP_QUIET;
    if (IsNaN(a)) return a | QP_QUIET;
    return QP_INF | QP_FRAC;
}

static inline void Store(qp_LongDouble_t* c, qp_LongDouble_t a, qp_LongDouble_t b,
                         qp_LongDouble_t res)
{
    if (res != res) res = ValueOf(SparcNaN(BitsOf(a), BitsOf(b)));
    *c = res;
}

void _Qp_add(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    Store(c, *a, *b, *a + *b);
}

void _Qp_sub(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    Store(c, *a, *b, *a - *b);
}

void _Qp_mul(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    Store(c, *a, *b, *a * *b);
}

void _Qp_div(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    Store(c, *a, *b, *a / *b);
}

int _Qp_cmp(const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    if (*a == *b) return 0;
    if (*a < *b) return 1;
    if (*a > *b) return 2;
    return 3;
}

int _Qp_feq(const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    return *a == *b;
}

int _Qp_fne(const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    return !(*a == *b);
}

int _Qp_flt(const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    return *a < *b;
}

int _Qp_fle(const qp_LongDouble_t* a, const qp_LongDouble_t* b)
{
    return *a <= *b;
}

// NaNs change width by keeping the sign and the top fraction bits, quieted, as SPARC's
// conversions do; the host's conversions are used only for numbers.

void _Qp_stoq(qp_LongDouble_t* c, float a)
{
    uint32_t b = std::bit_cast<uint32_t>(a);
    if ((b & 0x7FFFFFFFu) > 0x7F800000u) {
        QpBits_t sign = (QpBits_t)(b >> 31) << 127;
        QpBits_t frac = (QpBits_t)(b & 0x7FFFFFu) << (112 - 23);
        *c = ValueOf(sign | QP_INF | QP_QUIET | frac);
        return;
    }
    *c = (qp_LongDouble_t)a;
}

void _Qp_dtoq(qp_LongDouble_t* c, double a)
{
    uint64_t b = std::bit_cast<uint64_t>(a);
    if ((b & 0x7FFFFFFFFFFFFFFFull) > 0x7FF0000000000000ull) {
        QpBits_t sign = (QpBits_t)(b >> 63) << 127;
        QpBits_t frac = (QpBits_t)(b & 0xFFFFFFFFFFFFFull) << (112 - 52);
        *c = ValueOf(sign | QP_INF | QP_QUIET | frac);
        return;
    }
    *c = (qp_LongDouble_t)a;
}

float _Qp_qtos(const qp_LongDouble_t* a)
{
    QpBits_t b = BitsOf(*a);
    if (IsNaN(b)) {
        uint32_t sign = (uint32_t)(b >> 127) << 31;
        uint32_t frac = (uint32_t)((b & QP_FRAC) >> (112 - 23));
        return std::bit_cast<float>(sign | 0x7F800000u | 0x400000u | frac);
    }
    return (float)*a;
}

double _Qp_qtod(const qp_LongDouble_t* a)
{
    QpBits_t b = BitsOf(*a);
    if (IsNaN(b)) {
        uint64_t sign = (uint64_t)(b >> 127) << 63;
        uint64_t frac = (uint64_t)((b & QP_FRAC) >> (112 - 52));
        return std::bit_cast<double>(sign | 0x7FF0000000000000ull | 0x8000000000000ull | frac);
    }
    return (double)*a;
}

void _Qp_itoq(qp_LongDouble_t* c, int32_t a)
{
    *c = a;
}

void _Qp_uitoq(qp_LongDouble_t* c, uint32_t a)
{
    *c = a;
}

void _Qp_xtoq(qp_LongDouble_t* c, int64_t a)
{
    *c = a;
}

void _Qp_uxtoq(qp_LongDouble_t* c, uint64_t a)
{
    *c = a;
}

// 2^e as a binary128 value, for the range bounds.
static inline qp_LongDouble_t Pow2(int e)
{
    return ValueOf((QpBits_t)(16383 + e) << 112);
}

int32_t _Qp_qtoi(const qp_LongDouble_t* a)
{
    qp_LongDouble_t x = *a;
    bool negative = (BitsOf(x) & QP_SIGN) != 0;
    if (IsNaN(BitsOf(x)) || !(x < Pow2(31)) || !(x > -Pow2(31) - 1))
        return negative ? INT32_MIN : INT32_MAX;
    return (int32_t)x;
}

uint32_t _Qp_qtoui(const qp_LongDouble_t* a)
{
    qp_LongDouble_t x = *a;
    bool negative = (BitsOf(x) & QP_SIGN) != 0;
    if (IsNaN(BitsOf(x)) || !(x < Pow2(32)) || !(x > -1)) return negative ? 0 : UINT32_MAX;
    return (uint32_t)x;
}

int64_t _Qp_qtox(const qp_LongDouble_t* a)
{
    qp_LongDouble_t x = *a;
    bool negative = (BitsOf(x) & QP_SIGN) != 0;
    if (IsNaN(BitsOf(x)) || !(x < Pow2(63)) || !(x > -Pow2(63) - 1))
        return negative ? INT64_MIN : INT64_MAX;
    return (int64_t)x;
}

uint64_t _Qp_qtoux(const qp_LongDouble_t* a)
{
    qp_LongDouble_t x = *a;
    bool negative = (BitsOf(x) & QP_SIGN) != 0;
    if (IsNaN(BitsOf(x)) || !(x < Pow2(64)) || !(x > -1)) return negative ? 0 : UINT64_MAX;
    return (uint64_t)x;
}
