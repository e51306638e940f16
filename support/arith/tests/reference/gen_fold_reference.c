/* Prints what the SPARC V9 target computes for the operations that constant folding evaluates:
   the instructions themselves where the operand order or the masking of a count matters, and
   the SPARC Linux quad-precision routines for binary128. The output is fold_reference.txt;
   make-reference builds this program with the cross compiler and runs it under the emulator.

   Each line: OP A B RESULT FLAGS. Operands and results are hexadecimal bit patterns whose digit
   count gives the size (2, 4, 8, 16 or 32 digits for 8 to 128 bits); floating ones are IEEE
   images, most significant byte first. B is "-" for one-operand operations. A comparison result
   is one digit. FLAGS lists the IEEE exceptions raised (i invalid, z division by zero,
   o overflow, u underflow, x inexact) or "-"; "trap" means the operation trapped. */
#include <fcntl.h>
#include <fenv.h>
#include <float.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

typedef long double quad; /* IEEE binary128 on this target */

/* The SPARC V9 ABI routines that long double arithmetic calls. */
extern void _Qp_add(quad*, const quad*, const quad*);
extern void _Qp_sub(quad*, const quad*, const quad*);
extern void _Qp_mul(quad*, const quad*, const quad*);
extern void _Qp_div(quad*, const quad*, const quad*);
extern void _Qp_stoq(quad*, float);
extern void _Qp_dtoq(quad*, double);
extern float _Qp_qtos(const quad*);
extern double _Qp_qtod(const quad*);
extern void _Qp_xtoq(quad*, int64_t);
extern int _Qp_cmp(const quad*, const quad*);

/* ---- Output ------------------------------------------------------------------------------ */

static void put_hex(uint64_t v, int bits)
{
    printf(" %0*llx", bits / 4, (unsigned long long)v);
}

static void put_image(const void* p, int bits)
{
    const unsigned char* b = (const unsigned char*)p;
    putchar(' ');
    for (int i = 0; i < bits / 8; i++)
        printf("%02x", b[i]);
}

static void put_flags(int e)
{
    putchar(' ');
    if (e == 0) {
        putchar('-');
    } else {
        if (e & FE_INVALID) putchar('i');
        if (e & FE_DIVBYZERO) putchar('z');
        if (e & FE_OVERFLOW) putchar('o');
        if (e & FE_UNDERFLOW) putchar('u');
        if (e & FE_INEXACT) putchar('x');
    }
    putchar('\n');
}

/* ---- Operands ---------------------------------------------------------------------------- */

static uint64_t rng_state = 0x9E3779B97F4A7C15ull;

static uint64_t rnd(void)
{
    rng_state ^= rng_state << 13;
    rng_state ^= rng_state >> 7;
    rng_state ^= rng_state << 17;
    return rng_state;
}

static uint64_t mask_of(int bits)
{
    return bits >= 64 ? ~0ull : (1ull << bits) - 1;
}

static uint64_t sext(uint64_t v, int bits)
{
    return bits >= 64 ? v : (uint64_t)((int64_t)(v << (64 - bits)) >> (64 - bits));
}

/* Edge integers of a size: zero, small numbers, the signed extremes, -1, -2 and two patterns. */
static int int_values(int bits, uint64_t* out)
{
    static const uint64_t seeds[] = {
        0, 1, 3, ~1ull, ~0ull, 0x5555555555555555ull, 0x0123456789ABCDEFull};
    int n = 0;
    for (unsigned i = 0; i < sizeof seeds / sizeof seeds[0]; i++)
        out[n++] = seeds[i] & mask_of(bits);
    out[n++] = mask_of(bits) >> 1; /* largest signed */
    out[n++] = 1ull << (bits - 1); /* smallest signed */
    return n;
}

/* Shift counts around the size, and one whose high bits the instructions ignore. */
static int count_values(int bits, uint64_t* out)
{
    int n = 0;
    uint64_t c[] = {0, 1, 3, bits - 1, bits, bits + 1, 2 * bits - 1, mask_of(bits)};
    for (unsigned i = 0; i < sizeof c / sizeof c[0]; i++)
        out[n++] = c[i] & mask_of(bits);
    return n;
}

static const int int_sizes[] = {8, 16, 32, 64};

/* ---- Integer operations ------------------------------------------------------------------ */

/* Runs a division whose divisor is zero in a child process, since it traps: 1 and the quotient
   when it did not. */
