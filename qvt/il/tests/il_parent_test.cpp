// Parent scopes: file-scope entities reach function scopes only through local references, the
// orphaned lists hold each entry once, and copies are cut loose from their entity.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/transunit/mem_manage.h"

namespace {

using namespace il_test;

class ParentScopes : public IlCore {
protected:
    a_scope* file = nullptr;
    a_routine* routine = nullptr;
    a_scope* body = nullptr;
    a_scope* block = nullptr;

    void SetUp() override
    {
        IlCore::SetUp();
        file = new_file_scope(0);
        routine = alloc_routine();
        body = new_function_scope(1, routine, 0);
        block = alloc_scope(sck_block, 2, nullptr);
        block->parent = body;
        curr_il_region_number = file_scope_region_number;
    }
};

TEST_F(ParentScopes, AFileScopeEntityOfABlockGetsALocalReferenceNeverAPointer)
{
    a_type* t1 = alloc_type(tk_struct);
    a_type* t2 = alloc_type(tk_struct);
    set_parent_scope(&t1->source_corresp, iek_type, block);
    set_parent_scope(&t2->source_corresp, iek_type, block);
    for (a_type* t : {t1, t2}) {
        EXPECT_EQ(t->source_corresp.parent_scope, nullptr);
        EXPECT_NE(t->source_corresp.flags & scf_parent_in_local_ref, 0u);
        EXPECT_EQ(t->source_corresp.enclosing_routine, routine);
    }
    a_local_scope_ref* ref = body->local_scope_refs;
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->entity, &t2->source_corresp); // newest first
    EXPECT_EQ(ref->scope, block);
    EXPECT_EQ(ref->word, unsigned(iek_type));
    EXPECT_EQ(f_get_parent_scope_of(&t1->source_corresp), block);
    EXPECT_EQ(f_get_parent_scope_of(&t2->source_corresp), block);
    a_type* at_file = alloc_type(tk_struct);
    set_parent_scope(&at_file->source_corresp, iek_type, file);
    EXPECT_EQ(f_get_parent_scope_of(&at_file->source_corresp), file);
    // Without the function's body its blocks are gone too.
    int def = routine->function_def_number;
    routine->function_def_number = 0;
    EXPECT_EQ(f_get_parent_scope_of(&t2->source_corresp), nullptr);
    routine->function_def_number = def;
    EXPECT_FALSE(il_entry_is_file_scope(ref)); // in the function's region
    EXPECT_EQ(curr_il_region_number, file_scope_region_number);

    clear_parent(&t1->source_corresp);
    EXPECT_EQ(body->local_scope_refs, ref);
    EXPECT_EQ(ref->next, nullptr);
    EXPECT_EQ(t1->source_corresp.flags & scf_parent_in_local_ref, 0u);
    EXPECT_EQ(t1->source_corresp.enclosing_routine, nullptr);
    EXPECT_EQ(t1->source_corresp.parent_scope, file);
    // Clearing again finds no reference to remove.
    t1->source_corresp.flags |= scf_parent_in_local_ref;
    t1->source_corresp.enclosing_routine = routine;
    EXPECT_IL_ICE(clear_parent(&t1->source_corresp), "clear_parent: local scope ref entry not found");
}

TEST_F(ParentScopes, LocalEntitiesAndFileScopeParentsKeepTheirPointer)
{
    curr_il_region_number = routine->region_number;
    a_variable* local = alloc_variable(3);
    set_parent_scope(&local->source_corresp, iek_variable, block);
    EXPECT_EQ(local->source_corresp.parent_scope, block);
    EXPECT_EQ(local->source_corresp.enclosing_routine, routine);
    a_variable* global = alloc_variable(1);
    set_parent_scope(&global->source_corresp, iek_variable, file);
    EXPECT_EQ(global->source_corresp.parent_scope, file);
    EXPECT_EQ(body->local_scope_refs, nullptr);
    EXPECT_IL_ICE(set_parent_scope(&global->source_corresp, iek_variable, file),
                  "set_parent_scope: parent already set");
}

TEST_F(ParentScopes, TheRoutinesScopeExistsOnlyWhileItsRegionDoes)
{
    EXPECT_EQ(scope_for_routine(routine), body);
    free_memory_region(routine->region_number);
    EXPECT_EQ(scope_for_routine_or_null(routine), nullptr);
    EXPECT_IL_ICE(scope_for_routine(routine), "scope for routine is NULL");
    a_routine* undefined = alloc_routine();
    EXPECT_IL_ICE(scope_for_routine(undefined), "scope_for_routine: no function number");
}

