// The least unqualified lookup: the first ordinary symbol of the header's active chain, which
// is the innermost declaration of the spelling in the scopes now open.
#include "qvt/symbols/lookup.h"

// VYQ_PENDING("normal_id_lookup"): the lookup options, using-directives, class members,
// instantiation contexts and lazily declared names come with unqualified lookup; this version
// answers for names declared in the open block, function, namespace and file scopes.
a_symbol* normal_id_lookup(a_symbol_locator* locator, unsigned)
{
    locator->symbol = nullptr;
    if (locator->header == nullptr || (locator->flags & slf_is_error_locator) != 0)
        return nullptr;
    for (a_symbol* s = locator->header->symbols; s != nullptr; s = s->next) {
        if (name_space_for_symbol_kind[s->kind] == nsp_ordinary && !s->binding_pending) {
            locator->symbol = s;
            return s;
        }
    }
    return nullptr;
}
