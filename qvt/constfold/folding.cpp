// Constant conversions. frimo's integer values are 64 bits wide, so a floating value beyond the
// host's 64-bit integers never fits there (VYQ_FRIMO32).
#include "qvt/constfold/folding.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/constfold/const_truth.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_errors.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_util.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_predicates.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

int conv_float_value_to_int_value(const an_internal_float_value* value, a_float_kind kind, an_integer_value* result,
                                  int is_signed, int* second_status) {
    *second_status = 0;
    int negative = fp_is_negative(kind, value);
    int error;
    bool fits;
    if (negative || is_signed) {
        long n;
        fp_to_host_large_integer(kind, value, &n, &error, second_status);
        set_integer_value(result, n);
        // A negative value whose integer part is zero truncates to an unsigned 0, as in C.
        fits = !error && (!negative || is_signed || n == 0);
    } else {
        unsigned long n;
        fp_to_host_large_unsigned(kind, value, &n, &error, second_status);
        set_unsigned_integer_value(result, n);
        fits = !error;
    }
#ifndef VYQ_FRIMO32
    if (!fits) {
        int pos_inf, neg_inf, is_nan;
        a_float_text text;
        const char* digits = fp_to_string(kind, value, &pos_inf, &neg_inf, &is_nan, &text);
        if (pos_inf || neg_inf || is_nan)
            return 0;
        int overflow;
        conv_float_string_to_integer_value(digits, result, is_signed || negative, &overflow);
        fits = !overflow && (is_signed || !negative);
    }
#endif
    return fits;
}

static a_type_kind skipped_type_kind(a_type* t) {
    return type_kind(skip_typerefs_not_dependent_decltypes(t));
}

// The float kind of a floating, imaginary or complex type.
static a_float_kind float_kind_of_type(a_type* t) {
    return a_float_kind(skip_typerefs_not_dependent_decltypes(t)->part.floating.word >> 24);
}

static void start_conversion(an_error_code* code, an_error_severity* severity) {
    *code = an_error_code(0);
    *severity = es_warning;
}

static void make_constant_kind(a_constant* c, a_constant_kind kind) {
    if (c->kind != kind)
        set_constant_kind(c, kind);
}

static void keep_low_bits(an_integer_value* v, int bits) {
    an_integer_value mask;
    make_integer_value_mask(&mask, bits);
    and_integer_values(v, &mask);
}

void trunc_and_set_integer(const an_integer_value* value, a_constant* constant, int diagnose, int saturate,
                           an_error_code* code, an_error_severity* severity) {
    make_constant_kind(constant, ck_integer);
    constant->variant.integer_value = *value;
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(constant, &kind, &is_signed, &bits);
    if (in_range_for_integer_kind(constant, constant, kind))
        return;
    if (diagnose && *code == 0) {
        *code = ec_integer_overflow;
        *severity = strict_ansi_mode ? an_error_severity(strict_ansi_error_severity) : es_warning;
    }
    an_integer_value* v = &constant->variant.integer_value;
    if (saturate)
        *v = cmplit_integer_constant(constant, 0) < 0 ? min_integer_value_of_kind[kind] : max_integer_value_of_kind[kind];
    else
        keep_low_bits(v, bits);
    if (is_signed)
        sign_extend_integer_value(v, bits);
}

