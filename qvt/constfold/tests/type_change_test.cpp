// Constants converted in place through the entry point, in both builds: the value, whether the
// conversion is left to run time, and what is issued or returned, by context; the truth and
// null tests, address bases and value-dependent casts.
#include "qvt/il/tests/il_fixture.h"

#include <cstdio>

#include "qvt/constfold/const_truth.h"
#include "qvt/constfold/folding.h"
#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/constfold/tests/int_constant_support.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_seq.h"
#include "qvt/il/il_util.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

class TypeChange : public IlCore {
protected:
    void SetUp() override
    {
        IlCore::SetUp();
        const_ints_init();
        float_pt_init();
        error_early_init();
        error_init();
        error_trans_unit_init();
        f_error = tmpfile();
        display_error_number = 1;
        saved_gnu_version = gnu_version;
        saved_std_version = std_version;
    }
    void TearDown() override
    {
        gnu_mode = 0;
        gpp_mode = 0;
        gnu_version = saved_gnu_version;
        std_version = saved_std_version;
        expr_stack = nullptr;
        error_cleanup();
        IlCore::TearDown();
    }
    unsigned long long saved_gnu_version = 0;
    int saved_std_version = 0;

    // What the conversions issued since the last call.
    std::string issued()
    {
        fflush(f_error);
        rewind(f_error);
        std::string text;
        for (int c; (c = getc(f_error)) != EOF;)
            text += char(c);
        fclose(f_error);
        f_error = tmpfile();
        return text;
    }
    static bool mentions(const std::string& text, int code)
    {
        return text.find("#" + std::to_string(code)) != std::string::npos;
    }

    // One conversion: its flags and what came of it.
    struct a_change_r {
        int implicit = 1;
        int constant_required = 1;
        int diagnose = 1;
        int keep_expression = 0;
        int no_class_adjustment = 0;
        int class_conversions_allowed = 1;
        int not_folded = -1;
        an_error_code error = an_error_code(0);
        bool return_error = false;
    };
    static void change(a_constant* c, a_type* type, a_change_r* k)
    {
        type_change_constant_full(c, type, k->implicit, k->constant_required, k->diagnose,
                                  k->class_conversions_allowed, 0, 0, 1,
                                  k->no_class_adjustment, k->keep_expression, &k->not_folded,
                                  k->return_error ? &k->error : nullptr, &null_source_position);
    }

    static a_constant* integer(long value, an_integer_kind kind) { return integer_constant(value, kind); }
    static std::string text_of(const a_constant* c)
    {
        an_integer_text text;
        return decimal_str_for_integer_constant(c, &text);
    }
    static a_type* pointer_to(a_type* t) { return make_pointer_type_full(t); }
    static a_type* floating(a_float_kind kind)
    {
        a_type* t = alloc_type(tk_float);
        t->part.floating.word = unsigned(kind) << 24;
        return t;
    }
    // The address of a variable of the storage class, weak or not, as an int*.
    static a_constant* address_of_variable(unsigned char storage_class, bool weak)
    {
        a_variable* v = alloc_variable(storage_class);
        v->type = integer_type(ik_int);
        if (weak)
            v->flags2 |= vf2_weak;
        a_constant* c = alloc_constant(ck_address);
        c->type = pointer_to(integer_type(ik_int));
        c->variant.address.base_kind = abk_variable;
        c->variant.address.base = v;
        c->variant.address.offset = 0;
        c->variant.address.subobject_path = nullptr;
        return c;
    }
};

