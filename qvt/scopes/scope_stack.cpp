// The scope stack and its general push. Every global a push changes is saved in the new entry
// through one table (scope_saved_globals), which the pop restores through again, so a global
// cannot be saved without being restored.
#include "qvt/scopes/scope_stack.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_scope_lists.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_saved_globals.h"
#include "qvt/symbols/template_decl_info.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

a_scope_stack_entry* scope_stack = nullptr;
size_t size_scope_stack = 0;
int depth_scope_stack = -1;

int depth_of_initial_lookup_scope = -1;
int decl_scope_level = -1;
int depth_innermost_function_scope = -1;
a_scope* innermost_function_scope = nullptr;
int depth_innermost_instantiation_scope = -1;
int depth_template_declaration_scope = -1;
int curr_deferred_access_scope = -1;
int inside_local_class = 0;
int depth_innermost_namespace_scope = -1;
int depth_of_innermost_scope_that_affects_access_control = -1;
int num_classes_on_scope_stack = 0;
int non_local_class_fixup_depth = 0;
void* pack_expansion_stack = nullptr;
void* call_op_to_lambda_map = nullptr;
unsigned curr_fp_contract_state = 0;
unsigned curr_fenv_access_state = 0;
unsigned curr_cx_limited_range_state = 0;
an_object_lifetime* curr_object_lifetime = nullptr;
a_scope_pointers_block file_scope_pointers_block;

// Flags of other records that the push reads by value only: the first routine flag word's
// 0x80000 and 0x10 (a function body that leaves the template context of the scopes around
// it), the class type's second flag word's 0x8000 (copied into F1 bit 9).
constexpr unsigned routine_flag_0x80000 = 0x80000u;
constexpr unsigned routine_flag_0x10 = 0x10u;
constexpr unsigned class_flag2_0x8000 = 0x8000u;

// The stack grows by this many entries at a time.
constexpr size_t scope_stack_growth = 30;

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static unsigned stdc_states()
{
    return (curr_fp_contract_state & 3) << sf2_fp_contract_shift |
           (curr_fenv_access_state & 3) << sf2_fenv_access_shift |
           (curr_cx_limited_range_state & 3) << sf2_cx_limited_range_shift;
}

void take_scope_globals_snapshot(a_scope_globals_snapshot* s)
{
    *s = a_scope_globals_snapshot{};
    s->depth_of_initial_lookup_scope = depth_of_initial_lookup_scope;
    s->decl_scope_level = decl_scope_level;
    s->depth_innermost_function_scope = depth_innermost_function_scope;
    s->innermost_function_scope = innermost_function_scope;
    s->depth_innermost_instantiation_scope = depth_innermost_instantiation_scope;
    s->depth_template_declaration_scope = depth_template_declaration_scope;
    s->curr_deferred_access_scope = curr_deferred_access_scope;
    s->inside_local_class = inside_local_class;
    s->depth_innermost_namespace_scope = depth_innermost_namespace_scope;
    s->depth_of_innermost_scope_that_affects_access_control =
        depth_of_innermost_scope_that_affects_access_control;
    s->num_classes_on_scope_stack = num_classes_on_scope_stack;
    s->non_local_class_fixup_depth = non_local_class_fixup_depth;
    s->pack_expansion_stack = pack_expansion_stack;
    s->expr_stack = expr_stack;
    s->curr_object_lifetime = curr_object_lifetime;
    s->curr_il_region_number = curr_il_region_number;
    s->stdc_states = stdc_states();
}

int scope_globals_snapshots_equal(const a_scope_globals_snapshot* a, const a_scope_globals_snapshot* b)
{
    return memcmp(a, b, sizeof(*a)) == 0;
}

// ---- Growth --------------------------------------------------------------------------------

// A new array every time, never grown in place: a pointer to an entry kept across a push is
// then a use of freed memory that the sanitizer build reports.
static void grow_scope_stack()
{
    size_t new_size = size_scope_stack + scope_stack_growth;
    auto* stack = static_cast<a_scope_stack_entry*>(alloc_general(new_size * sizeof(a_scope_stack_entry)));
    if (scope_stack != nullptr) {
        memcpy(static_cast<void*>(stack), scope_stack, size_scope_stack * sizeof(a_scope_stack_entry));
        free_general(scope_stack, size_scope_stack * sizeof(a_scope_stack_entry));
    }
    scope_stack = stack;
    size_scope_stack = new_size;
}

