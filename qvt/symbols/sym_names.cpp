// Symbol names in messages: through the IL entity the symbol declares when the two agree on
// where the entity belongs, else from the symbol's own parent and spelling.
#include "qvt/il/il_body.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_parent.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/symbols/symbol_tbl.h"

// The IL entry a symbol declares and its entry kind; iek_none when it has none.
static void* declared_il_entry(a_symbol* symbol, an_il_entry_kind* kind)
{
    switch (symbol->kind) {
    case sk_constant:
        *kind = iek_constant;
        break;
    case sk_type:
    case sk_class_or_struct_tag:
    case sk_union_tag:
    case sk_enum_tag:
        *kind = iek_type;
        break;
    case sk_variable:
    case sk_static_data_member:
        *kind = iek_variable;
        break;
    case sk_field:
        *kind = iek_field;
        break;
    case sk_member_function:
    case sk_routine:
        *kind = iek_routine;
        break;
    case sk_label:
        *kind = iek_label;
        break;
    case sk_namespace:
        *kind = iek_namespace;
        break;
    default:
        // VYQ_PENDING("template supplement entities"): templates and macros are
        // named by the symbol's own spelling and qualifier, which name the same entity.
        *kind = iek_none;
        return nullptr;
    }
    return symbol->entity;
}

static int membership_agrees(const a_symbol* symbol, const a_source_correspondence* sc)
{
    int class_member = (sc->flags & scf_class_member) != 0;
    if (int(symbol->is_class_member) != class_member)
        return 0;
    a_scope* parent = sc->parent_scope;
    if (class_member)
        return parent != nullptr && symbol->parent == parent->assoc;
    if (parent != nullptr && scope_kind(parent) == sck_namespace)
        return symbol->parent == parent->assoc;
    return symbol->parent == nullptr;
}

void form_optionally_qualified_symbol_name(a_symbol* symbol, an_il_to_str_output_control_block* block,
                                           int unqualified)
{
    an_il_entry_kind kind = iek_none;
    void* entry = declared_il_entry(symbol, &kind);
    if (entry != nullptr) {
        a_source_correspondence* sc = source_corresp_for_il_entry(entry, kind);
        if (sc != nullptr && membership_agrees(symbol, sc)) {
            if (unqualified)
                form_unqualified_name(entry, kind, block);
            else
                form_name(entry, kind, block);
            return;
        }
    }
    if (il_header.il_is_c_level == 0 && !unqualified)
        form_class_or_namespace_qualifier(symbol->is_class_member, symbol->parent, block);
    block->output_str(symbol->header->identifier, block);
}

void form_symbol_name(a_symbol* symbol, an_il_to_str_output_control_block* block)
{
    form_optionally_qualified_symbol_name(symbol, block, 0);
}
