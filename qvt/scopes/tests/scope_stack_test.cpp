// Tests of the scope stack: growth, scope numbers, the declaration level, the globals every
// kind of scope saves and restores, and the entry points and queries.
#include <gtest/gtest.h>

#include <vector>

#include "qvt/scopes/scope_reactivate.h"
#include "qvt/symbols/lookup.h"
#include "qvt/symbols/template_decl_info.h"
#include "qvt/symbols/tests/sym_fixture.h"

namespace {

using sym_test::SymTab;

class Scopes : public SymTab {
protected:
    a_template_decl_info no_parameters{nullptr, 2};

    a_type* make_class(const char* text)
    {
        a_symbol* s = declare(sk_class_or_struct_tag, text);
        a_type* t = sym_test::make_class_type(s);
        s->entity = t;
        return t;
    }

    // Pushes a scope of the kind with what it needs; false for kinds the test cannot push.
    bool push_kind(a_scope_kind_t kind)
    {
        switch (kind) {
        case skind_file:
            return false;
        case skind_namespace:
            push_namespace_scope(skind_namespace, make_namespace("n"));
            return true;
        case skind_namespace_extension:
        case skind_namespace_reactivation: {
            a_namespace* ns = make_namespace("m");
            push_namespace_scope(skind_namespace, ns);
            pop_scope();
            if (kind == skind_namespace_extension)
                push_namespace_scope(kind, ns);
            else
                push_scope_full(kind, ns->u.scope->number, nullptr, nullptr, ns, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, 0);
            return true;
        }
        case skind_class:
            push_scope(skind_class, -1, make_class("k"), nullptr);
            return true;
        case skind_class_reactivation:
            push_scope_full(kind, 3, make_class("r"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, 0);
            return true;
        case skind_template_instantiation:
            push_scope_full(kind, 3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &no_parameters, nullptr,
                            nullptr, nullptr, 0);
            return true;
        case skind_function:
            push_function();
            return true;
        case skind_condition:
            if (depth_innermost_function_scope == -1)
                return false;
            push_scope(kind, -1, nullptr, nullptr);
            return true;
        default:
            push_scope(kind, -1, nullptr, nullptr);
            return true;
        }
    }
};

TEST_F(Scopes, TheThirtyFirstScopeMovesTheArray)
{
    begin(C_dialect_c);
    EXPECT_EQ(size_scope_stack, 30u);
    a_scope_stack_entry* first = scope_stack;
    while (depth_scope_stack < 29)
        push_block_scope(nullptr);
    EXPECT_EQ(scope_stack, first);
    push_block_scope(nullptr);
    EXPECT_NE(scope_stack, first);
    EXPECT_EQ(size_scope_stack, 60u);
    EXPECT_EQ(scope_stack[0].kind, skind_file);
    EXPECT_EQ(scope_stack[29].kind, skind_block);
    EXPECT_EQ(scope_stack[30].next_lookup_depth, 29);
    while (depth_scope_stack > 0)
        pop_scope();
}

#if defined(__SANITIZE_ADDRESS__)
// The array is never grown in place, so an entry pointer kept across a push is caught.
TEST_F(Scopes, AnEntryPointerKeptAcrossAPushIsAUseAfterFree)
{
    begin(C_dialect_c);
    EXPECT_DEATH(
        {
            a_scope_stack_entry* file = &scope_stack[0];
            while (depth_scope_stack < 30)
                push_block_scope(nullptr);
            fprintf(stderr, "%d\n", file->number);
        },
        "heap-use-after-free");
}
#endif

TEST_F(Scopes, ScopeNumbersAndTheirUnit)
{
    begin(C_dialect_cplusplus);
    EXPECT_EQ(scope_stack[0].number, file_scope_number);
    push_scope(skind_function_prototype, 7, nullptr, nullptr);
    EXPECT_EQ(scope_stack[depth_scope_stack].number, 7);
    pop_scope();
    push_scope(skind_function_prototype, -1, nullptr, nullptr);
    int fresh = scope_stack[depth_scope_stack].number;
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(get_trans_unit_for_scope(fresh), &unit);
    pop_scope();
    push_scope(skind_class, 7, make_class("c"), nullptr);
    int cls = scope_stack[depth_scope_stack].number;
    EXPECT_GT(cls, fresh);
    EXPECT_EQ(get_trans_unit_for_scope(cls), &unit);
    pop_scope();
    a_namespace* ns = make_namespace("n");
    push_namespace_scope(skind_namespace, ns);
    int n = scope_stack[depth_scope_stack].number;
    EXPECT_EQ(ns->u.scope->number, n);
    pop_namespace_scope();
    push_namespace_scope(skind_namespace_extension, ns);
    EXPECT_EQ(scope_stack[depth_scope_stack].number, n);
    EXPECT_EQ(scope_stack[depth_scope_stack].il_scope, ns->u.scope);
    pop_namespace_scope();
    EXPECT_IL_ICE(push_namespace_scope(skind_namespace, ns), "push_namespace_scope: bad namespace");
}

TEST_F(Scopes, DeclarationLevelByLanguage)
{
    struct {
        unsigned dialect;
        a_scope_kind_t kind;
        bool moves;
    } cases[] = {
        {C_dialect_c, skind_class, false},
        {C_dialect_c, skind_block, true},
        {C_dialect_c, skind_function_prototype, true},
        {C_dialect_c, skind_pragma_rescan, false},
        {C_dialect_cplusplus, skind_class, true},
        {C_dialect_cplusplus, skind_namespace_reactivation, false},
        {C_dialect_cplusplus, skind_class_reactivation, false},
        {C_dialect_cplusplus, skind_template_instantiation, false},
        {C_dialect_cplusplus, skind_isolation_boundary, false},
        {C_dialect_cplusplus, skind_module_context, false},
        {C_dialect_cplusplus, skind_access_context, false},
        {C_dialect_cplusplus, skind_block, true},
        {C_dialect_cplusplus, skind_enum, true},
    };
    unsigned last = 99;
    for (auto& c : cases) {
        if (c.dialect != last) {
            if (last != 99) {
                TearDown();
                SetUp();
            }
            begin(c.dialect);
            last = c.dialect;
        }
        push_function();
        push_block_scope(nullptr);
        int before = decl_scope_level;
        ASSERT_TRUE(push_kind(c.kind));
        EXPECT_EQ(decl_scope_level, c.moves ? depth_scope_stack : before) << c.dialect << " " << c.kind;
        pop_scope();
        EXPECT_EQ(decl_scope_level, before);
        pop_scope();
        pop_scope();
    }
}

TEST_F(Scopes, EveryKindRestoresEveryGlobal)
{
    for (unsigned dialect : {C_dialect_c, C_dialect_cplusplus}) {
        begin(dialect);
        for (unsigned k = skind_function_prototype; k < skind_count; k++) {
            // Inside a function, a block and a STDC pragma state, so the globals are not at rest.
            push_function();
            push_block_scope(nullptr);
            curr_fp_contract_state = 2;
            a_scope_globals_snapshot before;
            take_scope_globals_snapshot(&before);
            int depth = depth_scope_stack;
            if (push_kind((a_scope_kind_t)k)) {
                curr_fp_contract_state = 1; // a pragma inside the scope
                pop_scope();
            }
            a_scope_globals_snapshot after;
            take_scope_globals_snapshot(&after);
            EXPECT_TRUE(scope_globals_snapshots_equal(&before, &after)) << dialect << " kind " << k;
            EXPECT_EQ(depth_scope_stack, depth);
            curr_fp_contract_state = 0;
            pop_scope();
            pop_scope();
        }
        EXPECT_EQ(depth_scope_stack, 0);
        if (dialect == C_dialect_c) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Scopes, FunctionContextsAndLocalClasses)
{
    begin(C_dialect_cplusplus);
    push_function();
    int function_depth = depth_scope_stack;
    a_scope* body = scope_stack[function_depth].il_scope;
    EXPECT_EQ(innermost_function_scope, body);
    push_block_scope(nullptr);
    push_scope(skind_class, -1, make_class("local"), nullptr);
    EXPECT_EQ(inside_local_class, 1);
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(num_classes_on_scope_stack, 1);
    EXPECT_EQ(get_depth_innermost_function_scope(), function_depth);
    EXPECT_EQ(get_innermost_function_scope(), body);
    push_function(); // a member function body of the local class
    EXPECT_EQ(depth_innermost_function_scope, depth_scope_stack);
    pop_scope();
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(inside_local_class, 1);
    pop_scope();
    EXPECT_EQ(inside_local_class, 0);
    EXPECT_EQ(num_classes_on_scope_stack, 0);
    EXPECT_EQ(depth_innermost_function_scope, function_depth);
    EXPECT_EQ(innermost_function_scope, body);
    // A new top-level declaration looks up at the file scope next and cuts every context.
    push_new_top_level_declaration();
    EXPECT_EQ(scope_stack[depth_scope_stack].next_lookup_depth, 0);
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(depth_innermost_namespace_scope, 0);
    push_block_scope(nullptr);
    pop_scope();
    EXPECT_EQ(depth_innermost_function_scope, -1);
    pop_scope();
    EXPECT_EQ(depth_innermost_function_scope, function_depth);
    // A condition always has its IL scope.
    EXPECT_NE(push_scope(skind_condition, -1, nullptr, nullptr), nullptr);
    pop_scope();
    EXPECT_NE(push_for_init_scope(nullptr), nullptr);
    pop_scope();
    EXPECT_EQ(push_scope(skind_block, -1, nullptr, nullptr), nullptr);
    pop_scope();
    pop_scope();
    pop_scope();
}

TEST_F(Scopes, FlagsAPushSetsAndCopies)
{
    begin(C_dialect_c);
    EXPECT_EQ(scope_stack[0].f2 & sf2_name_linkage_mask, 3u << sf2_name_linkage_shift); // C linkage
    TearDown();
    SetUp();
    begin(C_dialect_cplusplus);
    // A template declaration: a template context, packs tracked with GNU __bases, its own
    // pack-expansion stack; the context is copied into the scopes inside it.
    gnu_bases_operators_enabled = 1;
    void* outer_packs = &outer_packs;
    pack_expansion_stack = outer_packs;
    push_scope_full(skind_template_declaration, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, 0);
    unsigned f1 = scope_stack[depth_scope_stack].f1;
    EXPECT_TRUE(f1 & sf1_template_context);
    EXPECT_TRUE(f1 & sf1_packs_tracked);
    EXPECT_TRUE((f1 & (sf1_bit_8 | sf1_bit_6)) == (sf1_bit_8 | sf1_bit_6));
    EXPECT_EQ(pack_expansion_stack, nullptr);
    push_block_scope(nullptr);
    EXPECT_TRUE(scope_stack[depth_scope_stack].f1 & sf1_template_context);
    EXPECT_EQ(scope_stack[depth_scope_stack].template_decl_scope_depth, depth_scope_stack - 1);
    pop_scope();
    pop_scope();
    EXPECT_EQ(pack_expansion_stack, outer_packs);
    EXPECT_EQ(depth_template_declaration_scope, -1);
    pack_expansion_stack = nullptr;
    gnu_bases_operators_enabled = 0;
    // An isolation boundary with the top-level option hides every enclosing context.
    push_scope(skind_class, -1, make_class("c"), nullptr);
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, depth_scope_stack);
    EXPECT_EQ(curr_deferred_access_scope, depth_scope_stack);
    push_new_top_level_declaration();
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, depth_scope_stack);
    EXPECT_EQ(curr_deferred_access_scope, depth_scope_stack);
    EXPECT_EQ(depth_template_declaration_scope, -1);
    pop_scope();
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, depth_scope_stack);
    pop_scope();
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, -1);
    EXPECT_EQ(curr_deferred_access_scope, 0);
}

