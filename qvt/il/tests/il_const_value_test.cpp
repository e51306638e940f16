// Constant values: integers of the kinds' shared types, error constants, addresses of constants
// and temporaries, string lengths by character kind and aggregate elements in order.
#include "qvt/il/tests/il_fixture.h"

#include <vector>

#include "qvt/constfold/folding.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_util.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/il/il_type.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

TEST_F(IlCore, IntegerAndErrorConstantsTakeTheSharedTypes)
{
    a_constant* c = alloc_constant(ck_string);
    set_integer_constant(c, -3L, ik_long);
    EXPECT_EQ(c->kind, ck_integer);
    EXPECT_EQ(c->type, integer_type(ik_long));
    int overflow = 0;
    EXPECT_EQ(value_of_integer_value(&c->variant.integer_value, 1, &overflow), -3);
    EXPECT_FALSE(is_zero_constant(c));
    set_unsigned_integer_constant(c, 0UL, ik_unsigned_int);
    EXPECT_TRUE(is_zero_constant(c));
    EXPECT_EQ(c->type, integer_type(ik_unsigned_int));
    a_constant* e = alloc_error_constant();
    EXPECT_EQ(e->kind, ck_error);
    EXPECT_EQ(e->type, error_type());
    enter_function_region();
    a_dynamic_init* d = make_error_constant_dynamic_init();
    EXPECT_EQ(dynamic_init_kind(d), dik_constant);
    EXPECT_EQ(static_cast<a_constant*>(d->value)->kind, ck_error);
    EXPECT_TRUE(il_entry_is_file_scope(d->value));
}

TEST_F(IlCore, AddressesOfConstantsAndTemporaries)
{
    a_constant* s = alloc_constant(ck_string);
    s->type = string_literal_type(0, 3);
    a_constant* addr = alloc_constant(ck_integer);
    set_constant_address_constant(s, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_constant);
    EXPECT_EQ(addr->type, make_pointer_type_full(s->type));
    set_temporary_address_constant(s, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_constant); // a string stays a constant
    a_constant* t = alloc_constant(ck_integer);
    t->type = integer_type(ik_int);
    set_temporary_address_constant(t, addr);
    EXPECT_EQ(addr->variant.address.base_kind, abk_temporary);
    EXPECT_IL_ICE(set_constant_address_constant(t, addr), "set_constant_address_constant: bad target");
}

TEST_F(IlCore, StringLengthsCountCharactersOfTheirKind)
{
    a_constant* s = alloc_constant(ck_string);
    s->variant.string.length = 4 * targ_sizeof_wchar_t;
    s->flags = 1u << cf_string_char_kind_shift; // wide
    EXPECT_EQ(string_constant_length(s), 4u);
    s->flags = 0;
    EXPECT_EQ(string_constant_length(s), 4 * targ_sizeof_wchar_t);
}

TEST_F(IlCore, AggregateElementsAppendInOrderAndPassOnTheirMarks)
{
    a_constant* agg = alloc_constant(ck_aggregate);
    a_constant* a = alloc_constant(ck_integer);
    a_constant* d = alloc_constant(ck_designator);
    a->flags = 1u << 11;
    add_constant_to_aggregate(a, agg, nullptr, nullptr);
    add_constant_to_aggregate(d, agg, nullptr, nullptr);
    EXPECT_EQ(agg->variant.aggregate.first, a);
    EXPECT_EQ(a->next, d);
    EXPECT_EQ(agg->variant.aggregate.last, d);
    EXPECT_EQ(agg->flags, (1u << 11) | (1u << 15));
    EXPECT_IL_ICE(add_constant_to_aggregate(a, d, nullptr, nullptr), "add_constant_to_aggregate");
}