TEST_F(ParentScopes, OrphanedEntriesAreListedOnceByTheirKindsRule)
{
    auto orphaned = [](void* entry, an_il_entry_kind kind) {
        f_possibly_add_orphaned_file_scope_il_entry(entry, kind, curr_translation_unit);
        for (void* e = orphaned_file_scope_il_entries[kind].head; e != nullptr; e = *il_entry_orphan_link(e))
            if (e == entry)
                return true;
        return false;
    };
    a_constant* declared = alloc_constant(ck_integer);
    declared->flags |= cf_declared_constant;
    a_constant* named_string = alloc_constant(ck_string);
    named_string->source_corresp.name = "s";
    a_type* enum_type = alloc_type(tk_integer);
    enum_type->part.integer.word |= itf_enum;
    a_base_class* based = alloc_base_class();
    based->derived_class = alloc_type(tk_class);
    based->type = alloc_type(tk_class);
    struct {
        const char* what;
        void* entry;
        an_il_entry_kind kind;
        bool listed;
    } const cases[] = {
        {"unnamed integer constant", alloc_constant(ck_integer), iek_constant, true},
        {"declared integer constant", declared, iek_constant, false},
        {"template-parameter constant", alloc_constant(ck_template_param), iek_constant, true},
        {"unnamed string", alloc_constant(ck_string), iek_constant, true},
        {"named string", named_string, iek_constant, false},
        {"class type", alloc_type(tk_class), iek_type, false},
        {"enumeration", enum_type, iek_type, false},
        {"unnamed pointer type", alloc_type(tk_pointer), iek_type, true},
        {"template-parameter type", alloc_type(tk_template_param), iek_type, true},
        {"variable", alloc_variable(2), iek_variable, false},
        {"template argument", alloc_template_arg(tak_type), iek_template_arg, true},
        {"base class without derived class", alloc_base_class(), iek_base_class, true},
        {"base class of a class", based, iek_base_class, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orphaned(c.entry, c.kind), c.listed);
    }

    // Twice as the tail, and again from the middle of the list: listed once.
    a_constant* a = alloc_constant(ck_integer);
    a_constant* b = alloc_constant(ck_integer);
    for (a_constant* c : {a, a, b, a}) {
        f_possibly_add_orphaned_file_scope_il_entry(c, iek_constant, curr_translation_unit);
    }
    int count = 0;
    for (void* e = orphaned_file_scope_il_entries[iek_constant].head; e != nullptr; e = *il_entry_orphan_link(e))
        count += e == a;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(orphaned_file_scope_il_entries[iek_constant].tail, b);
}

TEST_F(ParentScopes, AnEntryGoesOnlyToItsOwnUnitsOrphanTable)
{
    a_translation_unit primary{}, secondary{};
    primary.next = &secondary;
    translation_units = &primary;
    curr_translation_unit = &primary;
    in_front_end = 1;
    a_constant* c = alloc_constant(ck_integer);
    EXPECT_IL_ICE(f_possibly_add_orphaned_file_scope_il_entry(c, iek_constant, &secondary),
                  "f_add_orphaned_file_scope_il_entry: wrong translation unit");
    EXPECT_IL_ICE(f_possibly_add_orphaned_file_scope_il_entry(c, iek_constant, nullptr),
                  "f_add_orphaned_...: tup NULL");
    f_possibly_add_orphaned_file_scope_il_entry(c, iek_constant, &primary);
    EXPECT_EQ(orphaned_file_scope_il_entries[iek_constant].tail, c);
    enter_function_region();
    a_constant* local = alloc_constant(ck_integer);
    EXPECT_IL_ICE(f_possibly_add_orphaned_file_scope_il_entry(local, iek_constant, &primary),
                  "f_possibly_add_orphaned_file_scope_...: IL entry not in file scope");
    in_front_end = 0;
    translation_units = nullptr;
    curr_translation_unit = nullptr;
}

TEST_F(ParentScopes, FunctionScopeListsAreRecordedForFileScopeWalks)
{
    curr_il_region_number = routine->region_number;
    a_scope* inner = alloc_scope(sck_block, 7, nullptr);
    body->nested_scopes = inner;
    a_type* t = alloc_type(tk_struct);
    inner->types = t;
    add_scope_orphaned_il_lists(body);
    a_scope_orphaned_list_header* h = il_header.scope_orphaned_lists;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->routine, routine);
    EXPECT_EQ(h->scope_number, 7);
    EXPECT_EQ(h->types, t);
    EXPECT_EQ(h->next, nullptr);
    EXPECT_NE(inner->kind_and_flags & scf_has_orphaned_lists, 0u);
    EXPECT_EQ(body->kind_and_flags & scf_has_orphaned_lists, 0u); // its lists are empty
    il_header.scope_orphaned_lists = nullptr;
}

TEST_F(ParentScopes, CuttingACorrespondenceKeepsWhatTheCopyStillOwns)
{
    a_source_correspondence sc = def_source_corresp;
    sc.name = "n";
    sc.parent_scope = file;
    sc.flags = 0xffffffffu;
    break_source_corresp(&sc);
    EXPECT_EQ(sc.name, nullptr);
    EXPECT_EQ(sc.parent_scope, nullptr);
    EXPECT_EQ(sc.flags, 0x37C1FFFFu);

    a_constant* c = alloc_constant(ck_template_param);
    c->source_corresp.name = "T";
    c->source_corresp.parent_scope = file;
    c->flags = cf_declared_constant;
    break_constant_source_corresp(c);
    EXPECT_STREQ(c->source_corresp.name, "T");
    EXPECT_EQ(c->source_corresp.parent_scope, nullptr); // sub-kind 0
    EXPECT_EQ(c->flags, 0u);

    const an_il_entry_kind with_header[] = {iek_constant, iek_type,     iek_variable, iek_field, iek_routine, iek_label,
                                            iek_namespace, iek_asm_entry, iek_template, iek_macro, iek_template_param};
    int entry;
    int count = 0;
    for (unsigned k = 0; k < iek_last; ++k)
        count += source_corresp_for_il_entry(&entry, static_cast<an_il_entry_kind>(k)) != nullptr;
    EXPECT_EQ(count, int(sizeof(with_header) / sizeof(with_header[0])));
    for (an_il_entry_kind k : with_header)
        EXPECT_NE(source_corresp_for_il_entry(&entry, k), nullptr);
}

} // namespace
