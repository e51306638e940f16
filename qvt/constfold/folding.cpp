// Constant conversions. frimo's integer values are 64 bits wide, so a floating value beyond the
// host's 64-bit integers never fits there (VYQ_FRIMO32).
#include "qvt/constfold/folding.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_constant.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

int conv_float_value_to_int_value(const an_internal_float_value* value, a_float_kind kind, an_integer_value* result,
                                  int is_signed, int* second_status) {
    *second_status = 0;
    int negative = fp_is_negative(kind, value);
    int error;
    bool fits;
    if (negative || is_signed) {
        long n;
        fp_to_host_large_integer(kind, value, &n, &error, second_status);
        set_integer_value(result, n);
        // A negative value whose integer part is zero truncates to an unsigned 0, as in C.
        fits = !error && (!negative || is_signed || n == 0);
    } else {
        unsigned long n;
        fp_to_host_large_unsigned(kind, value, &n, &error, second_status);
        set_unsigned_integer_value(result, n);
        fits = !error;
    }
#ifndef VYQ_FRIMO32
    if (!fits) {
        int pos_inf, neg_inf, is_nan;
        a_float_text text;
        const char* digits = fp_to_string(kind, value, &pos_inf, &neg_inf, &is_nan, &text);
        if (pos_inf || neg_inf || is_nan)
            return 0;
        int overflow;
        conv_float_string_to_integer_value(digits, result, is_signed || negative, &overflow);
        fits = !overflow && (is_signed || !negative);
    }
#endif
    return fits;
}

static a_type_kind skipped_type_kind(a_type* t) {
    return type_kind(skip_typerefs_not_dependent_decltypes(t));
}

// The float kind of a floating, imaginary or complex type.
static a_float_kind float_kind_of_type(a_type* t) {
    return a_float_kind(skip_typerefs_not_dependent_decltypes(t)->part.floating.word >> 24);
}

static void start_conversion(an_error_code* code, an_error_severity* severity) {
    *code = an_error_code(0);
    *severity = es_warning;
}

static void make_constant_kind(a_constant* c, a_constant_kind kind) {
    if (c->kind != kind)
        set_constant_kind(c, kind);
}

static void keep_low_bits(an_integer_value* v, int bits) {
    an_integer_value mask;
    make_integer_value_mask(&mask, bits);
    and_integer_values(v, &mask);
}

void trunc_and_set_integer(const an_integer_value* value, a_constant* constant, int diagnose, int saturate,
                           an_error_code* code, an_error_severity* severity) {
    make_constant_kind(constant, ck_integer);
    constant->variant.integer_value = *value;
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(constant, &kind, &is_signed, &bits);
    if (in_range_for_integer_kind(constant, constant, kind))
        return;
    if (diagnose && *code == 0) {
        *code = ec_integer_overflow;
        *severity = strict_ansi_mode ? an_error_severity(strict_ansi_error_severity) : es_warning;
    }
    an_integer_value* v = &constant->variant.integer_value;
    if (saturate)
        *v = cmplit_integer_constant(constant, 0) < 0 ? min_integer_value_of_kind[kind] : max_integer_value_of_kind[kind];
    else
        keep_low_bits(v, bits);
    if (is_signed)
        sign_extend_integer_value(v, bits);
}

void conv_integer_to_integer(const a_constant* source, a_constant* result, int diagnose, an_error_code* code,
                             an_error_severity* severity) {
    start_conversion(code, severity);
    if (is_incomplete_type(result->type)) {
        *code = ec_incomplete_type_not_allowed;
        *severity = es_error;
        return;
    }
    if (source->kind == ck_label_difference && gnu_mode) {
        make_constant_kind(result, ck_label_difference);
        result->variant.label_difference.first = copy_unshared_constant(source->variant.label_difference.first);
        result->variant.label_difference.second = copy_unshared_constant(source->variant.label_difference.second);
        return;
    }
    VYQ_CHECK(source->kind == ck_integer, "conv_integer_to_integer");
    make_constant_kind(result, ck_integer);
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(result, &kind, &is_signed, &bits);
    an_integer_value* v = &result->variant.integer_value;
    *v = source->variant.integer_value;
    keep_low_bits(v, bits);
    if (is_signed)
        sign_extend_integer_value(v, bits);
    if (!diagnose || cmp_integer_constants(result, source) == 0 || is_pointer_type(source->type))
        return;
    unsigned char source_kind;
    int source_signed, source_bits;
    get_integer_attributes(source, &source_kind, &source_signed, &source_bits);
    if (bits < source_bits) {
        // The source cut to the target's width and extended back as the source reads it.
        an_integer_value back = source->variant.integer_value;
        keep_low_bits(&back, bits);
        if (cmplit_integer_constant(source, 0) < 0) {
            an_integer_value high;
            make_integer_value_mask(&high, bits);
            complement_integer_value(&high);
            or_integer_values(&back, &high);
        }
        if (cmp_integer_values(&back, source_signed, &source->variant.integer_value, source_signed) != 0) {
            *code = ec_integer_truncated;
            return;
        }
    }
    if (!(source->flags & cf_non_decimal))
        *code = ec_integer_sign_change;
}

