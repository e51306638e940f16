// VYQ_PENDING("scan_pp_expression"): the expression scanner replaces this evaluator; until then
// an #if expression is parsed by precedence here. Every operand is read with the target's
// intmax_t or uintmax_t (64 bits in both builds), so the host's 64-bit integers compute it;
// an operand that is not evaluated (after && 0, || 1, or the branch ?: does not take) is
// parsed but never diagnosed. Macros are expanded as the tokens are read, so `defined` comes
// as the constant the operator made, and any name left is 0.
#include "qvt/expr/pp_expr.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_constant.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

struct a_pp_value {
    unsigned long long bits;
    int is_unsigned;
};

struct a_pp_scan {
    int failed; // an error was reported: the value is the error constant
};

constexpr unsigned long long sign_bit = 1ull << 63;

// Reports code at the current token, once per expression.
void fail(a_pp_scan* s, an_error_code code)
{
    if (!s->failed) {
        pos_error(code, &pos_curr_token);
    }
    s->failed = 1;
}

// Operators of C expressions that an #if expression may not use.
int is_excluded_operator(a_token_kind t)
{
    return t == tok_plus_plus || t == tok_minus_minus || (t >= tok_assign && t <= tok_or_assign);
}

int at_end()
{
    return curr_token == tok_newline || curr_token == tok_end_of_source;
}

a_pp_value parse_conditional(a_pp_scan* s, int eval);
a_pp_value parse_comma(a_pp_scan* s, int eval);

long long as_signed(unsigned long long v)
{
    return (long long)v;
}

a_pp_value constant_value()
{
    int overflow = 0;
    if (int_constant_is_signed(&const_for_curr_token)) {
        return {(unsigned long long)value_of_integer_constant(&const_for_curr_token, &overflow), 0};
    }
    return {unsigned_value_of_integer_constant(&const_for_curr_token, &overflow), 1};
}

a_pp_value parse_primary(a_pp_scan* s, int eval)
{
    a_pp_value v = {0, 0};
    switch (curr_token) {
    case tok_int_constant:
    case tok_char_constant:
        if (const_for_curr_token.kind == ck_integer) {
            v = constant_value();
        } else if (eval) {
            fail(s, ec_exp_primary_expr); // a constant the scanner could not convert
        }
        get_token();
        return v;
    case tok_identifier: {
        const a_symbol_header* h = locator_for_curr_id.header;
        if (h != nullptr && h->length == 7 && memcmp(h->identifier, "defined", 7) == 0) {
            // The operator took every "defined" that had an operand; this one has none.
            fail(s, ec_exp_identifier);
            return v;
        }
        if (C_dialect == C_dialect_cplusplus && h != nullptr) {
            if (h->length == 4 && memcmp(h->identifier, "true", 4) == 0) {
                v.bits = 1;
            }
        }
        get_token();
        return v; // every other name is 0
    }
    case tok_lparen:
        get_token();
        v = parse_comma(s, eval);
        if (curr_token != tok_rparen) {
            fail(s, ec_exp_rparen);
            return v;
        }
        get_token();
        return v;
    case tok_exclam:
        get_token();
        v = parse_primary(s, eval);
        return {v.bits == 0 ? 1ull : 0ull, 0};
    case tok_tilde:
        get_token();
        v = parse_primary(s, eval);
        return {~v.bits, v.is_unsigned};
    case tok_plus:
        get_token();
        return parse_primary(s, eval);
    case tok_minus:
        get_token();
        v = parse_primary(s, eval);
        if (eval && !v.is_unsigned && v.bits == sign_bit) {
            pos_warning(ec_integer_overflow, &pos_curr_token);
        }
        return {0 - v.bits, v.is_unsigned};
    default:
        if (is_excluded_operator(curr_token)) {
            fail(s, ec_bad_pp_operator);
        } else {
            fail(s, ec_exp_primary_expr);
        }
        return v;
    }
}

// Binary operators by precedence, loosest first: ||, &&, |, ^, &, equality, relational, shift,
// additive, multiplicative.
int precedence(a_token_kind t)
{
    switch (t) {
    case tok_or_or: return 1;
    case tok_and_and: return 2;
    case tok_or: return 3;
    case tok_xor: return 4;
    case tok_and: return 5;
    case tok_eq: case tok_ne: return 6;
    case tok_lt: case tok_gt: case tok_le: case tok_ge: return 7;
    case tok_lshift: case tok_rshift: return 8;
    case tok_plus: case tok_minus: return 9;
    case tok_star: case tok_divide: case tok_percent: return 10;
    default: return 0;
    }
}

a_pp_value shift(a_pp_value l, a_pp_value r, int left)
{
    // A negative count shifts the other way; a count of the width or more leaves only the sign.
    long long count = r.is_unsigned ? (r.bits > 64 ? 64 : (long long)r.bits) : as_signed(r.bits);
    if (count < 0) {
        left = !left;
        count = count < -64 ? 64 : -count;
    }
    if (left) {
        l.bits = count >= 64 ? 0 : l.bits << count;
    } else if (l.is_unsigned || !(l.bits & sign_bit)) {
        l.bits = count >= 64 ? 0 : l.bits >> count;
    } else {
        l.bits = count >= 64 ? ~0ull : (unsigned long long)(as_signed(l.bits) >> count);
    }
    return l;
}

