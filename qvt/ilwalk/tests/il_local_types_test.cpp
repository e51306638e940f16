// The lists of local types handed over per function: in C only the scope-orphaned lists, each
// with its function scope current (none when the body is not loaded); in C++ also the open
// bodies below the file scope; a header without routine and a block whose lists were moved are
// internal errors.
#include "qvt/il/tests/il_fixture.h"

#include <utility>
#include <vector>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/ilwalk/il_traverse.h"
#include "qvt/scopes/scope_stack.h"

namespace {

using namespace il_test;

std::vector<std::pair<a_type*, a_scope*>>* handed = nullptr;

void take(a_type* list)
{
    handed->push_back({list, innermost_function_scope});
}

class LocalTypes : public IlCore {
protected:
    std::vector<std::pair<a_type*, a_scope*>> got;
    a_scope_orphaned_list_header* saved_lists = nullptr;
    unsigned saved_dialect = 0;
    a_scope* file = nullptr;

    void SetUp() override
    {
        IlCore::SetUp();
        handed = &got;
        saved_lists = il_header.scope_orphaned_lists;
        saved_dialect = C_dialect;
        file = new_file_scope(0);
    }
    void TearDown() override
    {
        il_header.scope_orphaned_lists = saved_lists;
        C_dialect = saved_dialect;
        innermost_function_scope = nullptr;
        handed = nullptr;
        IlCore::TearDown();
    }
    a_routine* defined_routine(a_scope** body)
    {
        a_routine* r = alloc_routine();
        *body = new_function_scope(1, r, 0);
        curr_il_region_number = file_scope_region_number;
        return r;
    }
};

TEST_F(LocalTypes, EachOrphanedListWithItsFunctionScope)
{
    C_dialect = C_dialect_c;
    a_scope* body = nullptr;
    a_routine* loaded = defined_routine(&body);
    a_routine* undefined = alloc_routine();
    undefined->function_def_number = 0;
    a_type* t1 = alloc_type(tk_struct);
    a_type* t2 = alloc_type(tk_union);
    a_scope_orphaned_list_header* h1 = alloc_scope_orphaned_list_header(loaded, 2);
    a_scope_orphaned_list_header* h2 = alloc_scope_orphaned_list_header(undefined, 3);
    h1->types = t1;
    h2->types = t2;
    h1->next = h2;
    il_header.scope_orphaned_lists = h1;
    // A C unit's open scopes are not visited: the routine's own body list is not handed over.
    file->routines = loaded;
    a_scope* outer = innermost_function_scope = alloc_scope(sck_block, 9, nullptr);
    process_local_types(file, take);
    using v = std::vector<std::pair<a_type*, a_scope*>>;
    EXPECT_EQ(got, (v{{t1, body}, {t2, nullptr}}));
    EXPECT_EQ(innermost_function_scope, outer);

    h2->routine = nullptr;
    EXPECT_IL_ICE(process_local_types(file, take), "process_local_types: header without routine");
}

TEST_F(LocalTypes, CplusplusAlsoWalksTheOpenBodies)
{
    C_dialect = C_dialect_cplusplus;
    a_scope* body = nullptr;
    a_routine* r = defined_routine(&body);
    file->routines = r;
    a_type* in_body = alloc_type(tk_struct);
    body->types = in_body;
    a_scope* block = alloc_scope(sck_block, 4, nullptr);
    body->nested_scopes = block;
    a_scope* finished_body = nullptr;
    a_routine* done = defined_routine(&finished_body);
    finished_body->kind_and_flags |= scf_body_finished;
    r->next = done;
    process_local_types(file, take);
    using v = std::vector<std::pair<a_type*, a_scope*>>;
    EXPECT_EQ(got, (v{{in_body, body}, {nullptr, body}}));
    EXPECT_EQ(innermost_function_scope, nullptr);

    block->kind_and_flags |= scf_has_orphaned_lists;
    EXPECT_IL_ICE(process_local_types(file, take), "process_local_types: lists moved");
}

} // namespace