// ---- Helpers on the records of other subsystems ----------------------------------------------

static a_class_symbol_supplement* class_symbol_supplement(a_type* class_type)
{
    a_symbol* sym = class_type->source_corresp.symbol;
    VYQ_CHECK(sym != nullptr && sym->supplement != nullptr, "push_scope_full: class without symbol");
    return static_cast<a_class_symbol_supplement*>(sym->supplement);
}

static bool class_is_closure_type(a_type* class_type)
{
    a_symbol* sym = class_type->source_corresp.symbol;
    return sym != nullptr && sym->supplement != nullptr &&
           (static_cast<a_class_symbol_supplement*>(sym->supplement)->flags_2 & csf2_closure_type) != 0;
}

// The template's mark that its instantiations track pack references (bit 28 of the flags of
// its template supplement).
static bool template_tracks_packs(const a_symbol* template_symbol)
{
    switch (template_symbol->kind) {
    case sk_class_template:
    case sk_function_template:
    case sk_variable_template:
    case sk_concept: {
        auto* t = static_cast<const a_template_symbol_supplement*>(template_symbol->supplement);
        return t != nullptr && (t->flags & (1u << 28)) != 0;
    }
    default:
        // Classes, enumerations and members keep the mark in their own supplements.
        VYQ_PENDING("template supplements of templated entities");
    }
}

bool parent_is_lambda_closure(a_routine* routine, a_type** closure)
{
    a_type* found = nullptr;
    a_scope* parent = routine->source_corresp.parent_scope;
    if ((routine->source_corresp.flags & scf_class_member) && parent != nullptr && scope_kind(parent) == sck_class) {
        auto* class_type = static_cast<a_type*>(parent->assoc);
        if (class_type != nullptr && class_is_closure_type(class_type))
            found = class_type;
    }
    if (closure != nullptr)
        *closure = found;
    return found != nullptr;
}

static a_namespace_symbol_supplement* namespace_symbol_supplement(a_namespace* ns)
{
    a_symbol* sym = ns->source_corresp.symbol;
    VYQ_CHECK(sym != nullptr && sym->supplement != nullptr, "push_scope_full: namespace without symbol");
    return static_cast<a_namespace_symbol_supplement*>(sym->supplement);
}

static void make_file_scope_region_current(a_scope_stack_entry* e)
{
    if (curr_il_region_number != file_scope_region_number)
        switch_il_region(file_scope_region_number);
    e->region_number = file_scope_region_number;
}

// The IL scope of the namespace that encloses ns, or the file scope's.
static a_scope* enclosing_namespace_il_scope(a_namespace* ns)
{
    a_scope* parent = ns->source_corresp.parent_scope;
    if (parent != nullptr && scope_kind(parent) == sck_namespace)
        return parent;
    return scope_stack[0].il_scope;
}

// The IL scope of the class or namespace a symbol is a member of, or null for neither.
static a_scope* membership_il_scope(a_symbol* sym)
{
    if (sym == nullptr || sym->parent == nullptr)
        return nullptr;
    if (sym->is_class_member) {
        a_type* cls = skip_typerefs_not_dependent_decltypes(static_cast<a_type*>(sym->parent));
        return cls->part.class_type.supplement != nullptr ? cls->part.class_type.supplement->scope : nullptr;
    }
    auto* ns = static_cast<a_namespace*>(sym->parent);
    return (ns->flags & nsf_alias) != 0 ? nullptr : ns->u.scope;
}

a_scope* ensure_entry_il_scope(int depth)
{
    return ensure_il_scope_exists(&scope_stack[depth]);
}

// A scope in file-scope memory whose parent lives in a function's region: the function keeps
// the reference, so that the file scope never points into memory freed with the function.
static void make_local_scope_ref(a_scope* parent, a_scope* scope)
{
    a_scope* f = innermost_function_scope;
    VYQ_CHECK(f != nullptr, "make_local_scope_ref: no function scope");
    auto* routine = static_cast<a_routine*>(f->assoc);
    int saved = curr_il_region_number;
    curr_il_region_number = routine != nullptr && routine->region_number > 0 ? routine->region_number : saved;
    a_local_scope_ref* ref = alloc_local_scope_ref();
    curr_il_region_number = saved;
    ref->scope = parent;
    ref->word = iek_scope;
    ref->entity = scope;
    ref->next = f->local_scope_refs;
    f->local_scope_refs = ref;
    scope->parent = nullptr;
}

