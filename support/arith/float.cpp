// Floating values of the target in their exact big-endian IEEE images (binary32, binary64 and
// binary128), with the target's arithmetic and comparisons, for constants and their folding.
#include "support/arith/float.h"

#include <bit>
#include <cstring>

#include "support/ice.h"

static inline void CheckWidth(uint32_t w)
{
    VYQ_CHECK(w == 32 || w == 64 || w == 128, "floating width not 32, 64 or 128");
}

// Every result starts with its width and an all-zero image.
static inline void Clear(uint32_t w, float_Float_t* r)
{
    r->width = w;
    std::memset(r->image, 0, sizeof r->image);
}

static inline uint64_t LoadBE(const unsigned char* p, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; i++)
        v = (v << 8) | p[i];
    return v;
}

static inline void StoreBE(unsigned char* p, int bytes, uint64_t v)
{
    for (int i = bytes; i-- > 0;) {
        p[i] = (unsigned char)v;
        v >>= 8;
    }
}

static inline float Load32(const float_Float_t* f)
{
    return std::bit_cast<float>((uint32_t)LoadBE(f->image, 4));
}

static inline double Load64(const float_Float_t* f)
{
    return std::bit_cast<double>(LoadBE(f->image, 8));
}

static inline qp_LongDouble_t Load128(const float_Float_t* f)
{
    unsigned __int128 v = ((unsigned __int128)LoadBE(f->image, 8) << 64) | LoadBE(f->image + 8, 8);
    return std::bit_cast<qp_LongDouble_t>(v);
}

static inline void Store128(float_Float_t* r, qp_LongDouble_t x)
{
    unsigned __int128 v = std::bit_cast<unsigned __int128>(x);
    StoreBE(r->image, 8, (uint64_t)(v >> 64));
    StoreBE(r->image + 8, 8, (uint64_t)v);
}

// The NaN a SPARC processor returns for an operation on the images a and b whose result is a
// NaN: b quieted when it is a NaN, unless it is quiet and a is signalling; else a quieted when it
// is a NaN; else (an invalid operation) the default NaN, sign clear and every fraction bit set.
// inf is the image of +infinity and quiet the top fraction bit.
template <typename Bits>
static Bits SparcNaN(Bits a, Bits b, Bits inf, Bits quiet)
{
    const Bits magnitude = (Bits)(~(Bits)0 >> 1);
    auto isNaN = [&](Bits x) { return (Bits)(x & magnitude) > inf; };
    bool aSignalling = isNaN(a) && !(a & quiet);
    if (isNaN(b) && !((b & quiet) && aSignalling)) return b | quiet;
    if (isNaN(a)) return a | quiet;
    return magnitude;
}

typedef enum { FLOAT_ADD, FLOAT_SUB, FLOAT_MUL, FLOAT_DIV } FloatOp_t;

template <typename T>
static inline T Apply(FloatOp_t op, T x, T y)
{
    switch (op) {
    case FLOAT_ADD:
        return x + y;
    case FLOAT_SUB:
        return x - y;
    case FLOAT_MUL:
        return x * y;
    case FLOAT_DIV:
        return x / y;
    }
    return x;
}

// One operation in a's width; the host's binary32 and binary64 arithmetic is IEEE with rounding
// to nearest even, the binary128 one comes from the quad routines.
static void Arith(FloatOp_t op, const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    uint32_t w = a->width;
    CheckWidth(w);
    float_Float_t res;
    Clear(w, &res);
    if (w == 32) {
        uint32_t x = (uint32_t)LoadBE(a->image, 4), y = (uint32_t)LoadBE(b->image, 4);
        float v = Apply(op, std::bit_cast<float>(x), std::bit_cast<float>(y));
        uint32_t bits = std::bit_cast<uint32_t>(v);
        if (v != v) bits = SparcNaN<uint32_t>(x, y, 0x7F800000u, 0x400000u);
        StoreBE(res.image, 4, bits);
    } else if (w == 64) {
        uint64_t x = LoadBE(a->image, 8), y = LoadBE(b->image, 8);
        double v = Apply(op, std::bit_cast<double>(x), std::bit_cast<double>(y));
        uint64_t bits = std::bit_cast<uint64_t>(v);
        if (v != v) bits = SparcNaN<uint64_t>(x, y, 0x7FF0000000000000ull, 0x8000000000000ull);
        StoreBE(res.image, 8, bits);
    } else {
        qp_LongDouble_t x = Load128(a), y = Load128(b), v;
        switch (op) {
        case FLOAT_ADD:
            _Qp_add(&v, &x, &y);
            break;
        case FLOAT_SUB:
            _Qp_sub(&v, &x, &y);
            break;
        case FLOAT_MUL:
            _Qp_mul(&v, &x, &y);
            break;
        case FLOAT_DIV:
            _Qp_div(&v, &x, &y);
            break;
        }
        Store128(&res, v);
    }
    *r = res;
}