TEST_F(TypeChange, IntegerConversionsWarnWhenImplicitAndFoldEitherWay)
{
    struct a_case_r {
        long value;
        an_integer_kind from;
        bool hex;
        an_integer_kind to;
        int implicit;
        const char* result;
        int warning; // issued, the value folded all the same
    } cases[] = {
        {300, ik_int, false, ik_unsigned_char, 1, "44", ec_integer_truncated},
        {300, ik_int, false, ik_unsigned_char, 0, "44", 0},
        {-1, ik_int, false, ik_unsigned_int, 1, "4294967295", ec_integer_sign_change},
        {0xFFFFFFFF, ik_unsigned_int, true, ik_int, 1, "-1", 0},
        {7, ik_int, false, ik_long, 1, "7", 0},
    };
    for (const a_case_r& k : cases) {
        a_constant* c = integer(k.value, k.from);
        if (k.hex)
            c->flags |= cf_non_decimal;
        a_change_r how;
        how.implicit = k.implicit;
        change(c, integer_type(k.to), &how);
        std::string text = issued();
        EXPECT_EQ(how.not_folded, 0) << k.value;
        EXPECT_EQ(text_of(c), k.result) << k.value;
        EXPECT_EQ(c->type, integer_type(k.to));
        EXPECT_EQ(mentions(text, k.warning), k.warning != 0) << k.value << ": " << text;
        if (k.warning == 0) {
            EXPECT_EQ(text, "") << k.value;
        }
    }
    // An incomplete enumeration: an error, returned, and the error constant.
    a_type* incomplete = alloc_type(tk_integer);
    incomplete->kind_and_flags |= tf_incomplete;
    incomplete->part.integer.word |= itf_enum;
    a_constant* c = integer(1, ik_int);
    a_change_r how;
    how.return_error = true;
    change(c, incomplete, &how);
    EXPECT_EQ(how.error, ec_incomplete_type_not_allowed);
    EXPECT_EQ(c->kind, ck_error);
    EXPECT_EQ(how.not_folded, 0);
    EXPECT_EQ(issued(), "");
}

TEST_F(TypeChange, TheContextDecidesBetweenErrorWarningAndRunTime)
{
    struct a_case_r {
        int gnu;
        int constant_required;
        int diagnose;
        unsigned expr_flags; // with an expression context when nonzero
        const char* result;  // null: the error constant
        int not_folded;
        bool warned;
        bool erred;
    } cases[] = {
        // (int)1e10: an error where a constant is required.
        {0, 1, 1, 0, nullptr, 0, false, true},
        // Elsewhere a warning, and the conversion is left to run time.
        {0, 0, 1, 0, "1410065408", 1, true, false},
        // A context that downgrades folding errors acts alike.
        {0, 1, 1, ecf_fold_casts | ecf_downgrade_errors, "1410065408", 1, true, false},
        // Without diagnose nothing is issued and nothing is folded.
        {0, 1, 0, 0, "1410065408", 1, false, false},
        // GCC saturates and only warns in a constant expression.
        {1, 1, 1, 0, "2147483647", 0, true, false},
    };
    for (const a_case_r& k : cases) {
        gnu_mode = k.gnu;
        gnu_version = k.gnu ? 40800 : 0;
        an_expr_context_r context{3, k.expr_flags};
        expr_stack = k.expr_flags ? &context : nullptr;
        a_constant* c = alloc_constant(ck_float);
        c->type = floating(fk_double);
        c->variant.float_value = float_value(fk_double, "1e10");
        a_change_r how;
        how.implicit = 0;
        how.constant_required = k.constant_required;
        how.diagnose = k.diagnose;
        change(c, integer_type(ik_int), &how);
        std::string text = issued();
        int row = int(&k - cases);
        if (k.result == nullptr) {
            EXPECT_EQ(c->kind, ck_error) << row;
        } else {
            EXPECT_EQ(text_of(c), k.result) << row;
        }
        EXPECT_EQ(how.not_folded, k.not_folded) << row;
        EXPECT_EQ(text.find("Warning #") != std::string::npos, k.warned) << row << ": " << text;
        EXPECT_EQ(text.find("Error #") != std::string::npos, k.erred) << row << ": " << text;
        EXPECT_EQ(mentions(text, ec_float_to_integer_conversion), k.warned || k.erred) << row;
    }
    // A discretionary error (a strict-mode overflow) outside a constant context is issued, the
    // value kept; inside one it is an error.
    a_constant* overflowed = integer(-128, ik_signed_char);
    int refused = 0;
    issue_folding_diagnostic(ec_integer_overflow, es_discretionary_error, 0, 1, &refused, nullptr,
                             &null_source_position, overflowed, nullptr, nullptr);
    EXPECT_TRUE(mentions(issued(), ec_integer_overflow));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(text_of(overflowed), "-128");
    issue_folding_diagnostic(ec_integer_overflow, es_discretionary_error, 1, 1, &refused, nullptr,
                             &null_source_position, overflowed, nullptr, nullptr);
    EXPECT_TRUE(mentions(issued(), ec_integer_overflow));
    EXPECT_EQ(overflowed->kind, ck_error);
    // With an error-code out-argument the error comes back and nothing is issued.
    gnu_mode = 0;
    expr_stack = nullptr;
    a_constant* c = alloc_constant(ck_float);
    c->type = floating(fk_double);
    c->variant.float_value = float_value(fk_double, "-1");
    a_change_r how;
    how.return_error = true;
    change(c, integer_type(ik_unsigned_int), &how);
    EXPECT_EQ(how.error, ec_float_to_integer_conversion);
    EXPECT_EQ(c->kind, ck_error);
    EXPECT_EQ(issued(), "");
}

