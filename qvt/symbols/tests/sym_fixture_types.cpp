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

} // namespace sym_test
