// Expression trees for the tests: variable references and operations over operand lists.
#ifndef VYQ_QVT_IL_TESTS_IL_EXPR_BUILDERS_H
#define VYQ_QVT_IL_TESTS_IL_EXPR_BUILDERS_H

#include <vector>

#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_util.h"

namespace il_test {

// A reference to a new variable of the type, an lvalue; *variable (when given) is the variable.
inline an_expr_node* variable_ref(a_type* type, a_variable** variable = nullptr)
{
    a_variable* v = alloc_variable(2);
    v->type = type;
    an_expr_node* e = alloc_expr_node(enk_variable);
    e->type = type;
    e->operand.pointer = v;
    e->kind_and_flags |= enf_lvalue;
    if (variable != nullptr)
        *variable = v;
    return e;
}
// The operation of the type over the operands, linked in their order.
inline an_expr_node* operation(unsigned char op, a_type* type, std::vector<an_expr_node*> operands)
{
    for (size_t k = 0; k + 1 < operands.size(); ++k)
        operands[k]->next = operands[k + 1];
    return make_operator_node(op, type, operands.empty() ? nullptr : operands[0]);
}

} // namespace il_test

#endif