// A class reopened for a member defined outside it finds the class's members through its table
// while its own lists stay its own; the push cuts the function context like a class.
TEST_F(Scopes, AClassReactivationScope)
{
    begin(C_dialect_cplusplus);
    a_type* cls = make_class("k");
    a_symbol* member = alloc_symbol(sk_field, name("m").header, &null_source_position);
    member->parent = cls;
    member->is_class_member = 1;
    enter_symbol_into_completed_class(member);
    a_hash_table* members = static_cast<a_class_symbol_supplement*>(cls->source_corresp.symbol->supplement)
                                ->pointers_block.lookup_table;
    ASSERT_NE(members, nullptr);
    push_function();
    int before = decl_scope_level;
    push_scope_full(skind_class_reactivation, 9, cls, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, spo_bit_22 | spo_deferred_access_scope);
    int depth = depth_scope_stack;
    a_scope_stack_entry* e = &scope_stack[depth];
    EXPECT_EQ(e->number, 9);
    EXPECT_EQ(e->il_scope, nullptr);
    EXPECT_EQ(e->pointers_block, nullptr);
    EXPECT_EQ(e->own_pointers_block.lookup_table, members);
    EXPECT_EQ(e->own_pointers_block.first_symbol, nullptr);
    EXPECT_TRUE(e->f2 & sf2_class_incomplete);
    EXPECT_TRUE(e->f3 & sf3_bit_17);
    EXPECT_TRUE(e->f1 & sf1_complex_lookup_context);
    EXPECT_EQ(curr_deferred_access_scope, depth);
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, depth);
    EXPECT_EQ(num_classes_on_scope_stack, 1);
    EXPECT_EQ(inside_local_class, 1);
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(decl_scope_level, before);
    pop_scope();
    EXPECT_EQ(num_classes_on_scope_stack, 0);
    EXPECT_EQ(inside_local_class, 0);
    EXPECT_EQ(depth_innermost_function_scope, depth_scope_stack);
    // Without the option the deferred access checks stay with the enclosing scope.
    cls->kind_and_flags &= ~tf_incomplete;
    push_scope_full(skind_class_reactivation, 9, cls, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, 0);
    EXPECT_EQ(curr_deferred_access_scope, depth - 1);
    EXPECT_FALSE(scope_stack[depth_scope_stack].f2 & sf2_class_incomplete);
    EXPECT_FALSE(scope_stack[depth_scope_stack].f3 & sf3_bit_17);
    pop_scope();
    pop_scope();
}

