// The scope entry points and the queries that walk the scope stack. Each entry point fixes the
// arguments of the general push for one situation; the queries hold depths, never entries.
#include "qvt/scopes/scope_entry.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"
#include "qvt/scopes/scope_pop.h"
#include "qvt/scopes/scope_reactivate.h"
#include "qvt/scopes/scope_saved_globals.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"
#include "support/pending.h"

// The linkage of the top entry saved by each linkage specification being parsed.
struct a_name_linkage_stack_entry {
    a_name_linkage_stack_entry* next;
    unsigned linkage_bits; // F2 bits 21-23 of the top entry
};
static a_name_linkage_stack_entry* name_linkage_stack;
static a_name_linkage_stack_entry* avail_name_linkage_stack_entries;

static a_scope_stack_entry* top_entry()
{
    VYQ_CHECK(depth_scope_stack >= 0, "scope stack is empty");
    return &scope_stack[depth_scope_stack];
}

a_scope* push_scope(a_scope_kind_t kind, int number, a_type* assoc_type, a_routine* assoc_routine)
{
    return push_scope_full(kind, number, assoc_type, assoc_routine, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, 0);
}

void push_file_scope(int reactivating)
{
    push_scope_full(skind_file, file_scope_number, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr, reactivating ? (unsigned)spo_reactivate : 0u);
    // VYQ_PENDING("add_active_using_directives_for_scope"): using-directives come with their
    // Part; a file scope has none before they exist.
}

void clear_scope_pointers_block(a_scope_pointers_block* block)
{
    unsigned flags = block->flags & ~spb_is_closed;
    *block = a_scope_pointers_block{};
    block->flags = flags;
}

a_scope_pointers_block* push_block_scope(a_scope_pointers_block* block)
{
    if (block != nullptr)
        clear_scope_pointers_block(block);
    push_scope_full(skind_block, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, block, 0);
    return block;
}

void push_block_scope_with_lifetime(an_object_lifetime* lifetime)
{
    push_scope_full(skind_block, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, lifetime,
                    nullptr, nullptr, 0);
}

a_scope* push_for_init_scope(a_scope_pointers_block* block)
{
    push_block_scope(block);
    a_scope_stack_entry* e = top_entry();
    e->f2 |= sf2_for_init_scope;
    return ensure_entry_il_scope(depth_scope_stack);
}

void push_block_reactivation_scope(a_scope* scope, a_scope_pointers_block* block)
{
    VYQ_CHECK(scope != nullptr, "push_block_reactivation_scope: no scope");
    push_scope_full(skind_block, scope->number, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    scope->lifetime, scope, block, 0);
    for (a_symbol* s = entry_pointers_block(top_entry())->first_symbol; s != nullptr; s = s->next_in_scope)
        reenter_block_scope_symbol(s);
    if (scope->lifetime != nullptr) {
        VYQ_CHECK(curr_object_lifetime == scope->lifetime, "push_block_reactivation_scope: lifetime");
        // VYQ_PENDING("destruction points of object lifetimes"): the IL core keeps none yet.
    }
}

void pop_block_scope(int normal)
{
    pop_scope_full(normal ? 0u : (unsigned)spop_unchecked_block);
}

a_scope* push_namespace_scope_full(a_scope_kind_t kind, a_namespace* ns, int lookup_link)
{
    bool good = ns != nullptr && (ns->flags & nsf_alias) == 0 &&
                (kind == skind_namespace ? ns->u.scope == nullptr : ns->u.scope != nullptr);
    VYQ_CHECK(good, "push_namespace_scope: bad namespace");
    int number = kind == skind_namespace ? -1 : ns->u.scope->number;
    a_scope* scope = push_scope_full(kind, number, nullptr, nullptr, ns, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, 0);
    if (lookup_link != -1)
        top_entry()->next_lookup_depth = lookup_link;
    // VYQ_PENDING("add_active_using_directive_to_scope"): using-directives come with their Part.
    return scope;
}

a_scope* push_namespace_scope(a_scope_kind_t kind, a_namespace* ns)
{
    return push_namespace_scope_full(kind, ns, -1);
}

void pop_namespace_scope()
{
    a_scope_kind_t kind = top_entry()->kind;
    VYQ_CHECK(kind == skind_namespace || kind == skind_namespace_extension, "pop_namespace_scope: not a namespace");
    pop_scope();
}

void push_new_top_level_declaration()
{
    depth_innermost_namespace_scope = 0;
    push_scope_full(skind_isolation_boundary, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, spo_new_top_level);
    innermost_function_scope = nullptr;
    depth_innermost_function_scope = -1;
    record_scope_globals_in_effect(top_entry());
}

