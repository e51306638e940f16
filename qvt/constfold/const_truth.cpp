// Truth and null tests on constants and the template-parameter constants of the conversions.
#include "qvt/constfold/const_truth.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_util.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

int variable_has_non_null_address(const a_variable* v)
{
    return v->storage_class != sc_extern && !variable_is_weak(v);
}

int routine_has_non_null_address(const a_routine* r)
{
    return routine_storage_class(r) != sc_extern && !routine_is_weak(r);
}

// An address of a variable or routine that the linker may leave null.
static int address_may_be_null(const a_constant* c)
{
    if (c->kind != ck_address)
        return 0;
    switch (c->variant.address.base_kind) {
    case abk_variable:
        return !variable_has_non_null_address(static_cast<const a_variable*>(c->variant.address.base));
    case abk_routine:
        return !routine_has_non_null_address(static_cast<const a_routine*>(c->variant.address.base));
    default:
        return 0;
    }
}

static int is_address_of_label(const a_constant* c)
{
    return c != nullptr && c->kind == ck_address && c->variant.address.base_kind == abk_label;
}

static int is_label_minus_itself(const a_constant* c)
{
    const a_constant* first = c->variant.label_difference.first;
    const a_constant* second = c->variant.label_difference.second;
    return is_address_of_label(first) && is_address_of_label(second) &&
           first->variant.address.base == second->variant.address.base;
}

int constant_bool_value_known_at_compile_time(const a_constant* c)
{
    switch (c->kind) {
    case ck_address:
        return !address_may_be_null(c);
    case ck_label_difference:
        return is_label_minus_itself(c);
    case ck_template_param:
        return 0;
    default:
        return 1;
    }
}

static a_type* skipped(a_type* t)
{
    return skip_typerefs_not_dependent_decltypes(t);
}

static int float_kind_of(a_type* t)
{
    return int(skipped(t)->part.floating.word >> 24);
}

// Zero whatever the kind: the floating kinds by value (a negative zero too), a label minus
// itself.
static int is_zero_value(const a_constant* c)
{
    switch (c->kind) {
    case ck_integer:
        return cmplit_integer_constant(c, 0) == 0;
    case ck_float:
    case ck_imaginary:
        return fp_is_zero_constant(a_float_kind(float_kind_of(c->type)), &c->variant.float_value);
    case ck_complex: {
        a_float_kind kind = a_float_kind(float_kind_of(c->type));
        return fp_is_zero_constant(kind, &c->variant.complex_value->real) &&
               fp_is_zero_constant(kind, &c->variant.complex_value->imag);
    }
    case ck_label_difference:
        return is_label_minus_itself(c);
    default:
        return 0;
    }
}

int is_false_constant(const a_constant* c)
{
    VYQ_CHECK(constant_bool_value_known_at_compile_time(c), "is_false_constant: link-time constant");
    if (is_zero_value(c) || pm_constant_is_null(c))
        return 1;
    return c->kind == ck_integer && type_kind(skipped(c->type)) == tk_nullptr && (c->flags & cf_converted);
}

int is_null_pointer_value(const a_constant* c)
{
    return c->kind == ck_integer && is_pointer_type(c->type) && cmplit_integer_constant(c, 0) == 0;
}

static int is_bool_type(a_type* t)
{
    t = skipped(t);
    return type_kind(t) == tk_integer && (t->part.integer.word & itf_bool) != 0;
}

int is_null_pointer_constant(const a_constant* c)
{
    if (c->kind != ck_integer)
        return 0;
    a_type* t = skipped(c->type);
    if (type_kind(t) == tk_nullptr)
        return 1;
    if (cmplit_integer_constant(c, 0) != 0)
        return 0;
    if (is_enum_type(t) && !enum_type_is_integral)
        return 0;
    if (is_bool_type(t) && false_literal_is_not_null_pointer_constant)
        return 0;
    if (gnu_mode && gnu_version < 40500 && type_kind(t) == tk_integer)
        return 1;
    if (c->flags & cf_not_null_pointer_constant)
        return 0;
    return !is_pointer_type(t) || type_kind(skipped(type_pointed_to(t))) == tk_void;
}