static int divide_guarded(uint64_t a, uint64_t b, int is_signed, uint64_t* q)
{
    int fds[2];
    if (pipe(fds) != 0) return 0;
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        uint64_t r;
        if (is_signed)
            __asm__ volatile("sdivx %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
        else
            __asm__ volatile("udivx %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
        if (write(fds[1], &r, sizeof r) != sizeof r) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    int ok =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 && read(fds[0], q, sizeof *q) == sizeof *q;
    close(fds[0]);
    return ok;
}

/* The operands are extended to 64 bits the way the compiler extends them before sdivx/udivx. */
static int divide(uint64_t a, uint64_t b, int bits, int is_signed, uint64_t* q)
{
    if (is_signed) {
        a = sext(a, bits);
        b = sext(b, bits);
    }
    if (b == 0) return divide_guarded(a, b, is_signed, q);
    if (is_signed)
        __asm__ volatile("sdivx %1, %2, %0" : "=r"(*q) : "r"(a), "r"(b));
    else
        __asm__ volatile("udivx %1, %2, %0" : "=r"(*q) : "r"(a), "r"(b));
    return 1;
}

static void int_binary(const char* op, int bits, uint64_t a, uint64_t b)
{
    uint64_t m = mask_of(bits), r = 0;
    int traps = 0;
    if (!strcmp(op, "IADD"))
        r = a + b;
    else if (!strcmp(op, "ISUB"))
        r = a - b;
    else if (!strcmp(op, "IMUL"))
        r = (uint64_t)((int64_t)sext(a, bits) * (int64_t)sext(b, bits));
    else if (!strcmp(op, "UMUL"))
        r = a * b;
    else if (!strcmp(op, "SDIV"))
        traps = !divide(a, b, bits, 1, &r);
    else if (!strcmp(op, "UDIV"))
        traps = !divide(a, b, bits, 0, &r);
    else if (!strcmp(op, "AND"))
        r = a & b;
    else if (!strcmp(op, "ANDN"))
        r = a & ~b;
    else if (!strcmp(op, "OR"))
        r = a | b;
    else if (!strcmp(op, "ORN"))
        r = a | ~b;
    else if (!strcmp(op, "XOR"))
        r = a ^ b;
    else if (!strcmp(op, "XORN"))
        r = a ^ ~b;
    printf("%s", op);
    put_hex(a, bits);
    put_hex(b, bits);
    if (traps) {
        printf(" - trap\n");
        return;
    }
    put_hex(r & m, bits);
    printf(" -\n");
}

/* 32- and 64-bit shifts are the instructions, which mask the count themselves; 8- and 16-bit
   values have none and shift by the count modulo their size. */
static uint64_t shift(const char* op, int bits, uint64_t a, uint64_t b)
{
    uint64_t r = 0;
    unsigned n = (unsigned)(b & (bits - 1));
    if (bits == 32 && !strcmp(op, "SHL"))
        __asm__("sll %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (bits == 32 && !strcmp(op, "SHR"))
        __asm__("srl %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (bits == 32 && !strcmp(op, "SAR"))
        __asm__("sra %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (bits == 64 && !strcmp(op, "SHL"))
        __asm__("sllx %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (bits == 64 && !strcmp(op, "SHR"))
        __asm__("srlx %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (bits == 64 && !strcmp(op, "SAR"))
        __asm__("srax %1, %2, %0" : "=r"(r) : "r"(a), "r"(b));
    else if (!strcmp(op, "SHL"))
        r = a << n;
    else if (!strcmp(op, "SHR"))
        r = a >> n;
    else if (!strcmp(op, "SAR"))
        r = (uint64_t)((int64_t)sext(a, bits) >> n);
    else if (!strcmp(op, "SCR"))
        r = n ? (a >> n) | (a << (bits - n)) : a;
    else if (!strcmp(op, "SCL"))
        r = n ? (a << n) | (a >> (bits - n)) : a;
    return r & mask_of(bits);
}

static int compare(const char* op, int bits, uint64_t a, uint64_t b)
{
    int64_t sa = (int64_t)sext(a, bits), sb = (int64_t)sext(b, bits);
    if (!strcmp(op, "UGT")) return a > b;
    if (!strcmp(op, "UGE")) return a >= b;
    if (!strcmp(op, "ULT")) return a < b;
    if (!strcmp(op, "ULE")) return a <= b;
    if (!strcmp(op, "EQ")) return a == b;
    if (!strcmp(op, "ANDEQZ")) return (a & b) == 0;
    if (!strcmp(op, "NE")) return a != b;
    if (!strcmp(op, "SGT")) return sa > sb;
    if (!strcmp(op, "SGE")) return sa >= sb;
    if (!strcmp(op, "SLT")) return sa < sb;
    return sa <= sb; /* SLE */
}

static uint64_t reverse(uint64_t v, int bits)
{
    uint64_t r = 0;
    for (int i = 0; i < bits; i++)
        r |= ((v >> i) & 1) << (bits - 1 - i);
    return r;
}

static void int_unary(const char* op, int bits, uint64_t v)
{
    uint64_t r;
    int rbits = bits;
    if (!strcmp(op, "BITREV"))
        r = reverse(v, bits);
    else if (!strcmp(op, "LZCNT"))
        r = bits == 32 ? (v ? __builtin_clz((uint32_t)v) : 32) : (v ? __builtin_clzll(v) : 64);
    else if (!strcmp(op, "POPCNT"))
        r = __builtin_popcountll(v);
    else if (!strcmp(op, "BSWAP") && bits == 16)
        r = __builtin_bswap16((uint16_t)v), rbits = 32;
    else if (!strcmp(op, "BSWAP") && bits == 32)
        r = __builtin_bswap32((uint32_t)v);
    else if (!strcmp(op, "BSWAP"))
        r = __builtin_bswap64(v);
    else
        r = __builtin_bswap16((uint16_t)v), rbits = 32; /* BSWAP16 */
    printf("%s", op);
    put_hex(v, bits);
    printf(" -");
    put_hex(r, rbits);
    printf(" -\n");
}

/* The C conversions between integer types, signed or unsigned source. */
static uint64_t convert_int(uint64_t v, int from, int to, int is_signed)
{
    int64_t s;
    switch (from) {
    case 8:
        s = is_signed ? (int64_t)(int8_t)v : (int64_t)(uint8_t)v;
        break;
    case 16:
        s = is_signed ? (int64_t)(int16_t)v : (int64_t)(uint16_t)v;
        break;
    case 32:
        s = is_signed ? (int64_t)(int32_t)v : (int64_t)(uint32_t)v;
        break;
    default:
        s = (int64_t)v;
        break;
    }
    switch (to) {
    case 8:
        return (uint8_t)s;
    case 16:
        return (uint16_t)s;
    case 32:
        return (uint32_t)s;
    default:
        return (uint64_t)s;
    }
}

static void integers(void)
{
    static const char* const binary[] = {"IADD", "ISUB", "IMUL", "UMUL", "SDIV", "UDIV",
                                         "AND",  "ANDN", "OR",   "ORN",  "XOR",  "XORN"};
    static const char* const shifts[] = {"SHL", "SHR", "SAR", "SCR", "SCL"};
    static const char* const compares[] = {"UGT", "UGE", "ULT", "ULE", "EQ", "ANDEQZ",
                                           "NE",  "SGT", "SGE", "SLT", "SLE"};
    uint64_t v[16], c[16];
    for (unsigned o = 0; o < sizeof binary / sizeof binary[0]; o++)
        for (int s = 0; s < 4; s++) {
            int bits = int_sizes[s], n = int_values(bits, v);
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    int_binary(binary[o], bits, v[i], v[j]);
        }
    for (unsigned o = 0; o < sizeof shifts / sizeof shifts[0]; o++)
        for (int s = 0; s < 4; s++) {
            int bits = int_sizes[s], n = int_values(bits, v), k = count_values(bits, c);
            for (int i = 0; i < n; i++)
                for (int j = 0; j < k; j++) {
                    printf("%s", shifts[o]);
                    put_hex(v[i], bits);
                    put_hex(c[j], bits);
                    put_hex(shift(shifts[o], bits, v[i], c[j]), bits);
                    printf(" -\n");
                }
        }
    for (unsigned o = 0; o < sizeof compares / sizeof compares[0]; o++)
        for (int s = 0; s < 4; s++) {
            int bits = int_sizes[s], n = int_values(bits, v);
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++) {
                    printf("%s", compares[o]);
                    put_hex(v[i], bits);
                    put_hex(v[j], bits);
                    printf(" %d -\n", compare(compares[o], bits, v[i], v[j]));
                }
        }

    /* One-operand operations, on the edge values and a few bytes worth swapping. */
    static const uint64_t extra[] = {0x80, 0x100, 0x00FF00FF00FF00FFull, 0x8000000000000001ull};
    static const struct {
        const char* op;
        int bits;
    } unary[] = {{"BITREV", 32}, {"BITREV", 64},  {"LZCNT", 32},  {"LZCNT", 64},
                 {"POPCNT", 32}, {"POPCNT", 64},  {"BSWAP", 16},  {"BSWAP", 32},
                 {"BSWAP", 64},  {"BSWAP16", 32}, {"BSWAP16", 64}};
    for (unsigned o = 0; o < sizeof unary / sizeof unary[0]; o++) {
        int bits = unary[o].bits, n = int_values(bits, v);
        for (unsigned e = 0; e < sizeof extra / sizeof extra[0]; e++)
            v[n++] = extra[e] & mask_of(bits);
        for (int i = 0; i < n; i++)
            int_unary(unary[o].op, bits, v[i]);
    }

    /* Two 32-bit halves into one 64-bit register: low half first. */
    int n = int_values(32, v);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            printf("JOIN");
            put_hex(v[i], 32);
            put_hex(v[j], 32);
            put_hex((v[j] << 32) | v[i], 64);
            printf(" -\n");
        }

    for (int f = 0; f < 4; f++)
        for (int t = 0; t < 4; t++)
            for (int is_signed = 0; is_signed < 2; is_signed++) {
                int from = int_sizes[f], to = int_sizes[t];
                n = int_values(from, v);
                for (int i = 0; i < n; i++) {
                    printf("%s", is_signed ? "CONVS" : "CONVU");
                    put_hex(v[i], from);
                    printf(" -");
                    put_hex(convert_int(v[i], from, to, is_signed), to);
                    printf(" -\n");
                }
            }
}

/* ---- Floating operations ----------------------------------------------------------------- */

enum { NEDGE = 18, NRANDOM = 24 };

/* Zeros, ones, a rounded decimal, the subnormal and normal extremes, infinities, a quiet NaN
   with a low payload, a signalling NaN, a negative quiet NaN with a high payload, 1 + ulp. */
#define EDGE_VALUES(T, DEC, TMIN, MINN, MAXV, EPS, NAN, NANS, PAY)                                 \
    {                                                                                              \
        (T)0, -(T)0, (T)1, -(T)1, (T)1.5, DEC, (T)3, TMIN, -(MINN - TMIN), MINN, MAXV, -MAXV,      \
            (T)1 / (T)0, -(T)1 / (T)0, NAN("1"), NANS("1"), -NAN(PAY), (T)1 + EPS                  \
    }

static const float edge_s[NEDGE] =
    EDGE_VALUES(float, 0.1f, FLT_TRUE_MIN, FLT_MIN, FLT_MAX, FLT_EPSILON, __builtin_nanf,
                __builtin_nansf, "0x200000");
static const double edge_d[NEDGE] =
    EDGE_VALUES(double, 0.1, DBL_TRUE_MIN, DBL_MIN, DBL_MAX, DBL_EPSILON, __builtin_nan,
                __builtin_nans, "0x4000000000000");
static const quad edge_q[NEDGE] =
    EDGE_VALUES(quad, 0.1L, LDBL_TRUE_MIN, LDBL_MIN, LDBL_MAX, LDBL_EPSILON, __builtin_nanl,
                __builtin_nansl, "0x400000000000000000000000000");

/* A random image of the format: kind 0 near 1, kind 1 so small that products underflow, kind 2
   so large that products overflow. The image is left-aligned in 16 big-endian bytes. */
static void random_image(int bits, int kind, unsigned char img[16])
{
    int ebits = bits == 32 ? 8 : bits == 64 ? 11 : 15;
    int fbits = bits - 1 - ebits;
    int bias = (1 << (ebits - 1)) - 1;
    int e;
    if (kind == 0)
        e = bias - 20 + (int)(rnd() % 41);
    else if (kind == 1)
        e = bias - bias / 2 - fbits / 2 - 4 + (int)(rnd() % 9);
    else
        e = bias + bias / 2 - 2 + (int)(rnd() % 5);
    uint64_t hi = rnd(), lo = rnd();
    hi = (hi & (1ull << 63)) | ((uint64_t)e << (63 - ebits)) | (hi & mask_of(63 - ebits));
    if (bits == 32) hi &= 0xFFFFFFFF00000000ull;
    if (bits <= 64) lo = 0;
    for (int i = 0; i < 8; i++) {
        img[i] = (unsigned char)(hi >> (56 - 8 * i));
        img[8 + i] = (unsigned char)(lo >> (56 - 8 * i));
    }
    (void)fbits;
}

/* The operation on two images of one format; the operand order is that of the instruction. */
static int float_binary(const char* op, int bits, const void* a, const void* b, void* r)
{
    feclearexcept(FE_ALL_EXCEPT);
    if (bits == 32) {
        float x, y, z;
        memcpy(&x, a, 4);
        memcpy(&y, b, 4);
        if (!strcmp(op, "FADD"))
            __asm__ volatile("fadds %1, %2, %0" : "=f"(z) : "f"(x), "f"(y));
        else if (!strcmp(op, "FSUB"))
            __asm__ volatile("fsubs %1, %2, %0" : "=f"(z) : "f"(x), "f"(y));
        else if (!strcmp(op, "FMUL"))
            __asm__ volatile("fmuls %1, %2, %0" : "=f"(z) : "f"(x), "f"(y));
        else
            __asm__ volatile("fdivs %1, %2, %0" : "=f"(z) : "f"(x), "f"(y));
        memcpy(r, &z, 4);
    } else if (bits == 64) {
        double x, y, z;
        memcpy(&x, a, 8);
        memcpy(&y, b, 8);
        if (!strcmp(op, "FADD"))
            __asm__ volatile("faddd %1, %2, %0" : "=e"(z) : "e"(x), "e"(y));
        else if (!strcmp(op, "FSUB"))
            __asm__ volatile("fsubd %1, %2, %0" : "=e"(z) : "e"(x), "e"(y));
        else if (!strcmp(op, "FMUL"))
            __asm__ volatile("fmuld %1, %2, %0" : "=e"(z) : "e"(x), "e"(y));
        else
            __asm__ volatile("fdivd %1, %2, %0" : "=e"(z) : "e"(x), "e"(y));
        memcpy(r, &z, 8);
    } else {
        quad x, y, z;
        memcpy(&x, a, 16);
        memcpy(&y, b, 16);
        if (!strcmp(op, "FADD"))
            _Qp_add(&z, &x, &y);
        else if (!strcmp(op, "FSUB"))
            _Qp_sub(&z, &x, &y);
        else if (!strcmp(op, "FMUL"))
            _Qp_mul(&z, &x, &y);
        else
            _Qp_div(&z, &x, &y);
        memcpy(r, &z, 16);
    }
    return fetestexcept(FE_ALL_EXCEPT);
}

/* IEEE order: 0 less, 1 equal, 2 greater, 3 unordered. */
static int float_compare(int bits, const void* a, const void* b)
{
    if (bits == 32) {
        float x, y;
        memcpy(&x, a, 4);
        memcpy(&y, b, 4);
        return __builtin_isunordered(x, y) ? 3 : x < y ? 0 : x == y ? 1 : 2;
    }
    if (bits == 64) {
        double x, y;
        memcpy(&x, a, 8);
        memcpy(&y, b, 8);
        return __builtin_isunordered(x, y) ? 3 : x < y ? 0 : x == y ? 1 : 2;
    }
    quad x, y;
    memcpy(&x, a, 16);
    memcpy(&y, b, 16);
    int c = _Qp_cmp(&x, &y); /* 0 equal, 1 less, 2 greater, 3 unordered */
    return c == 0 ? 1 : c == 1 ? 0 : c;
}

/* Narrowing and widening between the formats, through the instructions and routines the
   compiler uses for the C conversions. */
static int float_convert(int from, int to, const void* a, void* r)
{
    float s;
    double d;
    quad q;
    feclearexcept(FE_ALL_EXCEPT);
    if (from == 32) {
        memcpy(&s, a, 4);
        if (to == 64)
            d = s, memcpy(r, &d, 8);
        else
            _Qp_stoq(&q, s), memcpy(r, &q, 16);
    } else if (from == 64) {
        memcpy(&d, a, 8);
        if (to == 32)
            s = (float)d, memcpy(r, &s, 4);
        else
            _Qp_dtoq(&q, d), memcpy(r, &q, 16);
    } else {
        memcpy(&q, a, 16);
        if (to == 32)
            s = _Qp_qtos(&q), memcpy(r, &s, 4);
        else
            d = _Qp_qtod(&q), memcpy(r, &d, 8);
    }
    return fetestexcept(FE_ALL_EXCEPT);
}

static int int_to_float(int64_t v, int to, void* r)
{
    feclearexcept(FE_ALL_EXCEPT);
    if (to == 32) {
        volatile float s = (float)v;
        memcpy(r, (const void*)&s, 4);
    } else if (to == 64) {
        volatile double d = (double)v;
        memcpy(r, (const void*)&d, 8);
    } else {
        quad q;
        _Qp_xtoq(&q, v);
        memcpy(r, &q, 16);
    }
    return fetestexcept(FE_ALL_EXCEPT);
}

static const int float_sizes[] = {32, 64, 128};

static const void* edge(int bits, int i)
{
    return bits == 32   ? (const void*)&edge_s[i]
           : bits == 64 ? (const void*)&edge_d[i]
                        : (const void*)&edge_q[i];
}

static void floats(void)
{
    static const char* const ops[] = {"FADD", "FSUB", "FMUL", "FDIV"};
    unsigned char a[16], b[16], r[16];
    for (int o = 0; o < 4; o++)
        for (int s = 0; s < 3; s++) {
            int bits = float_sizes[s];
            for (int i = 0; i < NEDGE; i++)
                for (int j = 0; j < NEDGE; j++) {
                    int e = float_binary(ops[o], bits, edge(bits, i), edge(bits, j), r);
                    printf("%s", ops[o]);
                    put_image(edge(bits, i), bits);
                    put_image(edge(bits, j), bits);
                    put_image(r, bits);
                    put_flags(e);
                }
            for (int k = 0; k < NRANDOM; k++) {
                random_image(bits, k % 3, a);
                random_image(bits, k % 3, b);
                int e = float_binary(ops[o], bits, a, b, r);
                printf("%s", ops[o]);
                put_image(a, bits);
                put_image(b, bits);
                put_image(r, bits);
                put_flags(e);
            }
        }

    for (int s = 0; s < 3; s++) {
        int bits = float_sizes[s];
        for (int i = 0; i < NEDGE; i++)
            for (int j = 0; j < NEDGE; j++) {
                printf("FCMP");
                put_image(edge(bits, i), bits);
                put_image(edge(bits, j), bits);
                printf(" %d -\n", float_compare(bits, edge(bits, i), edge(bits, j)));
            }
    }

    for (int f = 0; f < 3; f++)
        for (int t = 0; t < 3; t++) {
            int from = float_sizes[f], to = float_sizes[t];
            if (from == to) continue;
            for (int k = 0; k < NEDGE + NRANDOM; k++) {
                const void* x = edge(from, k < NEDGE ? k : 0);
                if (k >= NEDGE) {
                    random_image(from, k % 3, a);
                    x = a;
                }
                int e = float_convert(from, to, x, r);
                printf("FCONV");
                put_image(x, from);
                printf(" -");
                put_image(r, to);
                put_flags(e);
            }
        }

    /* Signed integers of every size; 64-bit ones with more bits than a double holds, and the
       halfway cases that round to even. */
    static const uint64_t wide[] = {(1ull << 24) + 1, (1ull << 24) + 3,      (1ull << 53) + 1,
                                    (1ull << 53) + 3, 0x7FFFFFFFFFFFFDFFull, 0xFFFFFFFFFFFFFC01ull};
    uint64_t v[24];
    for (int f = 0; f < 4; f++)
        for (int t = 0; t < 3; t++) {
            int from = int_sizes[f], to = float_sizes[t];
            int n = int_values(from, v);
            for (unsigned w = 0; w < sizeof wide / sizeof wide[0]; w++)
                if (from == 64) v[n++] = wide[w];
            for (int k = 0; from >= 32 && k < 6; k++)
                v[n++] = rnd() & mask_of(from);
            for (int i = 0; i < n; i++) {
                int e = int_to_float((int64_t)sext(v[i], from), to, r);
                printf("ITOF");
                put_hex(v[i], from);
                printf(" -");
                put_image(r, to);
                put_flags(e);
            }
        }
}

int main(void)
{
    printf(
        "# What the SPARC V9 target computes for the folded operations (gen_fold_reference.c).\n"
        "# OP A B RESULT FLAGS; hexadecimal bit patterns whose digit count is the size.\n"
        "# Two NaN operands of 32 or 64 bits: the emulator picks the NaN by x87 rules, not by\n"
        "# the processor's (the second, unless only the first signals); tests use the latter.\n");
    integers();
    floats();
    return 0;
}
