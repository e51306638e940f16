// IL scopes made on demand for scope-stack entries, class scopes, and the lists of what each
// scope declares.
#include "qvt/il/il_scope_lists.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static int entry_index(const a_scope_stack_entry* e)
{
    return (int)(e - scope_stack);
}

// ---- Making IL scopes ----------------------------------------------------------------------

// A block's lifetime says what its scope owns; it is bound once, to a block or body scope.
static void bind_block_lifetime(an_object_lifetime* olp, a_scope* scope)
{
    VYQ_CHECK(olp != nullptr, "bind_object_lifetime: NULL entity");
    VYQ_CHECK(olp->entity == nullptr, "bind_object_lifetime: lifetime already bound");
    switch (olp->kind_and_flags >> 24) {
    case olk_global_static:
        VYQ_ICE("bad entity or scope kind for olk_global_static");
    case olk_block:
        break;
    case olk_block_after_label:
        VYQ_ICE("bad entity kind for olk_block_after_label");
    case olk_function_static:
        VYQ_ICE("bad entity or scope kind for olk_function_static");
    case olk_expr_temporary:
        VYQ_ICE("bad entity kind for olk_expr_temporary");
    case olk_try_block:
        VYQ_ICE("bad entity kind for olk_try_block");
    default:
        VYQ_ICE("bad object lifetime kind");
    }
    olp->entity_kind = iek_scope;
    olp->entity = scope;
    VYQ_CHECK(scope->lifetime == nullptr, "bind_object_lifetime: root not empty");
    scope->lifetime = olp;
}

static void append_nested_scope(a_scope_stack_entry* owner, a_scope* scope)
{
    if (owner->child_scopes == nullptr)
        owner->child_scopes = scope;
    else
        owner->child_scopes_tail->next = scope;
    owner->child_scopes_tail = scope;
}

static a_scope* make_prototype_scope(a_scope_stack_entry* e)
{
    int depth = entry_index(e);
    int saved = 0;
    switch_to_file_scope_region(&saved);
    a_scope* scope = alloc_scope(sck_function_prototype, e->number, nullptr);
    switch_back_to_original_region(saved);
    e->il_scope = scope;
    if (depth > 0 && scope_stack[depth - 1].kind == skind_function_prototype) {
        // A prototype among the parameters of another one (a parameter of function type).
        scope->parent = ensure_il_scope_exists(&scope_stack[depth - 1]);
        append_nested_scope(&scope_stack[depth - 1], scope);
    }
    if (e->assoc_type != nullptr) {
        a_type* rt = skip_typedefs(e->assoc_type);
        VYQ_CHECK(type_kind(rt) == tk_routine, "ensure_il_scope_exists: not a routine type");
        rt->part.routine.supplement->scope = scope;
        scope->assoc = rt;
    } else {
        VYQ_CHECK(e->assoc_routine != nullptr && e->assoc_routine->type != nullptr,
                  "ensure_il_scope_exists: routine_type is NULL");
    }
    return scope;
}

static a_scope* make_block_scope(a_scope_stack_entry* e)
{
    int depth = entry_index(e);
    // In C a block is pushed directly inside the block, condition or body that encloses it.
    VYQ_CHECK(depth > 0, "ensure_il_scope_exists: block at file scope");
    a_scope_stack_entry* enclosing = &scope_stack[depth - 1];
    a_scope* parent = ensure_il_scope_exists(enclosing);
    e = &scope_stack[depth];
    a_scope* scope;
    if (curr_il_region_number == file_scope_region_number) {
        int saved = curr_il_region_number;
        curr_il_region_number = e->region_number;
        scope = alloc_scope(e->kind, e->number, nullptr);
        curr_il_region_number = saved;
    } else {
        e->region_number = curr_il_region_number;
        scope = alloc_scope(e->kind, e->number, nullptr);
    }
    e->il_scope = scope;
    scope->parent = parent;
    if (enclosing->kind == skind_function || enclosing->kind == skind_block || enclosing->kind == skind_condition)
        append_nested_scope(enclosing, scope);
    // VYQ_PENDING("push_or_repush_object_lifetime"): until blocks open lifetimes of their own,
    // an entry that shares its enclosing entry's lifetime has none to bind.
    if (is_cplusplus() && e->object_lifetime != enclosing->object_lifetime)
        bind_block_lifetime(e->object_lifetime, scope);
    return scope;
}