void conv_integer_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity) {
    start_conversion(code, severity);
    a_float_kind kind = float_kind_of_type(result->type);
    int failed = 0;
    switch (skipped_type_kind(result->type)) {
    case tk_float:
        make_constant_kind(result, ck_float);
        conv_integer_value_to_float(&source->variant.integer_value, int_constant_is_signed(source),
                                    &result->variant.float_value, kind, &failed);
        break;
    case tk_imaginary: // an integer has no imaginary part
        make_constant_kind(result, ck_imaginary);
        result->variant.float_value = fp_zero;
        break;
    case tk_complex:
        make_constant_kind(result, ck_complex);
        result->variant.complex_value->imag = fp_zero;
        conv_integer_value_to_float(&source->variant.integer_value, int_constant_is_signed(source),
                                    &result->variant.complex_value->real, kind, &failed);
        break;
    default:
        VYQ_ICE("conv_integer_to_float: bad target type");
    }
    if (failed) {
        *code = ec_integer_to_float_conversion;
        *severity = es_error;
    }
}

// The two parts of a complex constant, held as a complex value or as an aggregate of two
// floating elements.
static an_internal_complex_value get_complex_val(const a_constant* c) {
    if (c->kind == ck_complex)
        return *c->variant.complex_value;
    const a_constant* real = c->kind == ck_aggregate ? c->variant.aggregate.first : nullptr;
    VYQ_CHECK(real != nullptr && real->kind == ck_float && real->next != nullptr && real->next->kind == ck_float,
              "get_complex_val");
    return an_internal_complex_value{real->variant.float_value, real->next->variant.float_value};
}

// The real part of a floating, imaginary or complex constant.
static an_internal_float_value real_part_of(const a_constant* c) {
    switch (c->kind) {
    case ck_float:
        return c->variant.float_value;
    case ck_imaginary:
        return fp_zero;
    default:
        return get_complex_val(c).real;
    }
}

void conv_float_to_integer(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity, int* second_status, int constant_required) {
    start_conversion(code, severity);
    an_internal_float_value value = real_part_of(source);
    a_float_kind float_kind = float_kind_of_type(source->type);
    make_constant_kind(result, ck_integer);
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(result, &kind, &is_signed, &bits);
    an_integer_value v;
    set_integer_value(&v, 0L);
    int fits = conv_float_value_to_int_value(&value, float_kind, &v, is_signed, second_status);
    int saturate = gnu_mode && gnu_version >= 30400;
    if (!fits && saturate)
        make_saturated_integer_for_float(float_kind, &value, &v, an_integer_kind(kind));
    trunc_and_set_integer(&v, result, fits, saturate, code, severity);
    if (!fits || *code != 0) {
        *code = ec_float_to_integer_conversion;
        *severity = constant_required && gnu_mode ? es_warning : es_error;
    }
}

// One part converted; a part the source lacks (null) is zero.
static void change_part(const an_internal_float_value* from, a_float_kind from_kind, an_internal_float_value* to,
                        a_float_kind to_kind, int* error, int* second_status) {
    int part_error = 0, lost = 0;
    fp_change_kind(from != nullptr ? from : &fp_zero, from_kind, to, to_kind, &part_error, &lost);
    *error |= part_error;
    *second_status |= lost;
}

void conv_float_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                         an_error_severity* severity, int* second_status) {
    start_conversion(code, severity);
    a_float_kind from = float_kind_of_type(source->type), to = float_kind_of_type(result->type);
    const an_internal_float_value* real = nullptr;
    const an_internal_float_value* imag = nullptr;
    an_internal_complex_value parts;
    switch (skipped_type_kind(source->type)) {
    case tk_float:
        real = &source->variant.float_value;
        break;
    case tk_imaginary:
        imag = &source->variant.float_value;
        break;
    case tk_complex:
        parts = get_complex_val(source);
        real = &parts.real;
        imag = &parts.imag;
        break;
    default:
        VYQ_ICE("conv_float_to_float: bad floating-point type");
    }
    int error = 0;
    switch (skipped_type_kind(result->type)) {
    case tk_float:
        make_constant_kind(result, ck_float);
        change_part(real, from, &result->variant.float_value, to, &error, second_status);
        break;
    case tk_imaginary:
        make_constant_kind(result, ck_imaginary);
        change_part(imag, from, &result->variant.float_value, to, &error, second_status);
        break;
    case tk_complex:
        make_constant_kind(result, ck_complex);
        change_part(real, from, &result->variant.complex_value->real, to, &error, second_status);
        change_part(imag, from, &result->variant.complex_value->imag, to, &error, second_status);
        break;
    default:
        VYQ_ICE("conv_float_to_float: bad target type");
    }
    if (error) {
        *code = ec_float_to_float_conversion;
        *severity = es_error;
    }
}
