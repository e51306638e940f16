// Run-time dimensions of variable-length arrays: made in the innermost function, found again by
// their array type (through an entry that stands for another), and the missing cases.
#include <gtest/gtest.h>

#include "qvt/il/il_vla.h"
#include "qvt/symbols/tests/sym_fixture.h"

namespace {

using sym_test::SymTab;

TEST_F(SymTab, VlaDimensionsAreFoundByTheirArrayType)
{
    begin(C_dialect_c);
    a_type* a = alloc_type(tk_array);
    a_type* b = alloc_type(tk_array);
    a_source_position pos{3, 5, 0, 0, 0};
    EXPECT_DEATH(make_vla_dimension(a, nullptr, 1, &pos), "make_vla_dimension: not inside function");
    push_function();
    an_expr_node* n = alloc_expr_node(enk_variable);
    a_vla_dimension* da = make_vla_dimension(a, n, 1, &pos);
    EXPECT_EQ(da->position.seq, 3u);
    EXPECT_EQ(da->u32, 1u);
    EXPECT_EQ(find_vla_dimension(a), da);
    EXPECT_DEATH(find_vla_dimension(b), "find_vla_dimension: not found");
    a_vla_dimension* db = make_vla_dimension(b, nullptr, 0, &pos);
    EXPECT_DEATH(find_vla_dimension(b), "find_vla_dimension: not found"); // no bound
    db->further = da;
    EXPECT_EQ(find_vla_dimension(b), da);
    EXPECT_EQ(find_vla_dimension(a), da);
    pop_scope();
}

} // namespace
