// C compatibility against what sparc64-linux-gnu-gcc's __builtin_types_compatible_p reports
// (the same at -m64 and -m32; it ignores top-level qualifiers, so the table strips them), and
// composite types of arrays and routines.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_routine_type.h"
#include "qvt/types/type_compat.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class Compat : public IlFrontEnd {
protected:
    a_type* i = nullptr;
    void SetUp() override
    {
        IlFrontEnd::SetUp();
        i = integer_type(ik_int);
    }
    a_type* array(a_type* element, long bound) // bound -1: unknown, -2: variable
    {
        a_type* t = alloc_type(tk_array);
        t->part.array.element_type = element;
        if (bound == -1)
            t->part.array.flags |= atf_unknown_bound;
        else if (bound == -2)
            t->part.array.flags |= atf_expression_bound;
        else
            t->part.array.bound = int_constant(bound);
        return t;
    }
    static a_type* old_style(a_type* ret)
    {
        a_type* t = make_routine_type(ret);
        t->part.routine.supplement->flags &= ~rtsf_prototyped;
        return t;
    }
    static a_type* with_ellipsis(a_type* t)
    {
        t->part.routine.supplement->flags |= rtsf_has_ellipsis;
        return t;
    }
    static a_type* ptr(a_type* t) { return make_pointer_type_full(t); }
    static a_type* enum_of(an_integer_kind kind)
    {
        a_type* t = alloc_type(tk_integer);
        t->part.integer.word = unsigned(kind) << itf_kind_shift | itf_enum;
        return t;
    }
    static int compatible(a_type* a, a_type* b)
    {
        return f_types_are_compatible(make_unqualified_type(a), make_unqualified_type(b), tcf_c_compatibility);
    }
};

TEST_F(Compat, AgreesWithTheCrossCompilersBuiltin)
{
    a_type* ci = f_make_qualified_type(i, tq_const);
    struct {
        const char* pair;
        a_type* a;
        a_type* b;
        int gcc;
    } cases[] = {
        {"enum E, unsigned int", enum_of(ik_unsigned_int), integer_type(ik_unsigned_int), 1},
        {"enum E, int", enum_of(ik_unsigned_int), i, 0},
        {"enum F, int", enum_of(ik_int), i, 1},
        {"int[], int[3]", array(i, -1), array(i, 3), 1},
        {"int[3], int[4]", array(i, 3), array(i, 4), 0},
        {"int *, const int *", ptr(i), ptr(ci), 0},
        {"int (*)(int), int (*)()", ptr(make_routine_type(i, i)), ptr(old_style(i)), 1},
        {"int (*)(char), int (*)()", ptr(make_routine_type(i, integer_type(ik_char))), ptr(old_style(i)), 0},
        {"int (*)(int, ...), int (*)()", ptr(with_ellipsis(make_routine_type(i, i))), ptr(old_style(i)), 0},
        {"int (*)(int), int (*)(const int)", ptr(make_routine_type(i, i)), ptr(make_routine_type(i, ci)), 1},
        {"const int, int", ci, i, 1},
        {"char, signed char", integer_type(ik_char), integer_type(ik_signed_char), 0},
        {"long, long long", integer_type(ik_long), integer_type(ik_long_long), 0},
        {"int (*)(float), int (*)()", ptr(make_routine_type(i, float_type(fk_float))), ptr(old_style(i)), 0},
        {"int (*)(double), int (*)()", ptr(make_routine_type(i, float_type(fk_double))), ptr(old_style(i)), 1},
        {"int (*)[3], int (*)[]", ptr(array(i, 3)), ptr(array(i, -1)), 1},
        {"const int *, const int *", ptr(ci), ptr(f_make_qualified_type(i, tq_const)), 1},
        {"int[n], int[3]", array(i, -2), array(i, 3), 1},
        {"int[n], int[]", array(i, -2), array(i, -1), 1},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(compatible(k.a, k.b), k.gcc) << k.pair;
        EXPECT_EQ(compatible(k.b, k.a), k.gcc) << k.pair << " (swapped)";
    }
    // Without stripping, qualifiers must agree.
    EXPECT_FALSE(f_types_are_compatible(ci, i, tcf_c_compatibility));
}

TEST_F(Compat, CompositeTypesTakeTheKnownBoundAndThePrototype)
{
    a_type* open = array(i, -1);
    a_type* three = array(i, 3);
    a_type* vla = array(i, -2);
    EXPECT_EQ(composite_type(open, three), three);
    EXPECT_EQ(composite_type(three, open), three);
    EXPECT_EQ(composite_type(vla, three), three);
    EXPECT_EQ(composite_type(open, vla), vla);
    a_type* proto = make_routine_type(i, i);
    a_type* old = old_style(i);
    EXPECT_EQ(composite_type(old, proto), proto);
    EXPECT_EQ(composite_type(proto, old), proto);
    // Two prototypes: each parameter the composite of the pair.
    a_type* c = composite_type(make_routine_type(i, ptr(open)), make_routine_type(i, ptr(three)));
    ASSERT_EQ(type_kind(c), tk_routine);
    EXPECT_TRUE(c->part.routine.supplement->flags & rtsf_prototyped);
    a_param_type* p = c->part.routine.supplement->param_types;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, ptr(three));
    EXPECT_EQ(p->next, nullptr);
    // Qualifiers of the first type stay on the composite.
    a_type* q = composite_type(f_make_qualified_type(ptr(open), tq_const), ptr(three));
    EXPECT_EQ(f_get_type_qualifiers(q, 1), unsigned(tq_const));
    EXPECT_EQ(skip_typerefs_not_dependent_decltypes(q), ptr(three));
}

} // namespace
