// Target floating values on binary128 host values (support/arith/qp.h); the decimal scan and
// print come from libquadmath, correctly rounded. frimo prints decimal text as %g (VYQ_FRIMO32).
#include "qvt/constfold/float_pt.h"

#include "qvt/control/fe_settings.h"
#include "support/ice.h"

#include <cstdint>
#include <cstring>
#include <quadmath.h>

int long_double_is_double;
int long_double_has_no_implicit_bit;
unsigned long data_size_of_host_fp_value = 16;
an_internal_float_value fp_zero;

static a_host_fp_value host_zero() {
    a_host_fp_value zero;
    _Qp_xtoq(&zero, 0);
    return zero;
}

static void host_bits(a_host_fp_value value, uint64_t* high, uint64_t* low) {
    uint64_t words[2];
    memcpy(words, &value, 16);
    *high = host_little_endian ? words[1] : words[0];
    *low = host_little_endian ? words[0] : words[1];
}

int host_fp_value_is_finite(a_host_fp_value value) {
    uint64_t high, low;
    host_bits(value, &high, &low);
    return ((high >> 48) & 0x7fff) != 0x7fff;
}

static bool host_is_zero(a_host_fp_value value) {
    a_host_fp_value zero = host_zero();
    return _Qp_feq(&value, &zero);
}

static bool host_is_negative(a_host_fp_value value) {
    a_host_fp_value zero = host_zero();
    return _Qp_flt(&value, &zero);
}

static bool host_is_nan(a_host_fp_value value) {
    double d = _Qp_qtod(&value);
    return d != d;
}

static bool held_as_double(a_float_kind kind) {
    return kind == fk_double || (kind == fk_long_double && long_double_is_double);
}

a_host_fp_value fetch_host_fp_value(a_float_kind kind, const an_internal_float_value* v) {
    a_host_fp_value value;
    if (kind == fk_float) {
        float f;
        memcpy(&f, v->bytes, sizeof f);
        _Qp_stoq(&value, f);
    } else if (held_as_double(kind)) {
        double d;
        memcpy(&d, v->bytes, sizeof d);
        _Qp_dtoq(&value, d);
    } else {
        memcpy(&value, v->bytes, 16);
    }
    return value;
}

static a_host_fp_value scan_host_fp_value(const char* text) { return strtoflt128(text, nullptr); }

// The largest finite value of a narrow format, from a decimal text just below it, on first use.
template <typename T> struct a_narrow_limit_r {
    const char* text;
    T (*narrow)(const a_host_fp_value*);
    bool init_done;
    a_host_fp_value host_max;
    T max;
};

static a_narrow_limit_r<float> float_limit = {"3.402823466E+38F", _Qp_qtos, false, {}, 0};
static a_narrow_limit_r<double> double_limit = {"1.7976931348623157E+308", _Qp_qtod, false, {}, 0};

// Rounded to nearest even. A finite value that becomes an infinity, or a non-zero one that
// becomes zero, is an error outside GNU mode; *result is not written after an error.
template <typename T> static void narrow_host_fp_value(a_host_fp_value value, int* error, T* result,
                                                       a_narrow_limit_r<T>* limit) {
    if (!limit->init_done) {
        limit->host_max = scan_host_fp_value(limit->text);
        limit->max = limit->narrow(&limit->host_max);
        limit->init_done = true;
    }
    T narrowed = limit->narrow(&value);
    if (host_fp_value_is_finite(value)) {
        a_host_fp_value negative_max = -limit->host_max;
        bool positive = !host_is_negative(value);
        bool beyond = positive ? _Qp_flt(&limit->host_max, &value) : _Qp_flt(&value, &negative_max);
        // The limit's text lies just below the largest value: beyond it, overflow is rounding
        // to an infinity.
        if (beyond && narrowed != (positive ? limit->max : -limit->max) && !gnu_mode)
            *error = 1;
    }
    if (*error)
        return;
    *result = narrowed;
    if (narrowed == 0 && !host_is_zero(value) && !gnu_mode)
        *error = 1;
}

void store_host_fp_value(a_host_fp_value value, a_float_kind kind, an_internal_float_value* dst, int* error) {
    if (*error)
        return;
    memset(dst->bytes, 0, sizeof dst->bytes);
    if (kind == fk_float) {
        float f = 0;
        narrow_host_fp_value(value, error, &f, &float_limit);
        if (!*error)
            memcpy(dst->bytes, &f, sizeof f);
    } else if (held_as_double(kind)) {
        double d = 0;
        narrow_host_fp_value(value, error, &d, &double_limit);
        if (!*error)
            memcpy(dst->bytes, &d, sizeof d);
    } else {
        memcpy(dst->bytes, &value, 16);
    }
}

