// IL scopes made on demand for scope-stack entries and the lists of what each scope declares:
// one depth convention for every appender, constant-time tails, moving a type to the end.
#include <gtest/gtest.h>

#include <vector>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_scope_lists.h"
#include "qvt/symbols/tests/sym_fixture.h"

namespace {

using sym_test::SymTab;

template <typename T>
std::vector<T*> list_of(T* head)
{
    std::vector<T*> out;
    for (T* e = head; e != nullptr; e = e->next)
        out.push_back(e);
    return out;
}

class ScopeLists : public SymTab {
protected:
    a_translation_unit* saved_units = translation_units;

    // The unit is the primary one: file-scope entries listed in a function are orphans of it.
    void start(unsigned dialect)
    {
        begin(dialect);
        translation_units = &unit;
    }
    void TearDown() override
    {
        // Scopes a test leaves open would be seen by later tests' globals.
        while (depth_scope_stack > 0)
            pop_scope();
        translation_units = saved_units;
        SymTab::TearDown();
    }

    a_type* tag(const char* text, int depth = 0)
    {
        a_symbol* s = declare(sk_class_or_struct_tag, text, 1, depth);
        a_type* t = sym_test::make_class_type(s);
        s->entity = t;
        return t;
    }

    a_variable* variable_in(a_scope* parent)
    {
        auto* v = new_fs_entry<a_variable>();
        v->source_corresp.parent_scope = parent;
        return v;
    }
};

TEST_F(ScopeLists, ABlockGetsItsScopeOnlyWhenSomethingIsListedInIt)
{
    start(C_dialect_c);
    push_function();
    a_scope* body = scope_stack[depth_scope_stack].il_scope;
    push_block_scope(nullptr);
    pop_block_scope(1); // an empty block: no IL scope
    push_block_scope(nullptr);
    int outer = depth_scope_stack;
    push_block_scope(nullptr);
    int inner = depth_scope_stack;
    EXPECT_EQ(scope_stack[outer].il_scope, nullptr);
    EXPECT_EQ(scope_stack[inner].il_scope, nullptr);

    a_type* p = make_pointer_type_full(integer_type(ik_int));
    add_to_types_list(p, inner);
    a_scope* in = scope_stack[inner].il_scope;
    a_scope* out = scope_stack[outer].il_scope;
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(scope_kind(in), sck_block);
    EXPECT_EQ(in->parent, out);
    EXPECT_EQ(out->parent, body);
    EXPECT_EQ(in->stack_depth, inner);
    EXPECT_EQ(f_get_parent_scope_of(&p->source_corresp), in);
    EXPECT_EQ(list_of(in->types), std::vector<a_type*>{p});

    // Closing the scopes hands each to its enclosing one.
    pop_block_scope(1);
    pop_block_scope(1);
    EXPECT_EQ(list_of(out->nested_scopes), std::vector<a_scope*>{in});
    pop_scope();
    EXPECT_EQ(list_of(body->nested_scopes), std::vector<a_scope*>{out});
}

TEST_F(ScopeLists, ACplusplusBlockBindsItsOwnLifetime)
{
    start(C_dialect_cplusplus);
    push_function();
    an_object_lifetime* olp = alloc_object_lifetime(olk_block);
    push_block_scope_with_lifetime(olp);
    a_scope* s = ensure_il_scope_exists(&scope_stack[depth_scope_stack]);
    EXPECT_EQ(olp->entity, s);
    EXPECT_EQ(olp->entity_kind, iek_scope);
    EXPECT_EQ(s->lifetime, olp);
    pop_block_scope(1);

    struct {
        unsigned char kind;
        const char* text;
    } bad[] = {
        {olk_global_static, "olk_global_static"},
        {olk_block_after_label, "olk_block_after_label"},
        {olk_function_static, "olk_function_static"},
        {olk_expr_temporary, "olk_expr_temporary"},
        {olk_try_block, "olk_try_block"},
    };
    for (auto& c : bad) {
        push_block_scope_with_lifetime(alloc_object_lifetime(c.kind));
        EXPECT_DEATH(ensure_il_scope_exists(&scope_stack[depth_scope_stack]), c.text);
        pop_block_scope(1);
    }
    an_object_lifetime* bound = alloc_object_lifetime(olk_block);
    bound->entity = s;
    push_block_scope_with_lifetime(bound);
    EXPECT_DEATH(ensure_il_scope_exists(&scope_stack[depth_scope_stack]), "bind_object_lifetime: lifetime already");
    pop_block_scope(1);
}

TEST_F(ScopeLists, PrototypeScopesLiveAtFileScopeAndNest)
{
    start(C_dialect_c);
    push_function();
    a_type* outer_type = alloc_type(tk_routine);
    a_type* inner_type = alloc_type(tk_routine);
    push_scope(skind_function_prototype, -1, outer_type, nullptr);
    int outer = depth_scope_stack;
    push_scope(skind_function_prototype, -1, inner_type, nullptr);
    a_scope* in = ensure_il_scope_exists(&scope_stack[depth_scope_stack]);
    a_scope* out = scope_stack[outer].il_scope;
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(scope_kind(in), sck_function_prototype);
    EXPECT_TRUE(il_entry_is_file_scope(in));
    EXPECT_TRUE(il_entry_is_file_scope(out));
    EXPECT_EQ(in->parent, out);
    EXPECT_EQ(out->parent, nullptr);
    EXPECT_EQ(in->assoc, inner_type);
    EXPECT_EQ(inner_type->part.routine.supplement->scope, in);
    EXPECT_EQ(outer_type->part.routine.supplement->scope, out);
    pop_scope();
    pop_scope();
    EXPECT_EQ(list_of(out->nested_scopes), std::vector<a_scope*>{in});

    push_scope(skind_function_prototype, -1, nullptr, nullptr);
    EXPECT_DEATH(ensure_il_scope_exists(&scope_stack[depth_scope_stack]),
                 "ensure_il_scope_exists: routine_type is");
    pop_scope();
}

TEST_F(ScopeLists, EntriesWithoutLazyScopes)
{
    start(C_dialect_c);
    push_scope(skind_pragma_rescan, -1, nullptr, nullptr);
    EXPECT_EQ(ensure_il_scope_exists(&scope_stack[depth_scope_stack]), nullptr);
    pop_scope();
    push_scope(skind_access_context, -1, nullptr, nullptr);
    EXPECT_DEATH(ensure_il_scope_exists(&scope_stack[depth_scope_stack]), "ensure_il_scope_exists: NULL IL scope");
    pop_scope();
}

// Depths: -1 the entity's own scope, 0 the file scope, 1 and up that stack entry.
TEST_F(ScopeLists, EveryAppenderReadsTheDepthTheSameWay)
{
    start(C_dialect_cplusplus);
    a_namespace* n = make_namespace("n");
    push_namespace_scope(skind_namespace, n);
    a_scope* ns = n->u.scope;
    push_function();
    push_block_scope(nullptr);
    int current = depth_scope_stack;
    a_scope* file = curr_translation_unit->file_scope;

    a_scope* block = ensure_il_scope_exists(&scope_stack[current]);
    struct {
        int depth;
        a_scope* expected;
    } cases[] = {{-1, ns}, {0, file}, {current, block}};
    for (auto& c : cases) {
        int depth = c.depth;
        a_variable* v = variable_in(ns);
        auto* r = new_fs_entry<a_routine>();
        r->source_corresp.parent_scope = ns;
        a_type* t = alloc_type(tk_pointer);
        t->source_corresp.parent_scope = ns;
        add_to_variables_list(v, depth);
        add_to_routines_list(r, depth);
        add_to_types_list(t, depth);
        a_scope* expect = c.expected;
        EXPECT_EQ(list_of(expect->variables).back(), v) << depth;
        EXPECT_EQ(list_of(expect->routines).back(), r) << depth;
        EXPECT_EQ(list_of(expect->types).back(), t) << depth;
    }
    EXPECT_EQ(list_of(ns->variables).size(), 1u);
    EXPECT_EQ(list_of(file->variables).size(), 1u);
    EXPECT_EQ(list_of(block->variables).size(), 1u);

    // An entity without a parent gets the scope of its list; appends keep their order.
    a_variable* a = variable_in(nullptr);
    a_variable* b = variable_in(nullptr);
    add_to_variables_list(a, current);
    add_to_variables_list(b, current);
    EXPECT_EQ(f_get_parent_scope_of(&a->source_corresp), block);
    EXPECT_EQ(list_of(block->variables).size(), 3u);
    EXPECT_EQ(list_of(block->variables)[2], b);
    EXPECT_DEATH(add_to_variables_list(variable_in(nullptr), current + 1), "get_scope_for_list: depth beyond");
}

TEST_F(ScopeLists, ConstantsGoToTheDeclarationScopeOrTheFileScope)
{
    start(C_dialect_c);
    push_function();
    push_block_scope(nullptr);
    a_constant* local = alloc_constant(ck_integer);
    add_to_constants_list(local, 0);
    a_scope* block = scope_stack[decl_scope_level].il_scope;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(list_of(block->constants), std::vector<a_constant*>{local});
    EXPECT_EQ(f_get_parent_scope_of(&local->source_corresp), block);
    a_constant* global = alloc_constant(ck_integer);
    add_to_constants_list(global, 1);
    EXPECT_EQ(list_of(curr_translation_unit->file_scope->constants), std::vector<a_constant*>{global});
}

TEST_F(ScopeLists, MovingATypeToTheEndOfItsList)
{
    start(C_dialect_c);
    a_type* s1 = tag("s1");
    a_type* s2 = tag("s2");
    a_type* s3 = tag("s3");
    for (a_type* t : {s1, s2, s3})
        add_to_types_list(t, 0);
    a_scope* file = curr_translation_unit->file_scope;
    using v = std::vector<a_type*>;
    move_to_end_of_types_list(s3, 0); // already last
    EXPECT_EQ(list_of(file->types), (v{s1, s2, s3}));
    move_to_end_of_types_list(s1, 0); // the first: the second becomes the head
    EXPECT_EQ(list_of(file->types), (v{s2, s3, s1}));
    move_to_end_of_types_list(s3, 0); // the middle one, through its previous-element record
    EXPECT_EQ(list_of(file->types), (v{s2, s1, s3}));
    move_to_end_of_types_list(s2, 0);
    EXPECT_EQ(list_of(file->types), (v{s1, s3, s2}));
    a_type* p = make_pointer_type_full(s1);
    add_to_types_list(p, 0);
    move_to_end_of_types_list(s3, 0); // s1 is followed by a type without a record
    EXPECT_EQ(list_of(file->types), (v{s1, s2, p, s3}));
    a_type* q = make_pointer_type_full(s2);
    move_to_end_of_types_list(p, 0); // found by searching
    EXPECT_EQ(list_of(file->types), (v{s1, s2, s3, p}));
    EXPECT_DEATH(move_to_end_of_types_list(q, 0), "move_to_end_of_types_list: cannot find");
}

TEST_F(ScopeLists, WhichTypesMayBeListedInC)
{
    start(C_dialect_c);
    a_type* s = tag("s");
    a_type* in_prototype = tag("t");
    in_prototype->source_corresp.lower_flags |= scl_declared_in_prototype;
    a_type* unlisted = tag("u");
    unlisted->source_corresp.symbol->flags2 |= sf2_not_on_types_list;
    a_type* erroneous = make_pointer_type_full(error_type());
    push_function();
    int body = depth_scope_stack;
    push_scope(skind_function_prototype, -1, alloc_type(tk_routine), nullptr);
    int proto = depth_scope_stack;
    struct {
        a_type* type;
        int depth;
        int expected;
    } cases[] = {
        {s, 0, 1},
        {s, body, 1},
        {in_prototype, proto, 1},
        {in_prototype, body, 0},
        {in_prototype, 0, 0},
        {make_pointer_type_full(in_prototype), body, 1},
        {unlisted, 0, 0},
        {erroneous, 0, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(may_be_added_to_types_list(c.type, c.depth), c.expected) << &c - cases;
    EXPECT_DEATH(may_be_added_to_types_list(s, -1), "may_be_added_to_types_list: no depth");
    pop_scope();
    pop_scope();
}

TEST_F(ScopeLists, AMemberTypeGoesToItsClassOpenOrClosed)
{
    start(C_dialect_cplusplus);
    a_type* k = tag("k");
    push_scope(skind_class, -1, k, nullptr);
    a_scope* ks = k->part.class_type.supplement->scope;
    ASSERT_NE(ks, nullptr);
    auto member = [&] {
        a_type* m = alloc_type(tk_pointer);
        m->source_corresp.flags |= scf_class_member;
        m->source_corresp.parent_scope = ks;
        return m;
    };
    a_type* open1 = member();
    a_type* open2 = member();
    add_to_types_list(open1, -1);
    add_to_types_list(open2, -1);
    pop_scope();
    a_type* closed = member(); // the class is no longer on the stack: its list is walked
    add_to_types_list(closed, -1);
    EXPECT_EQ(list_of(ks->types), (std::vector<a_type*>{open1, open2, closed}));
    EXPECT_EQ(list_of(curr_translation_unit->file_scope->types), std::vector<a_type*>{});
}

// A closure type goes to the scope that encloses its lambda: the class being defined under a
// reactivation of it, a reactivated class or namespace, or the entry's own scope.
TEST_F(ScopeLists, LambdaClosuresGoToTheScopeAroundTheLambda)
{
    start(C_dialect_cplusplus);
    a_type* k = tag("k");
    push_scope(skind_class, -1, k, nullptr);
    a_scope* ks = k->part.class_type.supplement->scope;
    auto reactivate = [&](a_type* cls) {
        push_scope_full(skind_class_reactivation, -1, cls, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, 0);
    };
    reactivate(k); // k is incomplete: its class entry below takes the closure
    a_type* c1 = alloc_type(tk_class);
    add_lambda_closure_to_types_list(c1, depth_scope_stack);
    EXPECT_EQ(c1->source_corresp.parent_scope, ks);
    pop_scope();
    // In the class's own entry: the ordinary types list.
    a_type* c2 = alloc_type(tk_class);
    add_lambda_closure_to_types_list(c2, depth_scope_stack);
    pop_scope();
    EXPECT_EQ(list_of(ks->types), (std::vector<a_type*>{c1, c2}));

    // A complete class reactivated: the closure joins its parent's list at the end.
    k->kind_and_flags &= ~tf_incomplete;
    reactivate(k);
    a_type* c3 = alloc_type(tk_class);
    c3->source_corresp.flags |= scf_class_member;
    c3->source_corresp.parent_scope = ks;
    add_lambda_closure_to_types_list(c3, depth_scope_stack);
    EXPECT_EQ(list_of(ks->types), (std::vector<a_type*>{c1, c2, c3}));
    pop_scope();

    // A reactivated namespace: its scope becomes the closure's parent.
    a_namespace* n = make_namespace("n");
    push_namespace_scope(skind_namespace, n);
    pop_scope();
    push_scope_full(skind_namespace_reactivation, n->u.scope->number, nullptr, nullptr, n, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    a_type* c4 = alloc_type(tk_class);
    add_lambda_closure_to_types_list(c4, depth_scope_stack);
    EXPECT_EQ(c4->source_corresp.parent_scope, n->u.scope);
    EXPECT_EQ(list_of(n->u.scope->types), std::vector<a_type*>{c4});
    pop_scope();

    EXPECT_IL_ICE(add_lambda_closure_to_types_list(c4, -1), "add_lambda_closure_to_types_list: bad depth");
    a_type* lone = tag("lone");
    reactivate(lone); // incomplete, and no class entry of it below
    EXPECT_IL_ICE(add_lambda_closure_to_types_list(alloc_type(tk_class), depth_scope_stack),
                  "add_lambda_closure_to_types_list: no class scope");
    pop_scope();
}

TEST_F(ScopeLists, MadeVariablesGoToTheListOfTheirStorage)
{
    start(C_dialect_c);
    a_scope* file = curr_translation_unit->file_scope;
    a_variable* global = make_variable(integer_type(ik_int), sc_static, 0);
    EXPECT_TRUE(il_entry_is_file_scope(global));
    EXPECT_EQ(global->type, integer_type(ik_int));
    EXPECT_EQ(list_of(file->variables), std::vector<a_variable*>{global});
    push_function();
    push_block_scope(nullptr);
    int block_depth = depth_scope_stack;
    constexpr unsigned char automatic = 3;
    a_variable* local = make_variable(integer_type(ik_long), automatic, block_depth);
    a_variable* local_static = make_variable(integer_type(ik_long), sc_static, block_depth);
    a_scope* block = scope_stack[block_depth].il_scope;
    EXPECT_FALSE(il_entry_is_file_scope(local));
    EXPECT_EQ(list_of(block->variables_2), std::vector<a_variable*>{local});
    EXPECT_EQ(list_of(block->variables), std::vector<a_variable*>{local_static});
    EXPECT_EQ(local->source_corresp.parent_scope, block);
    a_variable* loose = make_variable(integer_type(ik_int), automatic, -1);
    EXPECT_EQ(loose->source_corresp.parent_scope, nullptr);
    EXPECT_EQ(list_of(block->variables_2).size(), 1u);
    EXPECT_DEATH(make_variable(integer_type(ik_int), automatic, 0), "add_to_variables_list: automatic");
}

TEST_F(ScopeLists, ParametersGoToTheCurrentFunctionInOrder)
{
    start(C_dialect_c);
    constexpr unsigned char automatic = 3;
    push_function();
    a_scope* first = scope_stack[depth_scope_stack].il_scope;
    a_variable* a = make_variable(integer_type(ik_int), automatic, -1);
    a_variable* b = make_variable(integer_type(ik_long), automatic, -1);
    a_variable* c = make_variable(integer_type(ik_char), automatic, -1);
    for (a_variable* v : {a, b, c})
        add_to_parameters_list(v);
    EXPECT_EQ(list_of(scope_parameters(first)), (std::vector<a_variable*>{a, b, c}));
    EXPECT_EQ(b->source_corresp.parent_scope, first);
    EXPECT_EQ(first->variables_2, nullptr); // parameters are not also local variables
    pop_scope();
    // The next function starts its own list; the first one's stays as it was.
    push_function();
    a_scope* second = scope_stack[depth_scope_stack].il_scope;
    a_variable* d = make_variable(integer_type(ik_int), automatic, -1);
    add_to_parameters_list(d);
    EXPECT_EQ(list_of(scope_parameters(second)), std::vector<a_variable*>{d});
    EXPECT_EQ(list_of(scope_parameters(first)), (std::vector<a_variable*>{a, b, c}));
}

TEST_F(ScopeLists, LabelsGoToTheirFunctionOrTheirBlock)
{
    start(C_dialect_c);
    EXPECT_DEATH(add_to_labels_list(new_fs_entry<a_label>()), "add_to_labels_list: not inside function");
    push_function();
    a_scope* body = scope_stack[depth_scope_stack].il_scope;
    push_block_scope(nullptr);
    a_label* l1 = alloc_label();
    a_label* l2 = alloc_label();
    a_label* local = alloc_label();
    local->flags |= lbf_local_label;
    for (a_label* l : {l1, local, l2})
        add_to_labels_list(l);
    a_scope* block = scope_stack[depth_scope_stack].il_scope;
    EXPECT_EQ(list_of(body->labels), (std::vector<a_label*>{l1, l2}));
    EXPECT_EQ(list_of(block->labels), std::vector<a_label*>{local});
    EXPECT_EQ(l2->source_corresp.parent_scope, body);
}

TEST_F(ScopeLists, RemovingKeepsTheTailRight)
{
    start(C_dialect_c);
    a_scope* file = curr_translation_unit->file_scope;
    a_variable* v[4];
    for (auto& x : v)
        x = make_variable(integer_type(ik_int), sc_static, 0);
    using list = std::vector<a_variable*>;
    remove_from_variables_list(v[1]); // a middle one
    EXPECT_EQ(list_of(file->variables), (list{v[0], v[2], v[3]}));
    remove_from_variables_list(v[3]); // the tail: the next append follows v[2]
    a_variable* after = make_variable(integer_type(ik_int), sc_static, 0);
    EXPECT_EQ(list_of(file->variables), (list{v[0], v[2], after}));
    remove_from_variables_list(v[0]); // the head
    EXPECT_EQ(list_of(file->variables), (list{v[2], after}));
    EXPECT_DEATH(remove_from_variables_list(v[0]), "remove_from_variables_list: not found");

    auto* r1 = alloc_routine();
    auto* r2 = alloc_routine();
    add_to_routines_list(r1, 0);
    add_to_routines_list(r2, 0);
    remove_from_routines_list(r2);
    auto* r3 = alloc_routine();
    add_to_routines_list(r3, 0);
    EXPECT_EQ(list_of(file->routines), (std::vector<a_routine*>{r1, r3}));
}

} // namespace