TEST_F(TypeChange, IntegersToPointersAndNullPointerConstants)
{
    a_type* int_pointer = pointer_to(integer_type(ik_int));
    a_type* void_pointer = pointer_to(void_type());
    // An implicit nonzero integer warns; zero and an explicit cast do not.
    struct a_case_r {
        long value;
        int implicit;
        bool warned;
    } cases[] = {{5, 1, true}, {0, 1, false}, {5, 0, false}};
    for (const a_case_r& k : cases) {
        a_constant* c = integer(k.value, ik_int);
        a_change_r how;
        how.implicit = k.implicit;
        change(c, int_pointer, &how);
        EXPECT_EQ(mentions(issued(), ec_non_zero_int_conv_to_pointer), k.warned) << k.value;
        EXPECT_EQ(how.not_folded, 0);
        EXPECT_EQ(c->kind, ck_integer);
        EXPECT_EQ(c->type, int_pointer);
        EXPECT_EQ(cmplit_integer_constant(c, k.value), 0);
        EXPECT_TRUE(c->flags & cf_converted);
        EXPECT_EQ((c->flags & cf_explicitly_converted) != 0, !k.implicit);
    }
    // -1 becomes a pointer's width of ones.
    a_constant* all_ones = integer(-1, ik_long_long);
    a_change_r how;
    how.implicit = 0;
    change(all_ones, int_pointer, &how);
    EXPECT_EQ(bits_required_to_represent_integer_constant(all_ones), int(targ_sizeof_pointer) * 8);

    // Which zeros stay null pointer constants, in C and in C++.
    struct a_npc_case_r {
        unsigned dialect;
        int std;
        int implicit;
        a_type* target;
        bool npc;
    } npcs[] = {
        {C_dialect_c, 201112, 0, void_pointer, true},
        {C_dialect_c, 201112, 0, int_pointer, false},
        {C_dialect_c, 201112, 1, integer_type(ik_long), true},
        {C_dialect_cplusplus, 201103, 0, integer_type(ik_int), false},
        {C_dialect_cplusplus, 199711, 0, integer_type(ik_int), true},
        {C_dialect_cplusplus, 201103, 1, integer_type(ik_long), true},
    };
    for (const a_npc_case_r& k : npcs) {
        C_dialect = k.dialect;
        std_version = k.std;
        a_constant* c = integer(0, ik_int);
        EXPECT_TRUE(is_null_pointer_constant(c));
        a_change_r npc_how;
        npc_how.implicit = k.implicit;
        change(c, k.target, &npc_how);
        EXPECT_EQ(is_null_pointer_constant(c), k.npc) << int(&k - npcs);
    }
    C_dialect = C_dialect_cplusplus;
    a_type* nullptr_type = alloc_type(tk_nullptr);
    a_constant* null = integer(0, ik_int);
    change(null, nullptr_type, &how);
    EXPECT_EQ(null->kind, ck_integer);
    EXPECT_TRUE(null->flags & cf_converted);
    EXPECT_TRUE(is_null_pointer_constant(null));
    EXPECT_TRUE(is_false_constant(null));
    EXPECT_FALSE(is_null_pointer_constant(integer(1, ik_int)));
    EXPECT_FALSE(is_null_pointer_value(integer(0, ik_int)));
    a_constant* pointer_zero = integer(0, ik_int);
    change(pointer_zero, void_pointer, &how);
    EXPECT_TRUE(is_null_pointer_value(pointer_zero));
}

