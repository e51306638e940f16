// Unqualified name lookup through the scopes now open.
#ifndef VYQ_QVT_SYMBOLS_LOOKUP_H
#define VYQ_QVT_SYMBOLS_LOOKUP_H

#include "qvt/symbols/symbol_tbl.h"

// The symbol the locator's name denotes, also left in the locator's symbol; null when none.
a_symbol* normal_id_lookup(a_symbol_locator* locator, unsigned options);

#endif