// The constant a value-dependent cast converts (its operand a constant node), or null.
static const a_constant* cast_operand(const a_constant* c)
{
    if (c->kind != ck_template_param || template_param_constant_kind(c) != 1 ||
        !(c->variant.template_param.kind_and_flags & tpck_cast))
        return nullptr;
    an_expr_node* e = expr_node_from_tpck_expression(c);
    if (e == nullptr || expr_node_kind(e) != enk_operation)
        return nullptr;
    unsigned char op = e->operand.parts.byte_1;
    if (op != eok_cast && op != eok_ref_cast)
        return nullptr;
    an_expr_node* operand = static_cast<an_expr_node*>(e->operand_2.pointer);
    if (operand == nullptr || expr_node_kind(operand) != enk_constant)
        return nullptr;
    return static_cast<const a_constant*>(operand->operand.pointer);
}

int is_or_might_be_null_pointer_constant(const a_constant* c)
{
    if (c->kind == ck_integer)
        return is_null_pointer_constant(c);
    if (c->kind != ck_template_param)
        return 0;
    a_type_kind k = type_kind(skipped(c->type));
    if (k != tk_integer && k != tk_template_param)
        return 0;
    for (const a_constant* operand = cast_operand(c); operand != nullptr; operand = cast_operand(c))
        c = operand;
    // Sub-kind 5 is certainly no null pointer constant.
    return !(c->kind == ck_template_param && template_param_constant_kind(c) == 5);
}

// What an address designates: none for an integer constant.
static const void* base_object(const a_constant* c)
{
    if (c->kind == ck_integer)
        return nullptr;
    VYQ_CHECK(c->kind == ck_address, "base_object: not ck_integer or ck_address");
    VYQ_CHECK(c->variant.address.base_kind <= abk_label, "base_object: bad address constant kind");
    return c->variant.address.base;
}

static int same_string_text(const a_constant* a, const a_constant* b)
{
    return a->kind == ck_string && b->kind == ck_string && a->variant.string.length == b->variant.string.length &&
           memcmp(a->variant.string.text, b->variant.string.text, a->variant.string.length) == 0;
}

int same_address_base(const a_constant* a, const a_constant* b, int* may_be_null)
{
    *may_be_null = 0;
    const void* x = base_object(a);
    const void* y = base_object(b);
    if (address_may_be_null(a) || address_may_be_null(b)) {
        *may_be_null = 1;
        return 0;
    }
    if (x == y)
        return 1;
    if (x == nullptr || y == nullptr || a->variant.address.base_kind != b->variant.address.base_kind)
        return 0;
    switch (a->variant.address.base_kind) {
    case abk_constant:
        return same_string_text(static_cast<const a_constant*>(x), static_cast<const a_constant*>(y));
    case abk_typeid:
    case abk_uuidof:
        return f_identical_types(static_cast<a_type*>(const_cast<void*>(x)), static_cast<a_type*>(const_cast<void*>(y)),
                                 0);
    default:
        return 0;
    }
}

void make_template_param_expr_constant(an_expr_node* node, a_constant* c)
{
    set_constant_kind(c, ck_template_param);
    set_template_param_constant_kind(c, 1);
    c->variant.template_param.u.expr = node;
    c->type = node->type;
}

void make_template_param_cast_constant(const a_constant* source, a_constant* result, a_type* type,
                                       int explicit_cast)
{
    an_expr_node* operand = nullptr;
    if (source->kind == ck_template_param && template_param_constant_kind(source) == 1) {
        an_expr_node* e = expr_node_from_tpck_expression(source);
        if (e != nullptr && il_entry_is_file_scope(e))
            operand = e;
    }
    if (operand == nullptr)
        operand = alloc_node_for_constant(source);
    unsigned char op = is_any_reference_type(type) ? eok_ref_cast : eok_cast;
    // An implicit cast of the same kind gives way to this one.
    if (expr_node_kind(operand) == enk_operation && operand->operand.parts.byte_1 == op &&
        (operand->kind_and_flags & enf_implicit_cast) && operand->operand_2.pointer != nullptr)
        operand = static_cast<an_expr_node*>(operand->operand_2.pointer);
    an_expr_node* node = make_operator_node(op, type, operand);
    // VYQ_PENDING("expression operands"): under SFINAE checking an explicit cast goes through
    // the operand machinery, which reports a cast that cannot be made.
    if (!explicit_cast)
        node->kind_and_flags |= enf_implicit_cast;
    make_template_param_expr_constant(node, result);
    result->variant.template_param.kind_and_flags |= tpck_cast;
}