// The decimal scan, correctly rounded; *range_error when the text's number became an
// infinity or a NaN, or a non-zero number became zero.
static a_host_fp_value str_to_long_double(const char* text, int* range_error) {
    a_host_fp_value value = scan_host_fp_value(text);
    *range_error = 0;
    if (host_is_zero(value)) {
        const char* p = text;
        if (*p == '-')
            ++p;
        for (; *p == '.' || (*p >= '0' && *p <= '9'); ++p)
            if (*p != '.' && *p != '0') {
                *range_error = 1;
                break;
            }
    } else {
        *range_error = !host_fp_value_is_finite(value) || host_is_nan(value);
    }
    return value;
}

void fp_string_to_float(a_float_kind kind, const char* text, an_internal_float_value* result, int* error) {
    int range_error;
    a_host_fp_value value = str_to_long_double(text, &range_error);
    *error = range_error && !gnu_mode;
    store_host_fp_value(value, kind, result, error);
}

void fp_change_kind(const an_internal_float_value* v, a_float_kind from, an_internal_float_value* result,
                    a_float_kind to, int* error, int* lost) {
    *error = *lost = 0;
    if (from == to) {
        *result = *v;
        return;
    }
    store_host_fp_value(fetch_host_fp_value(from, v), to, result, error);
}

void fp_host_large_integer_to_float(a_float_kind kind, long n, an_internal_float_value* result, int* error) {
    *error = 0;
    a_host_fp_value value;
    _Qp_xtoq(&value, n);
    store_host_fp_value(value, kind, result, error);
}

void fp_host_large_unsigned_to_float(a_float_kind kind, unsigned long n, an_internal_float_value* result,
                                     int* error) {
    *error = 0;
    a_host_fp_value value;
    _Qp_uxtoq(&value, n);
    store_host_fp_value(value, kind, result, error);
}

void fp_to_host_large_integer(a_float_kind kind, const an_internal_float_value* v, long* result, int* error,
                              int* spare) {
    a_host_fp_value value = fetch_host_fp_value(kind, v), largest, smallest;
    _Qp_xtoq(&largest, INT64_MAX);
    _Qp_xtoq(&smallest, INT64_MIN);
    *spare = 0;
    *error = !host_fp_value_is_finite(value) || _Qp_flt(&largest, &value) || _Qp_flt(&value, &smallest);
    *result = _Qp_qtox(&value);
}

void fp_to_host_large_unsigned(a_float_kind kind, const an_internal_float_value* v, unsigned long* result,
                               int* error, int* spare) {
    a_host_fp_value value = fetch_host_fp_value(kind, v), largest;
    _Qp_uxtoq(&largest, UINT64_MAX);
    *spare = 0;
    *error = host_is_nan(value) || _Qp_flt(&largest, &value) || host_is_negative(value);
    *result = _Qp_qtoux(&value);
}

void make_saturated_integer_for_float(a_float_kind kind, const an_internal_float_value* v, an_integer_value* result,
                                      an_integer_kind target_kind) {
    VYQ_CHECK(int(target_kind) < num_integer_kinds, "make_saturated_integer_for_float: kind");
    bool negative = host_is_negative(fetch_host_fp_value(kind, v));
    *result = negative ? min_integer_value_of_kind[target_kind] : max_integer_value_of_kind[target_kind];
}

int get_float_kind_format(a_float_kind kind, int* digits, int* min_exp, int* max_exp, unsigned long* size) {
    switch (kind) {
    case fk_float:
        *digits = targ_flt_mant_dig, *min_exp = targ_flt_min_exp, *max_exp = targ_flt_max_exp;
        *size = targ_sizeof_float;
        return 1;
    case fk_double:
        *digits = targ_dbl_mant_dig, *min_exp = targ_dbl_min_exp, *max_exp = targ_dbl_max_exp;
        *size = targ_sizeof_double;
        return 1;
    case fk_long_double:
        *digits = targ_ldbl_mant_dig, *min_exp = targ_ldbl_min_exp, *max_exp = targ_ldbl_max_exp;
        *size = targ_sizeof_long_double;
        return 1;
    case fk_float80:
        *digits = targ_flt80_mant_dig, *min_exp = targ_flt80_min_exp, *max_exp = targ_flt80_max_exp;
        *size = targ_sizeof_float80;
        return 1;
    case fk_float128:
        *digits = targ_flt128_mant_dig, *min_exp = targ_flt128_min_exp, *max_exp = targ_flt128_max_exp;
        *size = targ_sizeof_float128;
        return 1;
    default:
        return 0;
    }
}

