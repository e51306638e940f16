// The number scanner. Digit separators are accepted only before a digit of the number's radix;
// the text keeps them and the converters skip them.
#include "qvt/lexer/number_scanner.h"

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/char_literals.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/numeric_literals.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"

static int is_imaginary_suffix_letter(char c)
{
    return c == 'i' || c == 'I' || c == 'j' || c == 'J';
}

static int is_digit_of(char c, int radix)
{
    if (radix == 16) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    if (radix == 2 && !fetch_pp_tokens) {
        return c >= '0' && c <= '9'; // the converter rejects digits above 1 at their place
    }
    return c >= '0' && c <= '9';
}

static int is_id_continuation(char c)
{
    return is_id_char[char_table_index(c)];
}

static void diagnose_at(an_error_severity severity, an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_diagnostic(severity, code, &pos);
}

// Digits of the radix with their separators from p; returns the place after them.
static char* scan_digits(char* p, int radix, int* error_given)
{
    for (;;) {
        if (is_digit_of(*p, radix)) {
            ++p;
            continue;
        }
        if (*p == '\'' && p[-1] != '\'' && is_digit_of(p[-1], radix == 2 ? 10 : radix)) {
            if (C_dialect == C_dialect_cplusplus && !digit_separators_enabled) {
                diagnose_at(es_warning, ec_digit_separators_not_enabled, p);
                return p;
            }
            if (is_digit_of(p[1], radix)) {
                number_contains_digit_separator = 1;
                ++p;
                continue;
            }
            if (fetch_pp_tokens) {
                return p;
            }
            if (C_dialect == C_dialect_cplusplus || digit_separators_enabled) {
                diagnose_at(es_error, ec_bad_digit_separator_pos, p);
                *error_given = 1;
                ++p;
                continue;
            }
        }
        return p;
    }
}

// The exponent after its letter at p: a sign and decimal digits; none is error 166 at the
// number's start (of the given severity). Returns the place after it.
static char* scan_exponent(char* p, char* start, an_error_severity severity, int* error_given)
{
    char* q = p + 1;
    if (*q == '+' || *q == '-') {
        ++q;
    }
    char* exponent = q;
    q = scan_digits(q, 10, error_given);
    if (q == exponent && !fetch_pp_tokens) {
        diagnose_at(severity, ec_bad_float_constant, start);
        *error_given |= severity != es_warning;
    }
    return q;
}

