// Target integer values. frimo64 computes on the host's 128-bit integer, frimo on its 64-bit
// one (VYQ_FRIMO32); the record keeps its digits most significant first in both.
#include "qvt/constfold/const_ints.h"

#include "qvt/constfold/float_pt.h"
#include "qvt/il/il_constant.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

#include <climits>
#include <cstdint>
#include <cstring>

#ifdef VYQ_FRIMO32
typedef unsigned long uval_t;
constexpr int value_bits = 64;
an_integer_value min_integer_value_of_kind[11];
an_integer_value max_integer_value_of_kind[11];
#else
typedef unsigned __int128 uval_t;
constexpr int value_bits = 128;
an_integer_value min_integer_value_of_kind[13];
an_integer_value max_integer_value_of_kind[13];
#endif
constexpr int value_digits = value_bits / 16;
constexpr int value_bytes = value_bits / 8;
constexpr uval_t sign_bit = uval_t(1) << (value_bits - 1);
constexpr uval_t all_ones = ~uval_t(0);

// Widest power of ten below the host's signed 64-bit range: the decimal text's chunk.
constexpr unsigned long max_power_of_10 = 1000000000000000000UL;
constexpr int digits_in_max_power_of_10 = 18;

// Four digits, most significant first, as one host word and back (the reordering is its own
// inverse).
static uint64_t digits_word(uint64_t w) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = (w >> 32) | (w << 32);
    w = ((w & 0xffff0000ffff0000ULL) >> 16) | ((w & 0x0000ffff0000ffffULL) << 16);
#endif
    return w;
}

static uval_t load(const an_integer_value* v) {
    uint64_t words[2];
    memcpy(words, v->digit, sizeof words);
#ifdef VYQ_FRIMO32
    return digits_word(words[1]);
#else
    return (uval_t(digits_word(words[0])) << 64) | digits_word(words[1]);
#endif
}

static void store(an_integer_value* v, uval_t x) {
    uint64_t words[2] = {value_bits == 128 ? digits_word(uint64_t(x >> 32 >> 32)) : 0, digits_word(uint64_t(x))};
    memcpy(v->digit, words, sizeof words);
}

static bool is_negative(uval_t x, int is_signed) { return is_signed && (x & sign_bit) != 0; }

// The smallest r of at least 1 with x < 2^r.
static int bit_length(uval_t x) {
    int r = 0;
    while (x != 0) {
        ++r;
        x >>= 1;
    }
    return r;
}

void set_integer_value(an_integer_value* v, long n) { store(v, uval_t(n)); }
void set_integer_value(an_integer_value* v, const an_integer_value& from) { *v = from; }
void set_unsigned_integer_value(an_integer_value* v, unsigned long n) { store(v, uval_t(n)); }
void set_unsigned_integer_value(an_integer_value* v, const an_integer_value& from) { *v = from; }

long value_of_integer_value(const an_integer_value* v, int is_signed, int* overflow) {
    uval_t x = load(v);
    if (is_signed) {
        // Fits when the bits above bit 63 are all copies of bit 63.
        uval_t high = (x & sign_bit) ? ~x : x;
        *overflow = (high >> 63) != 0;
    } else {
        *overflow = x > uval_t(LONG_MAX);
    }
    return long((unsigned long)x);
}

void conv_integer_value_to_host_large_integer(const an_integer_value* v, int is_signed, long* result, int* overflow) {
    *result = value_of_integer_value(v, is_signed, overflow);
}

unsigned long unsigned_value_of_integer_value(const an_integer_value* v, int is_signed, int* overflow) {
    uval_t x = load(v);
    if (is_signed)
        *overflow = x > uval_t(LONG_MAX);
    else
        *overflow = x > uval_t(ULONG_MAX);
    return (unsigned long)x;
}

void conv_integer_value_to_float(const an_integer_value* v, int is_signed, an_internal_float_value* result,
                                 unsigned char float_kind, int* failed) {
    a_float_kind kind = a_float_kind(float_kind);
    int overflow;
    if (is_signed) {
        long n = value_of_integer_value(v, 1, &overflow);
        if (!overflow) {
            fp_host_large_integer_to_float(kind, n, result, failed);
            return;
        }
    } else {
        unsigned long n = unsigned_value_of_integer_value(v, 0, &overflow);
        if (!overflow) {
            fp_host_large_unsigned_to_float(kind, n, result, failed);
            return;
        }
    }
#ifdef VYQ_FRIMO32
    VYQ_ICE("conv_integer_value_to_float: 64-bit value did not fit");
#else
    // Beyond 64 bits the decimal text is exact and the decimal scan rounds correctly.
    an_integer_text text;
    fp_string_to_float(kind, str_for_integer_value(v, is_signed, 0, targ_sizeof_largest_integer, &text), result,
                       failed);
#endif
}