void conv_integer_to_integer(const a_constant* source, a_constant* result, int diagnose, an_error_code* code,
                             an_error_severity* severity) {
    start_conversion(code, severity);
    if (is_incomplete_type(result->type)) {
        *code = ec_incomplete_type_not_allowed;
        *severity = es_error;
        return;
    }
    if (source->kind == ck_label_difference && gnu_mode) {
        make_constant_kind(result, ck_label_difference);
        result->variant.label_difference.first = copy_unshared_constant(source->variant.label_difference.first);
        result->variant.label_difference.second = copy_unshared_constant(source->variant.label_difference.second);
        return;
    }
    VYQ_CHECK(source->kind == ck_integer, "conv_integer_to_integer");
    make_constant_kind(result, ck_integer);
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(result, &kind, &is_signed, &bits);
    an_integer_value* v = &result->variant.integer_value;
    *v = source->variant.integer_value;
    keep_low_bits(v, bits);
    if (is_signed)
        sign_extend_integer_value(v, bits);
    if (!diagnose || cmp_integer_constants(result, source) == 0 || is_pointer_type(source->type))
        return;
    unsigned char source_kind;
    int source_signed, source_bits;
    get_integer_attributes(source, &source_kind, &source_signed, &source_bits);
    if (bits < source_bits) {
        // The source cut to the target's width and extended back as the source reads it.
        an_integer_value back = source->variant.integer_value;
        keep_low_bits(&back, bits);
        if (cmplit_integer_constant(source, 0) < 0) {
            an_integer_value high;
            make_integer_value_mask(&high, bits);
            complement_integer_value(&high);
            or_integer_values(&back, &high);
        }
        if (cmp_integer_values(&back, source_signed, &source->variant.integer_value, source_signed) != 0) {
            *code = ec_integer_truncated;
            return;
        }
    }
    if (!(source->flags & cf_non_decimal))
        *code = ec_integer_sign_change;
}

static void conv_integer_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity) {
    start_conversion(code, severity);
    a_float_kind kind = float_kind_of_type(result->type);
    int failed = 0;
    switch (skipped_type_kind(result->type)) {
    case tk_float:
        make_constant_kind(result, ck_float);
        conv_integer_value_to_float(&source->variant.integer_value, int_constant_is_signed(source),
                                    &result->variant.float_value, kind, &failed);
        break;
    case tk_imaginary: // an integer has no imaginary part
        make_constant_kind(result, ck_imaginary);
        result->variant.float_value = fp_zero;
        break;
    case tk_complex:
        make_constant_kind(result, ck_complex);
        result->variant.complex_value->imag = fp_zero;
        conv_integer_value_to_float(&source->variant.integer_value, int_constant_is_signed(source),
                                    &result->variant.complex_value->real, kind, &failed);
        break;
    default:
        VYQ_ICE("conv_integer_to_float: bad target type");
    }
    if (failed) {
        *code = ec_integer_to_float_conversion;
        *severity = es_error;
    }
}

// The two parts of a complex constant, held as a complex value or as an aggregate of two
// floating elements.
static an_internal_complex_value get_complex_val(const a_constant* c) {
    if (c->kind == ck_complex)
        return *c->variant.complex_value;
    const a_constant* real = c->kind == ck_aggregate ? c->variant.aggregate.first : nullptr;
    VYQ_CHECK(real != nullptr && real->kind == ck_float && real->next != nullptr && real->next->kind == ck_float,
              "get_complex_val");
    return an_internal_complex_value{real->variant.float_value, real->next->variant.float_value};
}

// The real part of a floating, imaginary or complex constant.
static an_internal_float_value real_part_of(const a_constant* c) {
    switch (c->kind) {
    case ck_float:
        return c->variant.float_value;
    case ck_imaginary:
        return fp_zero;
    default:
        return get_complex_val(c).real;
    }
}

void conv_float_to_integer(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity, int* second_status, int constant_required) {
    start_conversion(code, severity);
    an_internal_float_value value = real_part_of(source);
    a_float_kind float_kind = float_kind_of_type(source->type);
    make_constant_kind(result, ck_integer);
    unsigned char kind;
    int is_signed, bits;
    get_integer_attributes(result, &kind, &is_signed, &bits);
    an_integer_value v;
    set_integer_value(&v, 0L);
    int fits = conv_float_value_to_int_value(&value, float_kind, &v, is_signed, second_status);
    int saturate = gnu_mode && gnu_version >= 30400;
    if (!fits && saturate)
        make_saturated_integer_for_float(float_kind, &value, &v, an_integer_kind(kind));
    trunc_and_set_integer(&v, result, fits, saturate, code, severity);
    if (!fits || *code != 0) {
        *code = ec_float_to_integer_conversion;
        *severity = constant_required && gnu_mode ? es_warning : es_error;
    }
}

