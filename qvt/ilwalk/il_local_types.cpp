// The lists of local types of a translation unit, handed over with their function scope current.
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/ilwalk/il_traverse.h"
#include "qvt/scopes/scope_stack.h"
#include "support/ice.h"

namespace {

// The body scope of a routine with a definition whose memory is loaded, else null.
a_scope* loaded_body_scope(a_routine* r)
{
    return r->function_def_number != 0 ? scope_for_routine_or_null(r) : nullptr;
}

void process_scope(a_scope* scope, void (*f)(a_type*))
{
    for (a_routine* r = scope->routines; r != nullptr; r = r->next) {
        a_scope* body = loaded_body_scope(r);
        if (body != nullptr && (body->kind_and_flags & scf_body_finished) == 0) {
            a_scope* saved = innermost_function_scope;
            innermost_function_scope = body;
            process_scope(body, f);
            innermost_function_scope = saved;
        }
    }
    unsigned char kind = scope_kind(scope);
    if (kind == sck_block || kind == sck_function || kind == sck_statement) {
        VYQ_CHECK((scope->kind_and_flags & scf_has_orphaned_lists) == 0, "process_local_types: lists moved");
        f(scope->types);
    }
    for (a_type* t = scope->types; t != nullptr; t = t->next) {
        a_type_kind k = type_kind(t);
        if (k != tk_class && k != tk_struct && k != tk_union)
            continue;
        a_class_type_supplement* cs = t->part.class_type.supplement;
        if (cs != nullptr && cs->scope != nullptr && (cs->scope->kind_and_flags & scf_placeholder) == 0)
            process_scope(cs->scope, f);
    }
    for (a_namespace* ns = scope->namespaces; ns != nullptr; ns = ns->next)
        if ((ns->flags & nsf_alias) == 0 && ns->u.scope != nullptr)
            process_scope(ns->u.scope, f);
    for (a_scope* nested = scope->nested_scopes; nested != nullptr; nested = nested->next)
        process_scope(nested, f);
}

} // namespace

void process_local_types(a_scope* scope, void (*f)(a_type*))
{
    a_scope* saved = innermost_function_scope;
    for (a_scope_orphaned_list_header* h = il_header.scope_orphaned_lists; h != nullptr; h = h->next) {
        VYQ_CHECK(h->routine != nullptr, "process_local_types: header without routine");
        innermost_function_scope = loaded_body_scope(h->routine);
        f(h->types);
        innermost_function_scope = saved;
    }
    if (C_dialect == C_dialect_cplusplus)
        process_scope(scope, f);
}
