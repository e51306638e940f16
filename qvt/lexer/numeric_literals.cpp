// Integer literal conversion. The value is accumulated in the front end's widest integer value
// (128 bits in frimo64, 64 in frimo), so an overflow there is the only one noted; the type then
// comes from the first kind of the language's ladder that holds the value.
#include "qvt/lexer/numeric_literals.h"

#include <cstdio>
#include <cstdlib>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/constfold/float_pt.h"
#include "qvt/constfold/fp_hex.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_type.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/token_state.h"
#include "support/ice.h"

static int fits(const an_integer_value* v, an_integer_kind kind)
{
    return le_max_integer_value_of_kind(v, 0, kind);
}

// The first kind of the ladder that holds the value; ik_none when none does.
static an_integer_kind type_for_integer_literal(const an_integer_value* v, int l_count, int is_unsigned,
                                                int decimal, int* warn_c99_unsigned_long_long)
{
    *warn_c99_unsigned_long_long = 0;
    int cplusplus = C_dialect == C_dialect_cplusplus;
    int c99_or_later = !cplusplus && std_version >= 199901;
    if (l_count == 0) {
        if (!is_unsigned && fits(v, ik_int)) {
            return ik_int;
        }
        if ((is_unsigned || !decimal) && fits(v, ik_unsigned_int)) {
            return ik_unsigned_int;
        }
    }
    if (l_count <= 1) {
        if (!is_unsigned && fits(v, ik_long)) {
            return ik_long;
        }
        if ((is_unsigned || !decimal || !long_long_promotion_allowed) && fits(v, ik_unsigned_long)) {
            return ik_unsigned_long;
        }
    }
    if (strict_ansi_mode && !long_long_is_standard && l_count < 2) {
        return ik_none;
    }
    if (!is_unsigned && fits(v, ik_long_long)) {
        return ik_long_long;
    }
    if (fits(v, ik_unsigned_long_long)) {
        if (cplusplus || !c99_or_later || is_unsigned || !decimal) {
            return ik_unsigned_long_long;
        }
        *warn_c99_unsigned_long_long = 1;
        return ik_unsigned_long_long;
    }
    return ik_none;
}

void conv_integer_literal(int radix, an_error_code* err_code, char** err_place)
{
    VYQ_CHECK(radix == 10 || radix == 8 || radix == 16 || radix == 2, "conv_integer_literal: bad radix");
    *err_code = ec_no_error;
    *err_place = nullptr;
    char* start = start_of_curr_token;
    char* end = end_of_curr_token; // inclusive
    // The suffix, read backwards: at most two l's and one u, in any order.
    int l_count = 0;
    int is_unsigned = 0;
    char first_l = 0;
    int mixed_case_l = 0;
    char* last_digit = end;
    while (last_digit > start) {
        char c = *last_digit;
        if ((c == 'l' || c == 'L') && l_count < 2) {
            if (l_count == 1 && c != first_l) {
                mixed_case_l = 1;
            }
            first_l = c;
            ++l_count;
        } else if ((c == 'u' || c == 'U') && !is_unsigned) {
            is_unsigned = 1;
        } else {
            break;
        }
        --last_digit;
    }
    if (mixed_case_l && strict_ansi_mode) {
        *err_code = ec_bad_suffix;
        *err_place = start;
    }
    char* p = start;
    if (radix == 16 || radix == 2) {
        p += 2;
    } else if (radix == 8) {
        p += 1;
    }
    an_integer_value value;
    set_integer_value(&value, 0L);
    an_integer_value base;
    set_integer_value(&base, (long)radix);
    int overflow = 0;
    for (; p <= last_digit; ++p) {
        if (*p == '\'') {
            continue;
        }
        int d = hex_digit_value(*p);
        VYQ_CHECK(d >= 0, "conv_integer_literal: bad digit");
        if (radix == 8 && d >= 8 && C_dialect != C_dialect_old_c && *err_code == ec_no_error) {
            *err_code = ec_bad_octal_digit;
            *err_place = p;
        } else if (radix == 2 && d >= 2 && *err_code == ec_no_error) {
            *err_code = ec_bad_binary_digit;
            *err_place = p;
        }
        int step_overflow = 0;
        multiply_integer_values(&value, &base, 0, &step_overflow);
        overflow |= step_overflow;
        an_integer_value digit;
        set_integer_value(&digit, (long)d);
        step_overflow = 0;
        add_integer_values(&value, &digit, 0, &step_overflow);
        overflow |= step_overflow;
    }
    int decimal = radix == 10;
    // The #if arithmetic types and old C's ladder come with the preprocessor's expressions.
    int warn_c99 = 0;
    an_integer_kind kind = overflow ? ik_none : type_for_integer_literal(&value, l_count, is_unsigned, decimal, &warn_c99);
    if (kind == ik_none) {
        if (*err_code == ec_no_error) {
            *err_code = ec_integer_too_large;
            *err_place = start;
        }
        set_error_constant(&const_for_curr_token);
        return;
    }
    if (warn_c99) {
        pos_warning(ec_c99_constant_in_unsigned_long_long_range, &pos_curr_token);
    }
    set_unsigned_integer_constant(&const_for_curr_token, value, kind);
    if (!decimal) {
        const_for_curr_token.flags |= cf_non_decimal;
    }
    if (start == end && *start == '0') {
        const_for_curr_token.flags |= cf_single_digit_zero;
    }
}

