// Scopes with the file and function scopes that open a region's IL, dynamic initialisations,
// object lifetimes, the smaller body entries, attributes and module entries.
#include "qvt/il/il_body.h"

#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

// ---- Scopes --------------------------------------------------------------------------------

void set_scope_kind(a_scope* s, unsigned char kind, a_routine* routine)
{
    VYQ_CHECK(routine == nullptr || kind == sck_function, "set_scope_kind: assoc_routine is non-NULL");
    switch (kind) {
    case sck_file:
    case 8:
        break; // the associated word is not theirs to set
    case sck_function_prototype:
    case sck_block:
    case sck_namespace:
    case sck_class:
    case sck_statement:
    case sck_scoped_enum:
        s->assoc = nullptr;
        break;
    case sck_function:
        s->assoc = routine;
        for (void*& w : s->function_words)
            w = nullptr;
        break;
    default:
        VYQ_ICE("set_scope_kind: bad scope kind");
    }
    s->kind_and_flags = (s->kind_and_flags & 0x00ffffffu) | unsigned(kind) << 24;
}

a_scope* alloc_scope(unsigned char kind, int number, a_routine* routine)
{
    auto* s = new_current_entry<a_scope>();
    s->number = number;
    s->stack_depth = -1;
    set_scope_kind(s, kind, routine);
    return s;
}

a_scope* alloc_placeholder_scope(unsigned char kind, a_routine* routine)
{
    a_scope* s = alloc_scope(kind, -1, routine);
    s->kind_and_flags |= scf_placeholder;
    return s;
}

a_scope* new_file_scope(int number)
{
    curr_il_region_number = file_scope_region_number;
    a_scope* s = alloc_scope(sck_file, number, nullptr);
    il_header.region_scopes[file_scope_region_number] = s;
    return s;
}

a_scope* new_function_scope(int number, a_routine* routine, int region)
{
    VYQ_CHECK(routine != nullptr, "new_function_scope: no routine");
    int def = new_function_def_number();
    if (region != 0) {
        VYQ_CHECK(routine->function_def_number != -1, "new_function_scope: no definition number");
    } else {
        region = new_memory_region();
        routine->flags4 |= rf4_owns_region;
    }
    curr_il_region_number = region;
    a_scope* s = alloc_scope(sck_function, number, routine);
    il_header.function_defs[def].scope = s;
    il_header.function_defs[def].region_number = region;
    routine->function_def_number = def;
    routine->region_number = region;
    a_scope* first = il_header.region_scopes[region];
    if (first == nullptr) {
        il_header.region_scopes[region] = s;
    } else {
        s->prev = first;
        s->next = first->next;
        if (first->next != nullptr)
            first->next->prev = s;
        first->next = s;
    }
    return s;
}

// ---- Dynamic initialisations and object lifetimes ------------------------------------------

void set_dynamic_init_kind(a_dynamic_init* d, unsigned char kind)
{
    VYQ_CHECK(kind < dik_last, "set_dynamic_init_kind: bad kind");
    d->kind_and_flags = (d->kind_and_flags & 0x00ffffffu) | unsigned(kind) << 24;
    switch (kind) {
    case dik_none:
    case dik_zero:
        break;
    case dik_expression:
    case dik_class_result_via_ctor:
    case dik_bitwise_copy:
        d->value = nullptr;
        break;
    case dik_constructor:
        d->value = nullptr;
        d->next_word = 0;
        d->flags &= 0x07ffffffu;
        break;
    default: // constant, non-constant aggregate, lambda
        d->value = nullptr;
        d->next_word = 0;
        if (kind == dik_nonconstant_aggregate)
            d->flags |= 1u << 31;
        else
            d->flags &= ~(1u << 31);
        break;
    }
}

a_dynamic_init* alloc_dynamic_init(unsigned char kind)
{
    auto* d = new_current_entry<a_dynamic_init>();
    set_dynamic_init_kind(d, kind);
    return d;
}

// The free list lifetimes of the current region are reused from.
static an_object_lifetime** lifetime_free_list()
{
    int depth = curr_il_region_number == file_scope_region_number ? 0 : depth_innermost_function_scope;
    if (depth < 0 || depth > depth_scope_stack)
        return nullptr;
    return &scope_stack[depth].avail_object_lifetimes;
}

