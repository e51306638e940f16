// Parameter, routine and vector types: parameter numbering, C parameters without class checks,
// vector layouts as sparc64-linux-gnu-gcc gives them, and the routine a call expression names.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/il/il_util.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

// The parameter types of a routine type, with the numbers they carry.
std::vector<std::pair<a_type*, unsigned>> params_of(a_type* routine_type)
{
    std::vector<std::pair<a_type*, unsigned>> out;
    for (a_param_type* p = routine_type->part.routine.supplement->param_types; p != nullptr; p = p->next)
        out.emplace_back(p->type, p->number);
    return out;
}

TEST_F(IlCore, RoutineTypesNumberTheirParametersUpToTheFirstNull)
{
    a_type* i = integer_type(ik_int);
    a_type* l = integer_type(ik_long);
    a_type* none = make_routine_type(void_type());
    EXPECT_EQ(none->part.routine.return_type, void_type());
    EXPECT_TRUE(params_of(none).empty());
    EXPECT_TRUE(none->part.routine.supplement->flags & rtsf_prototyped);
    a_type* one = make_routine_type(i, l, nullptr, i);
    EXPECT_EQ(params_of(one), (std::vector<std::pair<a_type*, unsigned>>{{l, 1}}));
    a_type* seven = make_routine_type(i, i, l, i, l, i, l, i);
    auto p = params_of(seven);
    ASSERT_EQ(p.size(), 7u);
    for (unsigned k = 0; k < 7; ++k) {
        EXPECT_EQ(p[k].first, k % 2 ? l : i);
        EXPECT_EQ(p[k].second, k + 1);
    }
    EXPECT_EQ(add_param_type(one, i), one);
    EXPECT_EQ(params_of(one), (std::vector<std::pair<a_type*, unsigned>>{{l, 1}, {i, 2}}));
    EXPECT_EQ(params_of(add_param_type(none, l)), (std::vector<std::pair<a_type*, unsigned>>{{l, 1}}));
}

TEST_F(IlCore, ACParameterOfAnIncompleteStructNeedsNoClassChecks)
{
    unsigned saved = C_dialect;
    C_dialect = C_dialect_c;
    a_type* s = alloc_type(tk_struct);
    a_param_type* p = make_param_type(s, &null_source_position);
    EXPECT_EQ(p->type, s);
    EXPECT_FALSE(p->flags & ptf_arg_transfer_checked);
    a_type* r = make_routine_type(s, s);
    EXPECT_FALSE(r->part.routine.supplement->flags & rtsf_return_type_examined);
    C_dialect = saved;
}

// An array of count elements of the type.
a_type* array_of(a_type* element, unsigned long count)
{
    a_type* a = alloc_type(tk_array);
    a->part.array.element_type = element;
    a_constant* bound = fs_constant(ck_integer);
    bound->type = integer_type(ik_unsigned_long);
    set_unsigned_integer_value(&bound->variant.integer_value, count);
    a->part.array.bound = bound;
    return a;
}

TEST_F(IlCore, TopLevelQualifiersLeaveTypedefAndArrayParameters)
{
    unsigned saved_dialect = C_dialect;
    int saved_remove = remove_qualifiers_from_param_types;
    int saved_keep = keep_restrict_in_signatures;
    C_dialect = C_dialect_cplusplus;
    remove_qualifiers_from_param_types = 1;
    a_type* i = integer_type(ik_int);
    a_type* ci = f_make_qualified_type(i, tq_const);
    a_type* p = make_pointer_type_full(i);
    a_type* crp = f_make_qualified_type(p, tq_const | tq_restrict);
    a_type* rp = f_make_qualified_type(p, tq_restrict);
    a_type* const_array = array_of(ci, 3);
    struct {
        a_type* type;
        int keep_restrict;
        a_type* expected; // null: checked below (a new array type)
        unsigned removed;
    } cases[] = {
        {ci, 0, i, tq_const},
        {crp, 1, rp, tq_const},                  // restrict put back
        {crp, 0, p, tq_const | tq_restrict},
        {i, 0, i, 0},                            // neither a typedef layer nor an array
        {make_pointer_type_full(ci), 0, make_pointer_type_full(ci), 0}, // qualified target only
        {const_array, 0, nullptr, tq_const},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        keep_restrict_in_signatures = c.keep_restrict;
        a_param_type* param = make_param_type(c.type, &null_source_position);
        update_param_top_level_qualifiers(param);
        if (c.expected != nullptr)
            EXPECT_EQ(param->type, c.expected);
        EXPECT_EQ((param->flags & ptf_removed_qualifiers) >> ptf_removed_qualifiers_shift, c.removed);
    }
    a_param_type* from_array = make_param_type(const_array, &null_source_position);
    update_param_top_level_qualifiers(from_array);
    ASSERT_EQ(type_kind(from_array->type), tk_array);
    EXPECT_EQ(from_array->type->part.array.element_type, i);

    remove_qualifiers_from_param_types = 0; // not configured: nothing changes
    a_param_type* kept = make_param_type(ci, &null_source_position);
    update_param_top_level_qualifiers(kept);
    EXPECT_EQ(kept->type, ci);
    EXPECT_EQ(kept->flags & ptf_removed_qualifiers, 0u);

    remove_qualifiers_from_param_types = 1;
    C_dialect = C_dialect_c;
    EXPECT_DEATH(update_param_top_level_qualifiers(kept), "update_param_top_level_qualifiers: C");
    C_dialect = saved_dialect;
    remove_qualifiers_from_param_types = saved_remove;
    keep_restrict_in_signatures = saved_keep;
}