// An instantiation scope starts a fresh context: no function, no template declaration, its
// own expression and pack-expansion stacks, the linkage of its template.
TEST_F(Scopes, AnInstantiationScope)
{
    begin(C_dialect_cplusplus);
    push_function();
    push_scope_full(skind_template_declaration, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, 0);
    void* outer_packs = &outer_packs;
    pack_expansion_stack = outer_packs;
    int before = decl_scope_level;
    a_template_decl_info c_linkage{nullptr, 3};
    a_template_symbol_supplement tracking{};
    tracking.flags = 1u << 28;
    a_symbol* templ = declare(sk_class_template, "t");
    templ->supplement = &tracking;
    push_scope_full(skind_template_instantiation, 12, nullptr, nullptr, nullptr, nullptr, templ, nullptr,
                    &c_linkage, nullptr, nullptr, nullptr, spo_prototype_instantiation | spo_bit_13);
    int depth = depth_scope_stack;
    a_scope_stack_entry* e = &scope_stack[depth];
    EXPECT_EQ(e->number, 12);
    EXPECT_EQ(depth_innermost_instantiation_scope, depth);
    EXPECT_TRUE(e->f2 & sf2_dependent_instantiation);
    EXPECT_TRUE(e->f1 & sf1_in_prototype_instantiation);
    EXPECT_FALSE(e->f1 & sf1_in_nonreal_instantiation);
    EXPECT_TRUE(e->f1 & sf1_bit_12);
    EXPECT_TRUE(e->f1 & sf1_packs_tracked);
    EXPECT_TRUE(e->f1 & sf1_template_context);
    EXPECT_EQ(e->f2 & sf2_name_linkage_mask, 3u << sf2_name_linkage_shift);
    EXPECT_EQ(depth_template_declaration_scope, -1);
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(innermost_function_scope, nullptr);
    EXPECT_EQ(pack_expansion_stack, nullptr);
    EXPECT_EQ(curr_deferred_access_scope, depth);
    EXPECT_EQ(depth_of_innermost_scope_that_affects_access_control, depth);
    EXPECT_EQ(decl_scope_level, before);
    // A block inside inherits the instantiation context.
    push_block_scope(nullptr);
    EXPECT_TRUE(scope_stack[depth_scope_stack].f1 & sf1_in_prototype_instantiation);
    pop_scope();
    pop_scope();
    EXPECT_EQ(depth_innermost_instantiation_scope, -1);
    EXPECT_EQ(depth_template_declaration_scope, depth - 1);
    EXPECT_EQ(pack_expansion_stack, outer_packs);
    EXPECT_NE(depth_innermost_function_scope, -1);

    // Option bit 0 with no instantiation open: not dependent; the template declaration and the
    // deferred access checks stay as they are; access control moves only without 0x1000.
    int deferred = curr_deferred_access_scope;
    push_scope_full(skind_template_instantiation, 12, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    &no_parameters, nullptr, nullptr, nullptr, spo_bit_0 | spo_bit_12);
    EXPECT_FALSE(scope_stack[depth_scope_stack].f2 & sf2_dependent_instantiation);
    EXPECT_EQ(depth_template_declaration_scope, depth - 1);
    EXPECT_EQ(curr_deferred_access_scope, deferred);
    EXPECT_NE(depth_of_innermost_scope_that_affects_access_control, depth_scope_stack);
    EXPECT_FALSE(scope_stack[depth_scope_stack].f1 & sf1_packs_tracked);
    pop_scope();
    pack_expansion_stack = nullptr;

    // Binding parameters to arguments comes with the template scopes.
    a_symbol_list_entry parameter{nullptr, templ};
    a_template_decl_info with_parameters{&parameter, 2};
    EXPECT_IL_ICE(push_scope_full(skind_template_instantiation, 12, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &with_parameters, nullptr, nullptr, nullptr, 0),
                  "service 'update_template_param_symbols' is not available yet");
    EXPECT_IL_ICE(push_scope_full(skind_template_instantiation, 12, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, 0),
                  "push_scope_full: no template declaration info");
    pop_scope();
    pop_scope();
}