TEST_F(TypeChange, NullptrAndZeroBecomeTheNullMemberPointer)
{
    C_dialect = C_dialect_cplusplus;
    a_type* klass = alloc_type(tk_class);
    a_type* member_function = alloc_type(tk_routine);
    struct a_case_r {
        a_type* member;
        unsigned flags;
    } cases[] = {{integer_type(ik_int), 0}, {member_function, pmf_member_is_routine}};
    for (const a_case_r& k : cases) {
        a_type* pm = ptr_to_member_type_full(k.member, klass, 0);
        a_constant* zero = integer(0, ik_int);
        a_change_r how;
        change(zero, pm, &how);
        ASSERT_EQ(zero->kind, ck_ptr_to_member);
        EXPECT_TRUE(pm_constant_is_null(zero));
        EXPECT_EQ(zero->variant.ptr_to_member.flags, k.flags);
        EXPECT_EQ(zero->type, pm);
        EXPECT_TRUE(is_false_constant(zero));
        a_constant* null = integer(0, ik_int);
        null->type = alloc_type(tk_nullptr);
        change(null, pm, &how);
        EXPECT_TRUE(pm_constant_is_null(null));
        // The null member pointer between member pointers of one class stays null.
        a_type* other = ptr_to_member_type_full(k.member, klass, 1);
        change(null, other, &how);
        EXPECT_EQ(how.not_folded, 0);
        EXPECT_TRUE(pm_constant_is_null(null));
    }
    a_constant* five = integer(5, ik_int);
    a_change_r how;
    EXPECT_IL_ICE(change(five, ptr_to_member_type_full(integer_type(ik_int), klass, 0), &how),
                  "conv_integer_to_ptr_to_member: bad source constant");
}

TEST_F(TypeChange, AddressesToNarrowIntegersAndToBool)
{
    // The address of a global to an int, narrower than a pointer in frimo64 only.
    a_type* narrow = integer_type(targ_sizeof_pointer > 4 ? ik_int : ik_short);
    struct a_case_r {
        int constant_required;
        int implicit;
        int code; // issued
        int not_folded;
        bool error_constant;
    } cases[] = {
        {1, 0, ec_pointer_conversion_loses_bits, 0, true},
        {0, 0, 0, 1, false},
    };
    for (const a_case_r& k : cases) {
        a_constant* c = address_of_variable(sc_static, false);
        a_change_r how;
        how.implicit = k.implicit;
        how.constant_required = k.constant_required;
        change(c, narrow, &how);
        std::string text = issued();
        int row = int(&k - cases);
        EXPECT_EQ(how.not_folded, k.not_folded) << row;
        if (!k.not_folded) { // a refused conversion leaves no usable value
            EXPECT_EQ(c->kind == ck_error, k.error_constant) << row;
        }
        if (k.code != 0) {
            EXPECT_TRUE(mentions(text, k.code)) << row << ": " << text;
        } else {
            EXPECT_EQ(text, "") << row;
        }
    }
    // Outside a constant context an implicit conversion warns with lossy_conversion, which names
    // both types.
    {
        a_constant* c = address_of_variable(sc_static, false);
        a_change_r lossy;
        lossy.constant_required = 0;
        change(c, narrow, &lossy);
        std::string text = issued();
        EXPECT_TRUE(mentions(text, 2463)) << text;
        std::string to = targ_sizeof_pointer > 4 ? "\"int\"" : "\"short\"";
        EXPECT_NE(text.find("from \"int *\" to " + to), std::string::npos) << text;
    }
    // As wide as a pointer: the address keeps its bits, marked converted.
    a_constant* wide = address_of_variable(sc_static, false);
    a_change_r how;
    how.implicit = 0;
    change(wide, integer_type(ik_unsigned_long_long), &how);
    EXPECT_EQ(how.not_folded, 0);
    EXPECT_EQ(wide->kind, ck_address);
    EXPECT_TRUE(wide->flags & cf_converted);
    EXPECT_TRUE(wide->flags & cf_reinterpreted);

    // To bool: known unless the address may be null at link time.
    struct a_bool_case_r {
        unsigned char storage_class;
        bool weak;
        int not_folded;
    } bools[] = {{sc_static, false, 0}, {sc_extern, false, 1}, {sc_unspecified, true, 1}};
    for (const a_bool_case_r& k : bools) {
        a_constant* c = address_of_variable(k.storage_class, k.weak);
        a_change_r bool_how;
        change(c, bool_type(), &bool_how);
        EXPECT_EQ(bool_how.not_folded, k.not_folded) << int(k.storage_class) << k.weak;
        if (!k.not_folded) {
            EXPECT_EQ(cmplit_integer_constant(c, 1), 0);
        }
    }
    // Floating zeros, of either sign, are false.
    for (const char* text : {"0", "-0", "0.5"}) {
        a_constant* c = alloc_constant(ck_float);
        c->type = floating(fk_double);
        c->variant.float_value = float_value(fk_double, text);
        change(c, bool_type(), &how);
        EXPECT_EQ(cmplit_integer_constant(c, text[1] == '.' ? 1 : 0), 0) << text;
    }
    EXPECT_IL_ICE(is_false_constant(address_of_variable(sc_extern, false)), "is_false_constant: link-time constant");
}