a_token_kind scan_number()
{
    char* start = curr_char_loc;
    start_of_curr_token = start;
    conv_line_loc_to_source_pos(start, &pos_curr_token);
    number_contains_digit_separator = 0;
    int radix = 10;
    int is_float = 0;
    int error_given = 0;
    char* digits_end = nullptr;
    char* imaginary_letter = nullptr; // after an integer
    char* p = start;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        radix = 16;
        char* digits = p + 2;
        p = scan_digits(digits, 16, &error_given);
        int any_digit = p != digits;
        if (*p == '.' && hex_floating_point_constants_allowed) {
            is_float = 1;
            char* fraction = p + 1;
            p = scan_digits(fraction, 16, &error_given);
            any_digit |= p != fraction;
        }
        if ((*p == 'p' || *p == 'P') && hex_floating_point_constants_allowed) {
            is_float = 1;
            p = scan_exponent(p, start, es_error, &error_given);
        } else if (is_float && !fetch_pp_tokens) {
            diagnose_at(es_error, ec_bad_float_constant, start);
            error_given = 1;
        }
        if (!any_digit && !fetch_pp_tokens) {
            diagnose_at(C_dialect == C_dialect_old_c ? es_warning : es_error, ec_bad_hex_digit, start);
            error_given = C_dialect != C_dialect_old_c;
        }
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B') && binary_literals_allowed) {
        radix = 2;
        char* digits = p + 2;
        p = scan_digits(digits, 2, &error_given);
        if (p == digits && !fetch_pp_tokens) {
            diagnose_at(es_error, ec_bad_binary_digit, start);
            error_given = 1;
        }
    } else {
        p = scan_digits(p, 10, &error_given);
        if (*p == '.') {
            is_float = 1;
            p = scan_digits(p + 1, 10, &error_given);
        }
        if (*p == 'e' || *p == 'E') {
            is_float = 1;
            p = scan_exponent(p, start, C_dialect == C_dialect_old_c ? es_warning : es_error, &error_given);
        }
        if (!is_float && start[0] == '0' && p - start > 1) {
            radix = 8;
        }
    }
    // The suffix.
    if (is_float) {
        // An imaginary letter may stand on either side of the kind letter ("1.0if", "1.0fi"),
        // but only once; w and q name a kind only while that type exists.
        int imaginary = 0;
        if (gnu_imaginary_literals_allowed && is_imaginary_suffix_letter(*p)) {
            imaginary = 1;
            ++p;
        }
        if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L' || ((*p == 'w' || *p == 'W') && float80_enabled) ||
            ((*p == 'q' || *p == 'Q') && float128_enabled)) {
            ++p;
        }
        if (gnu_imaginary_literals_allowed && !imaginary && is_imaginary_suffix_letter(*p)) {
            ++p;
        }
    } else {
        digits_end = p;
        int u = 0;
        int l = 0;
        for (;;) {
            if ((*p == 'u' || *p == 'U') && !u) {
                u = 1;
                ++p;
            } else if ((*p == 'l' || *p == 'L') && l == 0) {
                // "lL" too: the converter refuses the mixed case in strict mode only.
                l = 1;
                ++p;
                if (*p == 'l' || *p == 'L') {
                    l = 2;
                    ++p;
                }
            } else {
                break;
            }
        }
        if (gnu_imaginary_literals_allowed && (*p == 'i' || *p == 'j') && !is_id_continuation(p[1])) {
            imaginary_letter = p++;
        }
    }
    // The preprocessing-number tail: what a preprocessing number would take further.
    char* tail = p;
    if (C_dialect != C_dialect_old_c) {
        for (;;) {
            if ((*tail == '+' || *tail == '-') &&
                (tail[-1] == 'e' || tail[-1] == 'E' ||
                 ((tail[-1] == 'p' || tail[-1] == 'P') && hex_floating_point_constants_allowed))) {
                ++tail;
            } else if (is_id_continuation(*tail) || *tail == '.') {
                ++tail;
            } else if (*tail == '\'' && is_id_continuation(tail[1]) && digit_separators_enabled) {
                ++tail;
            } else {
                break;
            }
        }
    }
    if (fetch_pp_tokens) {
        end_of_curr_token = tail - 1;
        curr_char_loc = tail;
        return tok_pp_number;
    }
    if (tail != p && !error_given) {
        // User-defined literal suffixes come with the literal-operator lookup.
        diagnose_at(es_error, ec_extra_chars_on_number, start);
        error_given = 1;
    }
    end_of_curr_token = p - 1;
    curr_char_loc = tail;
    if (error_given) {
        set_literal_error_constant();
        return is_float || imaginary_letter != nullptr ? tok_float_constant : tok_int_constant;
    }
    an_error_code error;
    char* place;
    if (is_float) {
        conv_float_literal(radix == 16, &error, &place);
        if (error != ec_no_error) {
            diagnose_at(es_error, error, place);
        }
        return tok_float_constant;
    }
    if (imaginary_letter != nullptr) {
        // GNU C's complex integers are not: the number becomes an imaginary double.
        diagnose_at(es_discretionary_error, ec_complex_integral_type, imaginary_letter);
        conv_imaginary_integer_literal(radix, digits_end, &error, &place);
        if (error != ec_no_error) {
            diagnose_at(es_error, error, place);
        }
        return tok_float_constant;
    }
    conv_integer_literal(radix, &error, &place);
    if (error != ec_no_error) {
        diagnose_at(es_error, error, place);
    }
    return tok_int_constant;
}
