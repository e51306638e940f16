// Hexadecimal floating literals, converted without passing through decimal.
#include "qvt/constfold/fp_hex.h"

#include "qvt/control/fe_settings.h"
#include "support/ice.h"

#include <cstdint>
#include <cstring>

typedef unsigned __int128 u128_t;

void init_mantissa(a_mantissa* m) {
    memset(m->words, 0, sizeof m->words);
    m->lost_bits = 0;
}

static u128_t mantissa_bits(const a_mantissa* m) {
    u128_t x = 0;
    for (unsigned word : m->words)
        x = (x << 32) | word;
    return x;
}

static void set_mantissa_bits(a_mantissa* m, u128_t x) {
    for (int i = 3; i >= 0; --i) {
        m->words[i] = (unsigned)x;
        x >>= 32;
    }
}

void shift_left_mantissa(a_mantissa* m, int count) {
    VYQ_CHECK(count >= 1 && count <= 31, "shift_left_mantissa: bad count");
    set_mantissa_bits(m, mantissa_bits(m) << count);
}

void shift_right_mantissa(a_mantissa* m, int count) {
    if (count <= 0)
        return;
    u128_t x = mantissa_bits(m);
    if (count >= 128) {
        if (x != 0)
            m->lost_bits = 1;
        set_mantissa_bits(m, 0);
        return;
    }
    if ((x & ((u128_t(1) << count) - 1)) != 0)
        m->lost_bits = 1;
    set_mantissa_bits(m, x >> count);
}

int number_of_bits_in_mantissa(const a_mantissa* m, int trim) {
    u128_t x = mantissa_bits(m);
    if (x == 0)
        return 0;
    uint64_t low = uint64_t(x), high = uint64_t(x >> 64);
    int lowest = low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(high);
    int count = 128 - lowest;
    if (trim) {
        int leading = high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(low);
        count -= leading;
    }
    return count;
}

static int hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void conv_hex_string_to_mantissa_and_exponent(const char* text, a_mantissa* m, long* exponent, int* exponent_overflow) {
    *exponent_overflow = 0;
    VYQ_CHECK(text[0] == '0' && (text[1] == 'x' || text[1] == 'X'), "hexadecimal literal without 0x");
    init_mantissa(m);
    const char* p = text + 2;
    long e = 0;
    bool point_seen = false;
    while (*p == '0')
        ++p;
    if (*p == '.') {
        point_seen = true;
        for (++p; *p == '0'; ++p)
            e -= 4;
    }
    int stored = 0;
    for (;; ++p) {
        if (*p == '.') {
            point_seen = true;
            continue;
        }
        int digit = hex_digit_value(*p);
        if (digit < 0)
            break;
        if (stored < 32) {
            m->words[stored / 8] |= unsigned(digit) << (28 - 4 * (stored % 8));
            ++stored;
        } else if (digit != 0) {
            m->lost_bits = 1;
        }
        if (!point_seen)
            e += 4;
    }
    if (*p == 'p' || *p == 'P') {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        long value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            if (value > targ_ldbl_max_exp)
                *exponent_overflow = 1;
            else
                value = value * 10 + (*p - '0');
        }
        e += negative ? -value : value;
    }
    *exponent = e;
}

void round_hex_fp_value(a_mantissa* m, long* exponent, int bits, int ties_up, int lower_top_bit, int* inexact) {
    int w = bits / 32, s = bits % 32;
    if (w > 3)
        return;
    unsigned half = 0x80000000u >> s;
    unsigned r = m->words[w] & (half | (half - 1));
    if (r < half)
        return;
    if (r == half && !ties_up) {
        bool above = m->lost_bits != 0;
        for (int i = w + 1; i < 4; ++i)
            above = above || m->words[i] != 0;
        if (!above) {
            // A true tie: up only when the last kept bit is 1.
            int last = bits - 1;
            if (((m->words[last / 32] >> (31 - last % 32)) & 1) == 0)
                return;
        }
    }
    int saved_lost_bits = m->lost_bits;
    if (m->words[3] & 1)
        m->lost_bits = 1;
    set_mantissa_bits(m, mantissa_bits(m) >> 1);
    unsigned old = m->words[w];
    m->words[w] = (old + half) & ~(half - 1);
    bool carry = m->words[w] < old;
    for (int i = w - 1; i >= 0 && carry; --i)
        carry = ++m->words[i] == 0;
    unsigned top = lower_top_bit ? 0x40000000u : 0x80000000u;
    if (m->words[0] & top) {
        ++*exponent;
    } else {
        m->lost_bits = saved_lost_bits;
        set_mantissa_bits(m, mantissa_bits(m) << 1);
    }
    *inexact = 1;
}