// A module declaration context cuts every enclosing context; for a namespace scope it reopens
// the namespace and those around it, each entry counting as part of the context.
TEST_F(Scopes, ModuleDeclarationContexts)
{
    begin(C_dialect_cplusplus);
    a_namespace* a = make_namespace("a");
    push_namespace_scope(skind_namespace, a);
    a_namespace* b = make_namespace("b");
    b->source_corresp.parent_scope = a->u.scope;
    push_namespace_scope(skind_namespace, b);
    pop_namespace_scope();
    pop_namespace_scope();
    EXPECT_EQ(b->u.scope->parent, a->u.scope);

    push_function();
    push_block_scope(nullptr);
    a_scope_globals_snapshot before;
    take_scope_globals_snapshot(&before);
    int depth = depth_scope_stack;
    ASSERT_TRUE(push_module_declaration_context(b->u.scope));
    const a_scope_kind_t kinds[] = {skind_isolation_boundary, skind_namespace_extension, skind_namespace_extension,
                                    skind_module_context};
    ASSERT_EQ(depth_scope_stack, depth + 4);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scope_stack[depth + 1 + i].kind, kinds[i]);
        EXPECT_EQ(scope_stack[depth + 1 + i].module_context_count, 1);
    }
    EXPECT_EQ(scope_stack[depth + 2].assoc_namespace, a);
    EXPECT_EQ(scope_stack[depth + 3].assoc_namespace, b);
    EXPECT_EQ(scope_stack[depth + 4].il_scope, b->u.scope);
    EXPECT_EQ(scope_stack[depth + 4].pointers_block, scope_stack[depth + 3].pointers_block);
    EXPECT_EQ(decl_scope_level, depth + 3);
    EXPECT_EQ(depth_innermost_namespace_scope, depth + 3);
    EXPECT_EQ(depth_innermost_function_scope, -1);
    EXPECT_EQ(inside_local_class, 0);
    // Entered again while on top: counted, nothing pushed.
    EXPECT_FALSE(push_module_declaration_context(b->u.scope));
    EXPECT_EQ(scope_stack[depth_scope_stack].module_context_count, 2);
    EXPECT_EQ(depth_scope_stack, depth + 4);
    pop_module_declaration_context(0);
    EXPECT_EQ(scope_stack[depth_scope_stack].module_context_count, 1);
    pop_module_declaration_context(1);
    EXPECT_EQ(depth_scope_stack, depth);
    a_scope_globals_snapshot after;
    take_scope_globals_snapshot(&after);
    EXPECT_TRUE(scope_globals_snapshots_equal(&before, &after));

    // The file scope's context: the isolation entry and the module context only.
    ASSERT_TRUE(push_module_declaration_context(scope_stack[0].il_scope));
    EXPECT_EQ(depth_scope_stack, depth + 2);
    EXPECT_EQ(decl_scope_level, 0);
    pop_module_declaration_context(1);
    EXPECT_EQ(depth_scope_stack, depth);
    pop_scope();
    pop_scope();
}