a_scope* ensure_il_scope_exists(a_scope_stack_entry* e)
{
    if (e->il_scope == nullptr) {
        switch (e->kind) {
        case skind_function_prototype:
            make_prototype_scope(e);
            break;
        case skind_block:
        case skind_condition:
            make_block_scope(e);
            break;
        case skind_pragma_rescan:
            return nullptr;
        default:
            VYQ_ICE("ensure_il_scope_exists: NULL IL scope");
        }
    }
    if (e->il_scope->stack_depth == -1)
        e->il_scope->stack_depth = entry_index(e);
    return e->il_scope;
}

void add_scope_to_class_type(a_type* type)
{
    int saved = 0;
    switch_to_file_scope_region(&saved);
    a_symbol* sym = type->source_corresp.symbol;
    int number = sym != nullptr ? sym->scope_number : take_next_scope_number();
    a_scope* scope = alloc_scope(sck_class, number, nullptr);
    switch_back_to_original_region(saved);
    scope->parent = type->source_corresp.parent_scope;
    type->part.class_type.supplement->scope = scope;
    scope->assoc = type;
}

a_namespace* namespace_enclosing_class(a_type* type)
{
    a_scope* s = type->part.class_type.supplement->scope;
    while (s != nullptr && scope_kind(s) == sck_class)
        s = s->parent;
    return s != nullptr && scope_kind(s) == sck_namespace ? static_cast<a_namespace*>(s->assoc) : nullptr;
}

static_assert(slt_count <= sizeof(a_scope_pointers_block::entity_lists) / sizeof(void*));

// ---- Appending -----------------------------------------------------------------------------

// The tail in the block when there is a block and the list is not empty, else a walk.
template <typename T>
static void append_to_list(T** head, a_scope_pointers_block* block, a_scope_list_tail_t slot, T* e)
{
    e->next = nullptr;
    if (*head == nullptr) {
        *head = e;
    } else {
        T* tail = block != nullptr ? static_cast<T*>(block->entity_lists[slot]) : nullptr;
        if (tail == nullptr)
            for (tail = *head; tail->next != nullptr; tail = tail->next) {
            }
        tail->next = e;
    }
    if (block != nullptr)
        block->entity_lists[slot] = e;
}

static void set_parent_if_none(a_source_correspondence* sc, an_il_entry_kind kind, a_scope* scope)
{
    if (sc->parent_scope == nullptr && (sc->flags & scf_parent_in_local_ref) == 0)
        set_parent_scope(sc, kind, scope);
}

static a_scope_stack_entry* entry_at_depth(int depth, const char* reason)
{
    VYQ_CHECK(depth >= 0 && depth <= depth_scope_stack, reason);
    return &scope_stack[depth];
}

void add_to_constants_list(a_constant* c, int at_file_scope)
{
    a_scope_stack_entry* e = &scope_stack[at_file_scope ? 0 : decl_scope_level];
    a_scope* scope = ensure_il_scope_exists(e);
    VYQ_CHECK(scope != nullptr, "add_to_constants_list: NULL IL scope");
    append_to_list(&scope->constants, entry_pointers_block(&scope_stack[entry_index(e)]), slt_constants, c);
    set_parent_if_none(&c->source_corresp, iek_constant, scope);
}

void add_to_namespaces_list(a_namespace* ns)
{
    a_scope_stack_entry* e = &scope_stack[depth_innermost_namespace_scope];
    a_scope* scope = e->il_scope;
    append_to_list(&scope->namespaces, entry_pointers_block(e), slt_namespaces, ns);
    set_parent_if_none(&ns->source_corresp, iek_namespace, scope);
}

