// The kind predicates over typedef layers: which types each one accepts.
#include "qvt/il/tests/il_fixture.h"

#include <algorithm>
#include <vector>

#include "qvt/il/il_routine_type.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_predicates.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class TypePredicates : public IlFrontEnd {
protected:
    static a_type* named(a_type* t) // a typedef layer, which no predicate may stop at
    {
        a_type* layer = alloc_type(tk_typeref);
        layer->part.typeref.type = t;
        return layer;
    }
    static a_type* enum_of(unsigned flags)
    {
        a_type* t = alloc_type(tk_integer);
        t->part.integer.word = unsigned(ik_int) << itf_kind_shift | flags;
        return t;
    }
};

TEST_F(TypePredicates, EachAcceptsItsKindThroughTypedefs)
{
    a_type* i = integer_type(ik_int);
    a_type* e = enum_of(itf_enum);
    a_type* scoped = enum_of(itf_enum | itf_scoped_enum);
    a_type* vla = alloc_type(tk_array);
    vla->part.array.element_type = i;
    vla->part.array.flags |= atf_expression_bound;
    a_type* ref = alloc_type(tk_pointer);
    ref->part.pointer.type = i;
    ref->part.pointer.flags |= ptf_reference;
    a_type* rref = alloc_type(tk_pointer);
    rref->part.pointer.type = i;
    rref->part.pointer.flags |= ptf_reference | ptf_rvalue_reference;
    a_type* all[] = {i, integer_type(ik_unsigned_char), bool_type(), e, scoped, void_type(),
                     make_pointer_type_full(void_type()), make_routine_type(i), vla, make_pointer_type_full(vla),
                     ref, rref, complex_type(fk_double), alloc_type(tk_struct), alloc_type(tk_union)};
    enum_type_is_integral = 0;
    struct {
        const char* name;
        int (*is)(a_type*);
        std::vector<a_type*> accepted;
    } cases[] = {
        {"void", is_void_type, {void_type()}},
        {"bool", is_bool_type, {bool_type()}},
        {"integral", is_integral_type, {i, integer_type(ik_unsigned_char), bool_type()}},
        {"integral or enum", is_integral_or_enum_type, {i, integer_type(ik_unsigned_char), bool_type(), e, scoped}},
        {"integral or unscoped enum", is_integral_or_unscoped_enum_type,
         {i, integer_type(ik_unsigned_char), bool_type(), e}},
        {"signed integral", is_signed_integral_type, {i}},
        {"character", is_character_type, {integer_type(ik_unsigned_char)}},
        {"nonreal floating", is_nonreal_floating_type, {complex_type(fk_double)}},
        {"function", is_function_type, {all[7]}},
        {"pointer or reference", is_ptr_or_ref_type, {all[6], all[9], ref, rref}},
        {"reference", is_reference_type, {ref, rref}},
        {"lvalue reference", is_lvalue_reference_type, {ref}},
        {"pointer to void", is_pointer_to_void_type, {all[6]}},
        {"class or struct", is_class_struct_type, {all[13]}},
        {"union", is_union_type, {all[14]}},
        {"variable-length array", is_vla_type, {vla}},
        {"variably modified", is_variably_modified_type, {vla, all[9]}},
    };
    for (const auto& k : cases)
        for (size_t n = 0; n < std::size(all); ++n) {
            bool want = std::find(k.accepted.begin(), k.accepted.end(), all[n]) != k.accepted.end();
            EXPECT_EQ(k.is(named(all[n])) != 0, want) << k.name << " of type #" << n;
        }
    enum_type_is_integral = 1;
    EXPECT_TRUE(is_integral_type(e));
    enum_type_is_integral = 0;
}

} // namespace