int cmp_integer_values(const an_integer_value* a, int a_signed, const an_integer_value* b, int b_signed) {
    uval_t x = load(a), y = load(b);
    bool x_negative = is_negative(x, a_signed), y_negative = is_negative(y, b_signed);
    if (x_negative != y_negative)
        return x_negative ? -1 : 1;
    return x < y ? -1 : x > y ? 1 : 0;
}

int le_max_integer_value_of_kind(const an_integer_value* v, int is_signed, unsigned char kind) {
    return cmp_integer_values(v, is_signed, &max_integer_value_of_kind[kind], int_kind_is_signed[kind]) <= 0;
}

void add_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow) {
    uval_t x = load(a), y = load(b), r = x + y;
    if (is_signed)
        *overflow = ((x ^ y) & sign_bit) == 0 && ((x ^ r) & sign_bit) != 0;
    else
        *overflow = r < x;
    store(a, r);
}

void subtract_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow) {
    uval_t x = load(a), y = load(b), r = x - y;
    if (is_signed)
        *overflow = ((x ^ y) & sign_bit) != 0 && ((x ^ r) & sign_bit) != 0;
    else
        *overflow = x < y;
    store(a, r);
}

void add_mixed_signed_integer_values(an_integer_value* a, int a_signed, const an_integer_value* b, int b_signed,
                                     int* overflow) {
    if ((a_signed != 0) == (b_signed != 0)) {
        add_integer_values(a, b, a_signed, overflow);
        return;
    }
    an_integer_value signed_operand = a_signed ? *a : *b;
    store(a, load(a) + load(b));
    *overflow = cmp_integer_values(&signed_operand, 1, a, a_signed) > 0;
}

void subtract_mixed_signed_integer_values(an_integer_value* a, int a_signed, const an_integer_value* b,
                                          int b_signed, int* overflow) {
    if ((a_signed != 0) == (b_signed != 0)) {
        subtract_integer_values(a, b, a_signed, overflow);
        return;
    }
    an_integer_value before = *a;
    uval_t y = load(b);
    store(a, load(a) - y);
    int order = cmp_integer_values(&before, a_signed, a, a_signed);
    *overflow = is_negative(y, b_signed) ? order > 0 : order < 0;
}

void negate_integer_value(an_integer_value* v, int* overflow) {
    uval_t x = load(v);
    *overflow = x == sign_bit;
    store(v, uval_t(0) - x);
}

void complement_integer_value(an_integer_value* v) { store(v, ~load(v)); }

void incr_integer_value(an_integer_value* v) { store(v, load(v) + 1); }

void multiply_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow) {
    uval_t x = load(a), y = load(b);
    bool negate = false;
    if (is_negative(x, is_signed)) {
        x = uval_t(0) - x;
        negate = !negate;
    }
    if (is_negative(y, is_signed)) {
        y = uval_t(0) - y;
        negate = !negate;
    }
    uval_t product;
    *overflow = __builtin_mul_overflow(x, y, &product);
    if (is_signed) {
        uval_t magnitude = product;
        if (negate)
            product = uval_t(0) - product;
        // The magnitude 2^127 fits only as the most negative value.
        if ((magnitude & sign_bit) != 0 && !(magnitude == sign_bit && negate))
            *overflow = 1;
    }
    store(a, product);
}

// Quotient truncated toward zero, remainder with the dividend's sign.
static void divide_and_remainder_integer_values(uval_t dividend, uval_t divisor, uval_t* quotient, uval_t* remainder,
                                                int is_signed, int* overflow) {
    bool dividend_negative = is_negative(dividend, is_signed);
    bool divisor_negative = is_negative(divisor, is_signed);
    uval_t x = dividend_negative ? uval_t(0) - dividend : dividend;
    uval_t y = divisor_negative ? uval_t(0) - divisor : divisor;
    *quotient = *remainder = 0;
    *overflow = 0;
    if (y == 0) {
        *overflow = 1;
        return;
    }
    if (x < y) {
        *remainder = dividend;
        return;
    }
    uval_t q = x / y, r = x % y;
    if (!is_signed) {
        *quotient = q;
        *remainder = r;
        return;
    }
    *remainder = dividend_negative ? uval_t(0) - r : r;
    if (dividend_negative != divisor_negative) {
        *quotient = uval_t(0) - q;
    } else {
        *quotient = q;
        *overflow = (q & sign_bit) != 0;
    }
}

