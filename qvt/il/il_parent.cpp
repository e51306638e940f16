// Parent scopes, local scope references, orphaned file-scope entries and the owners of local
// entities.
#include "qvt/il/il_parent.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_type.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"
#include "support/pending.h"

an_orphaned_entry_list orphaned_file_scope_il_entries[iek_last];
// The last header of il_header's list of scope orphaned lists, per translation unit.
static a_scope_orphaned_list_header* scope_orphaned_lists_tail;

void il_parent_one_time_init()
{
    f_register_trans_unit_variable(orphaned_file_scope_il_entries, sizeof(orphaned_file_scope_il_entries), 0);
    f_register_trans_unit_variable(&scope_orphaned_lists_tail, sizeof(scope_orphaned_lists_tail), 0);
}

void il_parent_trans_unit_init()
{
    for (auto& l : orphaned_file_scope_il_entries)
        l = an_orphaned_entry_list{};
    scope_orphaned_lists_tail = nullptr;
}

// ---- Owners of local entities --------------------------------------------------------------

a_scope* scope_for_routine_or_null(a_routine* routine)
{
    VYQ_CHECK(routine != nullptr && routine->function_def_number != 0, "scope_for_routine: no function number");
    const a_function_def_entry& def = il_header.function_defs[routine->function_def_number];
    int region = def.region_number;
    if (region <= 0 || region > highest_used_region_number || mem_region_table[region] == nullptr)
        return nullptr;
    return def.scope;
}

a_scope* scope_for_routine(a_routine* routine)
{
    a_scope* s = scope_for_routine_or_null(routine);
    VYQ_CHECK(s != nullptr, "scope for routine is NULL");
    VYQ_CHECK(scope_kind(s) == sck_function, "scope for routine: not a function scope");
    return s;
}

a_routine* enclosing_routine_for_local_type_or_null(a_type* type)
{
    if (!(type->source_corresp.flags & scf_function_scope) && total_errors == 0)
        record_expected_error(__FILE__, __LINE__, __func__, "type is not local", nullptr);
    while (type->source_corresp.flags & scf_class_member) {
        a_scope* parent = type->source_corresp.parent_scope;
        if (parent == nullptr || scope_kind(parent) != sck_class)
            break;
        type = static_cast<a_type*>(parent->assoc);
    }
    return type->source_corresp.enclosing_routine;
}

a_routine* enclosing_routine_for_local_type(a_type* type)
{
    a_routine* r = enclosing_routine_for_local_type_or_null(type);
    VYQ_CHECK(r != nullptr, "local type without routine");
    return r;
}

a_scope* function_scope_for_local_type(a_type* type)
{
    return scope_for_routine(enclosing_routine_for_local_type(type));
}

a_translation_unit* trans_unit_for_source_corresp(const a_source_correspondence* entity)
{
    VYQ_CHECK(in_front_end, "trans_unit_for_source_corresp: not in front end");
    VYQ_CHECK(entity->symbol != nullptr, "trans_unit_for_source_corresp: no assoc symbol");
    return trans_unit_for_symbol(entity->symbol);
}

// ---- Parent scopes -------------------------------------------------------------------------

// The function-body scope that owns scope.
static a_scope* owning_function_scope(a_scope* scope)
{
    if (scope->stack_depth >= 0) {
        int depth = scope_stack[scope->stack_depth].function_scope_depth;
        if (depth < 0) {
            VYQ_CHECK(gnu_mode, "set_parent_scope: no function scope");
            return nullptr;
        }
        a_scope* f = scope_stack[depth].il_scope;
        VYQ_CHECK(scope_kind(f) == sck_function, "set_parent_scope: not a function scope");
        return f;
    }
    if (depth_innermost_function_scope >= 0)
        return scope_stack[depth_innermost_function_scope].il_scope;
    for (a_scope* s = scope; s != nullptr; s = s->parent)
        if (scope_kind(s) == sck_function)
            return s;
    return nullptr;
}