// One part converted; a part the source lacks (null) is zero.
static void change_part(const an_internal_float_value* from, a_float_kind from_kind, an_internal_float_value* to,
                        a_float_kind to_kind, int* error, int* second_status) {
    int part_error = 0, lost = 0;
    fp_change_kind(from != nullptr ? from : &fp_zero, from_kind, to, to_kind, &part_error, &lost);
    *error |= part_error;
    *second_status |= lost;
}

static void conv_float_to_float(const a_constant* source, a_constant* result, an_error_code* code,
                         an_error_severity* severity, int* second_status) {
    start_conversion(code, severity);
    a_float_kind from = float_kind_of_type(source->type), to = float_kind_of_type(result->type);
    const an_internal_float_value* real = nullptr;
    const an_internal_float_value* imag = nullptr;
    an_internal_complex_value parts;
    switch (skipped_type_kind(source->type)) {
    case tk_float:
        real = &source->variant.float_value;
        break;
    case tk_imaginary:
        imag = &source->variant.float_value;
        break;
    case tk_complex:
        parts = get_complex_val(source);
        real = &parts.real;
        imag = &parts.imag;
        break;
    default:
        VYQ_ICE("conv_float_to_float: bad floating-point type");
    }
    int error = 0;
    switch (skipped_type_kind(result->type)) {
    case tk_float:
        make_constant_kind(result, ck_float);
        change_part(real, from, &result->variant.float_value, to, &error, second_status);
        break;
    case tk_imaginary:
        make_constant_kind(result, ck_imaginary);
        change_part(imag, from, &result->variant.float_value, to, &error, second_status);
        break;
    case tk_complex:
        make_constant_kind(result, ck_complex);
        change_part(real, from, &result->variant.complex_value->real, to, &error, second_status);
        change_part(imag, from, &result->variant.complex_value->imag, to, &error, second_status);
        break;
    default:
        VYQ_ICE("conv_float_to_float: bad target type");
    }
    if (error) {
        *code = ec_float_to_float_conversion;
        *severity = es_error;
    }
}

// ---- Conversions that keep the value's bits -------------------------------------------------

static a_type* skipped(a_type* t)
{
    return skip_typerefs_not_dependent_decltypes(t);
}

static int is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static int is_arithmetic_type_kind(a_type_kind k)
{
    return k == tk_integer || k == tk_float || k == tk_imaginary || k == tk_complex;
}

static int same_or_identical_types(a_type* a, a_type* b)
{
    return a == b || f_identical_types(a, b, 0);
}

static an_expr_node* make_cast_node(an_expr_node* operand, a_type* type, int implicit, int reinterpret)
{
    an_expr_node* e = make_operator_node(eok_cast, type, operand);
    if (implicit)
        e->kind_and_flags |= enf_implicit_cast;
    if (reinterpret)
        e->kind_and_flags |= enf_reinterpret_cast;
    return e;
}

// Whether the interpreter cannot follow a change from one type to the other that keeps the bits.
static int is_reinterpreting(a_type* from, a_type* to)
{
    from = skipped(from);
    to = skipped(to);
    if (types_are_interpreter_compatible(from, to))
        // VYQ_PENDING("type system"): a conversion between pointers to routines that drops an
        // exception specification is reinterpreting; until exception specifications are
        // compared, every such pair counts as convertible.
        return 0;
    if (is_pointer_type(from) && is_pointer_to_void_type(to))
        return 0;
    a_type_kind k = type_kind(to);
    return !(type_kind(from) == tk_nullptr && (k == tk_pointer || k == tk_ptr_to_member));
}

static void implicit_or_explicit_cast(a_constant* c, a_type* type, int implicit)
{
    if (c->expr != nullptr && (!implicit || !same_or_identical_types(c->type, type)))
        c->expr = make_cast_node(c->expr, type, implicit, 0);
    c->flags |= cf_converted;
    if (!implicit)
        c->flags |= cf_explicitly_converted;
    if (c->type2 == nullptr && c->type != nullptr && is_reinterpreting(c->type, type))
        c->flags |= cf_reinterpreted;
    c->type = type;
    break_source_corresp(&c->source_corresp);
}