static void set_parent_scope_on_push(int depth)
{
    a_scope_stack_entry* e = &scope_stack[depth];
    a_scope* scope = e->il_scope;
    if (!is_cplusplus()) {
        VYQ_CHECK(decl_scope_level >= 0, "set_parent_scope_on_push: no parent");
        scope->parent = ensure_entry_il_scope(decl_scope_level);
        if (il_entry_is_file_scope(scope) && !il_entry_is_file_scope(scope->parent))
            make_local_scope_ref(scope->parent, scope);
        return;
    }
    switch (scope_kind(scope)) {
    case sck_namespace:
        scope->parent = enclosing_namespace_il_scope(e->assoc_namespace);
        return;
    case sck_class:
    case sck_scoped_enum:
    case sck_function: {
        a_symbol* sym = nullptr;
        if (e->assoc_type != nullptr)
            sym = e->assoc_type->source_corresp.symbol;
        else if (e->assoc_routine != nullptr)
            sym = e->assoc_routine->source_corresp.symbol;
        a_scope* parent = membership_il_scope(sym);
        if (parent == nullptr && scope_kind(scope) != sck_function && depth_innermost_function_scope != -1 &&
            decl_scope_level > 0) {
            // A local class or enum: its parent is the block that declares it, reached through
            // the function when the class lives in file-scope memory.
            a_scope_kind_t k = scope_stack[decl_scope_level].kind;
            if (k == skind_block || k == skind_condition || k == skind_function) {
                parent = k == skind_function ? scope_stack[decl_scope_level].il_scope
                                             : ensure_entry_il_scope(decl_scope_level);
                if (il_entry_is_file_scope(scope) && !il_entry_is_file_scope(parent)) {
                    make_local_scope_ref(parent, scope);
                    return;
                }
                scope->parent = parent;
                return;
            }
            VYQ_PENDING("local classes outside blocks");
        }
        scope->parent = parent != nullptr ? parent : scope_stack[0].il_scope;
        return;
    }
    default:
        VYQ_ICE("set_parent_scope_on_push: bad scope kind");
    }
}

// 0: a region of the function's own; the enclosing function's region for a member function of
// a local class.
static int get_enclosing_memory_region(a_routine*)
{
    // VYQ_PENDING("local class member regions"): without local classes with member function
    // bodies every function gets a region of its own.
    return 0;
}

// ---- The push ------------------------------------------------------------------------------

static bool keeps_given_number(a_scope_kind_t kind, int number)
{
    switch (kind) {
    case skind_function_prototype:
    case skind_block:
    case skind_template_declaration:
    case skind_condition:
    case skind_function:
        return number != -1;
    case skind_file:
    case skind_namespace_extension:
    case skind_namespace_reactivation:
    case skind_class_reactivation:
    case skind_template_instantiation:
        return true;
    default:
        return false;
    }
}

static bool starts_fresh_context(a_scope_kind_t kind)
{
    return kind == skind_file || kind == skind_template_instantiation ||
           kind == skind_isolation_boundary || kind == skind_pragma_rescan;
}

