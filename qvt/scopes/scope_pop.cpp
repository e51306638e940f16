// Closing scopes. Every pop goes through pop_scope_full, which restores the globals through the
// same table the push saved them with; debug builds compare all scope globals with their values
// at the push afterwards.
#include "qvt/scopes/scope_pop.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_scope_lists.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_saved_globals.h"
#include "qvt/symbols/lookup.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/symbols/template_decl_info.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"
#include "support/pending.h"

a_name_hidden_by_old_for_init* avail_names_hidden_by_old_for_init;

void scope_pop_init()
{
    avail_names_hidden_by_old_for_init = nullptr;
}

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static bool is_block_like(a_scope_kind_t kind)
{
    return kind == skind_block || kind == skind_condition || kind == skind_function;
}

// ---- The symbol pass -------------------------------------------------------------------------

static bool is_tag_or_injected_class_name(const a_symbol* s)
{
    return s->kind == sk_class_or_struct_tag || s->kind == sk_union_tag || s->kind == sk_enum_tag ||
           (s->kind == sk_type && s->is_injected_class_name);
}

// The end-of-scope checks of one symbol.
static void end_of_scope_symbol_check(a_symbol*, a_scope_kind_t, a_routine*)
{
    // VYQ_PENDING("end_of_scope_symbol_check"): the unused and unreferenced diagnostics come
    // with the end-of-scope checks; skipping them reports less and changes nothing else.
}

void wrapup_scope(a_scope* scope, a_scope_kind_t kind, a_scope_pointers_block* block, int namespace_wrapup,
                  int keep_symbol_list, unsigned options)
{
    // 1: a reactivated block finds its symbols again through its IL scope.
    if (scope != nullptr && is_block_like(kind) && !keep_symbol_list) {
        // VYQ_PENDING("IL scope symbol list"): the IL scope has no field for it yet; the block's
        // own list keeps the symbols for push_block_reactivation_scope.
    }
    if (allow_anachronisms && depth_innermost_namespace_scope == 0 && kind == skind_class)
        VYQ_PENDING("anachronism nested types");
    if (namespace_wrapup && kind == skind_file) {
        // VYQ_PENDING("process_alias_fixup_list"): namespace aliases come with declarations.
    }
    if (kind != skind_namespace_extension && kind != skind_namespace_reactivation &&
        kind != skind_module_context) {
        a_routine* routine = kind == skind_function && scope != nullptr ? static_cast<a_routine*>(scope->assoc)
                                                                       : nullptr;
        for (a_symbol* s = block->first_symbol; s != nullptr;) {
            a_symbol* next = s->next_in_scope;
            bool check = true;
            if (kind == skind_function_prototype && !is_tag_or_injected_class_name(s))
                check = false;
            if (kind == skind_template_instantiation ||
                ((kind == skind_namespace || kind == skind_file) && !namespace_wrapup) ||
                (kind == skind_block && (options & spop_unchecked_block)))
                check = false;
            if (check)
                end_of_scope_symbol_check(s, kind, routine);
            bool removable = s->kind != sk_extern_variable && s->kind != sk_extern_routine &&
                             !((kind == skind_file || kind == skind_namespace) && namespace_wrapup);
            if (removable) {
                unlink_symbol_from_symbol_table(s);
                if (kind == skind_class || kind == skind_template_declaration || kind == skind_enum ||
                    kind == skind_file || kind == skind_namespace)
                    add_symbol_to_inactive_list(s);
            }
            s = next;
        }
    }
    if (kind != skind_namespace && kind != skind_file) {
        for (a_symbol* s = block->first_synthesized_symbol; s != nullptr; s = s->next_in_scope) {
            if (s->not_on_header_chain)
                continue;
            a_symbol** link = &s->header->special_symbols;
            while (*link != nullptr && *link != s)
                link = &(*link)->next;
            VYQ_CHECK(*link == s, "wrapup_scope: synth sym not on list");
            *link = s->next;
        }
    }
    // VYQ_PENDING("check_referenced_member_functions"), VYQ_PENDING("perform_scheduled_routine_moves"):
    // both come with the class parser and the IL's routine moves; without them nothing is moved
    // or reported.
}

void wrapup_namespace_scopes(a_scope* scope)
{
    for (a_namespace* ns = scope->namespaces; ns != nullptr; ns = ns->next) {
        a_scope* s = (ns->flags & nsf_alias) == 0 ? ns->u.scope : nullptr;
        if (s == nullptr || get_trans_unit_for_scope(s->number) != curr_translation_unit)
            continue;
        wrapup_scope(s, skind_namespace, get_pointers_block_for_scope(s), 1, 0, 0);
        wrapup_namespace_scopes(s);
    }
}

// ---- Old for-init scoping --------------------------------------------------------------------