void set_parent_scope(a_source_correspondence* entity, an_il_entry_kind kind, a_scope* scope)
{
    VYQ_CHECK(scope != nullptr, "set_parent_scope: no scope");
    VYQ_CHECK(entity->parent_scope == nullptr && !(entity->flags & scf_parent_in_local_ref),
              "set_parent_scope: parent already set");
    entity->parent_scope = scope;
    if (il_entry_is_file_scope(scope))
        return;
    a_scope* f = owning_function_scope(scope);
    if (f == nullptr)
        return;
    auto* routine = static_cast<a_routine*>(f->assoc);
    entity->enclosing_routine = routine;
    if (!il_entry_is_file_scope(entity))
        return;
    // A file-scope entity must outlive the function's region: its parent is kept there.
    int saved = curr_il_region_number;
    curr_il_region_number = routine->region_number;
    a_local_scope_ref* ref = alloc_local_scope_ref();
    if (saved != 0)
        curr_il_region_number = saved;
    ref->scope = scope;
    ref->word = kind;
    ref->entity = entity;
    ref->next = f->local_scope_refs;
    f->local_scope_refs = ref;
    entity->parent_scope = nullptr;
    entity->flags |= scf_parent_in_local_ref;
}

a_scope* f_get_parent_scope_of(const a_source_correspondence* entity)
{
    if (!(entity->flags & scf_parent_in_local_ref))
        return entity->parent_scope;
    a_routine* routine = entity->enclosing_routine;
    VYQ_CHECK(routine != nullptr, "f_get_parent_scope_of: no routine");
    a_scope* f = routine->function_def_number != 0 ? scope_for_routine_or_null(routine) : nullptr;
    if (f == nullptr)
        return nullptr; // the body is gone (or not loaded): so is the block
    for (a_local_scope_ref* ref = f->local_scope_refs; ref != nullptr; ref = ref->next)
        if (ref->entity == entity)
            return ref->scope;
    VYQ_ICE("f_get_parent_scope_of: no local scope ref");
}

void clear_local_scope_ref_if_present(a_source_correspondence* entity)
{
    if (!(entity->flags & scf_parent_in_local_ref))
        return;
    VYQ_CHECK(entity->enclosing_routine != nullptr, "clear_parent: no routine");
    a_scope* f = scope_for_routine(entity->enclosing_routine);
    a_local_scope_ref** link = &f->local_scope_refs;
    while (*link != nullptr && (*link)->entity != entity)
        link = &(*link)->next;
    VYQ_CHECK(*link != nullptr, "clear_parent: local scope ref entry not found");
    *link = (*link)->next;
    entity->flags &= ~scf_parent_in_local_ref;
}

void clear_parent(a_source_correspondence* entity)
{
    int had_parent = entity->parent_scope != nullptr || (entity->flags & scf_parent_in_local_ref);
    clear_local_scope_ref_if_present(entity);
    entity->enclosing_routine = nullptr;
    entity->flags &= ~(scf_class_member | scf_function_scope);
    entity->parent_scope = had_parent ? il_header.region_scopes[file_scope_region_number] : nullptr;
}

// ---- Orphaned entries ----------------------------------------------------------------------

static void* f_add_orphaned_file_scope_il_entry(void* entry, an_il_entry_kind kind, a_translation_unit* tu)
{
    VYQ_CHECK(il_entry_is_file_scope(entry), "f_add_orphaned_file_scope_...: IL entry not in file scope");
    if (in_front_end) {
        VYQ_CHECK(tu != nullptr, "f_add_orphaned_...: tup NULL");
        int secondary = (il_entry_flags(entry) & ilpf_secondary) != 0;
        VYQ_CHECK((tu == translation_units) != secondary, "f_add_orphaned_file_scope_il_entry: wrong translation unit");
        if (tu != curr_translation_unit)
            VYQ_PENDING("orphan lists of a unit not current");
    }
    an_orphaned_entry_list& list = orphaned_file_scope_il_entries[kind];
    if (list.tail == entry)
        return entry;
    if (list.tail == nullptr)
        list.head = entry;
    else
        *il_entry_orphan_link(list.tail) = entry;
    list.tail = entry;
    return entry;
}

