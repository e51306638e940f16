// Name lookup: unqualified through the scopes now open, and qualified in a class.
#ifndef VYQ_QVT_SYMBOLS_LOOKUP_H
#define VYQ_QVT_SYMBOLS_LOOKUP_H

#include "qvt/symbols/symbol_tbl.h"

// The symbol the locator's name denotes, also left in the locator's symbol; null when none.
a_symbol* normal_id_lookup(a_symbol_locator* locator, unsigned options);

// Lookup options read here.
enum : unsigned {
    lookup_opt_own_members_only = 0x1000, // class lookup: members declared in the class itself
};

// The member of the class the locator's name denotes (through a projection, what it stands
// for); the unresolved result is left in the locator.
a_symbol* class_qualified_id_lookup(a_symbol_locator* locator, a_type* class_type, unsigned options);

#endif