TEST_F(TypeChange, SameAddressBase)
{
    auto address_of_string = [](const char* text) {
        a_constant* s = alloc_constant(ck_string);
        s->variant.string.text = text;
        s->variant.string.length = strlen(text) + 1;
        a_constant* c = alloc_constant(ck_address);
        c->variant.address.base_kind = abk_constant;
        c->variant.address.base = s;
        return c;
    };
    static const char one[] = "text", two[] = "text", three[] = "other";
    int may_be_null = -1;
    EXPECT_TRUE(same_address_base(address_of_string(one), address_of_string(two), &may_be_null));
    EXPECT_EQ(may_be_null, 0);
    EXPECT_FALSE(same_address_base(address_of_string(one), address_of_string(three), &may_be_null));
    a_constant* global = address_of_variable(sc_static, false);
    a_constant* moved = address_of_variable(sc_static, false);
    moved->variant.address.base = global->variant.address.base;
    moved->variant.address.offset = 4;
    EXPECT_TRUE(same_address_base(global, moved, &may_be_null));
    EXPECT_FALSE(same_address_base(global, address_of_variable(sc_static, false), &may_be_null));
    EXPECT_TRUE(same_address_base(integer(0, ik_int), integer(8, ik_long), &may_be_null));
    // A weak variable's address may be null: no answer.
    EXPECT_FALSE(same_address_base(address_of_variable(sc_static, true), global, &may_be_null));
    EXPECT_EQ(may_be_null, 1);
    a_constant* aggregate = alloc_constant(ck_aggregate);
    EXPECT_IL_ICE(same_address_base(aggregate, global, &may_be_null), "base_object: not ck_integer or ck_address");
}