int push_module_declaration_context(a_scope* scope)
{
    VYQ_CHECK(scope != nullptr, "push_module_declaration_context");
    a_scope_stack_entry* top = top_entry();
    if (top->il_scope == scope) {
        if (top->module_context_count++ == 0) {
            top->saved_construct_pragmas = top->curr_construct_pragmas;
            top->curr_construct_pragmas = nullptr;
        }
        return 0;
    }
    depth_innermost_namespace_scope = 0;
    push_scope_full(skind_isolation_boundary, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, spo_new_top_level);
    innermost_function_scope = nullptr;
    depth_innermost_function_scope = -1;
    inside_local_class = 0;
    top = top_entry();
    top->module_context_count = 1;
    record_scope_globals_in_effect(top);
    if (scope_kind(scope) == sck_namespace) {
        f_push_namespace_extension_scope(static_cast<a_namespace*>(scope->assoc), 0);
        decl_scope_level = depth_innermost_namespace_scope;
    } else {
        decl_scope_level = 0;
    }
    a_scope_pointers_block* below = entry_pointers_block(top_entry());
    push_scope_full(skind_module_context, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, below, 0);
    top = top_entry();
    top->il_scope = scope;
    // VYQ_PENDING("push_lexical_state_stack"): the lexer's state stack comes with the lexer.
    VYQ_CHECK(top->module_context_count > 0 && top->curr_construct_pragmas == nullptr,
              "push_module_declaration_context: count");
    return 1;
}

void pop_module_declaration_context(int pushed)
{
    // VYQ_PENDING("process_deferred_class_fixups_and_instantiations"): no class fixups exist
    // before the class parser.
    if (pushed) {
        // VYQ_PENDING("pop_lexical_state_stack"): the lexer's state stack comes with the lexer.
        pop_scope();
        if (top_entry()->kind == skind_namespace_extension) {
            VYQ_CHECK(top_entry()->module_context_count == 1, "pop_module_declaration_context: count");
            pop_namespace_extension_scope();
        }
        VYQ_CHECK(top_entry()->module_context_count == 1, "pop_module_declaration_context: count");
        pop_scope();
    } else {
        a_scope_stack_entry* top = top_entry();
        VYQ_CHECK(top->module_context_count >= 1 && top->curr_construct_pragmas == nullptr,
                  "pop_module_declaration_context: count");
        top->module_context_count--;
    }
    // VYQ_PENDING("set_active_using_list_scope_depths"): using-directives come with their Part.
}

void push_name_linkage(unsigned linkage)
{
    a_name_linkage_stack_entry* r = avail_name_linkage_stack_entries;
    if (r != nullptr)
        avail_name_linkage_stack_entries = r->next;
    else
        r = static_cast<a_name_linkage_stack_entry*>(alloc_fe(sizeof(a_name_linkage_stack_entry)));
    a_scope_stack_entry* top = top_entry();
    r->linkage_bits = top->f2 & (sf2_name_linkage_mask | sf2_linkage_specified);
    r->next = name_linkage_stack;
    name_linkage_stack = r;
    top->f2 = (top->f2 & ~sf2_name_linkage_mask) | (linkage & 3) << sf2_name_linkage_shift | sf2_linkage_specified;
}

void pop_name_linkage()
{
    a_name_linkage_stack_entry* r = name_linkage_stack;
    VYQ_CHECK(r != nullptr, "pop_name_linkage: empty stack");
    a_scope_stack_entry* top = top_entry();
    top->f2 = (top->f2 & ~(sf2_name_linkage_mask | sf2_linkage_specified)) | r->linkage_bits;
    name_linkage_stack = r->next;
    r->next = avail_name_linkage_stack_entries;
    avail_name_linkage_stack_entries = r;
}

void scope_entry_init()
{
    name_linkage_stack = nullptr;
    avail_name_linkage_stack_entries = nullptr;
}

// ---- Queries -------------------------------------------------------------------------------

a_scope_pointers_block* get_pointers_block_for_scope(a_scope* scope)
{
    switch (scope_kind(scope)) {
    case sck_file:
        VYQ_CHECK(curr_translation_unit != nullptr && curr_translation_unit->file_scope == scope,
                  "get_pointers_block: file scope not found");
        return &file_scope_pointers_block;
    case sck_namespace: {
        auto* ns = static_cast<a_namespace*>(scope->assoc);
        while ((ns->flags & nsf_alias) != 0)
            ns = ns->u.alias_of;
        return &static_cast<a_namespace_symbol_supplement*>(ns->source_corresp.symbol->supplement)->pointers_block;
    }
    default:
        if (scope->stack_depth == -1)
            return nullptr;
        VYQ_CHECK(get_trans_unit_for_scope(scope->number) == curr_translation_unit,
                  "get_pointers_block: wrong trans unit");
        return entry_pointers_block(&scope_stack[scope->stack_depth]);
    }
}

