// Whether evaluating an expression, a list of them or a dynamic initialisation may have side
// effects, asked by one walk over the entries evaluation reaches.
#ifndef VYQ_QVT_ILWALK_IL_SIDE_EFFECTS_H
#define VYQ_QVT_ILWALK_IL_SIDE_EFFECTS_H

#include "qvt/il/il_body.h"

// Increments, decrements, assignments and calls.
int operator_has_side_effects(unsigned char op);
// *no_warning (when given) becomes 1 when a discarded value of the expression needs no "has no
// effect" warning although it has no side effects: the front end made it, not the program.
int node_has_side_effects(an_expr_node* e, int* no_warning = nullptr);
int expr_list_has_side_effects(an_expr_node* first, int* no_warning = nullptr);
int dynamic_init_has_side_effects(a_dynamic_init* d, int* no_warning = nullptr);

#endif