// The float pattern widened to the kind; 0 when the store failed.
static int store_float_pattern(an_internal_float_value* v, a_float_kind kind, uint32_t pattern) {
    memset(v->bytes, 0, sizeof v->bytes);
    float f;
    memcpy(&f, &pattern, sizeof f);
    if (kind == fk_float) {
        memcpy(v->bytes, &pattern, sizeof pattern);
        return 1;
    }
    a_host_fp_value value;
    _Qp_stoq(&value, f);
    int error = 0;
    store_host_fp_value(value, kind, v, &error);
    return !error;
}

int make_fp_nan(an_internal_float_value* v, a_float_kind kind, int signalling, unsigned long payload) {
    int digits, min_exp, max_exp;
    unsigned long size;
    if (!get_float_kind_format(kind, &digits, &min_exp, &max_exp, &size))
        VYQ_ICE("make_fp_nan: invalid float kind");
    int below_quiet = digits - 2;
    if (below_quiet < 64)
        payload &= (1UL << below_quiet) - 1;
    if (signalling && payload == 0)
        payload = 1UL << (below_quiet > 64 ? 63 : below_quiet - 1);
    int stored = store_float_pattern(v, kind, signalling ? 0x7f800000u : 0x7fc00000u);
    if (payload != 0) {
        if (kind == fk_float) {
            VYQ_CHECK(host_little_endian || size == 4, "make_fp_nan: float size");
            uint32_t pattern;
            memcpy(&pattern, v->bytes, 4);
            pattern |= uint32_t(payload);
            memcpy(v->bytes, &pattern, 4);
        } else {
            VYQ_CHECK(size >= 8 && size <= 16, "make_fp_nan: float size");
            unsigned long offset = host_little_endian ? 0 : size - 8;
            uint64_t low;
            memcpy(&low, v->bytes + offset, 8);
            low |= payload;
            memcpy(v->bytes + offset, &low, 8);
        }
    }
    return stored;
}

int make_fp_infinity(an_internal_float_value* v, a_float_kind kind) { return store_float_pattern(v, kind, 0x7f800000u); }

int make_huge_fp_val(an_internal_float_value* v, a_float_kind kind) { return make_fp_infinity(v, kind); }

int fp_is_nan(const an_internal_float_value* v, a_float_kind kind) { return host_is_nan(fetch_host_fp_value(kind, v)); }

int fp_is_infinity(const an_internal_float_value* v, a_float_kind kind) {
    uint64_t high, low;
    host_bits(fetch_host_fp_value(kind, v), &high, &low);
    return ((high >> 48) & 0x7fff) == 0x7fff && (high & 0xffffffffffffULL) == 0 && low == 0;
}

enum a_stored_layout : unsigned { sl_binary32, sl_binary64, sl_extended80, sl_binary128, sl_unknown };

static a_stored_layout stored_layout(a_float_kind kind) {
    if (kind == fk_float)
        return sl_binary32;
    if (held_as_double(kind))
        return sl_binary64;
    int digits = kind == fk_long_double ? targ_ldbl_mant_dig
                 : kind == fk_float80   ? targ_flt80_mant_dig
                 : kind == fk_float128  ? targ_flt128_mant_dig
                                        : 0;
    if (digits == 64 && kind != fk_float128)
        return sl_extended80;
    if (digits == 113 && kind != fk_float80)
        return sl_binary128;
    return sl_unknown;
}

// The sign bit and the biased exponent field of the stored layout.
static void stored_sign_and_exponent(const an_internal_float_value* v, a_stored_layout layout, int* sign,
                                     unsigned* exponent) {
    switch (layout) {
    case sl_binary32: {
        uint32_t pattern;
        memcpy(&pattern, v->bytes, 4);
        *sign = pattern >> 31;
        *exponent = (pattern >> 23) & 0xff;
        return;
    }
    case sl_binary64: {
        uint64_t pattern;
        memcpy(&pattern, v->bytes, 8);
        *sign = int(pattern >> 63);
        *exponent = unsigned(pattern >> 52) & 0x7ff;
        return;
    }
    case sl_extended80: {
        uint32_t word;
        memcpy(&word, v->bytes + (host_little_endian ? 8 : 0), 4);
        *sign = (word >> 15) & 1;
        *exponent = word & 0x7fff;
        return;
    }
    default: {
        a_host_fp_value value;
        memcpy(&value, v->bytes, 16);
        uint64_t high, low;
        host_bits(value, &high, &low);
        *sign = int(high >> 63);
        *exponent = unsigned(high >> 48) & 0x7fff;
        return;
    }
    }
}