void implicit_cast(a_constant* c, a_type* type)
{
    implicit_or_explicit_cast(c, type, 1);
}

// A copy of source in result with result's type, as a cast that keeps the bits. The entry
// point gives the result its expression at the end, so none is wrapped here.
static void copy_and_cast(const a_constant* source, a_constant* result, int implicit)
{
    a_type* type = result->type;
    copy_constant(source, result);
    result->expr = nullptr;
    implicit_or_explicit_cast(result, type, implicit);
}

static void conv_integer_to_pointer(const a_constant* source, a_constant* result, int implicit, an_error_code* code,
                                    an_error_severity* severity)
{
    start_conversion(code, severity);
    VYQ_CHECK(source->kind == ck_integer || source->kind == ck_label_difference,
              "conv_integer_to_pointer: not integer constant");
    if (implicit && (source->kind == ck_label_difference || cmplit_integer_constant(source, 0) != 0))
        *code = ec_non_zero_int_conv_to_pointer;
    copy_and_cast(source, result, implicit);
    if (result->kind == ck_integer)
        keep_low_bits(&result->variant.integer_value, int(skipped(result->type)->size) * targ_char_bit);
}

static void conv_integer_to_ptr_to_member(const a_constant* source, a_constant* result)
{
    int zero = source->kind == ck_integer && cmplit_integer_constant(source, 0) == 0 &&
               !(source->flags & cf_converted);
    if (!zero && skipped_type_kind(source->type) != tk_nullptr)
        VYQ_ICE("conv_integer_to_ptr_to_member: bad source constant");
    make_constant_kind(result, ck_ptr_to_member);
    result->variant.ptr_to_member.member = nullptr;
    result->variant.ptr_to_member.base_class = nullptr;
    result->variant.ptr_to_member.flags = 0;
    if (skipped_type_kind(skipped(result->type)->part.ptr_to_member.member_type) == tk_routine)
        result->variant.ptr_to_member.flags |= pmf_member_is_routine;
}

// 1 only while an address is converted where the language requires a constant.
static int tuvo_is_constant_context = 0;

static void conv_pointer_to_whatever(const a_constant* source, a_constant* result, int implicit,
                                     int class_conversions_allowed, int no_class_adjustment, int* not_folded,
                                     an_error_code* code, an_error_severity* severity)
{
    start_conversion(code, severity);
    if (source->kind != ck_integer && source->kind != ck_address && source->kind != ck_template_param)
        VYQ_ICE("conv_pointer_to_whatever: invalid constant kind");
    a_type* type = result->type;
    a_type_kind target = skipped_type_kind(type);
    if (target == tk_integer) {
        if (source->kind == ck_integer) {
            conv_integer_to_integer(source, result, implicit, code, severity);
            return;
        }
        unsigned long from_size = skipped(source->type)->size, to_size = skipped(type)->size;
        if (to_size < from_size) {
            *severity = es_error;
            if (from_size != 16)
                *code = ec_pointer_conversion_loses_bits;
            else if (to_size <= 4)
                *code = ec_tuvo_cast_pointer_to_integer32_protected;
            else if (to_size == 8)
                *code = ec_tuvo_cast_pointer_to_integer64_protected;
            else
                VYQ_ICE("conv_pointer_to_whatever: bad integer size");
            if (!tuvo_is_constant_context && source->kind == ck_address) {
                if (implicit) {
                    *code = ec_lossy_conversion;
                } else {
                    start_conversion(code, severity);
                    *not_folded = 1;
                }
            }
        }
    } else if (target == tk_float || target == tk_imaginary || target == tk_complex) {
        *not_folded = 1;
    } else if (is_cplusplus() && !no_class_adjustment && f_related_class_pointers(source->type, type)) {
        // VYQ_PENDING("class casts"): the base and derived adjustments of the pointer come with
        // class layout; until then such a conversion is left to run time.
        (void)class_conversions_allowed;
        *not_folded = 1;
    } else if (no_class_adjustment) {
        if (!class_conversions_allowed && !is_null_pointer_value(source))
            *not_folded = 1;
        else if (constexpr_enabled && expr_stack != nullptr && expr_stack->kind <= 2)
            *not_folded = 1;
    }
    if (!*not_folded && *severity != es_error)
        copy_and_cast(source, result, implicit);
}