// A namespace already on top stands for a second push without a new entry.
TEST_F(Scopes, NamespaceExtensionsCountRepushes)
{
    begin(C_dialect_cplusplus);
    a_namespace* a = make_namespace("a");
    push_namespace_scope(skind_namespace, a);
    int depth = depth_scope_stack;
    f_push_namespace_extension_scope(a, 0);
    EXPECT_EQ(depth_scope_stack, depth);
    EXPECT_EQ(scope_stack[depth].namespace_repush_count, 1u);
    f_push_namespace_extension_scope(a, 1);
    EXPECT_EQ(depth_scope_stack, depth + 1);
    EXPECT_EQ(scope_stack[depth_scope_stack].kind, skind_namespace_extension);
    pop_namespace_extension_scope();
    EXPECT_EQ(depth_scope_stack, depth);
    pop_namespace_extension_scope();
    EXPECT_EQ(scope_stack[depth].namespace_repush_count, 0u);
    EXPECT_EQ(depth_scope_stack, depth);
    pop_namespace_extension_scope();
    EXPECT_EQ(depth_scope_stack, 0);
    EXPECT_IL_ICE(pop_namespace_extension_scope(), "pop_namespace_extension_scope: bad entry");
}

TEST_F(Scopes, NameLinkageStack)
{
    begin(C_dialect_cplusplus);
    unsigned& f2 = scope_stack[0].f2;
    EXPECT_EQ(f2 & sf2_name_linkage_mask, 2u << sf2_name_linkage_shift);
    push_name_linkage(3);
    EXPECT_EQ(f2 & sf2_name_linkage_mask, 3u << sf2_name_linkage_shift);
    EXPECT_TRUE(f2 & sf2_linkage_specified);
    push_block_scope(nullptr);
    EXPECT_EQ(scope_stack[1].f2 & sf2_name_linkage_mask, 3u << sf2_name_linkage_shift);
    pop_scope();
    pop_name_linkage();
    EXPECT_EQ(f2 & sf2_name_linkage_mask, 2u << sf2_name_linkage_shift);
    EXPECT_FALSE(f2 & sf2_linkage_specified);
    EXPECT_IL_ICE(pop_name_linkage(), "pop_name_linkage: empty stack");
}