static void add_to_using_list(a_using_decl** (*list)(a_scope*), a_scope_list_tail_t slot, a_using_decl* d,
                              int depth)
{
    a_scope_stack_entry* e =
        entry_at_depth(depth == -1 ? 0 : depth, "add_to_using_list: depth beyond the stack");
    a_scope* scope = ensure_il_scope_exists(e);
    VYQ_CHECK(scope != nullptr, "add_to_using_list: NULL IL scope");
    append_to_list(list(scope), entry_pointers_block(&scope_stack[depth == -1 ? 0 : depth]), slot, d);
}

void add_to_using_declarations_list(a_using_decl* d, int depth)
{
    add_to_using_list([](a_scope* s) { return &s->using_decls_1; }, slt_using_declarations, d, depth);
}

void add_to_using_directives_list(a_using_decl* d, int depth)
{
    add_to_using_list([](a_scope* s) { return &s->using_decls_2; }, slt_using_directives, d, depth);
}

// ---- Choosing the scope of a list ----------------------------------------------------------

static a_scope* class_list_scope(a_type* cls, a_scope_pointers_block** block)
{
    VYQ_CHECK(is_cplusplus(), "get_scope_for_list: class scope in C mode");
    a_class_type_supplement* cs = cls->part.class_type.supplement;
    a_scope* scope = cs != nullptr ? cs->scope : nullptr;
    *block = nullptr;
    if (scope != nullptr && (scope->kind_and_flags & scf_placeholder) == 0 && scope->stack_depth >= 0 &&
        scope->stack_depth <= depth_scope_stack && scope_stack[scope->stack_depth].il_scope == scope)
        *block = entry_pointers_block(&scope_stack[scope->stack_depth]);
    return scope;
}

static a_scope* namespace_list_scope(a_namespace* ns, a_scope_pointers_block** block)
{
    ns = f_skip_namespace_aliases(ns);
    a_symbol* sym = ns->source_corresp.symbol;
    *block = sym != nullptr && sym->supplement != nullptr
                 ? &static_cast<a_namespace_symbol_supplement*>(sym->supplement)->pointers_block
                 : nullptr;
    return ns->u.scope;
}

static a_scope* file_list_scope(a_scope_pointers_block** block)
{
    *block = entry_pointers_block(&scope_stack[0]);
    return curr_translation_unit->file_scope;
}

// The scope an entity's own declaration places it in (depth -1).
static a_scope* entity_list_scope(const a_source_correspondence* sc, a_scope_pointers_block** block)
{
    a_scope* parent = sc->parent_scope;
    if ((sc->flags & scf_class_member) != 0 && parent != nullptr)
        return class_list_scope(static_cast<a_type*>(parent->assoc), block);
    bool c_linkage = ((sc->flags >> scf_linkage_shift) & 3u) == 3u;
    if (!(is_cplusplus() && c_linkage) && parent != nullptr && scope_kind(parent) == sck_namespace &&
        parent->assoc != nullptr)
        return namespace_list_scope(static_cast<a_namespace*>(parent->assoc), block);
    if ((sc->flags & scf_function_scope) != 0 && total_errors == 0)
        record_expected_error(__FILE__, __LINE__, "get_scope_for_list", "local entity in file scope", nullptr);
    a_scope* scope = file_list_scope(block);
    if (sc->symbol != nullptr && more_than_one_translation_unit()) {
        a_translation_unit* tu = trans_unit_for_source_corresp(sc);
        if (tu != curr_translation_unit && tu->file_scope != nullptr) {
            // The other unit's block is not on this unit's stack: its list is walked.
            *block = nullptr;
            scope = tu->file_scope;
        }
    }
    return scope;
}

static a_scope* get_scope_for_list(int depth, const a_source_correspondence* sc, a_scope_pointers_block** block)
{
    if (depth == -1)
        return entity_list_scope(sc, block);
    if (depth == 0)
        return file_list_scope(block);
    a_scope_stack_entry* e = entry_at_depth(depth, "get_scope_for_list: depth beyond the stack");
    a_scope* scope = ensure_il_scope_exists(e);
    *block = entry_pointers_block(&scope_stack[depth]);
    return scope;
}