static void record_names_hidden_by_old_for_init(a_symbol* first)
{
    a_scope_stack_entry* top = &scope_stack[depth_scope_stack];
    VYQ_CHECK(top->kind == skind_block || top->kind == skind_function, "record_names_hidden: bad scope");
    for (a_symbol* s = first; s != nullptr; s = s->next_in_scope) {
        a_symbol_locator locator;
        make_locator_for_symbol(s, &locator);
        locator.symbol = nullptr;
        a_symbol* found = normal_id_lookup(&locator, 0);
        if (found == nullptr || found->scope_number == top->number)
            continue;
        bool known = false;
        for (a_name_hidden_by_old_for_init* r = top->names_hidden_by_old_for_init; r != nullptr; r = r->next)
            known |= r->hidden_symbol == found;
        if (known)
            continue;
        a_name_hidden_by_old_for_init* r = avail_names_hidden_by_old_for_init;
        if (r != nullptr)
            avail_names_hidden_by_old_for_init = r->next;
        else
            r = static_cast<a_name_hidden_by_old_for_init*>(alloc_fe(sizeof(*r)));
        r->hidden_symbol = found;
        r->hiding_symbol = s;
        r->saved_hidden_flag = found->hidden_under_old_for_init;
        found->hidden_under_old_for_init = 1;
        r->next = top->names_hidden_by_old_for_init;
        top->names_hidden_by_old_for_init = r;
    }
}

void report_for_init_difference(a_symbol* symbol, const a_source_position* position)
{
    for (int d = depth_scope_stack; d >= 0; d = scope_stack[d].next_lookup_depth) {
        for (a_name_hidden_by_old_for_init* r = scope_stack[d].names_hidden_by_old_for_init; r != nullptr;
             r = r->next) {
            if (r->hidden_symbol == symbol) {
                general_diagnostic(es_warning, ec_hidden_by_old_for_init, position, nullptr, nullptr, symbol,
                                   r->hiding_symbol, nullptr, nullptr, nullptr, nullptr, nullptr);
                return;
            }
        }
    }
    VYQ_CHECK(depth_innermost_instantiation_scope != -1, "report_for_init_difference: no record");
}

void report_excessive_rescan_depth()
{
    int depth = depth_innermost_instantiation_scope;
    if (depth >= 0 && (scope_stack[depth].f3 & sf3_rescan_depth_reported))
        return;
    while (depth >= 0 && (scope_stack[depth].f3 & sf3_transparent_instantiation)) {
        a_scope_stack_entry* e = &scope_stack[depth];
        e->f3 |= sf3_rescan_depth_reported;
        e->f2 &= ~sf2_rescan_instantiation;
        depth = depth > 0 ? scope_stack[depth - 1].saved_instantiation_scope_depth : -1;
    }
    pos_diagnostic(es_error, ec_excessive_rescan_depth, &error_position);
}

static void release_names_hidden_by_old_for_init(a_scope_stack_entry* e)
{
    a_name_hidden_by_old_for_init* r = e->names_hidden_by_old_for_init;
    while (r != nullptr) {
        a_name_hidden_by_old_for_init* next = r->next;
        r->hidden_symbol->hidden_under_old_for_init = r->saved_hidden_flag;
        r->hidden_symbol = nullptr;
        r->hiding_symbol = nullptr;
        r->next = avail_names_hidden_by_old_for_init;
        avail_names_hidden_by_old_for_init = r;
        r = next;
    }
    e->names_hidden_by_old_for_init = nullptr;
}

// ---- The pop ---------------------------------------------------------------------------------

static void pop_scope_stack_entry(const a_scope_stack_entry* popped)
{
    depth_scope_stack--;
    if (popped->saved_region_number != popped->region_number && popped->saved_region_number != 0)
        switch_il_region(popped->saved_region_number);
    restore_scope_globals(popped, depth_scope_stack >= 0 ? &scope_stack[depth_scope_stack] : nullptr);
}

// Scopes made inside an entry become children of its IL scope; an entry without one passes
// them to the entry below, except a prototype, which makes its scope to keep them.
static void hand_over_child_scopes(int depth)
{
    a_scope_stack_entry* e = &scope_stack[depth];
    if (e->il_scope == nullptr && e->kind == skind_function_prototype &&
        !(depth > 0 && scope_stack[depth - 1].kind == skind_function_prototype))
        ensure_il_scope_exists(e);
    if (e->il_scope != nullptr) {
        a_scope** link = &e->il_scope->nested_scopes;
        while (*link != nullptr)
            link = &(*link)->next;
        *link = e->child_scopes;
    } else {
        VYQ_CHECK(depth > 0, "pop_scope: child scopes at the bottom");
        a_scope_stack_entry* below = &scope_stack[depth - 1];
        if (below->child_scopes == nullptr)
            below->child_scopes = e->child_scopes;
        else
            below->child_scopes_tail->next = e->child_scopes;
        below->child_scopes_tail = e->child_scopes_tail;
    }
    e->child_scopes = nullptr;
    e->child_scopes_tail = nullptr;
}