// Mantissa digits and exponent range of the kind as the literal's conversion sees it.
static bool hex_kind_parameters(a_float_kind kind, int* digits, int* min_exp, int* max_exp) {
    if (kind == fk_long_double && long_double_is_double)
        kind = fk_double;
    unsigned long size;
    return get_float_kind_format(kind, digits, min_exp, max_exp, &size);
}

static int implicit_bit(a_float_kind kind) {
    return kind == fk_long_double && long_double_has_no_implicit_bit ? 0 : 1;
}

static void check_and_denormalize_hex_fp_value(a_mantissa* m, long* exponent, a_float_kind kind, int* out_of_range,
                                               int* inexact, an_internal_float_value* result) {
    int p, min_exp, max_exp;
    VYQ_CHECK(hex_kind_parameters(kind, &p, &min_exp, &max_exp), "check_and_denormalize: bad float kind");
    long lo = min_exp - 1, hi = max_exp - 1;
    int nb = number_of_bits_in_mantissa(m, 0);
    int imp = implicit_bit(kind);
    bool denormal = false;
    if (*exponent < lo) {
        long d = lo - *exponent;
        if (nb + imp + d <= p) {
            if (imp) {
                if (m->words[3] & 1)
                    m->lost_bits = 1;
                set_mantissa_bits(m, mantissa_bits(m) >> 1);
                m->words[0] |= 0x80000000u;
            }
            if (d > imp)
                shift_right_mantissa(m, int(d - imp));
            *exponent = lo - 1;
            denormal = true;
        }
    }
    if (nb + imp > p)
        *inexact = 1;
    if (*exponent > hi || (*exponent < lo && !denormal)) {
        *out_of_range = 1;
        if (gnu_mode && *exponent > hi)
            make_fp_infinity(result, kind);
    }
}

// The 64-bit halves of a binary128 or 80-bit pattern into the record in host order.
static void store_pattern_halves(an_internal_float_value* result, uint64_t high, uint64_t low, int size) {
    if (size == 12) {
        uint32_t word = uint32_t(high);
        memcpy(result->bytes + (host_little_endian ? 8 : 0), &word, 4);
        memcpy(result->bytes + (host_little_endian ? 0 : 4), &low, 8);
        return;
    }
    memcpy(result->bytes + (host_little_endian ? 8 : 0), &high, 8);
    memcpy(result->bytes + (host_little_endian ? 0 : 8), &low, 8);
}

static void store_hex_fp_value(const a_mantissa* m, long exponent, int negative, a_float_kind kind,
                               an_internal_float_value* result, int non_zero) {
    memset(result->bytes, 0, sizeof result->bytes);
    if (!non_zero)
        return;
    if (kind == fk_float) {
        uint32_t pattern = (uint32_t(exponent + 127) << 23) | (m->words[0] >> 9);
        if (negative)
            pattern |= 0x80000000u;
        memcpy(result->bytes, &pattern, 4);
        return;
    }
    if (kind == fk_double || (kind == fk_long_double && long_double_is_double)) {
        uint64_t high = (uint64_t(exponent + 1023) << 20) | (m->words[0] >> 12);
        uint64_t low = (uint64_t(m->words[0]) << 20 | (m->words[1] >> 12)) & 0xffffffffu;
        uint64_t pattern = (high << 32) | low;
        if (negative)
            pattern |= uint64_t(1) << 63;
        memcpy(result->bytes, &pattern, 8);
        return;
    }
    int digits = kind == fk_long_double ? targ_ldbl_mant_dig : kind == fk_float80 ? targ_flt80_mant_dig
                 : kind == fk_float128  ? targ_flt128_mant_dig : 0;
    uint64_t sign_and_exponent = uint64_t(exponent + 16383) & 0x7fff;
    if (negative)
        sign_and_exponent |= 0x8000;
    if (digits == 64 && kind != fk_float128) {
        uint64_t mantissa = (uint64_t(m->words[0]) << 32) | m->words[1];
        store_pattern_halves(result, sign_and_exponent, mantissa, 12);
        return;
    }
    VYQ_CHECK(digits == 113 && kind != fk_float80, "store_hex_fp_value: bad long double size");
    u128_t fraction = mantissa_bits(m) >> 16;
    uint64_t high = (sign_and_exponent << 48) | (uint64_t(fraction >> 64) & 0xffffffffffffULL);
    store_pattern_halves(result, high, uint64_t(fraction), 16);
}