// ---- Types lists ---------------------------------------------------------------------------

static bool is_class_kind(const a_type* t)
{
    a_type_kind k = type_kind(t);
    return k == tk_class || k == tk_struct || k == tk_union;
}

static bool is_enum_kind(const a_type* t)
{
    return type_kind(t) == tk_integer && (t->part.integer.word & itf_enum) != 0;
}

static bool class_scope_is_on_stack(a_type* cls)
{
    a_class_type_supplement* cs = cls->part.class_type.supplement;
    return cs != nullptr && cs->scope != nullptr && cs->scope->stack_depth >= 0;
}

static int may_be_added_in_cplusplus(a_type* type, int depth)
{
    bool member = (type->source_corresp.flags & scf_class_member) != 0;
    if (depth == -1) {
        if (!member)
            return 1;
        VYQ_CHECK(is_class_kind(type), "may_be_added_to_types_list: member enum");
        return class_scope_is_on_stack(type) ? 1 : 0;
    }
    a_scope_stack_entry* e = entry_at_depth(depth, "may_be_added_to_types_list: bad depth");
    if (e->kind == skind_template_declaration || e->kind == skind_template_instantiation)
        return 0;
    if (member) {
        a_scope* parent = type->source_corresp.parent_scope;
        return e->kind == skind_class && parent != nullptr && e->il_scope == parent ? 1 : 0;
    }
    if (e->kind == skind_namespace_reactivation || e->kind == skind_class_reactivation) {
        VYQ_CHECK(is_class_kind(type) && type->part.class_type.supplement != nullptr &&
                      (type->part.class_type.supplement->flags & (1u << 26)) != 0,
                  "may_be_added_to_types_list: bad reactivation");
        return 0;
    }
    if ((type->source_corresp.flags & scf_function_scope) != 0 && (e->f1 & sf1_in_prototype_instantiation) != 0)
        return prototype_instantiations_in_il ? 1 : 0;
    return 1;
}

int may_be_added_to_types_list(a_type* type, int depth)
{
    a_symbol* sym = type->source_corresp.symbol;
    if (is_or_contains_error_type(type) || (sym != nullptr && (sym->flags2 & sf2_not_on_types_list) != 0))
        return 0;
    if (!is_class_kind(type) && !is_enum_kind(type))
        return 1;
    if (is_cplusplus())
        return may_be_added_in_cplusplus(type, depth);
    VYQ_CHECK(depth >= 0, "may_be_added_to_types_list: no depth");
    if ((type->source_corresp.lower_flags & scl_declared_in_prototype) != 0)
        return entry_at_depth(depth, "may_be_added_to_types_list: bad depth")->kind == skind_function_prototype;
    return 1;
}

static a_type** prev_record_of(a_type* t)
{
    if (!is_class_kind(t) || t->source_corresp.symbol == nullptr || t->source_corresp.symbol->supplement == nullptr)
        return nullptr;
    a_symbol* sym = t->source_corresp.symbol;
    if (sym->kind != sk_class_or_struct_tag && sym->kind != sk_union_tag)
        return nullptr;
    return &static_cast<a_class_symbol_supplement*>(sym->supplement)->prev_in_types_list;
}

static void append_type(a_scope* scope, a_scope_pointers_block* block, a_type* type)
{
    a_type* prev = block != nullptr ? static_cast<a_type*>(block->entity_lists[slt_types]) : nullptr;
    if (scope->types != nullptr && prev == nullptr)
        for (prev = scope->types; prev->next != nullptr; prev = prev->next) {
        }
    append_to_list(&scope->types, block, slt_types, type);
    if (a_type** rec = prev_record_of(type))
        *rec = prev == type ? nullptr : prev;
}

void set_parent_scope_for_type(a_type* type, int depth)
{
    if (type->source_corresp.parent_scope != nullptr)
        return;
    a_scope_pointers_block* block = nullptr;
    a_scope* scope = get_scope_for_list(depth, &type->source_corresp, &block);
    set_parent_if_none(&type->source_corresp, iek_type, scope);
}