TEST_F(Scopes, ClosedScopesAndTheirSymbols)
{
    begin(C_dialect_cplusplus);
    a_namespace* ns = make_namespace("n");
    push_namespace_scope(skind_namespace, ns);
    a_symbol* member = declare(sk_variable, "v");
    pop_namespace_scope();
    // Left for good: inactive, kept in its list until the unit's end checks it.
    EXPECT_TRUE(active("v").empty());
    EXPECT_EQ(member->header->inactive_symbols, member);
    a_scope_pointers_block* block = get_pointers_block_for_scope(ns->u.scope);
    EXPECT_EQ(block->first_symbol, member);
    EXPECT_TRUE(block->flags & spb_is_closed);
    // Reopened: the extension's entry shares the namespace's lists.
    push_namespace_scope(skind_namespace_extension, ns);
    EXPECT_EQ(entry_pointers_block(&scope_stack[depth_scope_stack]), block);
    pop_namespace_scope();
    // The end of the unit keeps file and namespace symbols where they are.
    wrapup_scope(ns->u.scope, skind_namespace, block, 1, 0, 0);
    EXPECT_EQ(member->header->inactive_symbols, member);
    // A block's symbols are only unlinked; the reactivated block links them again.
    push_function();
    a_scope_pointers_block own{};
    push_block_scope(&own);
    a_symbol* local = declare(sk_variable, "l");
    pop_block_scope(0);
    EXPECT_TRUE(active("l").empty());
    EXPECT_EQ(own.first_symbol, local);
    a_scope* reopened = alloc_scope(sck_block, 77, nullptr);
    push_block_reactivation_scope(reopened, &own);
    EXPECT_EQ(scope_stack[depth_scope_stack].number, 77);
    EXPECT_EQ(active("l").front(), local);
    pop_scope();
    pop_scope();
    // A reactivated file scope is closed without touching its symbols.
    a_symbol* global = declare(sk_variable, "g", 1, 0);
    push_file_scope(1);
    pop_scope();
    EXPECT_EQ(active("g").front(), global);
    EXPECT_EQ(file_scope_symbols_are_on_inactive_list, 0);
    pop_scope();
    EXPECT_EQ(file_scope_symbols_are_on_inactive_list, 1);
    EXPECT_TRUE(active("g").empty());
    EXPECT_EQ(global->header->inactive_symbols, global);
}