TEST_F(TypeChange, KeptExpressionsGetCastNodes)
{
    struct a_case_r {
        int implicit;
        an_integer_kind to;
        bool cast_node;
    } cases[] = {{1, ik_long, true}, {0, ik_long, true}, {0, ik_int, true}, {1, ik_int, false}};
    for (const a_case_r& k : cases) {
        a_constant* c = integer(3, ik_int);
        an_expr_node* source_expr = alloc_node_for_constant(c);
        c->expr = source_expr;
        a_change_r how;
        how.implicit = k.implicit;
        how.keep_expression = 1;
        change(c, integer_type(k.to), &how);
        int row = int(&k - cases);
        if (!k.cast_node) {
            EXPECT_EQ(c->expr, source_expr) << row;
            continue;
        }
        ASSERT_NE(c->expr, nullptr);
        EXPECT_EQ(expr_node_kind(c->expr), enk_operation) << row;
        EXPECT_EQ(c->expr->operand.parts.byte_1, eok_cast) << row;
        EXPECT_EQ(c->expr->operand_2.pointer, source_expr) << row;
        EXPECT_EQ(c->expr->type, integer_type(k.to)) << row;
        EXPECT_EQ((c->expr->kind_and_flags & enf_implicit_cast) != 0, k.implicit != 0) << row;
    }
    // implicit_cast keeps the value and wraps the expression of a changed type, implicitly.
    a_constant* widened = integer(-3, ik_int);
    an_expr_node* widened_expr = alloc_node_for_constant(widened);
    widened->expr = widened_expr;
    implicit_cast(widened, integer_type(ik_long));
    EXPECT_EQ(widened->type, integer_type(ik_long));
    EXPECT_EQ(text_of(widened), "-3");
    ASSERT_NE(widened->expr, widened_expr);
    EXPECT_EQ(widened->expr->operand_2.pointer, widened_expr);
    EXPECT_TRUE(widened->expr->kind_and_flags & enf_implicit_cast);
    EXPECT_EQ(widened->flags & (cf_converted | cf_explicitly_converted), cf_converted);
    // Without keep_expression, or when the conversion is left to run time, no expression.
    a_constant* c = integer(3, ik_int);
    c->expr = alloc_node_for_constant(c);
    a_change_r how;
    change(c, integer_type(ik_long), &how);
    EXPECT_EQ(c->expr, nullptr);
}

TEST_F(TypeChange, ValueDependentCastsAndMaybeNullPointerConstants)
{
    C_dialect = C_dialect_cplusplus;
    a_type* param_type = alloc_type(tk_template_param);
    a_constant* param = alloc_constant(ck_template_param);
    param->type = param_type;
    make_template_param_expr_constant(alloc_node_for_constant(integer(0, ik_int)), param);
    param->type = integer_type(ik_int);
    // Converting a value-dependent constant makes a value-dependent cast over its expression.
    a_constant* c = alloc_constant(ck_template_param);
    copy_constant(param, c);
    a_change_r how;
    how.implicit = 0;
    change(c, integer_type(ik_long), &how);
    EXPECT_EQ(how.not_folded, 0);
    ASSERT_EQ(c->kind, ck_template_param);
    EXPECT_EQ(template_param_constant_kind(c), 1u);
    EXPECT_TRUE(c->variant.template_param.kind_and_flags & tpck_cast);
    an_expr_node* cast = c->variant.template_param.u.expr;
    EXPECT_EQ(cast->operand.parts.byte_1, eok_cast);
    EXPECT_EQ(cast->kind_and_flags & enf_implicit_cast, 0u);
    EXPECT_EQ(c->type, integer_type(ik_long));
    EXPECT_FALSE(constant_bool_value_known_at_compile_time(c));
    // The casts are followed to what they convert: a constant node, here a possible zero.
    a_constant* cast_of_zero = alloc_constant(ck_template_param);
    make_template_param_cast_constant(integer(0, ik_int), cast_of_zero, integer_type(ik_long), 0);
    EXPECT_TRUE(cast_of_zero->variant.template_param.u.expr->kind_and_flags & enf_implicit_cast);
    a_constant* cast_of_cast = alloc_constant(ck_template_param);
    make_template_param_cast_constant(cast_of_zero, cast_of_cast, integer_type(ik_int), 1);
    EXPECT_TRUE(is_or_might_be_null_pointer_constant(cast_of_cast));
    // Sub-kind 5 (a sizeof-like operand) is certainly not one.
    a_constant* sizeof_like = alloc_constant(ck_template_param);
    sizeof_like->type = integer_type(ik_unsigned_long);
    set_template_param_constant_kind(sizeof_like, 5);
    a_constant* cast_of_sizeof = alloc_constant(ck_template_param);
    make_template_param_cast_constant(sizeof_like, cast_of_sizeof, integer_type(ik_int), 1);
    EXPECT_FALSE(is_or_might_be_null_pointer_constant(cast_of_sizeof));
    EXPECT_FALSE(is_or_might_be_null_pointer_constant(address_of_variable(sc_static, false)));
}