int scope_depth_of_symbol(a_symbol* symbol, int* in_function)
{
    if (symbol->scope_number == file_scope_number)
        return 0;
    if (symbol->scope_number == -1)
        return -1;
    // VYQ_PENDING("scope_depth_of_symbol type and template flags"): local classes of
    // instantiations and variable-template instances come with their Parts.
    if (decl_scope_level >= 0 && scope_stack[decl_scope_level].number == symbol->scope_number) {
        if (depth_innermost_function_scope != -1 || inside_local_class)
            *in_function = 1;
        return decl_scope_level;
    }
    for (int d = depth_scope_stack; d >= 0; d--) {
        a_scope_stack_entry* e = &scope_stack[d];
        if (e->kind == skind_class_reactivation || e->kind == skind_namespace_reactivation)
            continue;
        if (e->number == symbol->scope_number) {
            if (e->function_scope_depth != -1 || (e->f1 & sf1_inside_local_class))
                *in_function = 1;
            return d;
        }
    }
    return -1;
}

int namespace_is_enclosed_by_scope(a_symbol* symbol, a_scope_stack_entry* entry)
{
    if (entry->kind == skind_file)
        return 1;
    if (entry->kind != skind_namespace && entry->kind != skind_namespace_extension)
        return 0;
    // VYQ_PENDING("parent_namespace_for_symbol"): the symbol's own parent stands for it.
    auto* ns = symbol->is_class_member ? nullptr : static_cast<a_namespace*>(symbol->parent);
    while (ns != nullptr) {
        if (ns == entry->assoc_namespace)
            return 1;
        a_scope* parent = ns->source_corresp.parent_scope;
        ns = parent != nullptr && scope_kind(parent) == sck_namespace ? static_cast<a_namespace*>(parent->assoc)
                                                                      : nullptr;
    }
    return 0;
}

int scope_of_class_is_active(a_type* class_type)
{
    for (int d = depth_scope_stack; d >= 0; d = scope_stack[d].next_lookup_depth) {
        a_scope_stack_entry* e = &scope_stack[d];
        if ((e->kind == skind_class || e->kind == skind_class_reactivation) && e->assoc_type == class_type)
            return 1;
    }
    return 0;
}

// The deprecated flag of a source correspondence.
constexpr unsigned scf_deprecated = 0x400;

int in_deprecated_definition()
{
    for (int d = depth_scope_stack; d >= 0; d = scope_stack[d].next_lookup_depth) {
        a_scope_stack_entry* e = &scope_stack[d];
        switch (e->kind) {
        case skind_file:
        case skind_namespace:
        case skind_namespace_extension:
            return 0;
        case skind_class:
        case skind_class_reactivation:
        case skind_enum:
            if (e->assoc_type != nullptr && (e->assoc_type->source_corresp.lower_flags & scf_deprecated))
                return 1;
            break;
        case skind_function:
            if (e->assoc_routine != nullptr && (e->assoc_routine->source_corresp.lower_flags & scf_deprecated))
                return 1;
            break;
        default:
            break;
        }
    }
    return 0;
}

int in_ms_nonreal_class_instantiation()
{
    if (depth_scope_stack < 0 || (top_entry()->f1 & sf1_in_nonreal_instantiation) == 0)
        return 0;
    if (depth_innermost_instantiation_scope < 0)
        return 0;
    a_type* t = scope_stack[depth_innermost_instantiation_scope].assoc_type;
    if (t == nullptr || (type_kind(t) != tk_class && type_kind(t) != tk_struct && type_kind(t) != tk_union))
        return 0;
    return (t->part.class_type.flags3b & 0x20000) != 0;
}

a_scope* get_innermost_function_scope()
{
    if (innermost_function_scope != nullptr || !inside_local_class)
        return innermost_function_scope;
    if (depth_scope_stack <= 0)
        return nullptr;
    for (int d = depth_scope_stack; d >= 0; d = scope_stack[d].next_lookup_depth) {
        a_scope* s = scope_stack[d].il_scope;
        if (s != nullptr && scope_kind(s) == sck_function)
            return s;
    }
    return nullptr;
}

int get_depth_innermost_function_scope()
{
    if (depth_innermost_function_scope != -1 || !inside_local_class)
        return depth_innermost_function_scope;
    for (int d = depth_scope_stack; d >= 0; d = scope_stack[d].next_lookup_depth) {
        if (scope_stack[d].kind == skind_function)
            return d;
    }
    return -1;
}
