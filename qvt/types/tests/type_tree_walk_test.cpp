// The walk over a type's components: pre-order, typedef layers entered only when asked,
// parameters only when asked, and a visitor that stops the walk.
#include "qvt/il/tests/il_fixture.h"

#include <vector>

#include "qvt/il/il_companion.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/types/type_tree_walk.h"

namespace {

using namespace il_test;

std::vector<a_type*>* visited = nullptr;
a_type* stop_at = nullptr;

int visit(a_type* t)
{
    visited->push_back(t);
    return t == stop_at ? 7 : 0;
}

TEST_F(IlCore, TheTypeTreeWalk)
{
    std::vector<a_type*> seen;
    visited = &seen;
    // int (*(*)(long, named))[3]: a pointer to a routine returning a pointer to an array.
    a_type* i = integer_type(ik_int);
    a_type* l = integer_type(ik_long);
    a_type* named = alloc_type(tk_typeref);
    named->part.typeref.type = l;
    a_type* arr = alloc_type(tk_array);
    arr->part.array.element_type = i;
    a_type* parr = alloc_type(tk_pointer);
    parr->part.pointer.type = arr;
    a_type* fn = alloc_type(tk_routine);
    fn->part.routine.return_type = parr;
    a_param_type* p1 = make_param_type(l, &null_source_position);
    a_param_type* p2 = make_param_type(named, &null_source_position);
    p1->next = p2;
    fn->part.routine.supplement->param_types = p1;
    a_type* pfn = alloc_type(tk_pointer);
    pfn->part.pointer.type = fn;

    using v = std::vector<a_type*>;
    stop_at = nullptr;
    EXPECT_EQ(traverse_type_tree(pfn, visit, 0), 0);
    EXPECT_EQ(seen, (v{pfn, fn, parr, arr, i}));
    seen.clear();
    EXPECT_EQ(traverse_type_tree(pfn, visit, ttt_enter_parameters), 0);
    EXPECT_EQ(seen, (v{pfn, fn, l, named, parr, arr, i}));
    seen.clear();
    EXPECT_EQ(traverse_type_tree(pfn, visit, ttt_enter_parameters | ttt_follow_typedefs), 0);
    EXPECT_EQ(seen, (v{pfn, fn, l, named, l, parr, arr, i}));
    seen.clear();
    stop_at = named;
    EXPECT_EQ(traverse_type_tree(pfn, visit, ttt_enter_parameters | ttt_follow_typedefs | 0x10 | 0x80), 7);
    EXPECT_EQ(seen, (v{pfn, fn, l, named}));
    visited = nullptr;
}

} // namespace