void divide_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow) {
    uval_t quotient, remainder;
    divide_and_remainder_integer_values(load(a), load(b), &quotient, &remainder, is_signed, overflow);
    store(a, quotient);
}

void remainder_integer_values(an_integer_value* a, const an_integer_value* b, int is_signed, int* overflow) {
    uval_t y = load(b);
    if (is_signed && y == all_ones) {
        store(a, 0);
        *overflow = 0;
        return;
    }
    uval_t quotient, remainder;
    divide_and_remainder_integer_values(load(a), y, &quotient, &remainder, is_signed, overflow);
    store(a, remainder);
}

void or_integer_values(an_integer_value* a, const an_integer_value* b) { store(a, load(a) | load(b)); }
void and_integer_values(an_integer_value* a, const an_integer_value* b) { store(a, load(a) & load(b)); }
void xor_integer_values(an_integer_value* a, const an_integer_value* b) { store(a, load(a) ^ load(b)); }

void make_integer_value_mask(an_integer_value* v, int bits) {
    store(v, bits <= 0 ? 0 : bits >= value_bits ? all_ones : all_ones >> (value_bits - bits));
}

void shift_left_integer_value(an_integer_value* v, int count, int* overflow) {
    uval_t x = load(v);
    *overflow = 0;
    if (count <= 0)
        return;
    if (count >= value_bits) {
        *overflow = x != 0;
        store(v, 0);
        return;
    }
    *overflow = (x >> (value_bits - count)) != 0;
    store(v, x << count);
}

void shift_right_integer_value(an_integer_value* v, int count, int is_signed, int arithmetic) {
    uval_t x = load(v);
    uval_t fill = (arithmetic && is_negative(x, is_signed)) ? all_ones : 0;
    if (count <= 0)
        return;
    if (count >= value_bits) {
        store(v, fill);
        return;
    }
    store(v, (x >> count) | (fill << (value_bits - count)));
}

void sign_extend_integer_value(an_integer_value* v, int bits) {
    if (bits >= value_bits)
        return;
    if (bits <= 0) {
        store(v, 0);
        return;
    }
    uval_t x = load(v) << (value_bits - bits);
    uval_t fill = (x & sign_bit) ? all_ones << bits : 0;
    store(v, (x >> (value_bits - bits)) | fill);
}

int bits_required_to_represent_integer_value(const an_integer_value* v, int is_signed) {
    uval_t x = load(v);
    int r = is_negative(x, is_signed) ? bit_length(~x) + 1 : bit_length(x);
    return r < 1 ? 1 : r;
}

int f_unsigned_to_string_buf(unsigned long n, char* buffer) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (int i = 0; i < count; ++i)
        buffer[i] = reversed[count - 1 - i];
    buffer[count] = '\0';
    return count;
}

static const char* hex_text(uval_t x, unsigned long size_in_bytes, an_integer_text* text) {
    static const char hex_digits[] = "0123456789abcdef";
    char* end = text->chars + sizeof text->chars - 1;
    *end = '\0';
    char* p = end;
    do {
        *--p = hex_digits[x & 15];
        x >>= 4;
    } while (x != 0);
    // A sign-extended negative value keeps only the digits of its type's width.
    unsigned long width = (unsigned long)targ_char_bit * size_in_bytes / 4;
    if (width != 0 && (unsigned long)(end - p) > width)
        p = end - width;
    *--p = 'x';
    *--p = '0';
    return p;
}

static const char* decimal_text(uval_t x, int is_signed, an_integer_text* text) {
    char* p = text->chars;
    if (is_negative(x, is_signed)) {
        *p++ = '-';
        x = uval_t(0) - x;
    }
    unsigned long chunks[value_bits / 60 + 1] = {};
    int count = 0;
    while (x > max_power_of_10) {
        chunks[count++] = (unsigned long)(x % max_power_of_10);
        x /= max_power_of_10;
    }
    p += f_unsigned_to_string_buf((unsigned long)x, p);
    while (count > 0) {
        unsigned long chunk = chunks[--count];
        for (int i = digits_in_max_power_of_10 - 1; i >= 0; --i) {
            p[i] = char('0' + chunk % 10);
            chunk /= 10;
        }
        p += digits_in_max_power_of_10;
    }
    *p = '\0';
    return text->chars;
}

