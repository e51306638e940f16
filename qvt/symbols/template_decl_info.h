// What the scopes of template declarations and instantiations know of their template: the
// least template declaration info, until the template declarations fill in the rest.
#ifndef VYQ_QVT_SYMBOLS_TEMPLATE_DECL_INFO_H
#define VYQ_QVT_SYMBOLS_TEMPLATE_DECL_INFO_H

#include "qvt/symbols/symbol_tbl.h"

// VYQ_PENDING("template declaration info"): the parameter records, caches and the lists of
// non-dependent calls and pack expansions come with template declarations; a declaration
// scope needs only the symbols of its parameters and the name linkage of its template.
struct a_template_decl_info {
    a_symbol_list_entry* parameter_symbols;
    unsigned name_linkage; // two bits
};

#endif