void float_InitHashKey(const float_Float_t* f, float_HashKey_t* key)
{
    std::memset(key, 0, sizeof *key);
    key->words[0] = f->width;
    std::memcpy(&key->words[1], f->image, sizeof f->image);
}

void float_MakeInternal(uint32_t w, const void* bytes, float_Float_t* r)
{
    CheckWidth(w);
    float_Float_t res;
    Clear(w, &res);
    std::memcpy(res.image, bytes, w / 8);
    *r = res;
}

void float_MakeFromInt(uint32_t w, int64_t bits, float_Float_t* r)
{
    VYQ_CHECK(w == 32 || w == 64, "float_MakeFromInt: width not 32 or 64");
    Clear(w, r);
    StoreBE(r->image, (int)(w / 8), (uint64_t)bits);
}

void float_MakeHost(uint32_t w, qp_LongDouble_t v, float_Float_t* r)
{
    CheckWidth(w);
    Clear(w, r);
    if (w == 32)
        StoreBE(r->image, 4, std::bit_cast<uint32_t>(_Qp_qtos(&v)));
    else if (w == 64)
        StoreBE(r->image, 8, std::bit_cast<uint64_t>(_Qp_qtod(&v)));
    else
        Store128(r, v);
}

void float_MakeSmallestNormal(uint32_t w, float_Float_t* r)
{
    CheckWidth(w);
    Clear(w, r);
    if (w == 32)
        StoreBE(r->image, 4, 0x00800000u);
    else if (w == 64)
        StoreBE(r->image, 8, 0x0010000000000000ull);
    else
        r->image[1] = 0x01;
}

void float_MakeLargest(uint32_t w, float_Float_t* r)
{
    CheckWidth(w);
    Clear(w, r);
    if (w == 32) {
        StoreBE(r->image, 4, 0x7F7FFFFFu);
    } else if (w == 64) {
        StoreBE(r->image, 8, 0x7FEFFFFFFFFFFFFFull);
    } else {
        std::memset(r->image, 0xFF, sizeof r->image);
        r->image[0] = 0x7F;
        r->image[1] = 0xFE;
    }
}

qp_LongDouble_t float_ConvertToHostFloat(const float_Float_t* f)
{
    CheckWidth(f->width);
    qp_LongDouble_t v;
    if (f->width == 32)
        _Qp_stoq(&v, Load32(f));
    else if (f->width == 64)
        _Qp_dtoq(&v, Load64(f));
    else
        v = Load128(f);
    return v;
}

void float_Negate(const float_Float_t* a, float_Float_t* r)
{
    uint32_t w = a->width;
    CheckWidth(w);
    float_Float_t res;
    Clear(w, &res);
    std::memcpy(res.image, a->image, w / 8);
    res.image[0] ^= 0x80;
    *r = res;
}

void float_Abs(const float_Float_t* a, float_Float_t* r)
{
    uint32_t w = a->width;
    CheckWidth(w);
    float_Float_t res;
    Clear(w, &res);
    std::memcpy(res.image, a->image, w / 8);
    res.image[0] &= 0x7F;
    *r = res;
}

void float_Add(const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    Arith(FLOAT_ADD, a, b, r);
}

void float_Sub(const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    Arith(FLOAT_SUB, a, b, r);
}

void float_Mul(const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    Arith(FLOAT_MUL, a, b, r);
}

void float_Div(const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    Arith(FLOAT_DIV, a, b, r);
}

unsigned int float_IsNegative(const float_Float_t* f)
{
    return f->image[0] >> 7;
}

unsigned int float_IsBitwiseEQ(const float_Float_t* a, const float_Float_t* b)
{
    return std::memcmp(a->image, b->image, sizeof a->image) == 0;
}

int float_Compare(const float_Float_t* a, const float_Float_t* b)
{
    qp_LongDouble_t x = float_ConvertToHostFloat(a);
    qp_LongDouble_t y = float_ConvertToHostFloat(b);
    if (_Qp_cmp(&x, &x) == 3 || _Qp_cmp(&y, &y) == 3) return 3;
    if (_Qp_flt(&x, &y)) return 0;
    if (_Qp_flt(&y, &x)) return 2;
    return 1;
}

unsigned int float_IsZero(const float_Float_t* f)
{
    qp_LongDouble_t x = float_ConvertToHostFloat(f);
    qp_LongDouble_t zero = 0;
    return _Qp_feq(&x, &zero) != 0;
}

unsigned int float_IsPlusZero(const float_Float_t* f)
{
    return float_IsZero(f) && !float_IsNegative(f);
}