TEST_F(IlCore, AnAggregateKnowsItsDynamicPartAndTheMembersItsElementsInitialise)
{
    a_constant* agg = alloc_constant(ck_aggregate);
    a_constant* repeat = alloc_constant(ck_init_repeat);
    repeat->variant.init_repeat.constant = alloc_constant(ck_dynamic_init);
    add_constant_to_aggregate(alloc_constant(ck_integer), agg, nullptr, nullptr);
    EXPECT_FALSE(agg->variant.aggregate.flags & (1u << 31));
    add_constant_to_aggregate(repeat, agg, nullptr, nullptr);
    EXPECT_TRUE(agg->variant.aggregate.flags & (1u << 31));
    a_constant* outer = alloc_constant(ck_aggregate);
    add_constant_to_aggregate(agg, outer, nullptr, nullptr); // an aggregate with a dynamic part
    EXPECT_TRUE(outer->variant.aggregate.flags & (1u << 31));

    // A class element names the base class or field it initialises when the entry asks it.
    a_type* cls = alloc_type(tk_struct);
    a_base_class* base = alloc_base_class();
    base->flags |= 1u << 26;
    a_constant* base_part = alloc_constant(ck_aggregate);
    base_part->type = cls;
    EXPECT_IL_ICE(add_constant_to_aggregate(base_part, outer, base, nullptr), "add_constant_to_aggregate: not a base");
    base_part->flags |= cf_member_is_base_class;
    add_constant_to_aggregate(base_part, outer, base, nullptr);
    EXPECT_EQ(base_part->variant.aggregate.member, base);
    EXPECT_TRUE(base_part->flags & (1u << 4));
    a_field* field = alloc_field();
    field->flags |= 1u << 13;
    enter_function_region();
    a_constant* member_init = alloc_constant(ck_dynamic_init);
    member_init->type = cls;
    add_constant_to_aggregate(member_init, outer, nullptr, field);
    EXPECT_EQ(member_init->variant.dynamic_init.member, field);
    a_constant* plain = alloc_constant(ck_integer); // not a class: nothing recorded
    add_constant_to_aggregate(plain, outer, nullptr, field);
    EXPECT_FALSE(plain->flags & (1u << 4));
}