// GNU mode's value of a literal below the range: the normalised mantissa (bit 127 set, the
// leading 1 weighing 2^(exponent - 1)) rounded once, to nearest even, to the denormal steps.
static void store_gnu_tiny_value(const a_mantissa* normalised, long exponent, int negative, a_float_kind kind,
                                 an_internal_float_value* result, int* inexact) {
    int p, min_exp, max_exp;
    hex_kind_parameters(kind, &p, &min_exp, &max_exp);
    long lo = min_exp - 1;
    u128_t bits = mantissa_bits(normalised);
    bool sticky = normalised->lost_bits != 0;
    // How many of the mantissa's leading bits lie at or above the smallest denormal.
    long kept = (exponent - 1) - lo + p;
    u128_t steps = 0;
    if (kept == 0) {
        steps = (bits << 1) != 0 || sticky ? 1 : 0;
    } else if (kept > 0) {
        steps = bits >> (128 - kept);
        u128_t dropped = bits << kept;
        bool half = (dropped >> 127) != 0;
        bool above = (dropped << 1) != 0 || sticky;
        if (half && (above || (steps & 1)))
            ++steps;
    }
    *inexact = 1;
    a_mantissa m;
    init_mantissa(&m);
    int imp = implicit_bit(kind);
    long e = lo - 1 + long(steps >> (p - 1));
    u128_t fraction = imp ? steps & ((u128_t(1) << (p - 1)) - 1) : steps;
    set_mantissa_bits(&m, fraction << (128 - (p - imp)));
    store_hex_fp_value(&m, e, negative, kind, result, steps != 0);
}

void conv_mantissa_to_floating_point(a_mantissa* m, long exponent, int negative, a_float_kind kind,
                                     an_internal_float_value* result, int exponent_overflow, int* out_of_range,
                                     int* inexact) {
    *out_of_range = 0;
    int p, min_exp, max_exp;
    VYQ_CHECK(hex_kind_parameters(kind, &p, &min_exp, &max_exp), "conv_mantissa_to_floating_point: kind");
    bool non_zero = mantissa_bits(m) != 0;
    a_mantissa normalised = *m;
    long normalised_exponent = exponent;
    if (!non_zero) {
        exponent = 0;
    } else {
        while ((m->words[0] & 0x80000000u) == 0) {
            shift_left_mantissa(m, 1);
            --exponent;
        }
        normalised = *m;
        normalised_exponent = exponent;
        round_hex_fp_value(m, &exponent, p, 0, 0, inexact);
        if (implicit_bit(kind))
            set_mantissa_bits(m, mantissa_bits(m) << 1);
        --exponent;
        if (exponent_overflow)
            *out_of_range = 1;
    }
    check_and_denormalize_hex_fp_value(m, &exponent, kind, out_of_range, inexact, result);
    if (!*out_of_range)
        store_hex_fp_value(m, exponent, negative, kind, result, non_zero);
    else if (gnu_mode && exponent < min_exp - 1)
        store_gnu_tiny_value(&normalised, normalised_exponent, negative, kind, result, inexact);
    if (m->lost_bits)
        *inexact = m->lost_bits;
}

void fp_hex_string_to_float(a_float_kind kind, const char* text, an_internal_float_value* result, int* out_of_range,
                            int* inexact) {
    *inexact = 0;
    a_mantissa m;
    long exponent;
    int exponent_overflow;
    conv_hex_string_to_mantissa_and_exponent(text, &m, &exponent, &exponent_overflow);
    conv_mantissa_to_floating_point(&m, exponent, 0, kind, result, exponent_overflow, out_of_range, inexact);
    if (*out_of_range && gnu_mode)
        *out_of_range = 0;
}