const char* str_for_integer_value(const an_integer_value* v, int is_signed, int hex, unsigned long size_in_bytes,
                                  an_integer_text* text) {
    return hex ? hex_text(load(v), size_in_bytes, text) : decimal_text(load(v), is_signed, text);
}

const char* str_for_integer_value(const an_integer_value* v, an_integer_text* text) {
    return decimal_text(load(v), 1, text);
}

#ifndef VYQ_FRIMO32
static bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

void conv_float_string_to_integer_value(const char* text, an_integer_value* result, int is_signed, int* overflow) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    const char* digits = p;
    long collected = 0, integer_digits = -1;
    for (; is_decimal_digit(*p) || *p == '.'; ++p) {
        if (*p == '.') {
            if (integer_digits < 0)
                integer_digits = collected;
        } else {
            ++collected;
        }
    }
    if (integer_digits < 0)
        integer_digits = collected;
    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool exponent_negative = false;
        if (*p == '+' || *p == '-')
            exponent_negative = *p++ == '-';
        // Beyond a few hundred digits every value has overflowed; the cap keeps the sum exact.
        for (; is_decimal_digit(*p); ++p)
            if (exponent < 1000000)
                exponent = exponent * 10 + (*p - '0');
        if (exponent_negative)
            exponent = -exponent;
    }
    long k = integer_digits + exponent;
    long used = k < collected ? k : collected;
    long zeros = k > collected ? k - collected : 0;

    an_integer_value ten;
    set_integer_value(&ten, 10L);
    set_integer_value(result, 0L);
    int any_overflow = 0;
    long taken = 0;
    for (const char* q = digits; taken < used && !any_overflow; ++q) {
        if (*q == '.')
            continue;
        ++taken;
        an_integer_value digit;
        set_integer_value(&digit, long(*q - '0'));
        multiply_integer_values(result, &ten, is_signed, &any_overflow);
        if (any_overflow)
            break;
        // Negative numbers grow downward, so that the most negative value is reached.
        if (negative && is_signed)
            subtract_integer_values(result, &digit, is_signed, &any_overflow);
        else
            add_integer_values(result, &digit, is_signed, &any_overflow);
    }
    for (long i = 0; i < zeros && !any_overflow; ++i)
        multiply_integer_values(result, &ten, is_signed, &any_overflow);
    *overflow = any_overflow || (negative && !is_signed && load(result) != 0);
}
#endif

int conv_bytes_to_integer_value(an_integer_value* v, const char* bytes, unsigned long count) {
    if (count > (unsigned long)value_bytes)
        return 0;
    uval_t x = 0;
    for (unsigned long i = 0; i < count; ++i)
        x = (x << 8) | (unsigned char)bytes[i];
    store(v, x);
    return 1;
}

int swap_bytes_in_unsigned_integer(unsigned int count, const an_integer_value* in, an_integer_value* out) {
    if (count > (unsigned)value_bytes)
        return 0;
    VYQ_CHECK(targ_char_bit == 8, "swap_bytes_in_unsigned_integer");
    uval_t x = load(in), y = 0;
    for (unsigned i = 0; i < count; ++i) {
        y = (y << 8) | (x & 0xff);
        x >>= 8;
    }
    store(out, y);
    return 1;
}

static void init_int_kind_min_max_values(unsigned char kind) {
    unsigned long size;
    unsigned int alignment;
    get_integer_size_and_alignment(kind, &size, &alignment);
    int bits = int(size) * targ_char_bit;
    int is_signed = int_kind_is_signed[kind];
    an_integer_value* largest = &max_integer_value_of_kind[kind];
    an_integer_value* smallest = &min_integer_value_of_kind[kind];
    make_integer_value_mask(largest, bits - (is_signed ? 1 : 0));
    if (!is_signed) {
        store(smallest, 0);
        return;
    }
    store(smallest, load(largest) + 1);
    sign_extend_integer_value(smallest, bits);
}

void const_ints_init() {
    for (int kind = 0; kind < num_integer_kinds; ++kind)
        init_int_kind_min_max_values((unsigned char)kind);
}

// ---- Integer constants ------------------------------------------------------------------------