void add_to_types_list(a_type* type, int depth)
{
    a_scope_pointers_block* block = nullptr;
    a_scope* scope = get_scope_for_list(depth, &type->source_corresp, &block);
    VYQ_CHECK(scope != nullptr, "add_to_types_list: NULL IL scope");
    append_type(scope, block, type);
    set_parent_if_none(&type->source_corresp, iek_type, scope);
}

void add_lambda_closure_to_types_list(a_type* type, int depth)
{
    a_scope_stack_entry* e = entry_at_depth(depth, "add_lambda_closure_to_types_list: bad depth");
    if (e->f2 & sf2_class_incomplete) {
        // A closure made while its class is still incomplete belongs to that class's scope.
        a_type* cls = e->assoc_type;
        int d = depth - 1;
        while (d >= 0 && !(scope_stack[d].kind == skind_class && scope_stack[d].assoc_type == cls))
            --d;
        VYQ_CHECK(d >= 0, "add_lambda_closure_to_types_list: no class scope");
        depth = d;
        e = &scope_stack[d];
    }
    a_scope_pointers_block* block = nullptr;
    switch (e->kind) {
    case skind_class_reactivation: {
        if (type->source_corresp.parent_scope == nullptr)
            set_parent_if_none(&type->source_corresp, iek_type, get_scope_for_list(-1, &type->source_corresp, &block));
        a_scope* parent = type->source_corresp.parent_scope;
        VYQ_CHECK(parent != nullptr, "add_lambda_closure_to_types_list: no parent");
        append_type(parent, nullptr, type);
        return;
    }
    case skind_namespace_reactivation: {
        VYQ_CHECK(e->assoc_namespace != nullptr && e->assoc_namespace->u.scope != nullptr,
                  "add_lambda_closure_to_types_list: no namespace scope");
        a_scope* scope = e->assoc_namespace->u.scope;
        set_parent_scope(&type->source_corresp, iek_type, scope);
        append_type(scope, entry_pointers_block(e), type);
        return;
    }
    default:
        add_to_types_list(type, depth);
    }
}

void move_to_end_of_types_list(a_type* type, int depth)
{
    a_scope_pointers_block* block = nullptr;
    a_scope* scope = get_scope_for_list(depth, &type->source_corresp, &block);
    VYQ_CHECK(block != nullptr, "move_to_end_of_types_list: no block");
    if (block->entity_lists[slt_types] == type)
        return;
    a_type** rec = prev_record_of(type);
    a_type* prev = rec != nullptr ? *rec : nullptr;
    if (rec == nullptr) {
        a_type* t = scope->types;
        for (; t != nullptr && t != type; t = t->next)
            prev = t;
        VYQ_CHECK(t == type, "move_to_end_of_types_list: cannot find type on types list");
    }
    a_type* following = type->next;
    if (prev == nullptr)
        scope->types = following;
    else
        prev->next = following;
    if (following != nullptr)
        if (a_type** frec = prev_record_of(following))
            *frec = prev;
    append_type(scope, block, type);
}

// ---- Variables and routines ----------------------------------------------------------------

void add_to_variables_list(a_variable* v, int depth)
{
    a_scope_pointers_block* block = nullptr;
    a_scope* scope = get_scope_for_list(depth, &v->source_corresp, &block);
    VYQ_CHECK(scope != nullptr, "add_to_variables_list: NULL IL scope");
    if (v->storage_class <= sc_static) {
        append_to_list(&scope->variables, block, slt_variables, v);
    } else {
        VYQ_CHECK(scope_kind(scope) != sck_file, "add_to_variables_list: automatic");
        append_to_list(&scope->variables_2, block, slt_automatic_variables, v);
    }
    set_parent_if_none(&v->source_corresp, iek_variable, scope);
}

a_variable* make_variable(a_type* type, unsigned char storage_class, int depth)
{
    a_variable* v = alloc_variable(storage_class);
    v->type = type;
    if (depth != -1)
        add_to_variables_list(v, depth);
    return v;
}

