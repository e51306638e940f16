// Helpers on declared entities: the field walk with its filters, marking a routine defined,
// and the initialisations of local static variables kept on their scopes.
#ifndef VYQ_QVT_IL_IL_DECL_UTIL_H
#define VYQ_QVT_IL_IL_DECL_UTIL_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"

// Filter bits of next_applicable_field: pass over unnamed padding fields (bit 29 set, bit 27
// clear), fields without a name, fields flagged with bit 13.
enum : int {
    naf_skip_padding = 1,
    naf_skip_unnamed = 4,
    naf_skip_flagged = 8,
};
// The first field from f on that the filter accepts, or null.
a_field* next_applicable_field(a_field* f, int filter);

// Marks the routine defined, once, and reports that its definition is needed.
void set_routine_defined(a_routine* r);

// A variable's initialiser kind once a local static initialisation holds its initialiser.
enum : unsigned char { vik_local_static = 4 };
// init_kind is vik_constant or vik_dynamic_init. Puts the initialisation at the front of the block or function scope's list.
void make_local_static_variable_init(a_variable* v, a_scope* scope, unsigned char init_kind, a_constant* constant,
                                     a_dynamic_init* dynamic_init);
// v's record on the scope's list or an enclosing scope's.
a_local_static_variable_init* find_local_static_variable_init(a_variable* v, a_scope* scope);

#endif
