// Constant conversions. frimo's integer values are 64 bits wide, so a floating value beyond the
// host's 64-bit integers never fits there (VYQ_FRIMO32).
#include "qvt/constfold/folding.h"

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
