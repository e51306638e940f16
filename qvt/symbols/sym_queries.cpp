// Questions asked of symbols and the membership they record in themselves and in the source
// correspondences of the IL entities they declare.
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

static bool is_class_kind(const a_type* t)
{
    return type_kind(t) == tk_class || type_kind(t) == tk_struct || type_kind(t) == tk_union;
}

static a_namespace* skip_namespace_aliases(a_namespace* ns)
{
    return ns != nullptr ? f_skip_namespace_aliases(ns) : nullptr;
}

// ---- Membership ------------------------------------------------------------------------------

// The correspondence half of a class membership.
static void set_class_parent_of_corresp(a_source_correspondence* corresp, a_type* class_type)
{
    a_class_type_supplement* cs = class_type->part.class_type.supplement;
    a_scope* scope = cs != nullptr ? cs->scope : nullptr;
    if (scope == nullptr) {
        record_expected_error(__FILE__, __LINE__, "set_class_membership", "class without scope", nullptr);
        return;
    }
    corresp->parent_scope = scope;
    corresp->flags |= scf_class_member;
}

static void set_namespace_parent_of_corresp(a_source_correspondence* corresp, a_namespace* ns)
{
    corresp->flags &= ~scf_class_member;
    corresp->parent_scope = ns->u.scope;
}

void set_class_membership(a_symbol* symbol, a_source_correspondence* corresp, a_type* class_type)
{
    if (class_type == nullptr)
        return;
    if (type_kind(class_type) == tk_template_param)
        VYQ_PENDING("proxy_class_for_template_param");
    VYQ_CHECK(is_class_kind(class_type), "set_class_membership: not a class");
    if (symbol != nullptr) {
        symbol->parent = class_type;
        symbol->is_class_member = 1;
    }
    if (corresp != nullptr)
        set_class_parent_of_corresp(corresp, class_type);
}

void set_namespace_membership(a_symbol* symbol, a_source_correspondence* corresp, a_namespace* ns)
{
    if (ns != nullptr) {
        ns = skip_namespace_aliases(ns);
    } else if (decl_scope_level > 0 && decl_scope_level <= depth_innermost_namespace_scope) {
        a_scope_stack_entry* e = &scope_stack[decl_scope_level];
        VYQ_CHECK(e->kind == skind_namespace || e->kind == skind_namespace_extension,
                  "set_namespace_membership: scope kind");
        ns = e->assoc_namespace;
    }
    if (ns == nullptr)
        return;
    if (symbol != nullptr) {
        symbol->parent = ns;
        symbol->is_class_member = 0;
    }
    if (corresp != nullptr)
        set_namespace_parent_of_corresp(corresp, ns);
}

void set_membership_in_source_corresp(a_source_correspondence* corresp, a_symbol* symbol)
{
    if (symbol->parent == nullptr)
        return;
    if (symbol->is_class_member)
        set_class_parent_of_corresp(corresp, static_cast<a_type*>(symbol->parent));
    else
        set_namespace_parent_of_corresp(corresp, skip_namespace_aliases(static_cast<a_namespace*>(symbol->parent)));
}

// ---- Questions -------------------------------------------------------------------------------

int looks_like_ctor_or_dtor(const a_symbol_locator* locator)
{
    const a_symbol_header* h = locator->header;
    if (h == nullptr || h->identifier == nullptr)
        return 0;
    if (locator->flags & slf_is_class_qualified) {
        auto* cls = static_cast<a_type*>(locator->qualifier);
        a_symbol* cls_symbol = cls != nullptr ? cls->source_corresp.symbol : nullptr;
        if (cls_symbol != nullptr && cls_symbol->header != nullptr && cls_symbol->header->identifier != nullptr &&
            strcmp(cls_symbol->header->identifier, h->identifier) == 0)
            return 1;
    }
    return h->identifier[0] == '~';
}

unsigned char special_function_kind_for_symbol(const a_symbol* symbol)
{
    while (symbol != nullptr && symbol->kind == sk_overloaded_function)
        symbol = static_cast<const a_symbol*>(symbol->entity);
    if (symbol == nullptr)
        return 0;
    switch (symbol->kind) {
    case sk_member_function:
    case sk_routine:
        return symbol->entity != nullptr ? static_cast<a_routine*>(symbol->entity)->special_kind : 0;
    case sk_function_template:
        VYQ_PENDING("template symbol supplements");
    default:
        return 0;
    }
}

