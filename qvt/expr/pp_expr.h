// The value of an #if or #elif expression: read from the token stream up to the end of the
// directive line and evaluated in the target's intmax_t and uintmax_t.
#ifndef VYQ_QVT_EXPR_PP_EXPR_H
#define VYQ_QVT_EXPR_PP_EXPR_H

struct a_constant;

// With the expression's first token current: scans to the newline (which is then current) and
// leaves the value in result, or the error constant after a diagnosed error.
void scan_pp_expression(a_constant* result);

#endif