TEST_F(IlCore, VectorsAlignToTheirSizeUpToTheTargetsBiggestAlignment)
{
    // sizeof and _Alignof of vector_size(N) types from sparc64-linux-gnu-gcc -m64 and -m32.
    struct {
        an_integer_kind element;
        unsigned long count;
        unsigned long size;
        unsigned alignment;
    } cases[] = {
        {ik_char, 4, 4, 4},
        {ik_short, 4, 8, 8},
#ifdef VYQ_FRIMO32
        {ik_int, 4, 16, 8},
        {ik_int, 16, 64, 8},
#else
        {ik_int, 4, 16, 16},
        {ik_int, 16, 64, 16},
#endif
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.count);
        a_type* v = make_vector_type(integer_type(k.element), k.count);
        EXPECT_EQ(type_kind(v), tk_vector);
        EXPECT_EQ(v->part.vector.element_type, integer_type(k.element));
        EXPECT_EQ(v->size, k.size);
        EXPECT_EQ(v->alignment, k.alignment);
    }
}

TEST_F(IlFrontEnd, TheRoutineACallExpressionNames)
{
    a_routine* r = alloc_routine();
    r->type = make_routine_type(integer_type(ik_int));
    a_constant* addr = alloc_constant(ck_error);
    set_routine_address_constant(r, addr, 0);
    an_expr_node* node = reinterpret_cast<an_expr_node*>(1);
    EXPECT_EQ(routine_and_node_from_function_expr(constant_node(addr), &node), r);
    EXPECT_EQ(node, nullptr);

    an_expr_node* named = alloc_expr_node(20);
    named->operand.pointer = r;
    an_expr_node* address = make_operator_node(0, make_pointer_type_full(r->type), named);
    EXPECT_EQ(routine_and_node_from_function_expr(address, &node), r);
    EXPECT_EQ(node, named);
    // (side effect, f): the comma-like operators yield their second operand.
    an_expr_node* side = constant_node(int_constant(0));
    side->next = address;
    an_expr_node* comma = make_operator_node(100, address->type, side);
    EXPECT_EQ(routine_and_node_from_function_expr(comma, nullptr), r);

    // An address past the routine, or one implicitly cast, names none.
    addr->variant.address.offset = 4;
    EXPECT_EQ(routine_and_node_from_function_expr(constant_node(addr), &node), nullptr);
    addr->variant.address.offset = 0;
    addr->flags |= cf_converted;
    EXPECT_EQ(routine_and_node_from_function_expr(constant_node(addr), &node), nullptr);
    EXPECT_EQ(routine_and_node_from_function_expr(constant_node(int_constant(3)), &node), nullptr);
    EXPECT_EQ(node, nullptr);
}

TEST_F(IlCore, VirtualBaseDerivations)
{
    a_base_class* base = alloc_base_class();
    a_base_class_derivation* first = alloc_base_class_derivation();
    a_base_class_derivation* preferred = alloc_base_class_derivation();
    first->next = preferred;
    preferred->flags |= 1u << 30;
    base->derivations = first;
    a_derivation_step* s1 = alloc_derivation_step();
    a_derivation_step* s2 = alloc_derivation_step();
    s1->next = s2;
    first->steps = s1;
    EXPECT_EQ(preferred_virtual_derivation_of(base), preferred);
    EXPECT_EQ(cast_virtual_derivation_path_of(base), s2);
    preferred->flags = 0;
    EXPECT_IL_ICE(preferred_virtual_derivation_of(base), "preferred_virtual_derivation_of: none");
}

} // namespace