void add_to_routines_list(a_routine* r, int depth)
{
    a_scope_pointers_block* block = nullptr;
    a_scope* scope = get_scope_for_list(depth, &r->source_corresp, &block);
    VYQ_CHECK(scope != nullptr, "add_to_routines_list: NULL IL scope");
    append_to_list(&scope->routines, block, slt_routines, r);
    set_parent_if_none(&r->source_corresp, iek_routine, scope);
}

void add_to_parameters_list(a_variable* v)
{
    a_scope_stack_entry* e = entry_at_depth(depth_scope_stack, "add_to_parameters_list: no scope");
    a_scope* scope = ensure_il_scope_exists(e);
    VYQ_CHECK(scope != nullptr, "add_to_parameters_list: NULL IL scope");
    a_scope_pointers_block* block = entry_pointers_block(e);
    // The list head is an untyped function word: append through a typed copy of it.
    a_variable* head = scope_parameters(scope);
    append_to_list(&head, block, slt_parameters, v);
    scope->function_words[0] = head;
    set_parent_if_none(&v->source_corresp, iek_variable, scope);
}

// ---- Removing ------------------------------------------------------------------------------

// The block that keeps the tails of a scope's lists while it is open, else null.
static a_scope_pointers_block* open_block_of(a_scope* scope)
{
    int d = scope->stack_depth;
    if (d < 0 || d > depth_scope_stack || scope_stack[d].il_scope != scope)
        return nullptr;
    return entry_pointers_block(&scope_stack[d]);
}

template <typename T>
static void remove_from_list(T** head, a_scope_pointers_block* block, a_scope_list_tail_t slot, T* e,
                             const char* reason)
{
    T* prev = nullptr;
    T* t = *head;
    for (; t != nullptr && t != e; t = t->next)
        prev = t;
    VYQ_CHECK(t == e, reason);
    if (prev == nullptr)
        *head = e->next;
    else
        prev->next = e->next;
    if (block != nullptr && block->entity_lists[slot] == e)
        block->entity_lists[slot] = prev;
    e->next = nullptr;
}

void remove_from_variables_list(a_variable* v)
{
    a_scope* scope = v->source_corresp.parent_scope;
    VYQ_CHECK(scope != nullptr, "remove_from_variables_list: no scope");
    if (v->storage_class <= sc_static)
        remove_from_list(&scope->variables, open_block_of(scope), slt_variables, v, "remove_from_variables_list: not found");
    else
        remove_from_list(&scope->variables_2, open_block_of(scope), slt_automatic_variables, v,
                         "remove_from_variables_list: not found");
}

void remove_from_routines_list(a_routine* r)
{
    a_scope* scope = r->source_corresp.parent_scope;
    VYQ_CHECK(scope != nullptr, "remove_from_routines_list: no scope");
    remove_from_list(&scope->routines, open_block_of(scope), slt_routines, r, "remove_from_routines_list: not found");
}

// ---- Labels and asm entries ----------------------------------------------------------------

void add_to_labels_list(a_label* label)
{
    VYQ_CHECK(depth_innermost_function_scope >= 0, "add_to_labels_list: not inside function");
    int depth = (label->flags & lbf_local_label) != 0 ? decl_scope_level : depth_innermost_function_scope;
    a_scope* scope = ensure_il_scope_exists(&scope_stack[depth]);
    append_to_list(&scope->labels, entry_pointers_block(&scope_stack[depth]), slt_labels, label);
    set_parent_if_none(&label->source_corresp, iek_label, scope);
}

void add_to_asm_entries_list(an_asm_entry* a)
{
    a_scope* scope = ensure_il_scope_exists(&scope_stack[decl_scope_level]);
    VYQ_CHECK(scope != nullptr, "add_to_asm_entries_list: NULL IL scope");
    append_to_list(&scope->asm_entries, entry_pointers_block(&scope_stack[decl_scope_level]), slt_asm_entries, a);
    set_parent_if_none(&a->source_corresp, iek_asm_entry, scope);
}
