// The least unqualified lookup: the first ordinary symbol of the header's active chain, which
// is the innermost declaration of the spelling in the scopes now open; the least class lookup:
// the members a class declares itself.
#include "qvt/symbols/lookup.h"

#include "qvt/il/il_type.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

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

// ---- Class-qualified lookup -----------------------------------------------------------------

static const a_symbol* resolved(const a_symbol* s)
{
    if (s->kind == sk_projection)
        return static_cast<a_projection_record*>(s->entity)->projected;
    if (s->kind == sk_namespace_projection)
        return static_cast<const a_symbol*>(s->entity);
    return s;
}

static bool is_injected_class_name(const a_symbol* s)
{
    return s->kind == sk_type && s->is_injected_class_name;
}

static bool is_tag(const a_symbol* s)
{
    return s->kind == sk_class_or_struct_tag || s->kind == sk_union_tag || s->kind == sk_enum_tag;
}

// Whether the class lookup may take the member (the option filters for qualifiers, class names
// and tags, and the GNU rules for injected names, come with the full lookup).
static bool class_lookup_accepts(a_type* class_type, const a_symbol* s)
{
    if (!s->is_class_member)
        return false;
    // A class's own injected name does not name a member of it.
    if (is_injected_class_name(s) && s->entity == class_type)
        return false;
    if (s->parent != class_type)
        return false;
    if (s->visible_late && s->kind != sk_projection && s->kind != sk_namespace_projection &&
        !s->visible_to_member_lookup)
        return false;
    return true;
}

a_symbol* class_qualified_id_lookup(a_symbol_locator* locator, a_type* class_type, unsigned options)
{
    // VYQ_PENDING("class_qualified_id_lookup"): base classes (member search), constructors,
    // destructors, conversion templates, proxy and nonreal classes and the option filters come
    // with qualified lookup; this version answers for the class's own members.
    if ((options & ~lookup_opt_own_members_only) != 0 || (options & lookup_opt_own_members_only) == 0)
        VYQ_PENDING("class_qualified_id_lookup");
    a_type* t = skip_typerefs_not_dependent_decltypes(class_type);
    if (t != nullptr && type_kind(t) == tk_template_param)
        VYQ_PENDING("proxy_class_for_template_param");
    VYQ_CHECK(t != nullptr && (type_kind(t) == tk_class || type_kind(t) == tk_struct || type_kind(t) == tk_union),
              "class_qualified_id_lookup: not a class");
    if (locator->flags & (slf_is_error_locator | slf_lookup_suppressed))
        return nullptr;
    if (locator->symbol != nullptr) {
        VYQ_CHECK(class_lookup_accepts(t, locator->symbol) || (locator->flags & slf_is_specific_symbol),
                  "class_qualified_id_lookup: bad symbol");
        return const_cast<a_symbol*>(resolved(locator->symbol));
    }
    if (locator->flags & (slf_is_operator_name | slf_is_conversion_name | slf_is_destructor_name))
        VYQ_PENDING("class_qualified_id_lookup of special names");
    a_symbol* result = nullptr;
    a_symbol* provisional = nullptr;
    a_symbol* hidden_tag = nullptr;
    a_symbol* class_symbol = t->source_corresp.symbol;
    if (class_symbol != nullptr && class_symbol->supplement != nullptr) {
        auto* block = &static_cast<a_class_symbol_supplement*>(class_symbol->supplement)->pointers_block;
        for (a_symbol* s = find_symbol_list_in_table(block, locator->header); s != nullptr && result == nullptr;
             s = s->next_in_lookup_entry) {
            const a_symbol* r = resolved(s);
            if (!class_lookup_accepts(t, s))
                continue;
            if ((s->kind == sk_projection || s->kind == sk_namespace_projection) &&
                (s->projection_flags & pjf_made_by_using_declaration) == 0)
                continue;
            if (is_tag(r) || is_injected_class_name(r)) {
                if (hidden_tag == nullptr || hidden_tag->kind == sk_namespace_projection)
                    hidden_tag = s;
            } else if (s->kind == sk_type) {
                provisional = s;
            } else {
                result = s;
            }
        }
    }
    if (result == nullptr)
        result = provisional != nullptr ? provisional : hidden_tag;
    // A constructor found under the class's own name comes with the full lookup; with own
    // members only nothing else is searched.
    locator->symbol = result;
    return result != nullptr ? const_cast<a_symbol*>(resolved(result)) : nullptr;
}