void fold_base_class_cast(const a_constant* source, a_base_class* base, a_type* target_class, a_constant* result,
                          int check_access, int diagnose_ambiguity, int implicit, int adjust_null, int no_expression,
                          int* not_folded, const a_source_position* position, an_error_code* error_code)
{
    (void)source, (void)base, (void)target_class, (void)result, (void)check_access, (void)diagnose_ambiguity;
    (void)implicit, (void)adjust_null, (void)no_expression, (void)position;
    if (error_code != nullptr)
        *error_code = an_error_code(0);
    // VYQ_PENDING("class casts"): the offsets, subobject paths and access checks of a cast to a
    // base class come with class layout; until then the cast is left to run time.
    *not_folded = 1;
}

// The class of a pointer-to-member type.
static a_type* pm_class_type(a_type* t)
{
    return skipped(skipped(t)->part.ptr_to_member.class_type);
}

static void conv_ptr_to_member_to_ptr_to_member(const a_constant* source, a_constant* result, int implicit,
                                                int no_class_adjustment, int* not_folded)
{
    if (no_class_adjustment) {
        if (pm_constant_is_null(source) || (source->flags & cf_reinterpret_cast_ptr_to_member)) {
            copy_and_cast(source, result, implicit);
            result->flags |= cf_reinterpret_cast_ptr_to_member;
        } else {
            *not_folded = 1;
        }
        return;
    }
    if (source->flags & cf_reinterpret_cast_ptr_to_member) {
        *not_folded = 1;
        return;
    }
    a_type* from = pm_class_type(source->type);
    a_type* to = pm_class_type(result->type);
    if (from == to || f_types_are_compatible(from, to, 0)) {
        copy_and_cast(source, result, implicit);
        return;
    }
    VYQ_CHECK(find_base_class_of(from, to) != nullptr || find_base_class_of(to, from) != nullptr,
              "conv_ptr_to_member_to_ptr_to_member: unrelated classes");
    // VYQ_PENDING("class casts"): the class adjustment of a member pointer between base and
    // derived classes comes with class layout; until then it is left to run time.
    *not_folded = 1;
}

// ---- Diagnostics and the entry points --------------------------------------------------------

void issue_folding_diagnostic(an_error_code code, an_error_severity severity, int constant_required, int diagnose,
                              int* not_folded, an_error_code* error_code, const a_source_position* position,
                              a_constant* constant, a_type* from_type, a_type* to_type)
{
    if (error_code != nullptr)
        *error_code = an_error_code(0);
    if (!diagnose) {
        *not_folded = 1;
        return;
    }
    if (!constant_required || (expr_stack != nullptr && (expr_stack->flags & ecf_downgrade_errors))) {
        if (severity == es_error) {
            severity = es_warning;
            *not_folded = 1;
        }
    } else if (severity < es_error && is_effective_sfinae_error(code, severity, position)) {
        severity = es_error;
    }
    // Of the codes the conversions find only lossy_conversion names the two types. A
    // discretionary error (a strict-mode overflow) is reported like a warning, never lost.
    int names_types = code == ec_lossy_conversion;
    if (error_code == nullptr)
        general_diagnostic(severity, code, position, nullptr, nullptr, nullptr, nullptr,
                           names_types ? from_type : nullptr, names_types ? to_type : nullptr, nullptr, nullptr,
                           nullptr);
    else if (severity == es_error)
        *error_code = code;
    if (severity == es_error) {
        set_error_constant(constant);
        *not_folded = 0;
    }
}

static int same_vector_shape(a_type* a, a_type* b)
{
    a = skipped(a);
    b = skipped(b);
    if (type_kind(a) != tk_vector || type_kind(b) != tk_vector)
        return 0;
    return skipped_type_kind(a->part.vector.element_type) == skipped_type_kind(b->part.vector.element_type) &&
           cmp_integer_constants(a->part.vector.count, b->part.vector.count) == 0;
}