TEST_F(TypeChange, BitKeepingConversionsAndRefusals)
{
    C_dialect = C_dialect_cplusplus;
    a_type* int_pointer = pointer_to(integer_type(ik_int));
    a_type* long_pointer = pointer_to(integer_type(ik_long));
    // A typedef of the same type: the copy takes the typedef, the value unchanged, no marks.
    a_type* alias = alloc_type(tk_typeref);
    alias->part.typeref.type = integer_type(ik_int);
    a_constant* c = integer(42, ik_int);
    a_change_r how;
    change(c, alias, &how);
    EXPECT_EQ(c->type, alias);
    EXPECT_EQ(text_of(c), "42");
    EXPECT_EQ(c->flags & (cf_converted | cf_reinterpreted), 0u);

    // Between unrelated pointers the bits stay; the interpreter cannot follow the change.
    a_constant* address = address_of_variable(sc_static, false);
    address->variant.address.offset = 12;
    how.implicit = 0;
    change(address, long_pointer, &how);
    EXPECT_EQ(how.not_folded, 0);
    EXPECT_EQ(address->kind, ck_address);
    EXPECT_EQ(address->variant.address.offset, 12);
    EXPECT_EQ(address->type, long_pointer);
    EXPECT_TRUE(address->flags & cf_reinterpreted);
    EXPECT_TRUE(address->flags & cf_explicitly_converted);
    // To void* the interpreter follows.
    a_constant* to_void = address_of_variable(sc_static, false);
    change(to_void, pointer_to(void_type()), &how);
    EXPECT_FALSE(to_void->flags & cf_reinterpreted);
    // No address reaches a floating type.
    a_constant* to_float = address_of_variable(sc_static, false);
    change(to_float, floating(fk_double), &how);
    EXPECT_EQ(how.not_folded, 1);

    // A reinterpreting cast without class conversions converts only the null pointer value.
    struct a_case_r {
        bool null;
        int not_folded;
    } cases[] = {{true, 0}, {false, 1}};
    for (const a_case_r& k : cases) {
        a_constant* p = integer(k.null ? 0 : 16, ik_int);
        a_change_r make;
        make.implicit = 0;
        change(p, int_pointer, &make);
        a_change_r reinterpret;
        reinterpret.implicit = 0;
        reinterpret.no_class_adjustment = 1;
        reinterpret.class_conversions_allowed = 0;
        change(p, long_pointer, &reinterpret);
        EXPECT_EQ(reinterpret.not_folded, k.not_folded) << k.null;
    }

    // An expression context that folds no casts: without diagnose only an integer becomes a
    // pointer.
    an_expr_context_r context{4, 0};
    expr_stack = &context;
    a_change_r quiet;
    quiet.diagnose = 0;
    a_constant* wide = integer(1, ik_int);
    change(wide, integer_type(ik_long), &quiet);
    EXPECT_EQ(quiet.not_folded, 1);
    a_constant* pointer = integer(0, ik_int);
    change(pointer, int_pointer, &quiet);
    EXPECT_EQ(quiet.not_folded, 0);
    EXPECT_EQ(pointer->type, int_pointer);
    context.flags = ecf_address_conversions;
    a_constant* allowed = integer(1, ik_int);
    change(allowed, integer_type(ik_long), &quiet);
    EXPECT_EQ(quiet.not_folded, 0);
    expr_stack = nullptr;

    // Vectors: the same element kind and count keep the bits; anything else is refused.
    auto vector_of = [&](an_integer_kind element, long count) {
        a_type* v = alloc_type(tk_vector);
        v->part.vector.element_type = integer_type(element);
        v->part.vector.count = integer(count, ik_int);
        return v;
    };
    a_constant* vector = alloc_constant(ck_aggregate);
    vector->type = vector_of(ik_int, 4);
    a_type* same_shape = vector_of(ik_unsigned_int, 4);
    change(vector, same_shape, &how);
    EXPECT_EQ(how.not_folded, 0);
    EXPECT_EQ(vector->kind, ck_aggregate);
    EXPECT_EQ(vector->type, same_shape);
    change(vector, vector_of(ik_int, 2), &how);
    EXPECT_EQ(how.not_folded, 1);
    a_constant* scalar = integer(1, ik_int);
    change(scalar, vector_of(ik_int, 4), &how);
    EXPECT_EQ(how.not_folded, 1);
}

} // namespace
