// Reopening namespaces: a chain of namespace-extension entries, outermost first, where an entry
// already on top stands for one more push of its namespace instead of a second entry.
#include "qvt/scopes/scope_reactivate.h"

#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_pop.h"
#include "support/ice.h"

// The namespace whose scope encloses the namespace, or null at file level.
static a_namespace* enclosing_namespace(a_namespace* ns)
{
    a_scope* parent = ns->u.scope != nullptr ? ns->u.scope->parent : ns->source_corresp.parent_scope;
    return parent != nullptr && scope_kind(parent) == sck_namespace ? static_cast<a_namespace*>(parent->assoc)
                                                                     : nullptr;
}

void f_push_namespace_extension_scope(a_namespace* ns, int force)
{
    a_scope_stack_entry* top = &scope_stack[depth_scope_stack];
    a_namespace* on_top = nullptr;
    if ((top->kind == skind_namespace || top->kind == skind_namespace_extension) && top->il_scope != nullptr)
        on_top = static_cast<a_namespace*>(top->il_scope->assoc);
    if (ns == on_top && !force) {
        top->namespace_repush_count++;
        return;
    }
    VYQ_CHECK(ns != nullptr, "push_namespace_scope_full: bad assoc_namespace ptr");
    if (a_namespace* outer = enclosing_namespace(ns))
        f_push_namespace_extension_scope(outer, force);
    push_namespace_scope(skind_namespace_extension, ns);
}

void pop_namespace_extension_scope()
{
    a_scope_stack_entry* top = &scope_stack[depth_scope_stack];
    VYQ_CHECK(top->kind == skind_namespace_extension || top->kind == skind_namespace,
              "pop_namespace_extension_scope: bad entry");
    if (top->namespace_repush_count > 0) {
        top->namespace_repush_count--;
        return;
    }
    a_namespace* outer = enclosing_namespace(top->assoc_namespace);
    pop_scope_full(0);
    if (outer != nullptr)
        pop_namespace_extension_scope();
}