void pop_scope_full(unsigned options)
{
    VYQ_CHECK(depth_scope_stack >= 0, "pop_scope: empty scope stack");
    int depth = depth_scope_stack;
    a_scope_stack_entry* e = &scope_stack[depth];
    a_scope_kind_t kind = e->kind;
    a_scope_pointers_block* block = entry_pointers_block(e);
    bool reactivated = (e->f2 & sf2_reactivated) != 0;
    // 1
    VYQ_CHECK(e->pending_check == nullptr, "pop_scope: class fixups pending");
    // 2
    if (!(kind == skind_file && reactivated)) {
        if (kind == skind_file) {
            // Extern symbols stay on their headers' special chains.
            for (a_symbol* s = symbols_with_no_scope; s != nullptr; s = s->next_in_scope) {
                if (s->kind == sk_extern_variable || s->kind == sk_extern_routine || s->is_error_symbol)
                    continue;
                unlink_symbol_from_symbol_table(s);
                add_symbol_to_inactive_list(s);
            }
            file_scope_symbols_are_on_inactive_list = 1;
        }
        wrapup_scope(e->il_scope, kind, block, 0, is_block_like(kind) && reactivated, options);
        // VYQ_PENDING("verify_c99_inline_definitions"): C99 inline definitions come with their Part.
    }
    // 4, 5
    if (e->curr_construct_pragmas != nullptr) {
        VYQ_CHECK(total_errors != 0, "pop_scope: construct pragmas left");
        VYQ_PENDING("free_pending_pragma_list");
    }
    if (e->pending_pragmas != nullptr)
        VYQ_PENDING("end_of_scope_pragma_processing");
    // 6
    if (is_cplusplus()) {
        if (e->using_directives != nullptr)
            VYQ_PENDING("active using-directives");
        if (e->pop_cleared_record != nullptr) {
            e->pop_cleared_record[0] = nullptr;
            e->pop_cleared_record[1] = nullptr;
            e->pop_cleared_record[2] = nullptr;
        }
        if (kind == skind_namespace || kind == skind_namespace_extension ||
            kind == skind_namespace_reactivation) {
            auto* ns = static_cast<a_namespace_symbol_supplement*>(
                e->assoc_namespace->source_corresp.symbol->supplement);
            if ((unsigned long)e->unnamed_entity_count > (unsigned long)ns->unnamed_entity_count)
                ns->unnamed_entity_count = e->unnamed_entity_count;
            if ((unsigned long)e->closure_type_count > (unsigned long)ns->closure_type_count)
                ns->closure_type_count = e->closure_type_count;
        }
        release_names_hidden_by_old_for_init(e);
    }
    // 7
    VYQ_CHECK((e->f1 & sf1_deferred_checks_pending) == 0 && e->deferred_access_checks == nullptr,
              "pop_scope: deferred access checks left");
    // 8
    if (kind == skind_namespace || kind == skind_file)
        block->flags |= spb_is_closed;
    // 10
    if (e->child_scopes != nullptr)
        hand_over_child_scopes(depth);
    // 12, 13
    if (e->etype_fixups != nullptr)
        VYQ_PENDING("etype fixups");
    if (kind == skind_function) {
        // VYQ_PENDING("finish_function_body_processing"): the finishing of function bodies
        // comes with its Part; the body stays as the statement parser left it.
    }
    // 14
    if (e->il_scope != nullptr && e->il_scope->stack_depth == depth)
        e->il_scope->stack_depth = -1;
    // 16: the parameters go back to the arguments of an enclosing instantiation of the same
    // template, or to their own values.
    if (kind == skind_template_instantiation) {
        VYQ_CHECK(e->template_decl_info != nullptr, "pop_scope: no template declaration info");
        if (e->template_decl_info->parameter_symbols != nullptr)
            VYQ_PENDING("restore_default_template_param");
    }
    // 17 to 19
    if (e->pack_references != nullptr)
        VYQ_PENDING("issue_pack_not_expanded_diagnostics");
    // 20 to 23: the saved globals; the entry is not touched after this.
    bool for_init = (e->f2 & sf2_for_init_scope) != 0;
    a_symbol* for_init_first = block->first_symbol;
    if (is_cplusplus() && (kind == skind_class || kind == skind_class_reactivation))
        num_classes_on_scope_stack--;
    a_scope_globals_snapshot at_push = e->globals_at_push;
    pop_scope_stack_entry(e);
#ifndef NDEBUG
    a_scope_globals_snapshot now;
    take_scope_globals_snapshot(&now);
    VYQ_CHECK(scope_globals_snapshots_equal(&at_push, &now), "pop_scope: scope globals not restored");
#else
    (void)at_push;
#endif
    // 24
    if (for_init && is_cplusplus())
        record_names_hidden_by_old_for_init(for_init_first);
}

void pop_scope()
{
    pop_scope_full(0);
}