TEST_F(Scopes, NamesTheOldForInitRuleWouldHaveHidden)
{
    begin(C_dialect_cplusplus);
    // void f() { int i; { for (int i;;); i; } }
    push_function();
    a_symbol* outer = declare(sk_variable, "i", 2);
    outer->hidden_under_old_for_init = 0;
    push_block_scope(nullptr);
    int block = depth_scope_stack;
    push_for_init_scope(nullptr);
    a_symbol* loop = declare(sk_variable, "i", 3);
    EXPECT_EQ(active("i").front(), loop);
    pop_scope();
    EXPECT_EQ(active("i").front(), outer);
    EXPECT_TRUE(outer->hidden_under_old_for_init);
    a_name_hidden_by_old_for_init* r = scope_stack[block].names_hidden_by_old_for_init;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->hidden_symbol, outer);
    EXPECT_EQ(r->hiding_symbol, loop);
    EXPECT_EQ(r->next, nullptr);
    // The use names both declarations.
    a_source_position use{4, 0, 0, 0, 0};
    report_for_init_difference(outer, &use);
    std::string names = output();
    EXPECT_NE(names.find("\"i\""), std::string::npos) << names;
    // The block's end gives the flag back and the record to the free list.
    pop_scope();
    EXPECT_FALSE(outer->hidden_under_old_for_init);
    EXPECT_EQ(avail_names_hidden_by_old_for_init, r);
    EXPECT_EQ(r->hidden_symbol, nullptr);
    EXPECT_IL_ICE(report_for_init_difference(outer, &use), "report_for_init_difference: no record");
    pop_scope();
}

TEST_F(Scopes, ScopeDepthOfSymbolsAndSourceCorrespondences)
{
    begin(C_dialect_c);
    a_symbol* global = declare(sk_variable, "g", 1, 0);
    push_function();
    push_block_scope(nullptr);
    a_symbol* local = declare(sk_variable, "l");
    int in_function = 0;
    EXPECT_EQ(scope_depth_of_symbol(global, &in_function), 0);
    EXPECT_EQ(in_function, 0);
    EXPECT_EQ(scope_depth_of_symbol(local, &in_function), depth_scope_stack);
    EXPECT_EQ(in_function, 1);
    a_variable* v = new_fs_entry<a_variable>();
    set_source_corresp(&v->source_corresp, local);
    EXPECT_EQ(v->source_corresp.symbol, local);
    EXPECT_STREQ(v->source_corresp.name, "l");
    EXPECT_EQ(v->source_corresp.position.seq, 1u);
    EXPECT_TRUE(v->source_corresp.flags & scf_function_scope);
    // As if the symbol had no scope: never local.
    set_source_corresp_with_scope_depth(&v->source_corresp, local, -1);
    EXPECT_FALSE(v->source_corresp.flags & scf_function_scope);
    EXPECT_EQ(local->scope_number, scope_stack[depth_scope_stack].number);
    pop_scope();
    pop_scope();
}

} // namespace