a_type* underlying_function_type(const a_symbol* symbol)
{
    a_type* t = nullptr;
    switch (symbol->kind) {
    case sk_type:
        t = static_cast<a_type*>(symbol->entity);
        break;
    case sk_variable:
    case sk_static_data_member:
        t = symbol->entity != nullptr ? static_cast<a_variable*>(symbol->entity)->type : nullptr;
        break;
    case sk_field:
        t = symbol->entity != nullptr ? static_cast<a_field*>(symbol->entity)->type : nullptr;
        break;
    case sk_member_function:
    case sk_routine:
        t = symbol->entity != nullptr ? static_cast<a_routine*>(symbol->entity)->type : nullptr;
        break;
    case sk_function_template:
        VYQ_PENDING("template symbol supplements");
    default:
        return nullptr;
    }
    while (t != nullptr) {
        switch (type_kind(t)) {
        case tk_routine:
            return t;
        case tk_typeref:
            t = t->part.typeref.type;
            break;
        case tk_pointer:
            t = t->part.pointer.type;
            break;
        case tk_ptr_to_member:
            t = t->part.ptr_to_member.member_type;
            break;
        case tk_array:
            t = t->part.array.element_type;
            break;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

int overload_set_contains_template(const a_symbol* symbol)
{
    VYQ_CHECK(symbol->kind == sk_overloaded_function, "overload_set_contains_template");
    for (const a_symbol* m = static_cast<const a_symbol*>(symbol->entity); m != nullptr; m = m->next) {
        const a_symbol* s = m;
        while (s != nullptr && s->kind == sk_projection)
            s = static_cast<a_projection_record*>(s->entity)->projected;
        if (s != nullptr && s->kind == sk_function_template)
            return 1;
    }
    return 0;
}

// The symbol a projection or namespace projection stands for.
static const a_symbol* through_projections(const a_symbol* s)
{
    while (s != nullptr && (s->kind == sk_projection || s->kind == sk_namespace_projection))
        s = s->kind == sk_projection ? static_cast<a_projection_record*>(s->entity)->projected
                                     : static_cast<const a_symbol*>(s->entity);
    return s;
}

// The template-parameter constant kinds of nonreal members: a plain one, an unknown entity
// (conversion and operator functions), an unknown function with template arguments, a
// destructor of a known class.
static bool is_nonreal_member_constant_kind(unsigned k)
{
    return k == 2 || k == 3 || k == 10 || k == 12;
}

int sym_may_include_nonstatic_member_function(const a_symbol* symbol)
{
    symbol = through_projections(symbol);
    if (symbol == nullptr)
        return 0;
    switch (symbol->kind) {
    case sk_member_function: {
        auto* r = static_cast<a_routine*>(symbol->entity);
        a_type* t = r != nullptr ? skip_typerefs_not_dependent_decltypes(r->type) : nullptr;
        return t != nullptr && type_kind(t) == tk_routine && t->part.routine.supplement != nullptr &&
               t->part.routine.supplement->this_class != nullptr;
    }
    case sk_function_template:
        VYQ_PENDING("template symbol supplements");
    case sk_overloaded_function:
        for (const a_symbol* m = static_cast<const a_symbol*>(symbol->entity); m != nullptr; m = m->next)
            if (sym_may_include_nonstatic_member_function(m))
                return 1;
        return 0;
    case sk_constant: {
        auto* c = static_cast<const a_constant*>(symbol->entity);
        if (c == nullptr || c->kind != ck_template_param)
            return 0;
        unsigned k = template_param_constant_kind(c);
        if (k == 4) {
            c = c->variant.template_param.u.constant;
            if (c == nullptr || c->kind != ck_template_param)
                return 0;
            k = template_param_constant_kind(c);
        }
        return is_nonreal_member_constant_kind(k);
    }
    default:
        return 0;
    }
}

int is_proxy_member_symbol(const a_symbol* symbol)
{
    if (symbol->kind != sk_constant)
        return 0;
    auto* c = static_cast<const a_constant*>(symbol->entity);
    if (c == nullptr || c->kind != ck_template_param)
        return 0;
    // The members a proxy class makes for a template parameter: a plain one and a destructor.
    unsigned k = template_param_constant_kind(c);
    return k == 2 || k == 12;
}

int f_symbol_is_pack(const a_symbol* symbol)
{
    // Only templates declare packs.
    if (C_dialect != C_dialect_cplusplus)
        return 0;
    switch (symbol->kind) {
    case sk_constant: {
        auto* c = static_cast<const a_constant*>(symbol->entity);
        if (c == nullptr || c->kind != ck_template_param)
            return 0;
        VYQ_PENDING("pack flag of template-parameter constants");
    }
    case sk_type: {
        a_type* t = skip_typerefs_not_dependent_decltypes(static_cast<a_type*>(symbol->entity));
        if (t == nullptr || type_kind(t) != tk_template_param)
            return 0;
        VYQ_PENDING("pack flags of template parameter types");
    }
    case sk_variable:
        VYQ_PENDING("pack flag of variables");
    case sk_field:
        VYQ_PENDING("pack flags of fields");
    case sk_parameter:
        VYQ_PENDING("pack flag of parameter identifiers");
    case sk_class_template:
        VYQ_PENDING("template symbol supplements");
    default:
        return 0;
    }
}