// Step 5: the IL scope and region by kind; whether the IL scope counts as new.
static bool set_il_scope_and_region(int depth, a_scope_kind_t kind, unsigned options)
{
    a_scope_stack_entry* e = &scope_stack[depth];
    int previous_region = depth > 0 ? scope_stack[depth - 1].region_number : curr_il_region_number;
    switch (kind) {
    case skind_file:
        e->il_scope = curr_translation_unit != nullptr ? curr_translation_unit->file_scope : nullptr;
        if (e->il_scope != nullptr)
            e->il_scope->stack_depth = depth;
        make_file_scope_region_current(e);
        return false;
    case skind_function_prototype:
    case skind_template_instantiation:
    case skind_isolation_boundary:
        make_file_scope_region_current(e);
        e->il_scope = nullptr;
        return false;
    case skind_block:
    case skind_condition:
        e->region_number = previous_region;
        return false;
    case skind_namespace:
    case skind_namespace_extension: {
        make_file_scope_region_current(e);
        a_namespace* ns = e->assoc_namespace;
        VYQ_CHECK(ns != nullptr, "push_scope_full: no namespace");
        if (kind == skind_namespace) {
            a_scope* s = alloc_scope(sck_namespace, e->number, nullptr);
            s->assoc = ns;
            ns->u.scope = s;
            e->il_scope = s;
            return true;
        }
        e->il_scope = ns->u.scope;
        return false;
    }
    case skind_class: {
        VYQ_CHECK(e->assoc_type != nullptr, "push_scope_full: no class type");
        a_type* cls = skip_typerefs_not_dependent_decltypes(e->assoc_type);
        e->assoc_type = cls;
        make_file_scope_region_current(e);
        class_symbol_supplement(cls)->scope_number = e->number;
        a_class_type_supplement* cs = cls->part.class_type.supplement;
        a_scope* s = cs != nullptr ? cs->scope : nullptr;
        if (s != nullptr) {
            VYQ_CHECK((s->kind_and_flags & scf_placeholder) != 0 && scope_kind(s) == sck_class,
                      "push_scope_full: bad prepared scope");
            s->kind_and_flags &= ~scf_placeholder;
            s->number = e->number;
        } else {
            s = alloc_scope(sck_class, e->number, nullptr);
            if (cs != nullptr)
                cs->scope = s;
        }
        s->stack_depth = depth;
        e->il_scope = s;
        return true;
    }
    case skind_template_declaration:
        e->region_number = previous_region;
        if (prototype_instantiations_in_il && (options & spo_no_template_il_scope) == 0)
            e->il_scope = alloc_scope(skind_template_declaration, e->number, nullptr);
        return false;
    case skind_enum:
        make_file_scope_region_current(e);
        e->il_scope = alloc_scope(sck_scoped_enum, e->number, nullptr);
        e->il_scope->stack_depth = depth;
        return true;
    case skind_function:
        if ((options & spo_reactivate) != 0) {
            VYQ_CHECK(e->assoc_routine != nullptr, "push_scope_full: no routine");
            VYQ_PENDING("reactivated function scopes");
        }
        e->il_scope = new_function_scope(e->number, e->assoc_routine,
                                         get_enclosing_memory_region(e->assoc_routine));
        e->il_scope->stack_depth = depth;
        e->region_number = curr_il_region_number;
        return true;
    default: // 5, 7, 11, 12, 13
        e->region_number = previous_region;
        e->il_scope = nullptr;
        return false;
    }
}

static unsigned copy_bits(unsigned to, unsigned from, unsigned mask)
{
    return (to & ~mask) | (from & mask);
}