// The constant's type with typedefs skipped, when it is an integer type (enumerations included).
static const a_type* integer_type_of(const a_constant* c) {
    if (c->type == nullptr)
        return nullptr;
    const a_type* t = skip_typerefs_not_dependent_decltypes(c->type);
    return type_kind(t) == tk_integer ? t : nullptr;
}

static unsigned char kind_of_integer_type(const a_type* t) {
    return (unsigned char)(t->part.integer.word >> itf_kind_shift);
}

int int_constant_is_signed(const a_constant* c) {
    const a_type* t = integer_type_of(c);
    return t != nullptr && int_kind_is_signed[kind_of_integer_type(t)];
}

void get_integer_attributes(const a_constant* c, unsigned char* kind, int* is_signed, int* bit_width) {
    const a_type* t = integer_type_of(c);
    VYQ_CHECK(t != nullptr, "get_integer_attributes: not integral type");
    VYQ_CHECK(t->size != 0, "get_integer_attributes: zero-sized integer");
    *kind = kind_of_integer_type(t);
    *is_signed = int_kind_is_signed[*kind];
    *bit_width = int(t->size) * targ_char_bit;
}

long value_of_integer_constant(const a_constant* c, int* overflow) {
    return value_of_integer_value(&c->variant.integer_value, int_constant_is_signed(c), overflow);
}

unsigned long unsigned_value_of_integer_constant(const a_constant* c, int* overflow) {
    return unsigned_value_of_integer_value(&c->variant.integer_value, int_constant_is_signed(c), overflow);
}

int cmp_integer_constants(const a_constant* a, const a_constant* b) {
    return cmp_integer_values(&a->variant.integer_value, int_constant_is_signed(a), &b->variant.integer_value,
                              int_constant_is_signed(b));
}

int cmplit_integer_constant(const a_constant* c, long literal) {
    an_integer_value v;
    set_integer_value(&v, literal);
    return cmp_integer_values(&c->variant.integer_value, int_constant_is_signed(c), &v, 1);
}

int cmpulit_integer_constant(const a_constant* c, unsigned long literal) {
    an_integer_value v;
    set_unsigned_integer_value(&v, literal);
    return cmp_integer_values(&c->variant.integer_value, int_constant_is_signed(c), &v, 0);
}

static void check_integer_kind(unsigned char kind, const char* reason) {
    VYQ_CHECK(kind < num_integer_kinds, reason);
}

int in_range_for_integer_kind(const a_constant* low, const a_constant* high, unsigned char kind) {
    VYQ_CHECK(low->kind == ck_integer && high->kind == ck_integer, "in_range_for_integer_kind");
    check_integer_kind(kind, "in_range_for_integer_kind: bad kind");
    int kind_signed = int_kind_is_signed[kind];
    return cmp_integer_values(&low->variant.integer_value, int_constant_is_signed(low),
                              &min_integer_value_of_kind[kind], kind_signed) >= 0 &&
           cmp_integer_values(&high->variant.integer_value, int_constant_is_signed(high),
                              &max_integer_value_of_kind[kind], kind_signed) <= 0;
}

int is_max_value_for_integer_kind(const a_constant* c, unsigned char kind) {
    check_integer_kind(kind, "is_max_value_for_integer_kind: bad kind");
    return cmp_integer_values(&c->variant.integer_value, int_constant_is_signed(c), &max_integer_value_of_kind[kind],
                              int_kind_is_signed[kind]) == 0;
}

int bits_required_to_represent_integer_constant(const a_constant* c) {
    return bits_required_to_represent_integer_value(&c->variant.integer_value, int_constant_is_signed(c));
}

// The hexadecimal text is cut to the type's width; a constant without an integer type keeps
// every digit of the value.
static const char* text_for_integer_constant(const a_constant* c, int hex, an_integer_text* text) {
    const a_type* t = integer_type_of(c);
    unsigned long size = t != nullptr && t->size != 0 ? t->size : sizeof(an_integer_value);
    return str_for_integer_value(&c->variant.integer_value, int_constant_is_signed(c), hex, size, text);
}

const char* str_for_integer_constant(const a_constant* c, an_integer_text* text) {
    return text_for_integer_constant(c, (c->flags & cf_non_decimal) != 0, text);
}

const char* decimal_str_for_integer_constant(const a_constant* c, an_integer_text* text) {
    return text_for_integer_constant(c, 0, text);
}