static int is_imaginary_letter(char c)
{
    return c == 'i' || c == 'I' || c == 'j' || c == 'J';
}

void conv_float_literal(int is_hexadecimal, an_error_code* err_code, char** err_place)
{
    *err_code = ec_no_error;
    *err_place = nullptr;
    char* start = start_of_curr_token;
    char* end = end_of_curr_token; // inclusive
    int imaginary = 0;
    if (end > start && is_imaginary_letter(*end)) {
        imaginary = 1;
        --end;
    }
    a_float_kind kind = fk_double;
    switch (*end) {
    case 'f': case 'F': kind = fk_float; --end; break;
    case 'l': case 'L': kind = fk_long_double; --end; break;
    case 'w': case 'W': kind = fk_float80; --end; break;
    case 'q': case 'Q': kind = fk_float128; --end; break;
    default: break;
    }
    if (!imaginary && end > start && is_imaginary_letter(*end)) {
        imaginary = 1;
        --end;
    }
    // The number alone, without separators; an exponent letter (and sign) with no digits
    // after it reads as exponent 0. Short literals stay on the stack.
    size_t length = (size_t)(end - start + 1);
    char small[128];
    char* text = length + 2 <= sizeof small ? small : static_cast<char*>(malloc(length + 2));
    size_t n = 0;
    for (const char* p = start; p <= end; ++p) {
        if (*p != '\'' || !number_contains_digit_separator) {
            text[n++] = *p;
        }
    }
    char last = n > 0 ? text[n - 1] : '\0';
    if (last == '+' || last == '-') {
        last = n > 1 ? text[n - 2] : '\0';
    }
    if ((!is_hexadecimal && (last == 'e' || last == 'E')) || (is_hexadecimal && (last == 'p' || last == 'P'))) {
        text[n++] = '0';
    }
    text[n] = '\0';
    an_internal_float_value value = {};
    int out_of_range = 0;
    int inexact = 0;
    if (is_hexadecimal) {
        fp_hex_string_to_float(kind, text, &value, &out_of_range, &inexact);
    } else {
        fp_string_to_float(kind, text, &value, &out_of_range);
    }
    if (text != small) {
        free(text);
    }
    if (out_of_range) {
        *err_code = ec_bad_float_value;
        *err_place = start;
        set_error_constant(&const_for_curr_token);
        return;
    }
    if (imaginary) {
        clear_constant(&const_for_curr_token, ck_complex);
        const_for_curr_token.type = complex_type(kind);
        const_for_curr_token.variant.complex_value->imag = value;
    } else {
        clear_constant(&const_for_curr_token, ck_float);
        const_for_curr_token.type = float_type(kind);
        const_for_curr_token.variant.float_value = value;
    }
    if (inexact) {
        pos_warning(ec_inexact_fp_conversion, &pos_curr_token);
    }
}

void conv_imaginary_integer_literal(int radix, char* digits_end, an_error_code* err_code, char** err_place)
{
    char* saved_end = end_of_curr_token;
    end_of_curr_token = digits_end - 1;
    conv_integer_literal(radix, err_code, err_place);
    end_of_curr_token = saved_end;
    if (*err_code != ec_no_error || const_for_curr_token.kind != ck_integer) {
        set_error_constant(&const_for_curr_token);
        return;
    }
    // The integer's exact value as decimal text, so that the double is rounded once, in every
    // radix alike.
    int overflow = 0;
    unsigned long digits_value = (unsigned long)value_of_integer_constant(&const_for_curr_token, &overflow);
    char text[32];
    snprintf(text, sizeof text, "%lu", digits_value);
    an_internal_float_value value = {};
    int out_of_range = 0;
    fp_string_to_float(fk_double, text, &value, &out_of_range);
    clear_constant(&const_for_curr_token, ck_complex);
    const_for_curr_token.type = complex_type(fk_double);
    const_for_curr_token.variant.complex_value->imag = value;
}
