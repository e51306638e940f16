// Cutting copies loose from the entity they were copied from.
#include "qvt/il/il_corresp.h"

// The upper flag bits a cut correspondence keeps: not the access (31, 30), the needed mark (27)
// or bits 17 to 21.
constexpr unsigned kept_by_break = 0x37C1FFFFu;

a_source_correspondence* break_source_corresp(a_source_correspondence* sc)
{
    sc->symbol = nullptr;
    sc->name = nullptr;
    sc->second_name = nullptr;
    sc->trans_unit_corresp = nullptr;
    sc->parent_scope = nullptr;
    sc->name_qualifier = nullptr;
    sc->flags &= kept_by_break;
    return sc;
}

void break_constant_source_corresp(a_constant* c)
{
    a_source_correspondence* sc = &c->source_corresp;
    unsigned sub_kind = c->kind == ck_template_param ? template_param_constant_kind(c) : ~0u;
    if (sub_kind == 0 || sub_kind == 2 || sub_kind == 3 || sub_kind == 12) {
        // A template parameter keeps its name: it is how the parameter is found again.
        sc->symbol = nullptr;
        sc->flags &= ~scf_needed;
        sc->name_qualifier = nullptr;
        if (sub_kind == 0)
            sc->parent_scope = nullptr;
    } else {
        const char* name = sc->name;
        break_source_corresp(sc);
        if (c->expr == nullptr)
            sc->name = name;
    }
    c->flags &= ~cf_declared_constant;
}