a_pp_value apply(a_pp_scan* s, a_token_kind op, a_pp_value l, a_pp_value r, int eval)
{
    int is_unsigned = l.is_unsigned || r.is_unsigned;
    long long a = as_signed(l.bits);
    long long b = as_signed(r.bits);
    unsigned long long result = 0;
    int overflow = 0;
    switch (op) {
    case tok_star:
        if (is_unsigned) {
            result = l.bits * r.bits;
        } else {
            long long product;
            overflow = __builtin_mul_overflow(a, b, &product);
            result = (unsigned long long)product;
        }
        break;
    case tok_divide:
    case tok_percent:
        if (r.bits == 0) {
            if (eval) {
                fail(s, ec_divide_by_zero);
            }
            return {0, is_unsigned};
        }
        if (is_unsigned) {
            result = op == tok_divide ? l.bits / r.bits : l.bits % r.bits;
        } else if (l.bits == sign_bit && b == -1) {
            overflow = op == tok_divide;
            result = op == tok_divide ? sign_bit : 0;
        } else {
            result = (unsigned long long)(op == tok_divide ? a / b : a % b);
        }
        break;
    case tok_plus:
        result = l.bits + r.bits;
        overflow = !is_unsigned && __builtin_add_overflow(a, b, &a);
        break;
    case tok_minus:
        result = l.bits - r.bits;
        overflow = !is_unsigned && __builtin_sub_overflow(a, b, &a);
        break;
    case tok_lshift:
    case tok_rshift:
        return shift(l, r, op == tok_lshift);
    case tok_lt: return {is_unsigned ? l.bits < r.bits : a < b, 0};
    case tok_gt: return {is_unsigned ? l.bits > r.bits : a > b, 0};
    case tok_le: return {is_unsigned ? l.bits <= r.bits : a <= b, 0};
    case tok_ge: return {is_unsigned ? l.bits >= r.bits : a >= b, 0};
    case tok_eq: return {l.bits == r.bits, 0};
    case tok_ne: return {l.bits != r.bits, 0};
    case tok_and: result = l.bits & r.bits; break;
    case tok_xor: result = l.bits ^ r.bits; break;
    case tok_or: result = l.bits | r.bits; break;
    default: break;
    }
    if (overflow && eval) {
        pos_warning(ec_integer_overflow, &pos_curr_token);
    }
    return {result, is_unsigned};
}

a_pp_value parse_binary(a_pp_scan* s, int min_precedence, int eval)
{
    a_pp_value l = parse_primary(s, eval);
    for (;;) {
        a_token_kind op = curr_token;
        int p = precedence(op);
        if (p == 0 || p < min_precedence || s->failed) {
            return l;
        }
        get_token();
        if (op == tok_and_and || op == tok_or_or) {
            int decided = op == tok_and_and ? l.bits == 0 : l.bits != 0;
            a_pp_value r = parse_binary(s, p + 1, eval && !decided);
            l = {decided ? (op == tok_or_or ? 1ull : 0ull) : (r.bits != 0 ? 1ull : 0ull), 0};
            continue;
        }
        a_pp_value r = parse_binary(s, p + 1, eval);
        l = apply(s, op, l, r, eval);
    }
}

a_pp_value parse_conditional(a_pp_scan* s, int eval)
{
    a_pp_value c = parse_binary(s, 1, eval);
    if (curr_token != tok_question || s->failed) {
        return c;
    }
    get_token();
    a_pp_value t = parse_comma(s, eval && c.bits != 0);
    if (curr_token != tok_colon) {
        fail(s, ec_exp_colon);
        return t;
    }
    get_token();
    a_pp_value f = parse_conditional(s, eval && c.bits == 0);
    a_pp_value v = c.bits != 0 ? t : f;
    v.is_unsigned = t.is_unsigned || f.is_unsigned;
    return v;
}

a_pp_value parse_comma(a_pp_scan* s, int eval)
{
    a_pp_value v = parse_conditional(s, eval);
    while (curr_token == tok_comma && !s->failed) {
        get_token();
        v = parse_conditional(s, eval);
    }
    return v;
}

} // namespace

void scan_pp_expression(a_constant* result)
{
    a_pp_scan s = {0};
    // An error of an operator (which marks the directive) or of a macro call in the line makes
    // the value the error constant as well.
    unsigned long long errors_before = total_errors;
    if (at_end()) {
        fail(&s, ec_exp_primary_expr);
    }
    a_pp_value v = s.failed ? a_pp_value{0, 0} : parse_comma(&s, 1);
    if (!s.failed && !at_end()) {
        fail(&s, is_excluded_operator(curr_token) ? ec_bad_pp_operator : ec_exp_operator);
    }
    while (!at_end()) {
        get_token();
    }
    if (s.failed || total_errors != errors_before || some_error_in_curr_directive) {
        clear_constant(result, ck_error);
        return;
    }
    an_integer_kind kind = int_kind_for_size_and_alignment(8, 8, v.is_unsigned ? 0 : 1);
    clear_constant(result, ck_integer);
    if (v.is_unsigned) {
        set_unsigned_integer_constant(result, (unsigned long)v.bits, kind);
    } else {
        set_integer_constant(result, (long)v.bits, kind);
    }
}