TEST_F(IlCore, AStringExplodesIntoItsCharacters)
{
    struct {
        int char_kind;
        const char* text;
        unsigned long length;
        std::vector<long> values;
    } cases[] = {
        {0, "ab\xff", 4, {'a', 'b', -1, 0}}, // plain characters are signed bytes
        {3, "\x01\x02\xff\xfe\0\0", 6, {0x0102, 0xfffe, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.char_kind);
        a_constant* s = alloc_constant(ck_string);
        s->flags = unsigned(k.char_kind) << cf_string_char_kind_shift;
        s->variant.string.text = k.text;
        s->variant.string.length = k.length;
        explode_string_initializer(s);
        ASSERT_EQ(s->kind, ck_aggregate);
        size_t i = 0;
        for (a_constant* e = s->variant.aggregate.first; e != nullptr; e = e->next, ++i) {
            ASSERT_LT(i, k.values.size());
            EXPECT_EQ(e->kind, ck_integer);
            int overflow = 0;
            EXPECT_EQ(value_of_integer_value(&e->variant.integer_value, 1, &overflow), k.values[i]);
            EXPECT_TRUE(il_entry_is_file_scope(e));
        }
        EXPECT_EQ(i, k.values.size());
        check_local_constant_use();
    }
    EXPECT_EQ(integer_type(plain_char_int_kind),
              [] {
                  a_constant* s = alloc_constant(ck_string);
                  s->variant.string.text = "x";
                  s->variant.string.length = 2;
                  explode_string_initializer(s);
                  return s->variant.aggregate.first->type;
              }());
}

TEST_F(IlCore, ZeroConstantsOfEveryKind)
{
    a_constant* c = alloc_constant(ck_integer);
    c->type = integer_type(ik_int);
    EXPECT_TRUE(is_zero_constant(c));
    c->flags |= 1u << 28; // an implicitly cast zero is no zero literal
    EXPECT_FALSE(is_zero_constant(c));
    enter_function_region();
    a_label* l1 = alloc_label();
    a_label* l2 = alloc_label();
    auto label_difference = [&](a_label* x, a_label* y) {
        a_constant* d = alloc_constant(ck_label_difference);
        d->variant.label_difference.first = alloc_constant(ck_integer);
        d->variant.label_difference.second = alloc_constant(ck_integer);
        set_label_address_constant(x, d->variant.label_difference.first);
        set_label_address_constant(y, d->variant.label_difference.second);
        return d;
    };
    EXPECT_TRUE(is_zero_constant(label_difference(l1, l1)));
    EXPECT_FALSE(is_zero_constant(label_difference(l1, l2)));
    EXPECT_TRUE(l1->flags & lbf_address_taken);
    EXPECT_EQ(label_difference(l1, l1)->variant.label_difference.first->type, make_pointer_type_full(void_type()));
}

TEST_F(IlCore, BoolsAndAddressesOfRoutinesAndVariables)
{
    a_constant* c = alloc_constant(ck_error);
    make_bool_constant_value(7, c);
    a_type* b = c->type;
    EXPECT_EQ(b, bool_type());
    EXPECT_FALSE(is_zero_constant(c));
    make_bool_constant_value(0, c);
    EXPECT_EQ(c->type, b); // made once
    EXPECT_TRUE(is_zero_constant(c));

    a_routine* r = alloc_routine();
    r->type = integer_type(ik_int);
    set_routine_address_constant(r, c, 0);
    EXPECT_EQ(c->variant.address.base_kind, abk_routine);
    EXPECT_FALSE(r->flags[1] & rf2_address_taken);
    set_routine_address_constant(r, c, 1);
    EXPECT_TRUE(r->flags[1] & rf2_address_taken);

    a_variable* v = alloc_variable(2);
    v->type = integer_type(ik_int);
    v->flags |= vf_address_kept_if_1;
    set_variable_address_constant(v, c, 1);
    EXPECT_EQ(c->type, make_pointer_type_full(v->type));
    EXPECT_TRUE(v->flags & vf_address_taken);
    EXPECT_TRUE(v->flags & vf_address_kept);
    a_variable* result = nullptr;
    EXPECT_TRUE(con_is_exact_addr_of_variable(c, &result, 0));
    EXPECT_EQ(result, v);
    c->variant.address.offset = 4;
    EXPECT_FALSE(con_is_exact_addr_of_variable(c, &result, 0));
    enter_function_region();
    a_variable* local = alloc_variable(3);
    local->type = integer_type(ik_int);
    EXPECT_IL_ICE(set_variable_address_constant(local, c, 0), "set_variable_address_constant: automatic");
    local->flags |= vf_constant_address_allowed;
    set_variable_address_constant(local, c, 0);
    EXPECT_FALSE(local->flags & vf_address_taken);
}

// A member pointer takes its class from the member's symbol and shares one type per member
// type and class; a member without a class, or of void type, is an internal error.
TEST_F(IlCore, PointersToMembersTakeTheClassOfTheMembersSymbol)
{
    a_type* s = alloc_type(tk_struct);
    a_type* t = alloc_type(tk_struct);
    a_symbol field_sym{}, routine_sym{}, other_sym{};
    field_sym.is_class_member = routine_sym.is_class_member = other_sym.is_class_member = 1;
    field_sym.parent = routine_sym.parent = s;
    other_sym.parent = t;
    a_field* f = alloc_field();
    f->type = integer_type(ik_int);
    f->source_corresp.symbol = &field_sym;
    a_routine* m = alloc_routine();
    m->type = make_routine_type(integer_type(ik_int));
    m->source_corresp.symbol = &routine_sym;

    a_constant* c = alloc_constant(ck_error);
    c->variant.ptr_to_member.flags = pmf_member_is_routine; // stale: cleared
    set_ptr_to_data_member_constant(f, c);
    EXPECT_EQ(c->kind, ck_ptr_to_member);
    EXPECT_EQ(c->variant.ptr_to_member.member, f);
    EXPECT_FALSE(c->variant.ptr_to_member.flags & pmf_member_is_routine);
    a_type* pm = c->type;
    EXPECT_EQ(type_kind(pm), tk_ptr_to_member);
    EXPECT_EQ(pm->part.ptr_to_member.member_type, f->type);
    EXPECT_EQ(pm->part.ptr_to_member.class_type, s);

    // Another class's member of the same type gets its own type; the first is found again and
    // moved to the front of the int type's based types.
    a_field* g = alloc_field();
    g->type = f->type;
    g->source_corresp.symbol = &other_sym;
    a_constant* d = alloc_constant(ck_error);
    set_ptr_to_data_member_constant(g, d);
    EXPECT_NE(d->type, pm);
    EXPECT_EQ(d->type->part.ptr_to_member.class_type, t);
    EXPECT_EQ(f->type->based_types->based_type, d->type);
    set_ptr_to_data_member_constant(f, d);
    EXPECT_EQ(d->type, pm);
    EXPECT_EQ(f->type->based_types->based_type, pm);
    EXPECT_TRUE(compare_constants(c, d, 0));

    set_ptr_to_member_function_constant(m, c);
    EXPECT_EQ(c->variant.ptr_to_member.member, m);
    EXPECT_TRUE(c->variant.ptr_to_member.flags & pmf_member_is_routine);
    EXPECT_EQ(c->type->part.ptr_to_member.member_type, m->type);
    EXPECT_EQ(c->type->part.ptr_to_member.class_type, s);
    EXPECT_FALSE(compare_constants(c, d, 0));

    a_field* loose = alloc_field();
    loose->type = f->type;
    EXPECT_IL_ICE(set_ptr_to_data_member_constant(loose, c), "set_ptr_to_data_member_constant");
    a_symbol namespace_sym{};
    loose->source_corresp.symbol = &namespace_sym;
    EXPECT_IL_ICE(set_ptr_to_data_member_constant(loose, c), "set_ptr_to_data_member_constant");
    a_routine* free_routine = alloc_routine();
    free_routine->type = m->type;
    free_routine->source_corresp.symbol = &namespace_sym;
    EXPECT_IL_ICE(set_ptr_to_member_function_constant(free_routine, c), "set_ptr_to_member_function_constant");
    loose->source_corresp.symbol = &field_sym;
    loose->type = void_type();
    EXPECT_IL_ICE(set_ptr_to_data_member_constant(loose, c), "pointer to member: void or reference");
    routine_sym.extra_flags = sxf_exception_spec_pending;
    EXPECT_IL_ICE(set_ptr_to_member_function_constant(m, c),
                  "service 'instantiate_exception_spec_if_needed' is not available yet");
}

TEST_F(IlCore, ATypeidConstantIsTheAddressOfTheTypesTypeInfo)
{
    a_constant* c = alloc_constant(ck_integer);
    EXPECT_IL_ICE(make_typeid_constant(integer_type(ik_int), 0, c), "typeid_constant_type: no type_info");
    a_type* type_info = alloc_type(tk_class);
    types_of_type_info[0] = type_info;
    make_typeid_constant(integer_type(ik_int), 0, c);
    EXPECT_EQ(c->kind, ck_address);
    EXPECT_EQ(c->variant.address.base_kind, abk_typeid);
    EXPECT_EQ(c->variant.address.base, integer_type(ik_int));
    EXPECT_EQ(c->variant.address.offset, 0);
    a_type* p = c->type;
    EXPECT_EQ(p, typeid_constant_type(0)); // one shared type
    EXPECT_EQ(type_kind(p), tk_pointer);
    EXPECT_EQ(f_get_type_qualifiers(p->part.pointer.type, 1), unsigned(tq_const));
    EXPECT_EQ(skip_typerefs_not_dependent_decltypes(p->part.pointer.type), type_info);
    a_constant* d = alloc_constant(ck_integer);
    make_typeid_constant(integer_type(ik_int), 0, d);
    EXPECT_TRUE(compare_constants(c, d, 0));
    make_typeid_constant(integer_type(ik_long), 0, d);
    EXPECT_FALSE(compare_constants(c, d, 0));
}

TEST_F(IlCore, AnImplicitlyCastAddressIsExactWhenItPointsToTheVariablesType)
{
    a_variable* arr = alloc_variable(2);
    arr->type = string_literal_type(0, 4);
    a_constant* c = alloc_constant(ck_error);
    set_variable_address_constant(arr, c, 0);
    c->flags |= 1u << 28;
    c->type = make_pointer_type_full(integer_type(plain_char_int_kind)); // &arr[0]
    a_variable* result = nullptr;
    EXPECT_FALSE(con_is_exact_addr_of_variable(c, &result, 0));
    EXPECT_TRUE(con_is_exact_addr_of_variable(c, &result, 1));
    EXPECT_EQ(result, arr);
    c->type = make_pointer_type_full(arr->type);
    EXPECT_TRUE(con_is_exact_addr_of_variable(c, &result, 0));
}

TEST_F(IlCore, StringAndEnumeratorPredicates)
{
    a_constant* s = alloc_constant(ck_string);
    EXPECT_TRUE(is_ordinary_string_constant(s));
    EXPECT_FALSE(is_wide_string_constant(s));
    s->flags = 1u << cf_string_char_kind_shift;
    EXPECT_TRUE(is_wide_string_constant(s));
    EXPECT_FALSE(is_ordinary_string_constant(s));

    a_type* e = alloc_type(tk_integer);
    e->part.integer.word = unsigned(ik_int) << itf_kind_shift | itf_enum;
    a_constant* c = alloc_constant(ck_integer);
    c->type = e;
    il_header.C_dialect = C_dialect_cplusplus;
    EXPECT_TRUE(is_enum_constant(c));
    c->type = integer_type(ik_int);
    EXPECT_FALSE(is_enum_constant(c));
    a_constant* t = alloc_constant(ck_template_param);
    t->flags |= cf_declared_constant;
    EXPECT_TRUE(is_enum_constant(t));
    t->source_corresp.flags |= scf_class_member;
    EXPECT_FALSE(is_enum_constant(t));
}

TEST_F(IlFrontEnd, TheFirstScalarOfAnInitialiserBecomesAnExpressionSlot)
{
    enter_function_region();
    // A plain value moves into an expression of a new dynamic initialisation.
    a_constant* plain = int_constant(5);
    an_expr_node** slot = find_expression_in_initializer(plain);
    ASSERT_EQ(plain->kind, ck_dynamic_init);
    a_dynamic_init* d = plain->variant.dynamic_init.dynamic_init;
    EXPECT_EQ(dynamic_init_kind(d), dik_expression);
    EXPECT_EQ(reinterpret_cast<void**>(slot), &d->value);
    ASSERT_EQ(expr_node_kind(*slot), enk_constant);
    EXPECT_TRUE(eq_constants(static_cast<a_constant*>((*slot)->operand.pointer), int_constant(5)));
    EXPECT_EQ(find_expression_in_initializer(plain), slot); // found again, not wrapped again

    // Designators and repeated elements at the front are passed over.
    a_constant* agg = alloc_constant(ck_aggregate);
    a_constant* target = int_constant(7);
    for (a_constant* e : {alloc_constant(ck_designator), alloc_constant(ck_init_repeat), target})
        add_constant_to_aggregate(e, agg, nullptr, nullptr);
    slot = find_expression_in_initializer(agg);
    EXPECT_EQ(target->kind, ck_dynamic_init);
    EXPECT_EQ(reinterpret_cast<void**>(slot), &target->variant.dynamic_init.dynamic_init->value);

    // Another kind of dynamic initialisation is wrapped in an expression of kind 3.
    a_constant* c = alloc_constant(ck_dynamic_init);
    c->type = integer_type(ik_int);
    a_dynamic_init* by_constant = alloc_dynamic_init(dik_constant);
    c->variant.dynamic_init.dynamic_init = by_constant;
    slot = find_expression_in_initializer(c);
    EXPECT_EQ(dynamic_init_kind(c->variant.dynamic_init.dynamic_init), dik_expression);
    EXPECT_EQ(expr_node_kind(*slot), 5);
    EXPECT_EQ((*slot)->operand.pointer, by_constant);
    EXPECT_EQ((*slot)->type, c->type);

    // A string gives its first character.
    a_constant* s = alloc_constant(ck_string);
    s->variant.string.text = "ab";
    s->variant.string.length = 3;
    slot = find_expression_in_initializer(s);
    EXPECT_EQ(s->kind, ck_aggregate);
    int overflow = 0;
    EXPECT_EQ(value_of_integer_value(&static_cast<a_constant*>((*slot)->operand.pointer)->variant.integer_value, 1,
                                     &overflow),
              'a');

    a_constant* only_repeats = alloc_constant(ck_aggregate);
    add_constant_to_aggregate(alloc_constant(ck_init_repeat), only_repeats, nullptr, nullptr);
    EXPECT_IL_ICE(find_expression_in_initializer(only_repeats), "find_expression_in_initializer: no element");
}

TEST_F(IlFrontEnd, TheReplacedInitialisersSideEffectsRunFirst)
{
    enter_function_region();
    auto dynamic = [&](a_dynamic_init* d) {
        a_constant* c = alloc_constant(ck_dynamic_init);
        c->type = integer_type(ik_int);
        c->variant.dynamic_init.dynamic_init = d;
        return c;
    };
    // Calls: what a replaced initialiser runs for its effects.
    auto call = [&](int value) { return make_operator_node(105, integer_type(ik_int), constant_node(int_constant(value))); };
    an_expr_node* x = call(1);
    a_dynamic_init* quiet = alloc_dynamic_init(dik_expression);
    quiet->value = constant_node(int_constant(7)); // no effect: dropped
    a_dynamic_init* by_expr = alloc_dynamic_init(dik_expression);
    by_expr->value = x;
    a_dynamic_init* by_ctor = alloc_dynamic_init(dik_constructor);
    a_constant* first = alloc_constant(ck_aggregate);
    for (a_constant* e : {dynamic(by_expr), int_constant(2), dynamic(quiet), dynamic(by_ctor)})
        add_constant_to_aggregate(e, first, nullptr, nullptr);
    a_constant* second = int_constant(9);
    combine_initializer_constants(first, second);
    ASSERT_EQ(second->kind, ck_dynamic_init);
    auto* outer = static_cast<an_expr_node*>(second->variant.dynamic_init.dynamic_init->value);
    // ((x, <constructor>), 9): the left operands first, the value the second initialiser's.
    ASSERT_EQ(expr_node_kind(outer), enk_operation);
    EXPECT_EQ(outer->operand.parts.byte_1, 91);
    auto* inner = static_cast<an_expr_node*>(outer->operand_2.pointer);
    an_expr_node* value = inner->next;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(expr_node_kind(value), enk_constant);
    EXPECT_EQ(outer->type, value->type);
    EXPECT_EQ(inner->operand.parts.byte_1, 91);
    auto* left = static_cast<an_expr_node*>(inner->operand_2.pointer);
    EXPECT_EQ(left, x);
    ASSERT_NE(left->next, nullptr);
    EXPECT_EQ(expr_node_kind(left->next), 5);
    EXPECT_EQ(left->next->operand.pointer, by_ctor);

    // A plain first initialiser has nothing to run.
    a_constant* untouched = int_constant(3);
    combine_initializer_constants(int_constant(4), untouched);
    EXPECT_EQ(untouched->kind, ck_integer);

    // The expression forms.
    a_dynamic_init* d1 = alloc_dynamic_init(dik_expression);
    a_dynamic_init* d2 = alloc_dynamic_init(dik_expression);
    an_expr_node* y = call(5);
    an_expr_node* z = constant_node(int_constant(6));
    z->kind_and_flags |= enf_lvalue;
    d1->value = y;
    d2->value = z;
    combine_initializers(nullptr, d1, nullptr, d2);
    auto* comma = static_cast<an_expr_node*>(d2->value);
    EXPECT_EQ(comma->operand_2.pointer, y);
    EXPECT_EQ(y->next, z);
    EXPECT_TRUE(comma->kind_and_flags & enf_lvalue);
    a_dynamic_init* d3 = alloc_dynamic_init(dik_expression);
    d3->value = constant_node(int_constant(8));
    combine_initializers(nullptr, d3, nullptr, d2); // nothing to run
    EXPECT_EQ(d2->value, comma);
    EXPECT_IL_ICE(combine_initializers(nullptr, alloc_dynamic_init(dik_constant), nullptr, d2),
                  "combine_initializers: bad first");
}

} // namespace

