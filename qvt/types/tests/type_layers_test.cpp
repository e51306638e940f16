// Typedef layers and array levels: skip_typedefs keeps a layer's qualifiers, the typeref form
// strips them; num_array_elements multiplies every level's bound and refuses unknown bounds.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class TypeLayers : public IlFrontEnd {
protected:
    static a_type* typedef_of(a_type* t, unsigned qualifiers = 0)
    {
        a_type* layer = alloc_type(tk_typeref);
        layer->part.typeref.type = t;
        layer->part.typeref.flags4a |= qualifiers;
        return layer;
    }
    a_type* array_of(a_type* element, long bound)
    {
        a_type* t = alloc_type(tk_array);
        t->part.array.element_type = element;
        t->part.array.bound = int_constant(bound);
        return t;
    }
};

TEST_F(TypeLayers, SkipTypedefsStopsAtAQualifiedLayer)
{
    a_type* i = integer_type(ik_int);
    a_type* const_i = typedef_of(i, tq_const);
    a_type* name = typedef_of(typedef_of(const_i));
    EXPECT_EQ(skip_typedefs(name), const_i);
    EXPECT_EQ(skip_typerefs_not_dependent_decltypes(name), i);
    EXPECT_EQ(skip_typedefs(typedef_of(i)), i);
    EXPECT_EQ(skip_typedefs(i), i);
}

TEST_F(TypeLayers, ArrayElementsOverAllLevels)
{
    a_type* i = integer_type(ik_int);
    a_type* row = typedef_of(array_of(i, 4));
    EXPECT_EQ(num_array_elements(typedef_of(array_of(row, 3))), 12u);
    EXPECT_EQ(num_array_elements(i), 1u); // not an array
    a_type* open = alloc_type(tk_array);
    open->part.array.element_type = i;
    open->part.array.flags |= atf_unknown_bound;
    EXPECT_IL_ICE(num_array_elements(array_of(open, 2)), "num_array_elements: array with unknown bound");
    open->part.array.flags = atf_expression_bound; // a variable-length array
    EXPECT_IL_ICE(num_array_elements(open), "num_array_elements: array with unknown bound");
}

} // namespace
