// IL utilities over the entries of the IL core.
#include "qvt/il/il_util.h"

#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_scope_lists.h"
#include "qvt/scopes/scope_stack.h"
#include "support/ice.h"
#include "support/pending.h"

void add_to_macros_list(a_macro* m)
{
    m->next = nullptr;
    if (il_header.last_macro == nullptr)
        il_header.macros = m;
    else
        il_header.last_macro->next = m;
    il_header.last_macro = m;
}

void add_to_pragma_list(a_pragma* p, int depth, a_source_correspondence* entity)
{
    a_scope* scope;
    if (entity != nullptr) {
        scope = entity->parent_scope;
        if (scope == nullptr && (entity->flags & scf_parent_in_local_ref))
            VYQ_PENDING("pragma of an entity with a local parent");
        if (scope == nullptr)
            scope = il_header.region_scopes[file_scope_region_number];
    } else {
        VYQ_CHECK(depth >= 0 && depth <= depth_scope_stack, "add_to_pragma_list: bad depth");
        scope = scope_stack[depth].il_scope;
    }
    VYQ_CHECK(scope != nullptr, "add_to_pragma_list: no scope");
    p->next = nullptr;
    a_pragma** tail = &scope->pragmas;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = p;
}

template <typename T>
static bool is_on_list(const T* head, const void* entity)
{
    for (const T* e = head; e != nullptr; e = e->next)
        if (e == entity)
            return true;
    return false;
}

// Whether the entity is a variable or a type declared in the function scope or a block inside
// it. Only the few pragmas whose entity lies inside the function search its scope's lists.
static bool is_local_variable_or_type(const void* entity, const a_scope* function_scope)
{
    // Every variable and type entry starts with its source correspondence.
    const a_scope* parent = static_cast<const a_source_correspondence*>(entity)->parent_scope;
    const a_scope* s = parent;
    while (s != nullptr && s != function_scope)
        s = s->parent;
    if (s == nullptr)
        return false;
    return is_on_list(parent->variables, entity) || is_on_list(parent->variables_2, entity) ||
           is_on_list(parent->types, entity) || is_on_list(scope_parameters(parent), entity);
}

void eliminate_pragmas_for_file_scope_entities(a_scope* function_scope)
{
    VYQ_CHECK(function_scope != nullptr && scope_kind(function_scope) == sck_function,
              "eliminate_pragmas: not a function scope");
    // The pragmas live in the function's region, which goes with the discarded body: the file
    // scope must not keep them.
    a_scope* file = il_header.region_scopes[file_scope_region_number];
    VYQ_CHECK(file != nullptr, "eliminate_pragmas: no file scope");
    for (a_pragma** link = &file->pragmas; *link != nullptr;) {
        a_pragma* p = *link;
        if (p->entity != nullptr && is_local_variable_or_type(p->entity, function_scope))
            *link = p->next;
        else
            link = &p->next;
    }
}

void mark_routine_referenced(a_routine* r)
{
    r->source_corresp.flags |= scf_referenced;
}

an_expr_node* alloc_node_for_constant(const a_constant* c)
{
    an_expr_node* e = alloc_expr_node(enk_constant);
    e->type = c->type;
    // An unshareable constant comes back as an unshared copy.
    e->operand.pointer = alloc_shareable_constant(c);
    return e;
}

an_expr_node* make_operator_node(unsigned char op, a_type* result_type, an_expr_node* operands)
{
    an_expr_node* e = alloc_expr_node(enk_operation);
    e->operand.parts.byte_1 = op;
    e->type = result_type;
    e->operand_2.pointer = operands;
    return e;
}

an_expr_node* find_local_expr_node(const a_constant* entity, unsigned operand_code)
{
    a_routine* routine = entity->source_corresp.enclosing_routine;
    if (routine == nullptr || routine->function_def_number == 0)
        return nullptr;
    a_scope* scope = scope_for_routine_or_null(routine);
    if (scope == nullptr)
        return nullptr;
    for (a_local_expr_node_ref* r = scope->local_expr_node_refs; r != nullptr; r = r->next)
        if (r->entity == entity && r->words[0] == operand_code)
            return r->expr;
    return nullptr;
}

an_expr_node* expr_node_from_tpck_expression(const a_constant* c)
{
    VYQ_CHECK(c->kind == ck_template_param && template_param_constant_kind(c) == 1,
              "expr_node_from_tpck_expression: not an expression");
    const a_template_param_constant& t = c->variant.template_param;
    if (t.kind_and_flags & tpck_expr_in_local_refs)
        return find_local_expr_node(c, 3);
    return t.u.expr;
}

an_expr_node* generic_sizeof_arg_expr(const a_constant* c)
{
    unsigned sub_kind = c->kind == ck_template_param ? template_param_constant_kind(c) : 0;
    VYQ_CHECK(sub_kind >= 5 && sub_kind <= 9, "generic_sizeof_arg_expr: bad constant");
    const a_template_param_constant& t = c->variant.template_param;
    if (t.kind_and_flags & tpck_expr_in_local_refs)
        return find_local_expr_node(c, 2);
    return t.u.sizeof_like.expr;
}

a_template_arg* copy_template_arg_list(const a_template_arg* list)
{
    a_template_arg* head = nullptr;
    a_template_arg** tail = &head;
    for (; list != nullptr; list = list->next) {
        a_template_arg* a = alloc_template_arg(list->kind);
        a_template_arg* next = a->next;
        *a = *list;
        a->next = next;
        *tail = a;
        tail = &a->next;
    }
    return head;
}

void skip_start_of_pack_placeholders_simple(a_template_arg** arg)
{
    while (*arg != nullptr && (*arg)->kind == tak_start_of_pack)
        *arg = (*arg)->next;
}

a_namespace* f_skip_namespace_aliases(a_namespace* ns)
{
    while (ns->flags & nsf_alias)
        ns = ns->u.alias_of;
    return ns;
}