a_scope* push_scope_full(a_scope_kind_t kind, int number, a_type* assoc_type, a_routine* assoc_routine,
                         a_namespace* assoc_namespace, a_symbol* assoc_symbol,
                         a_symbol* template_symbol, a_template_arg* template_args,
                         a_template_decl_info* decl_info, an_object_lifetime* lifetime,
                         a_scope* il_scope, a_scope_pointers_block* pointers_block, unsigned options)
{
    bool cplusplus = is_cplusplus();
    // 1, 2
    if ((size_t)(depth_scope_stack + 1) == size_scope_stack)
        grow_scope_stack();
    int depth = ++depth_scope_stack;
    a_scope_stack_entry* e = &scope_stack[depth];
    memset(static_cast<void*>(e), 0, sizeof(*e));
    a_scope_stack_entry* prev = depth > 0 ? &scope_stack[depth - 1] : nullptr;
#ifndef NDEBUG
    take_scope_globals_snapshot(&e->globals_at_push);
#endif
    // 3
    e->number = keeps_given_number(kind, number) ? number : take_next_scope_number();
    // 4
    e->saved_region_number = curr_il_region_number;
    e->kind = kind;
    e->assoc_type = assoc_type;
    e->assoc_routine = assoc_routine;
    e->assoc_namespace = assoc_namespace;
    e->il_scope = il_scope;
    // 5
    bool il_scope_is_new = set_il_scope_and_region(depth, kind, options);
    assoc_type = e->assoc_type;
    // 6
    if (inside_local_class)
        e->f1 |= sf1_inside_local_class;
    if (options & spo_bit_0)
        e->f2 |= sf2_bit_19;
    if (options & spo_bit_10)
        e->f2 |= sf2_bit_4;
    if (options & spo_bit_16)
        e->f3 |= sf3_bit_23;
    if (options & spo_bit_20)
        e->f1 |= sf1_bit_11;
    if (options & spo_bit_21)
        e->f3 |= sf3_bit_15;
    if (kind == skind_file && record_form_of_name_reference)
        e->f1 |= sf1_bit_6;
    // 7
    if (starts_fresh_context(kind) || prev == nullptr) {
        e->decl_seq_counter_ptr = &decl_seq_counter;
        if (implicit_typename_enabled)
            e->f2 |= sf2_implicit_typename;
    } else {
        e->decl_seq_counter_ptr = prev->decl_seq_counter_ptr;
        e->f2 = copy_bits(e->f2, prev->f2, sf2_context_bits);
        e->f3 = copy_bits(e->f3, prev->f3, sf3_context_bits | sf3_bit_18);
        if (kind != skind_class && kind != skind_class_reactivation && kind != skind_function)
            e->f3 = copy_bits(e->f3, prev->f3, sf3_bit_16 | sf3_bit_20);
    }
    // 8
    e->f3 &= ~(sf3_bits_27_28 | sf3_transparent_instantiation);
    if (options & spo_bit_12)
        e->f3 |= sf3_transparent_instantiation;
    // 9
    if (prev != nullptr && prev->module_context_count > 0)
        e->module_context_count = 1;
    // 10
    if (options & spo_reactivate)
        e->f2 |= sf2_reactivated;
    // 11
    save_scope_globals(e);
    e->assoc_symbol = assoc_symbol;
    e->template_symbol = template_symbol;
    e->template_args = template_args;
    e->position = error_position;
    e->template_decl_info = decl_info;
    e->rescan_access_control_depth = -1;
    e->next_lookup_depth = -1;
    e->context_namespace_depth = -1;
    e->context_decl_depth = -1;
    e->orig_depth = -1;
    e->orig_access_control_depth = -1;
    e->f2 |= stdc_states();
    // 12
    if (e->il_scope != nullptr) {
        if (il_scope_is_new)
            set_parent_scope_on_push(depth);
        if (e->il_scope->stack_depth == -1)
            e->il_scope->stack_depth = depth;
    }
    // 13
    if (kind == skind_isolation_boundary) {
        e->next_lookup_depth = 0;
        if (options & spo_new_top_level) {
            depth_innermost_instantiation_scope = -1;
            depth_template_declaration_scope = -1;
            curr_deferred_access_scope = -1;
            depth_of_innermost_scope_that_affects_access_control = -1;
        }
    } else if (depth != 0) {
        e->next_lookup_depth = depth_of_initial_lookup_scope;
    }
    depth_of_initial_lookup_scope = depth;
    // 14
    if (assoc_type != nullptr && e->il_scope != nullptr)
        e->il_scope->assoc = assoc_type;
    // 15
    bool type_instantiation = kind == skind_template_instantiation && assoc_symbol != nullptr &&
                              assoc_symbol->kind == sk_type;
    bool moves;
    if (kind == skind_pragma_rescan) {
        moves = false;
    } else if (cplusplus) {
        moves = kind != skind_namespace_reactivation && kind != skind_class_reactivation &&
                kind != skind_template_instantiation && kind != skind_isolation_boundary &&
                kind != skind_module_context && kind != skind_access_context;
    } else {
        moves = kind != skind_class;
    }
    if (type_instantiation && (options & (spo_prototype_instantiation | spo_nonreal_instantiation)))
        moves = true;
    bool strict_template_params = false;
    if (moves) {
        if (depth_innermost_instantiation_scope >= 0 && decl_scope_level < depth_innermost_instantiation_scope &&
            !type_instantiation) {
            a_symbol* t = scope_stack[depth_innermost_instantiation_scope].template_symbol;
            strict_template_params = t != nullptr && t->kind != sk_static_data_member;
        }
        decl_scope_level = depth;
    }
    // 16
    if (kind == skind_file) {
        if (options & spo_reactivate)
            e->f1 |= sf1_complex_lookup_context;
    } else {
        bool complex = false;
        if (cplusplus) {
            complex = kind == skind_namespace_extension || kind == skind_namespace_reactivation ||
                      kind == skind_class_reactivation || kind == skind_template_instantiation ||
                      (kind == skind_class && assoc_type->part.class_type.supplement != nullptr &&
                       assoc_type->part.class_type.supplement->base_classes != nullptr);
        }
        if (complex || (prev != nullptr && (prev->f1 & sf1_complex_lookup_context)))
            e->f1 |= sf1_complex_lookup_context;
        if (prev != nullptr)
            e->f1 = copy_bits(e->f1, prev->f1, sf1_bit_6);
    }
    // 17
    if (cplusplus) {
        if (kind == skind_class_reactivation) {
            VYQ_CHECK(assoc_type != nullptr, "push_scope_full: no class type");
            if (assoc_type->kind_and_flags & tf_incomplete)
                e->f2 |= sf2_class_incomplete;
            if (options & spo_bit_22)
                e->f3 |= sf3_bit_17;
        }
        if (kind == skind_template_declaration || kind == skind_template_instantiation ||
            kind == skind_isolation_boundary || kind == skind_pragma_rescan ||
            (kind == skind_class && class_is_closure_type(assoc_type))) {
            e->f1 |= sf1_template_context;
        } else if (kind != skind_file && prev != nullptr) {
            e->f1 = copy_bits(e->f1, prev->f1, sf1_template_context);
        }
        if (kind == skind_class || kind == skind_class_reactivation) {
            num_classes_on_scope_stack++;
            if (depth_innermost_function_scope != -1) {
                inside_local_class = 1;
                e->f1 |= sf1_inside_local_class;
            }
            VYQ_CHECK(assoc_type != nullptr, "push_scope_full: no class type");
            if (assoc_type->part.class_type.flags3b & class_flag2_0x8000)
                e->f1 |= sf1_bit_9;
        }
        if (kind != skind_file && prev != nullptr)
            e->f1 |= prev->f1 & sf1_bit_9;
        const unsigned instantiation_bits = sf1_in_prototype_instantiation | sf1_in_nonreal_instantiation |
                                            sf1_bit_12 | sf1_bit_10 | sf1_packs_tracked;
        if (kind == skind_template_instantiation) {
            if (depth_innermost_instantiation_scope != -1 || (e->f2 & sf2_bit_19) == 0)
                e->f2 |= sf2_dependent_instantiation;
            depth_innermost_instantiation_scope = depth;
            VYQ_CHECK(decl_info != nullptr, "push_scope_full: no template declaration info");
            if (decl_info->parameter_symbols != nullptr)
                VYQ_PENDING("update_template_param_symbols");
            e->function_scope_depth = -1;
            innermost_function_scope = nullptr;
            depth_innermost_function_scope = -1;
            if (options & spo_prototype_instantiation)
                e->f1 |= sf1_in_prototype_instantiation;
            if (options & spo_nonreal_instantiation)
                e->f1 |= sf1_in_nonreal_instantiation;
            if (options & spo_bit_13)
                e->f1 |= sf1_bit_12;
            if (options & spo_bit_17)
                e->f1 |= sf1_bit_10;
            if (template_symbol != nullptr && (e->f3 & sf3_transparent_instantiation) == 0 &&
                (template_tracks_packs(template_symbol) || (prev != nullptr && (prev->f1 & sf1_packs_tracked))))
                e->f1 |= sf1_packs_tracked;
            if ((template_symbol != nullptr && template_symbol->kind == sk_static_data_member) || type_instantiation)
                strict_template_params = true;
            // The least declaration info lists no non-dependent calls and no pack expansions.
            e->nondependent_call_cursor = nullptr;
            e->decl_info_extra = nullptr;
        } else if (kind == skind_function && assoc_routine != nullptr &&
                   (assoc_routine->flags[0] & routine_flag_0x80000) != 0 && (assoc_routine->flags[0] & routine_flag_0x10) == 0) {
            e->f1 &= ~instantiation_bits;
        } else if (kind != skind_file && kind != skind_isolation_boundary && prev != nullptr) {
            e->f1 = copy_bits(e->f1, prev->f1, instantiation_bits);
            e->f3 = copy_bits(e->f3, prev->f3, sf3_transparent_instantiation);
        }
        if (strict_template_params)
            e->f1 |= sf1_hides_template_params_strictly;
    } else if (strict_template_params) {
        e->f1 |= sf1_hides_template_params_strictly;
    }
    // 18
    if (kind == skind_function) {
        e->function_scope_depth = depth;
        innermost_function_scope = e->il_scope;
        depth_innermost_function_scope = depth;
        // VYQ_PENDING("routine_might_exist_in_multiple_copies"): F2 bit 15 stays clear until
        // the IL core answers it; nothing reads it yet.
    } else if (kind == skind_file) {
        e->namespace_scope_depth = depth;
        depth_innermost_namespace_scope = depth;
    }
    if (kind == skind_namespace || kind == skind_namespace_extension ||
        (cplusplus && (kind == skind_class || kind == skind_class_reactivation))) {
        e->function_scope_depth = -1;
        innermost_function_scope = nullptr;
        depth_innermost_function_scope = -1;
    }
    // 19
    if (!cplusplus) {
        e->f2 = (e->f2 & ~(sf2_name_linkage_mask | sf2_linkage_specified)) | 3u << sf2_name_linkage_shift;
    } else if (kind == skind_file) {
        e->f2 = (e->f2 & ~(sf2_name_linkage_mask | sf2_linkage_specified)) | 2u << sf2_name_linkage_shift;
    } else if (kind == skind_template_instantiation) {
        e->f2 = (e->f2 & ~(sf2_name_linkage_mask | sf2_linkage_specified)) |
                (decl_info->name_linkage & 3u) << sf2_name_linkage_shift;
    } else if (prev != nullptr) {
        e->f2 = copy_bits(e->f2, prev->f2, sf2_name_linkage_mask | sf2_linkage_specified);
    }
    // 20
    if (cplusplus) {
        if (kind == skind_class || kind == skind_class_reactivation || kind == skind_access_context ||
            kind == skind_function ||
            (kind == skind_template_instantiation && (options & spo_bit_12) == 0) ||
            (kind == skind_isolation_boundary && (options & spo_new_top_level))) {
            depth_of_innermost_scope_that_affects_access_control = depth;
        }
        switch (kind) {
        case skind_file:
        case skind_block:
        case skind_namespace:
        case skind_namespace_extension:
        case skind_isolation_boundary:
        case skind_module_context:
        case skind_pragma_rescan:
            curr_deferred_access_scope = depth;
            break;
        case skind_class:
            if (!class_is_closure_type(assoc_type))
                curr_deferred_access_scope = depth;
            break;
        case skind_class_reactivation:
            if (options & spo_deferred_access_scope)
                curr_deferred_access_scope = depth;
            break;
        case skind_template_instantiation:
            if ((options & spo_bit_0) == 0)
                curr_deferred_access_scope = depth;
            break;
        case skind_function:
            // VYQ_PENDING("routine flag 0x800"): lambdas' bodies come with the lambda parser.
            curr_deferred_access_scope = depth;
            break;
        default:
            break;
        }
        if (kind == skind_template_declaration) {
            depth_template_declaration_scope = depth;
            e->template_decl_scope_depth = depth;
            if (gnu_bases_operators_enabled)
                e->f1 |= sf1_packs_tracked;
        } else if ((kind == skind_isolation_boundary || kind == skind_template_instantiation) &&
                   (options & spo_bit_0) == 0) {
            depth_template_declaration_scope = -1;
            e->template_decl_scope_depth = -1;
        }
        if ((kind == skind_template_declaration && (options & spo_keep_pack_expansion_stack) == 0) ||
            kind == skind_template_instantiation) {
            e->saved_pack_expansion_stack = pack_expansion_stack;
            pack_expansion_stack = nullptr;
        }
        if (kind == skind_template_declaration || (options & spo_bit_11)) {
            e->f1 |= sf1_bit_8 | sf1_bit_6;
        } else if ((kind == skind_function_prototype || kind == skind_namespace_reactivation ||
                    kind == skind_class_reactivation) &&
                   prev != nullptr) {
            e->f1 = copy_bits(e->f1, prev->f1, sf1_bit_8);
        }
        if (kind == skind_namespace || kind == skind_namespace_extension ||
            kind == skind_namespace_reactivation) {
            a_namespace_symbol_supplement* ns = namespace_symbol_supplement(assoc_namespace);
            e->pointers_block = &ns->pointers_block;
            if (kind != skind_namespace_reactivation) {
                if (ns->flags & (1u << 30))
                    e->f2 |= sf2_bit_31;
                e->namespace_scope_depth = depth;
                depth_innermost_namespace_scope = depth;
            }
            if (kind != skind_namespace) {
                e->unnamed_entity_count = ns->unnamed_entity_count;
                e->closure_type_count = ns->closure_type_count;
            }
        }
        if (kind == skind_template_instantiation || kind == skind_pragma_rescan || kind == skind_function)
            expr_stack = nullptr;
    } else if (kind == skind_namespace || kind == skind_namespace_extension) {
        e->namespace_scope_depth = depth;
        depth_innermost_namespace_scope = depth;
    }
    // 21
    a_scope_pointers_block* chosen = e->pointers_block;
    if (kind == skind_class) {
        chosen = &class_symbol_supplement(assoc_type)->pointers_block;
    } else if (kind == skind_class_reactivation) {
        // The entry keeps its own lists but finds the class's members through its table.
        VYQ_CHECK(assoc_type != nullptr, "push_scope_full: no class type");
        e->own_pointers_block.lookup_table = class_symbol_supplement(assoc_type)->pointers_block.lookup_table;
    } else if (kind == skind_file) {
        chosen = &file_scope_pointers_block;
    } else if (pointers_block != nullptr) {
        chosen = pointers_block;
    }
    e->pointers_block = chosen;
    VYQ_CHECK(pointers_block == nullptr || chosen == pointers_block, "push_scope_full: bad pointers block");
    // 22
    if (cplusplus) {
        if (lifetime != nullptr) {
            curr_object_lifetime = lifetime;
            e->object_lifetime = lifetime;
        } else {
            // VYQ_PENDING("push_or_repush_object_lifetime"): the IL core opens no lifetimes
            // yet; the entry records the current one, which its pop makes current again.
            e->object_lifetime = curr_object_lifetime;
        }
        if (kind == skind_block && prev != nullptr)
            e->f1 |= prev->f1 & sf1_bit_1;
        if (kind == skind_condition) {
            VYQ_CHECK(curr_il_region_number != file_scope_region_number,
                      "push_scope_full: bad region number for condition");
            if (e->il_scope == nullptr) {
                e->il_scope = alloc_scope(sck_statement, e->number, nullptr);
                e->il_scope->stack_depth = depth;
            }
        }
    }
    record_scope_globals_in_effect(e);
    return e->il_scope;
}

