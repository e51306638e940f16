// sizeof and _Alignof of C scalars, pointers, an enumeration, complex types, arrays and vectors
// as sparc64-linux-gnu-gcc lays them out at -m64 (frimo64) and -m32 (frimo), recorded once.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_routine_type.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

struct a_recorded_layout {
    const char* type;
    unsigned long size;
    unsigned alignment;
};

#ifdef VYQ_FRIMO32
const a_recorded_layout recorded[] = {
    {"_Bool", 1, 1},          {"char", 1, 1},          {"signed char", 1, 1},      {"unsigned char", 1, 1},
    {"short", 2, 2},          {"unsigned short", 2, 2}, {"int", 4, 4},             {"unsigned int", 4, 4},
    {"long", 4, 4},           {"unsigned long", 4, 4}, {"long long", 8, 8},        {"unsigned long long", 8, 8},
    {"float", 4, 4},          {"double", 8, 8},        {"long double", 16, 8},     {"_Complex float", 8, 4},
    {"_Complex double", 16, 8}, {"_Complex long double", 32, 8}, {"void *", 4, 4}, {"int *", 4, 4},
    {"enum E", 4, 4},         {"int[3]", 12, 4},       {"double[2][5]", 80, 8},    {"int vector(16)", 16, 8},
    {"char vector(8)", 8, 8}, {"double vector(32)", 32, 8},
};
#else
const a_recorded_layout recorded[] = {
    {"_Bool", 1, 1},          {"char", 1, 1},          {"signed char", 1, 1},      {"unsigned char", 1, 1},
    {"short", 2, 2},          {"unsigned short", 2, 2}, {"int", 4, 4},             {"unsigned int", 4, 4},
    {"long", 8, 8},           {"unsigned long", 8, 8}, {"long long", 8, 8},        {"unsigned long long", 8, 8},
    {"float", 4, 4},          {"double", 8, 8},        {"long double", 16, 16},    {"_Complex float", 8, 4},
    {"_Complex double", 16, 8}, {"_Complex long double", 32, 16}, {"void *", 8, 8}, {"int *", 8, 8},
    {"enum E", 4, 4},         {"int[3]", 12, 4},       {"double[2][5]", 80, 8},    {"int vector(16)", 16, 16},
    {"char vector(8)", 8, 8}, {"double vector(32)", 32, 16}, {"__int128", 16, 16}, {"unsigned __int128", 16, 16},
};
#endif

class TypeLayout : public IlFrontEnd {
protected:
    a_type* array_of(a_type* element, long bound)
    {
        a_type* t = alloc_type(tk_array);
        t->part.array.element_type = element;
        t->part.array.bound = int_constant(bound);
        set_type_size(t);
        return t;
    }
    // The types of the recorded table, in its order.
    std::vector<a_type*> table_types()
    {
        a_type* e = alloc_type(tk_integer);
        e->part.integer.word = unsigned(ik_unsigned_int) << itf_kind_shift | itf_enum;
        set_type_size(e);
        std::vector<a_type*> t = {bool_type()};
        for (an_integer_kind k : {ik_char, ik_signed_char, ik_unsigned_char, ik_short, ik_unsigned_short, ik_int,
                                  ik_unsigned_int, ik_long, ik_unsigned_long, ik_long_long, ik_unsigned_long_long})
            t.push_back(integer_type(k));
        for (a_float_kind k : {fk_float, fk_double, fk_long_double})
            t.push_back(float_type(k));
        for (a_float_kind k : {fk_float, fk_double, fk_long_double})
            t.push_back(complex_type(k));
        t.push_back(make_pointer_type_full(void_type()));
        t.push_back(make_pointer_type_full(integer_type(ik_int)));
        t.push_back(e);
        t.push_back(array_of(integer_type(ik_int), 3));
        t.push_back(array_of(array_of(float_type(fk_double), 5), 2));
        t.push_back(make_vector_type(integer_type(ik_int), 4));
        t.push_back(make_vector_type(integer_type(ik_char), 8));
        t.push_back(make_vector_type(float_type(fk_double), 4));
#ifndef VYQ_FRIMO32
        t.push_back(integer_type(ik_int128));
        t.push_back(integer_type(ik_unsigned_int128));
#endif
        return t;
    }
};

TEST_F(TypeLayout, SizesAndAlignmentsMatchTheCrossCompiler)
{
    std::vector<a_type*> types = table_types();
    ASSERT_EQ(types.size(), std::size(recorded));
    for (size_t k = 0; k < types.size(); ++k) {
        set_type_size(types[k]);
        EXPECT_EQ(types[k]->size, recorded[k].size) << recorded[k].type;
        EXPECT_EQ(types[k]->alignment, recorded[k].alignment) << recorded[k].type;
    }
}

} // namespace