namespace {

// Error 2824 comes once for a chain of transparent instantiations, which all stop rescanning; a
// chain ends at the first entry that is not transparent.
TEST_F(Scopes, ExcessiveRescanDepthIsReportedOncePerChain)
{
    struct {
        bool outer_transparent;
        bool outer_marked;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        begin(C_dialect_cplusplus);
        push_block_scope(nullptr);
        push_block_scope(nullptr);
        push_block_scope(nullptr);
        // Instantiations at depths 3 and 1; the entry below the inner one leads to the outer.
        int saved_links[3] = {scope_stack[0].saved_instantiation_scope_depth,
                              scope_stack[1].saved_instantiation_scope_depth,
                              scope_stack[2].saved_instantiation_scope_depth};
        scope_stack[2].saved_instantiation_scope_depth = 1;
        scope_stack[0].saved_instantiation_scope_depth = -1;
        for (int d : {1, 3}) {
            scope_stack[d].f2 |= sf2_rescan_instantiation;
        }
        scope_stack[3].f3 |= sf3_transparent_instantiation;
        if (c.outer_transparent)
            scope_stack[1].f3 |= sf3_transparent_instantiation;
        int saved_depth = depth_innermost_instantiation_scope;
        depth_innermost_instantiation_scope = 3;
        error_position = a_source_position{7, 0, 0, 0, 0};
        report_excessive_rescan_depth();
        report_excessive_rescan_depth();
        std::string text = output();
        EXPECT_NE(text.find("2824"), std::string::npos) << text;
        EXPECT_EQ(text.find("2824"), text.rfind("2824")) << text;
        EXPECT_NE(text.find("line 7"), std::string::npos) << text;
        EXPECT_NE(scope_stack[3].f3 & sf3_rescan_depth_reported, 0u);
        EXPECT_EQ(scope_stack[3].f2 & sf2_rescan_instantiation, 0u);
        EXPECT_EQ((scope_stack[1].f3 & sf3_rescan_depth_reported) != 0, c.outer_marked);
        EXPECT_EQ((scope_stack[1].f2 & sf2_rescan_instantiation) == 0, c.outer_marked);
        EXPECT_EQ(scope_stack[2].f3 & sf3_rescan_depth_reported, 0u);
        depth_innermost_instantiation_scope = saved_depth;
        for (int d = 0; d < 3; d++)
            scope_stack[d].saved_instantiation_scope_depth = saved_links[d];
        for (int d = 3; d >= 1; d--)
            pop_scope();
        TearDown();
        SetUp();
    }
    // No instantiation at all: reported every time.
    begin(C_dialect_cplusplus);
    report_excessive_rescan_depth();
    report_excessive_rescan_depth();
    std::string text = output();
    EXPECT_NE(text.find("2824"), text.rfind("2824")) << text;
}

// A qualified name that its namespace only projects: 742 names the namespace (its rendering
// waits for the names of entities), 2550 the global namespace.
TEST_F(Scopes, ANamespaceWithoutTheActualMember)
{
    begin(C_dialect_cplusplus);
    a_symbol_locator global = name("f", 5);
    namespace_has_no_actual_member_error(&global);
    std::string text = output();
    EXPECT_NE(text.find("2550"), std::string::npos) << text;
    EXPECT_NE(text.find("the global namespace has no actual member \"f\""), std::string::npos) << text;
    EXPECT_NE(text.find("line 5"), std::string::npos) << text;
    // A class qualifier is not a namespace: the global form too.
    a_symbol_locator in_class = name("g", 6);
    in_class.flags |= slf_is_class_qualified;
    in_class.qualifier = make_class("C");
    namespace_has_no_actual_member_error(&in_class);
    text = output();
    EXPECT_NE(text.find("2550"), std::string::npos) << text;
    EXPECT_NE(text.find("\"g\""), std::string::npos) << text;
    a_symbol_locator in_ns = name("h", 7);
    in_ns.qualifier = make_namespace("N");
    namespace_has_no_actual_member_error(&in_ns);
    text = output();
    EXPECT_NE(text.find("namespace \"N\""), std::string::npos) << text;
}

} // namespace