static int general_orphan_test(const a_source_correspondence* sc)
{
    return sc->name == nullptr && !(sc->flags & scf_class_member) &&
           (sc->parent_scope == nullptr || scope_kind(sc->parent_scope) != sck_namespace);
}

static int type_is_orphan(const a_type* t)
{
    switch (type_kind(t)) {
    case tk_class:
    case tk_struct:
    case tk_union:
        return 0;
    case tk_integer:
        if (t->part.integer.word & itf_enum)
            return 0;
        break;
    case tk_template_param:
        return 1;
    case tk_routine:
        if (t->part.routine.supplement->routine != nullptr)
            return 0;
        break;
    default:
        break;
    }
    return general_orphan_test(&t->source_corresp);
}

void f_possibly_add_orphaned_file_scope_il_entry(void* entry, an_il_entry_kind kind, a_translation_unit* tu)
{
    VYQ_CHECK(il_entry_is_file_scope(entry), "f_possibly_add_orphaned_file_scope_...: IL entry not in file scope");
    if (*il_entry_orphan_link(entry) != nullptr)
        return; // listed already, not last
    int add = 0;
    switch (kind) {
    case iek_param_type:
    case iek_internal_complex_value:
    case iek_template_arg:
    case iek_name_qualifier:
    case iek_attribute:
        add = 1;
        break;
    case iek_constant: {
        auto* c = static_cast<a_constant*>(entry);
        if (c->kind == ck_template_param)
            add = 1;
        else if (c->kind == ck_integer)
            add = !(c->flags & cf_declared_constant);
        else
            add = general_orphan_test(&c->source_corresp);
        break;
    }
    case iek_type:
        add = type_is_orphan(static_cast<a_type*>(entry));
        break;
    case iek_base_class: {
        auto* b = static_cast<a_base_class*>(entry);
        add = b->derived_class == nullptr ||
              (b->type != nullptr && (b->type->part.class_type.flags3a & (1u << 18)));
        break;
    }
    default:
        break;
    }
    if (add)
        f_add_orphaned_file_scope_il_entry(entry, kind, tu);
}

static void r_add_scope_orphaned_il_lists(a_scope* scope, a_routine* routine)
{
    if (scope->types != nullptr || scope->variables != nullptr || scope->namespaces != nullptr) {
        a_scope_orphaned_list_header* h = alloc_scope_orphaned_list_header(routine, scope->number);
        h->types = scope->types;
        h->variables = scope->variables;
        h->namespaces = scope->namespaces;
        if (scope_orphaned_lists_tail == nullptr)
            il_header.scope_orphaned_lists = h;
        else
            scope_orphaned_lists_tail->next = h;
        scope_orphaned_lists_tail = h;
        scope->kind_and_flags |= scf_has_orphaned_lists;
    }
    for (a_scope* nested = scope->nested_scopes; nested != nullptr; nested = nested->next)
        r_add_scope_orphaned_il_lists(nested, routine);
}

void add_scope_orphaned_il_lists(a_scope* scope)
{
    r_add_scope_orphaned_il_lists(scope, static_cast<a_routine*>(scope->assoc));
}

// ---- Cutting correspondences ---------------------------------------------------------------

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

void break_instance_source_corresp(a_source_correspondence* sc)
{
    sc->name_qualifier = nullptr;
    sc->flags &= ~scf_needed;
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

a_source_correspondence* source_corresp_for_il_entry(void* entry, an_il_entry_kind kind)
{
    switch (kind) {
    case iek_constant:
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_label:
    case iek_namespace:
    case iek_asm_entry:
    case iek_template:
    case iek_macro:
    case iek_template_param:
        return static_cast<a_source_correspondence*>(entry);
    default:
        return nullptr;
    }
}
