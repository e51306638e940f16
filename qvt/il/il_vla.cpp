// The run-time dimensions of variable-length arrays.
#include "qvt/il/il_vla.h"

#include "qvt/scopes/scope_stack.h"
#include "support/ice.h"

a_vla_dimension* make_vla_dimension(a_type* array_type, an_expr_node* bound, int make_size_statement,
                                    const a_source_position* position)
{
    a_scope* f = innermost_function_scope;
    VYQ_CHECK(f != nullptr, "make_vla_dimension: not inside function");
    a_vla_dimension* d = alloc_vla_dimension();
    d->type = array_type;
    d->word = bound;
    d->u32 = make_size_statement != 0;
    d->position = *position;
    // Newest first: a lookup meets the dimension of the innermost declaration first.
    d->next = f->vla_dimensions;
    f->vla_dimensions = d;
    return d;
}

a_vla_dimension* find_vla_dimension(a_type* array_type)
{
    a_scope* f = innermost_function_scope;
    a_vla_dimension* d = f != nullptr ? f->vla_dimensions : nullptr;
    while (d != nullptr && d->type != array_type)
        d = d->next;
    while (d != nullptr && d->further != nullptr)
        d = d->further;
    VYQ_CHECK(d != nullptr && d->word != nullptr, "find_vla_dimension: not found");
    return d;
}