int fp_is_normalized(const an_internal_float_value* v, a_float_kind kind, int* cannot_tell) {
    *cannot_tell = 0;
    a_host_fp_value value = fetch_host_fp_value(kind, v);
    if (!host_fp_value_is_finite(value) || host_is_nan(value))
        return 0;
    a_stored_layout layout = stored_layout(kind);
    if (layout == sl_unknown) {
        *cannot_tell = 1;
        return 1;
    }
    int sign;
    unsigned exponent;
    stored_sign_and_exponent(v, layout, &sign, &exponent);
    return exponent > 0;
}

int fp_signbit(a_float_kind kind, const an_internal_float_value* v) {
    a_stored_layout layout = stored_layout(kind);
    VYQ_CHECK(layout != sl_unknown, "fp_signbit: unknown float layout");
    int sign;
    unsigned exponent;
    stored_sign_and_exponent(v, layout, &sign, &exponent);
    return sign;
}

int fp_is_negative(a_float_kind kind, const an_internal_float_value* v) {
    a_host_fp_value value = fetch_host_fp_value(kind, v);
    return !host_is_nan(value) && host_is_negative(value);
}

int fp_is_zero_constant(a_float_kind kind, const an_internal_float_value* v) {
    return host_is_zero(fetch_host_fp_value(kind, v));
}

const char* fp_to_string(a_float_kind kind, const an_internal_float_value* v, int* pos_inf, int* neg_inf,
                         int* is_nan, a_float_text* text) {
    if (pos_inf)
        *pos_inf = 0;
    if (neg_inf)
        *neg_inf = 0;
    if (is_nan)
        *is_nan = 0;
    a_host_fp_value value = fetch_host_fp_value(kind, v);
    char* out = text->chars;
    if (host_is_nan(value)) {
        if (is_nan)
            *is_nan = 1;
        strcpy(out, "NaN");
    } else if (!host_fp_value_is_finite(value)) {
        bool negative = host_is_negative(value);
        if (negative && neg_inf)
            *neg_inf = 1;
        if (!negative && pos_inf)
            *pos_inf = 1;
        strcpy(out, negative ? "-Infinity" : "+Infinity");
    } else if (host_is_zero(value) && memcmp(&value, fp_zero.bytes, 16) != 0) {
        strcpy(out, "-0.0");
    } else {
#ifdef VYQ_FRIMO32
        int precision = kind == fk_float ? 10 : kind == fk_double ? 19 : 35;
        quadmath_snprintf(out, sizeof text->chars, "%.*Qg", precision, value);
        if (!strchr(out, '.') && !strchr(out, 'e'))
            strcat(out, ".0");
#else
        quadmath_snprintf(out, sizeof text->chars, "%.39Qe", value);
#endif
    }
    return out;
}

const char* fp_to_hex_string(a_float_kind kind, const an_internal_float_value* v, a_float_text* text) {
    static const char hex_digits[] = "0123456789abcdef";
    int count = kind == fk_float ? 4 : kind == fk_double ? 8 : int(data_size_of_host_fp_value);
    char* out = text->chars;
    for (int i = 0; i < count; ++i) {
        unsigned char byte = v->bytes[host_little_endian ? count - 1 - i : i];
        *out++ = hex_digits[byte >> 4];
        *out++ = hex_digits[byte & 15];
    }
    *out = '\0';
    return text->chars;
}

int fp_same_representation(a_float_kind, const an_internal_float_value* a, const an_internal_float_value* b) {
    return memcmp(a->bytes, b->bytes, data_size_of_host_fp_value) == 0;
}

unsigned int fp_hash(const an_internal_float_value* v) {
    unsigned int sum = 0;
    for (unsigned char byte : v->bytes)
        sum += byte;
    return sum;
}

void float_pt_init() {
    data_size_of_host_fp_value = 16;
    bool supported = (targ_ldbl_mant_dig == 64 && (targ_sizeof_long_double == 12 || targ_sizeof_long_double == 16)) ||
                     (targ_ldbl_mant_dig == 113 && targ_sizeof_long_double == 16) ||
                     (targ_ldbl_mant_dig == 53 && targ_sizeof_long_double == 8);
    VYQ_CHECK(supported, "unsupported long double mantissa size");
    long_double_has_no_implicit_bit = targ_ldbl_mant_dig == 64;
    long_double_is_double = targ_ldbl_mant_dig == 53;
    memset(fp_zero.bytes, 0, sizeof fp_zero.bytes);
}
