// What the constant conversions read of the expression parser before it exists.
#include "qvt/il/il_body.h"

// VYQ_PENDING("expression operands"): no expression context until the parser pushes one.
an_expr_context_r* expr_stack = nullptr;