// ---- Initialisation ------------------------------------------------------------------------

void scope_stk_one_time_init()
{
    // VYQ_PENDING("scope stack precompiled-header variables"): the module's free lists come
    // with the modules that use them; precompiled headers are not built.
    f_register_trans_unit_variable(&scope_stack, sizeof(scope_stack), 0);
    f_register_trans_unit_variable(&size_scope_stack, sizeof(size_scope_stack), 0);
    f_register_trans_unit_variable(&depth_scope_stack, sizeof(depth_scope_stack), 0);
    f_register_trans_unit_variable(&depth_of_initial_lookup_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&decl_scope_level, sizeof(int), 0);
    f_register_trans_unit_variable(&depth_innermost_function_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&innermost_function_scope, sizeof(innermost_function_scope), 0);
    f_register_trans_unit_variable(&depth_innermost_instantiation_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&depth_template_declaration_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&curr_deferred_access_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&inside_local_class, sizeof(int), 0);
    f_register_trans_unit_variable(&non_local_class_fixup_depth, sizeof(int), 0);
    f_register_trans_unit_variable(&depth_innermost_namespace_scope, sizeof(int), 0);
    f_register_trans_unit_variable(&depth_of_innermost_scope_that_affects_access_control, sizeof(int), 0);
    f_register_trans_unit_variable(&num_classes_on_scope_stack, sizeof(int), 0);
    f_register_trans_unit_variable(&pack_expansion_stack, sizeof(pack_expansion_stack), 0);
    f_register_trans_unit_variable(&call_op_to_lambda_map, sizeof(call_op_to_lambda_map), 0);
    f_register_trans_unit_variable(&file_scope_pointers_block, sizeof(file_scope_pointers_block), 0);
}

void scope_stk_init()
{
    depth_of_innermost_scope_that_affects_access_control = -1;
    depth_of_initial_lookup_scope = -1;
    num_classes_on_scope_stack = 0;
    non_local_class_fixup_depth = 0;
    scope_pop_init();
    scope_entry_init();
}

void scope_stk_trans_unit_init()
{
    // The array of the previous unit stays with that unit's saved variables.
    scope_stack = nullptr;
    size_scope_stack = 0;
    depth_scope_stack = -1;
    depth_of_initial_lookup_scope = -1;
    decl_scope_level = -1;
    depth_innermost_function_scope = -1;
    innermost_function_scope = nullptr;
    depth_innermost_instantiation_scope = -1;
    depth_template_declaration_scope = -1;
    curr_deferred_access_scope = -1;
    depth_innermost_namespace_scope = -1;
    depth_of_innermost_scope_that_affects_access_control = -1;
    inside_local_class = 0;
    num_classes_on_scope_stack = 0;
    pack_expansion_stack = nullptr;
    file_scope_pointers_block = a_scope_pointers_block{};
    // VYQ_PENDING("call_op_to_lambda_map"): the pointer map comes with lambdas, its only user.
    call_op_to_lambda_map = nullptr;
}