namespace {

using namespace il_test;

// Zeros and ones are converted by the folding code, which needs its tables.
class TypedValues : public IlFrontEnd {
protected:
    void SetUp() override
    {
        IlFrontEnd::SetUp();
        const_ints_init();
        float_pt_init();
    }
    static a_type* floating(a_float_kind kind)
    {
        a_type* t = alloc_type(tk_float);
        t->part.floating.word = unsigned(kind) << 24;
        return t;
    }
    static a_type* reference_to_int()
    {
        a_type* t = alloc_type(tk_pointer);
        t->part.pointer.type = integer_type(ik_int);
        t->part.pointer.flags |= ptf_reference;
        return t;
    }
};

TEST_F(TypedValues, ZeroAndOneTakeTheTypesOwnRepresentation)
{
    struct {
        const char* name;
        a_type* type;
        a_constant_kind kind;
        bool arithmetic; // a null pointer is a converted zero, and 1 is no pointer
    } cases[] = {
        {"long", integer_type(ik_long), ck_integer, true},
        {"unsigned char", integer_type(ik_unsigned_char), ck_integer, true},
        {"bool", bool_type(), ck_integer, true},
        {"double", floating(fk_double), ck_float, true},
        {"pointer", make_pointer_type_full(integer_type(ik_int)), ck_integer, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        a_constant* c = alloc_constant(ck_string);
        make_zero_of_proper_type(k.type, c);
        EXPECT_EQ(c->kind, k.kind);
        EXPECT_EQ(c->type, k.type);
        an_expr_node* zero = make_zero_expr(k.type);
        ASSERT_EQ(expr_node_kind(zero), enk_constant);
        EXPECT_EQ(zero->type, k.type);
        auto* zc = static_cast<const a_constant*>(zero->operand.pointer);
        EXPECT_EQ(zc->type, k.type);
        EXPECT_EQ(compare_constants(zc, c, 0), 1);
        if (!k.arithmetic)
            continue;
        EXPECT_TRUE(is_zero_constant(c));
        make_one_of_proper_type(k.type, c);
        EXPECT_EQ(c->type, k.type);
        EXPECT_FALSE(is_zero_constant(c));
        an_expr_node* one = make_one_expr(k.type);
        EXPECT_EQ(one->type, k.type);
        EXPECT_EQ(compare_constants(static_cast<const a_constant*>(one->operand.pointer), c, 0), 1);
        EXPECT_NE(compare_constants(zc, c, 0), 1);
    }
    check_local_constant_use(); // the expressions gave their scratch constants back
    a_constant* one = alloc_constant(ck_error);
    make_one_of_proper_type(integer_type(ik_long), one);
    EXPECT_TRUE(cmplit_integer_constant(one, 1) == 0);
}

TEST_F(TypedValues, AnAddressKeepsItsLinkOffsetAndImplicitCast)
{
    a_variable* v = alloc_variable(2);
    v->type = string_literal_type(0, 8);
    a_type* char_pointer = make_pointer_type_full(integer_type(plain_char_int_kind));
    a_constant* after = alloc_constant(ck_integer);
    a_constant* c = alloc_constant(ck_error);
    set_variable_address_constant(v, c, 0);
    c->variant.address.offset = 3;
    implicit_cast(c, char_pointer);
    c->next = after;
    set_variable_address_constant_preserving_implicit_cast(v, c, 1);
    EXPECT_EQ(c->next, after);
    EXPECT_EQ(c->variant.address.offset, 3);
    EXPECT_EQ(c->type, char_pointer);
    EXPECT_TRUE(c->flags & cf_converted);
    EXPECT_TRUE(v->flags & vf_address_taken);
    // Without a cast the address takes the variable's pointer type; another kind has no offset.
    a_constant* plain = alloc_constant(ck_integer);
    set_integer_value(&plain->variant.integer_value, 77L);
    set_variable_address_constant_preserving_implicit_cast(v, plain, 0);
    EXPECT_EQ(plain->type, make_pointer_type_full(v->type));
    EXPECT_EQ(plain->variant.address.offset, 0);
    EXPECT_FALSE(plain->flags & cf_converted);
}

TEST_F(TypedValues, ValueInitialisationByKindOfType)
{
    a_constant* c = alloc_constant(ck_integer);
    EXPECT_EQ(make_value_initialized_constant(reference_to_int(), c), 0);
    EXPECT_EQ(make_value_initialized_constant(floating(fk_double), c), 1);
    EXPECT_EQ(c->kind, ck_float);
    EXPECT_TRUE(is_zero_constant(c));
    EXPECT_EQ(make_value_initialized_constant(error_type(), c), 1);
    EXPECT_EQ(c->kind, ck_error);
    a_type* array = string_literal_type(0, 4);
    EXPECT_EQ(make_value_initialized_constant(array, c), 1);
    EXPECT_EQ(c->kind, ck_aggregate);
    EXPECT_EQ(c->variant.aggregate.first, nullptr);
    EXPECT_EQ(c->flags & (3u << 11), 3u << 11);
}

TEST_F(TypedValues, AClassGetsItsDirectBasesAndIsPartlyInitialisedUnlessEmpty)
{
    a_type* empty = alloc_type(tk_struct);
    a_constant* c = alloc_constant(ck_integer);
    ASSERT_EQ(make_value_initialized_constant(empty, c), 1);
    EXPECT_EQ(c->kind, ck_aggregate);
    EXPECT_EQ(c->type, empty);
    EXPECT_EQ(c->flags & (3u << 11), 0u);
    // Unnamed padding alone still needs no element.
    a_field* pad = alloc_field();
    pad->flags |= 1u << 29;
    empty->part.class_type.fields = pad;
    ASSERT_EQ(make_value_initialized_constant(empty, c), 1);
    EXPECT_EQ(c->flags & (3u << 11), 0u);

    a_type* derived = alloc_type(tk_struct);
    a_field* member = alloc_field();
    member->source_corresp.name = "m";
    member->type = integer_type(ik_int);
    derived->part.class_type.fields = member;
    a_base_class* direct = alloc_base_class();
    direct->type = empty;
    direct->flags |= 1u << 31 | 1u << 26;
    a_base_class* indirect = alloc_base_class();
    indirect->type = empty;
    direct->next = indirect;
    derived->part.class_type.supplement->base_classes = direct;
    ASSERT_EQ(make_value_initialized_constant(derived, c), 1);
    EXPECT_EQ(c->flags & (3u << 11), 3u << 11);
    a_constant* base = c->variant.aggregate.first;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->next, nullptr); // the indirect base has no element
    EXPECT_EQ(base->kind, ck_aggregate);
    EXPECT_EQ(base->type, empty);
    EXPECT_EQ(base->flags & (1u << 1 | cf_member_is_base_class), 1u << 1 | cf_member_is_base_class);
    EXPECT_EQ(base->variant.aggregate.member, direct);
    // A base that cannot be value-initialised fails the class.
    direct->type = reference_to_int();
    EXPECT_EQ(make_value_initialized_constant(derived, c), 0);
}

} // namespace