an_object_lifetime* alloc_object_lifetime(unsigned char kind)
{
    an_object_lifetime** list = lifetime_free_list();
    an_object_lifetime* l;
    if (list != nullptr && *list != nullptr) {
        l = *list;
        *list = l->next;
        *l = an_object_lifetime{};
    } else {
        l = new_current_entry<an_object_lifetime>();
    }
    l->kind_and_flags = unsigned(kind) << 24;
    return l;
}

// ---- Smaller body entries ------------------------------------------------------------------

a_switch_case_entry* alloc_switch_case_entry()
{
    auto* c = new_current_entry<a_switch_case_entry>();
    c->position = null_source_position;
    c->flags = 1u << 31;
    return c;
}

a_handler* alloc_handler()
{
    auto* h = new_current_entry<a_handler>();
    h->position = null_source_position;
    return h;
}

a_coroutine_descr* alloc_coroutine_descr()
{
    return new_current_entry<a_coroutine_descr>();
}

a_constructor_init* alloc_ctor_init(unsigned char kind)
{
    VYQ_CHECK(kind < 4, "alloc_ctor_init: bad kind");
    auto* c = new_current_entry<a_constructor_init>();
    c->kind_and_flags = unsigned(kind) << 24;
    return c;
}

static int valid_pragma_kind(unsigned char kind)
{
    return kind == 0 || (kind >= 10 && kind <= 13) || (kind >= 18 && kind <= 27) || (kind >= 29 && kind <= 53);
}

a_pragma* alloc_pragma(unsigned char kind, const a_source_correspondence* entity)
{
    VYQ_CHECK(valid_pragma_kind(kind), "alloc_pragma: bad pragma kind");
    void* mem = entity != nullptr ? alloc_in_same_region_as(entity, sizeof(a_pragma)) : alloc_cil(sizeof(a_pragma));
    auto* p = new (mem) a_pragma{};
    p->kind = kind;
    p->position = null_source_position;
    return p;
}

void clear_gcc_pragma_descr(a_gcc_pragma_descr* d)
{
    d->word = 0;
}

a_local_expr_node_ref* alloc_local_expr_node_ref()
{
    return new_current_entry<a_local_expr_node_ref>();
}

a_local_scope_ref* alloc_local_scope_ref()
{
    return new_current_entry<a_local_scope_ref>();
}

an_il_entity_list_entry* alloc_il_entity_list_entry()
{
    return new_current_entry<an_il_entity_list_entry>();
}

an_element_position* alloc_element_position()
{
    auto* e = new_current_entry<an_element_position>();
    e->position = null_source_position;
    return e;
}

void f_add_element_position(unsigned char kind, const a_source_position* position, an_element_position** list)
{
    an_element_position* e = alloc_element_position();
    e->kind = kind;
    e->position = *position;
    while (*list != nullptr)
        list = &(*list)->next;
    *list = e;
}

a_lambda* alloc_lambda()
{
    auto* l = new_current_entry<a_lambda>();
    l->position = null_source_position;
    return l;
}

a_lambda_capture* alloc_lambda_capture()
{
    auto* c = new_current_entry<a_lambda_capture>();
    c->position = null_source_position;
    return c;
}

a_subobject_path* alloc_subobject_path()
{
    return new_current_entry<a_subobject_path>();
}

a_local_static_variable_init* alloc_local_static_variable_init()
{
    return new_current_entry<a_local_static_variable_init>();
}

a_vla_dimension* alloc_vla_dimension()
{
    auto* v = new_current_entry<a_vla_dimension>();
    v->position = null_source_position;
    return v;
}

// ---- Attributes and modules ----------------------------------------------------------------

an_attribute* alloc_attribute()
{
    auto* a = new_fs_entry<an_attribute>();
    a->position = null_source_position;
    return a;
}

an_attribute_arg* alloc_attribute_arg()
{
    auto* a = new_fs_entry<an_attribute_arg>();
    a->position = null_source_position;
    return a;
}

an_attribute_group* alloc_attribute_group()
{
    auto* g = new_fs_entry<an_attribute_group>();
    g->position = null_source_position;
    return g;
}

a_module* alloc_module(unsigned char kind)
{
    auto* m = new_fs_entry<a_module>();
    m->kind = kind;
    return m;
}

a_module_import_decl* alloc_module_import_decl()
{
    auto* d = new_fs_entry<a_module_import_decl>();
    d->positions[0] = null_source_position;
    d->positions[1] = null_source_position;
    return d;
}