// What one conversion needs besides source and result.
struct a_conversion_r {
    int implicit;
    int constant_required;
    int class_conversions_allowed;
    int no_class_adjustment;
    int* not_folded;
    an_error_code code;
    an_error_severity severity;
    int second_status;
};

// Step by the kinds of the source's and the target's types.
static void convert_by_kinds(const a_constant* source, a_constant* result, a_conversion_r* conv)
{
    a_type* type = result->type;
    a_type_kind from = skipped_type_kind(source->type), to = skipped_type_kind(type);
    int* not_folded = conv->not_folded;
    if (is_bool_type(type)) {
        if (!constant_bool_value_known_at_compile_time(source)) {
            *not_folded = 1;
            return;
        }
        make_constant_kind(result, ck_integer);
        set_integer_value(&result->variant.integer_value, is_false_constant(source) ? 0L : 1L);
        return;
    }
    if (to == tk_nullptr) {
        make_constant_kind(result, ck_integer);
        set_integer_value(&result->variant.integer_value, 0L);
        result->flags |= cf_converted;
        return;
    }
    if (!conv->implicit && vla_enabled && is_variably_modified_type(type)) {
        *not_folded = 1;
        return;
    }
    if (from == tk_vector || to == tk_vector) {
        if (!same_vector_shape(source->type, type)) {
            *not_folded = 1;
            return;
        }
        copy_constant(source, result);
        result->type = type;
        return;
    }
    if (source->kind == ck_address) {
        tuvo_is_constant_context = conv->constant_required;
        conv_pointer_to_whatever(source, result, conv->implicit, conv->class_conversions_allowed,
                                 conv->no_class_adjustment, not_folded, &conv->code, &conv->severity);
        tuvo_is_constant_context = 0;
        return;
    }
    int to_floating = to == tk_float || to == tk_imaginary || to == tk_complex;
    switch (from) {
    case tk_integer:
    case tk_nullptr:
        // A nullptr value is an integer constant that converts to no floating type.
        VYQ_CHECK(from == tk_integer || source->kind == ck_integer, "type_change_constant_full: nullptr source");
        if (to == tk_integer)
            conv_integer_to_integer(source, result, conv->implicit, &conv->code, &conv->severity);
        else if (to_floating && from == tk_integer)
            conv_integer_to_float(source, result, &conv->code, &conv->severity);
        else if (to == tk_pointer)
            conv_integer_to_pointer(source, result, conv->implicit, &conv->code, &conv->severity);
        else if (to == tk_ptr_to_member)
            conv_integer_to_ptr_to_member(source, result);
        else if (from == tk_integer)
            VYQ_ICE("type_change_constant_full: integer to bad type");
        else
            VYQ_ICE("type_change_constant_full: nullptr to bad type");
        return;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        if (to_floating)
            conv_float_to_float(source, result, &conv->code, &conv->severity, &conv->second_status);
        else if (to == tk_integer)
            conv_float_to_integer(source, result, &conv->code, &conv->severity, &conv->second_status,
                                  conv->constant_required);
        else if (from == tk_float)
            VYQ_ICE("type_change_constant_full: float to bad type");
        else if (from == tk_imaginary)
            VYQ_ICE("type_change_constant_full: imaginary to bad type");
        else
            VYQ_ICE("type_change_constant_full: complex to bad type");
        return;
    case tk_pointer:
        conv_pointer_to_whatever(source, result, conv->implicit, conv->class_conversions_allowed,
                                 conv->no_class_adjustment, not_folded, &conv->code, &conv->severity);
        return;
    case tk_ptr_to_member:
        conv_ptr_to_member_to_ptr_to_member(source, result, conv->implicit, conv->no_class_adjustment, not_folded);
        return;
    case tk_class:
    case tk_struct:
    case tk_union:
        VYQ_CHECK(is_or_contains_error_type(type), "type_change_constant_full: from class type");
        return;
    case tk_template_param:
        *not_folded = 1;
        return;
    default:
        VYQ_ICE("type_change_constant_full: from bad type");
    }
}

