// The types the symbol-table tests make, apart from the fixture: the type kinds' names clash
// with the token kinds' that the diagnostics' stand-in brings in.
#include "qvt/il/il_type.h"

namespace sym_test {

a_type* make_class_type(a_symbol* symbol)
{
    a_type* t = alloc_type(tk_class);
    t->source_corresp.symbol = symbol;
    return t;
}

a_type* make_pointer_to_function_type()
{
    a_type* f = alloc_type(tk_routine);
    a_type* p = alloc_type(tk_pointer);
    p->part.pointer.type = f;
    a_type* array = alloc_type(tk_array);
    array->part.array.element_type = p;
    return array;
}

a_type* pointed_to_type(a_type* t)
{
    return type_kind(t) == tk_array ? t->part.array.element_type->part.pointer.type : nullptr;
}

void give_class_a_scope(a_type* t, a_scope* scope)
{
    t->part.class_type.supplement->scope = scope;
}

} // namespace sym_test