// Whether the result of a conversion from one type kind to another may still be a null
// pointer constant.
static int keeps_null_pointer_constant(a_type_kind from, a_type* type)
{
    a_type_kind to = skipped_type_kind(type);
    if (to == tk_integer && is_arithmetic_type_kind(from))
        return 1;
    if (!is_cplusplus() && from == tk_integer && is_pointer_to_void_type(type))
        return 1;
    return gnu_mode && gnu_version < 40500 && (from == tk_integer || from == tk_pointer) && to == tk_pointer;
}

void type_change_constant_full(a_constant* constant, a_type* type, int implicit, int constant_required, int diagnose,
                               int class_conversions_allowed, int reserved_flag, int check_access,
                               int diagnose_ambiguity, int no_class_adjustment, int keep_expression, int* not_folded,
                               an_error_code* error_code, const a_source_position* position)
{
    // Access and ambiguity matter to the class casts only (VYQ_PENDING("class casts")).
    (void)reserved_flag;
    (void)check_access;
    (void)diagnose_ambiguity;
    *not_folded = 0;
    if (error_code != nullptr)
        *error_code = an_error_code(0);
    a_conversion_r conv{implicit, constant_required, class_conversions_allowed, no_class_adjustment, not_folded,
                        an_error_code(0), es_warning, 0};
    const a_constant* source = constant;
    a_constant* result = local_constant();
    clear_constant(result, ck_error);
    result->type = type;
    // Kept through whatever the conversion copies into the result: (int)0 is no null pointer
    // constant from C++11 on even though its type does not change.
    unsigned not_npc = source->flags & cf_not_null_pointer_constant;
    if (!implicit && is_cplusplus() && (std_version >= 201103 || implicit_microsoft_cpp11_mode) && !gpp_mode)
        not_npc = cf_not_null_pointer_constant;
    a_type_kind from = skipped_type_kind(source->type);
    if (source->kind == ck_error || skipped_type_kind(type) == tk_error || is_or_contains_error_type(source->type)) {
        set_error_constant(result);
    } else {
        int dependent = is_cplusplus() && (source->kind == ck_template_param ||
                                           (in_front_end && is_template_dependent_type(type)));
        a_type_kind to = skipped_type_kind(type);
        if (same_or_identical_types(source->type, type) && (implicit || !dependent)) {
            copy_constant(source, result);
            result->type = type;
        } else if (expr_stack != nullptr && !(expr_stack->flags & (ecf_fold_casts | ecf_address_conversions)) &&
                   !diagnose && !(source->kind == ck_integer && (to == tk_pointer || to == tk_nullptr))) {
            *not_folded = 1;
        } else if (dependent) {
            make_template_param_cast_constant(source, result, skipped(type), !implicit);
        } else {
            convert_by_kinds(source, result, &conv);
        }
    }
    result->flags |= not_npc;
    if (!(result->flags & cf_not_null_pointer_constant) && !keeps_null_pointer_constant(from, type))
        result->flags |= cf_not_null_pointer_constant;
    if (conv.code != 0) {
        issue_folding_diagnostic(conv.code, conv.severity, constant_required, diagnose, not_folded, error_code,
                                 position, result, source->type, type);
        if (conv.severity == es_error)
            conv.second_status = 0;
    }
    if (conv.second_status && !constant_required)
        *not_folded = 1;
    an_expr_node* expr = nullptr;
    if (keep_expression && source->expr != nullptr && conv.severity < es_error && !*not_folded) {
        expr = source->expr;
        if (!implicit || !same_or_identical_types(source->type, type))
            expr = make_cast_node(expr, result->type, implicit, no_class_adjustment);
    }
    result->expr = expr;
    copy_constant(result, constant);
    release_local_constant(&result);
}

void type_change_constant(a_constant* constant, a_type* type, int implicit, int keep_expression, int* not_folded,
                          const a_source_position* position)
{
    type_change_constant_full(constant, type, implicit, 1, 1, 1, 0, implicit, 1, 0, keep_expression, not_folded,
                              nullptr, position);
}
