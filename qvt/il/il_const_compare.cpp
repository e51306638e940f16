// Hashes of constants, types and template-argument lists, and the comparison of constants,
// expressions and dynamic initialisations.
#include "qvt/il/il_const_compare.h"

#include <cstring>
#include <initializer_list>

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

unsigned hash_name(const char* name)
{
    unsigned h = 0;
    if (name != nullptr)
        for (const signed char* p = reinterpret_cast<const signed char*>(name); *p != 0; ++p)
            h = h * 33 + unsigned(int(*p));
    return h;
}

static const char* entity_name(const void* entity)
{
    return entity == nullptr ? nullptr : static_cast<const a_source_correspondence*>(entity)->name;
}

static unsigned hash_type(a_type* t);

static unsigned hash_class_type(a_type* t)
{
    (void)t;
    VYQ_PENDING("form_name");
}

static unsigned hash_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    if (t == nullptr)
        return 0;
    const a_type_part& p = t->part;
    switch (type_kind(t)) {
    case tk_integer:
        return (p.integer.word >> itf_kind_shift) + 53;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        return (p.floating.word >> 24) + 87;
    case tk_pointer:
        return hash_type(p.pointer.type) + (p.pointer.flags >> 31) + 2 * ((p.pointer.flags >> 30) & 1) + 107;
    case tk_routine: {
        unsigned h = p.routine.return_type != nullptr ? hash_type(p.routine.return_type) : 0;
        unsigned i = 0;
        for (a_param_type* param = p.routine.supplement->param_types; param != nullptr; param = param->next, ++i)
            h = (hash_type(param->type) + h) * (i + 2);
        return h;
    }
    case tk_array: {
        unsigned h = hash_type(p.array.element_type) + 307;
        if (!(p.array.flags & (atf_expression_bound | atf_unknown_bound)))
            h += unsigned(array_element_count(t));
        return h;
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
        unsigned cached = p.class_type.supplement->u32_30;
        return cached != 0 ? cached : hash_class_type(t);
    }
    case tk_ptr_to_member:
        return hash_type(p.ptr_to_member.class_type) + hash_type(p.ptr_to_member.member_type);
    case tk_template_param: {
        unsigned h = (p.template_param.word >> 24) + ((p.template_param.word >> 23) & 1) + 499;
        if (t->source_corresp.parent_scope != nullptr)
            h += unsigned(t->source_corresp.parent_scope->number);
        return h + t->source_corresp.position.seq + t->source_corresp.position.column;
    }
    case tk_vector: {
        unsigned h = hash_type(p.vector.element_type) + 331;
        if (p.vector.count != nullptr)
            h += 5 * hash_constant(p.vector.count);
        return h;
    }
    default:
        return type_kind(t);
    }
}

static unsigned low_32(const void* p)
{
    return unsigned(reinterpret_cast<uintptr_t>(p));
}

unsigned hash_constant(const a_constant* c)
{
    const auto& v = c->variant;
    unsigned h;
    switch (c->kind) {
    case ck_integer: {
        int overflow = 0;
        h = unsigned(unsigned_value_of_integer_value(&v.integer_value, 0, &overflow));
        break;
    }
    case ck_string: {
        h = low_32(v.string.variable) + 100;
        for (unsigned long i = 0; i < v.string.length; ++i)
            h = h * 33 + unsigned(int(static_cast<signed char>(v.string.text[i])));
        return h;
    }
    case ck_float:
    case ck_imaginary:
        return fp_hash(&v.float_value) + 500;
    case ck_complex:
        return fp_hash(&v.complex_value->real) + 250 + fp_hash(&v.complex_value->imag);
    case ck_address:
        switch (v.address.base_kind) {
        case abk_routine:
        case abk_variable:
            h = hash_name(entity_name(v.address.base));
            break;
        case abk_constant: {
            auto* base = static_cast<const a_constant*>(v.address.base);
            h = base->source_corresp.name != nullptr ? hash_name(base->source_corresp.name) : hash_constant(base);
            break;
        }
        case abk_temporary:
            h = hash_constant(static_cast<const a_constant*>(v.address.base));
            break;
        case abk_typeid:
            h = v.address.base != nullptr ? hash_type(static_cast<a_type*>(v.address.base)) + 233 : 233;
            break;
        case abk_label:
            VYQ_CHECK(entity_name(v.address.base) != nullptr, "hash_constant: label without name");
            h = hash_name(entity_name(v.address.base));
            break;
        default:
            VYQ_ICE("hash_constant: bad address constant kind");
        }
        h += unsigned(v.address.offset) + 1000;
        break;
    case ck_ptr_to_member: {
        const char* name = entity_name(v.ptr_to_member.member);
        h = name != nullptr ? hash_name(name) + 250 : 250;
        break;
    }
    case ck_label_difference:
        return hash_constant(v.label_difference.first) + 3 * hash_constant(v.label_difference.second) + 511;
    case ck_template_param: {
        unsigned sub_kind = template_param_constant_kind(c);
        if (sub_kind == 0)
            h = c->source_corresp.position.seq + c->source_corresp.position.column +
                unsigned(v.template_param.u.coordinate.depth) + unsigned(v.template_param.u.coordinate.position) + 499;
        else if (sub_kind == 1)
            h = low_32(c) + 499;
        else
            h = 499;
        break;
    }
    default:
        return c->kind + 200u;
    }
    return h + hash_type(c->type);
}

unsigned hash_template_arg_list(const a_template_arg* list)
{
    unsigned h = 0, p = 1;
    for (const a_template_arg* a = list; a != nullptr; a = a->next) {
        switch (a->kind) {
        case tak_type:
            if (a->value.type != nullptr)
                h = (p + 2) * (hash_type(a->value.type) + h);
            break;
        case tak_constant:
            if (a->value.constant != nullptr)
                h += (hash_constant(a->value.constant) + 1) << ((3 * p) % 32);
            break;
        case tak_template:
            if (a->value.template_entity != nullptr)
                h = (h + hash_name(entity_name(a->value.template_entity))) * (p + 2);
            break;
        case tak_start_of_pack:
            continue;
        default:
            VYQ_ICE("hash_template_arg_list: bad argument kind");
        }
        ++p;
    }
    return h;
}

// ---- Comparison ----------------------------------------------------------------------------

// The same entity, or entities that share a translation-unit correspondence.
static int same_entity(const void* a, const void* b)
{
    if (a == b)
        return 1;
    if (a == nullptr || b == nullptr || !in_front_end)
        return 0;
    auto* x = static_cast<const a_source_correspondence*>(a);
    auto* y = static_cast<const a_source_correspondence*>(b);
    return x->trans_unit_corresp != nullptr && x->trans_unit_corresp == y->trans_unit_corresp;
}

static int type_options(int flags)
{
    return (flags & (ccf_strict | ccf_template_identity) ? 0x40 : 0) | (flags & ccf_loose_types ? 0x100 : 0);
}

static int same_or_identical(a_type* a, a_type* b, int flags)
{
    return a == b || (a != nullptr && b != nullptr && f_identical_types(a, b, type_options(flags)));
}

static int types_match(const a_constant* a, const a_constant* b, int flags)
{
    a_type* ta = a->type;
    a_type* tb = b->type;
    if (ta == nullptr || tb == nullptr)
        return ta == tb;
    if (flags & ccf_strict) {
        if (same_entity(ta, tb))
            return 1;
        return a->kind == ck_string && f_identical_types(ta, tb, type_options(flags));
    }
    ta = skip_typerefs_not_dependent_decltypes(ta);
    tb = skip_typerefs_not_dependent_decltypes(tb);
    if (flags & ccf_any_type_param) {
        for (a_type* t : {tb, ta})
            if (type_kind(t) == tk_template_param && (t->part.template_param.word >> 24) == 0)
                return 1;
    }
    return f_types_are_compatible(ta, tb, 4);
}

static int compare_dynamic_inits(const a_dynamic_init* a, const a_dynamic_init* b, int flags);

int compare_constants(const a_constant* a, const a_constant* b, int flags)
{
    if (a == b)
        return 1;
    if (a == nullptr || b == nullptr || a->kind != b->kind)
        return 0;
    if (!types_match(a, b, flags))
        return 0;
    const auto& x = a->variant;
    const auto& y = b->variant;
    switch (a->kind) {
    case ck_error:
    case ck_void:
        return 1;
    case ck_integer: {
        int is_signed = a->type != nullptr && type_kind(skip_typerefs_not_dependent_decltypes(a->type)) == tk_integer
                            ? int_kind_is_signed[skip_typerefs_not_dependent_decltypes(a->type)->part.integer.word >> itf_kind_shift]
                            : 1;
        if (cmp_integer_values(&x.integer_value, is_signed, &y.integer_value, is_signed) != 0)
            return 0;
        const unsigned strict_bits = 1u << 24 | 1u << 21 | 1u << 20;
        return !(flags & ccf_strict) || (a->flags & strict_bits) == (b->flags & strict_bits);
    }
    case ck_string:
        return x.string.length == y.string.length && x.string.variable == y.string.variable &&
               memcmp(x.string.text, y.string.text, x.string.length) == 0;
    case ck_float:
    case ck_imaginary:
    case ck_complex: {
        a_type* t = skip_typerefs_not_dependent_decltypes(a->type);
        auto kind = static_cast<a_float_kind>(t != nullptr ? t->part.floating.word >> 24 : unsigned(fk_double));
        if (a->kind != ck_complex)
            return fp_same_representation(kind, &x.float_value, &y.float_value);
        return fp_same_representation(kind, &x.complex_value->real, &y.complex_value->real) &&
               fp_same_representation(kind, &x.complex_value->imag, &y.complex_value->imag);
    }
    case ck_address:
        if (x.address.base_kind != y.address.base_kind || x.address.offset != y.address.offset)
            return 0;
        switch (x.address.base_kind) {
        case abk_routine:
            return x.address.base == y.address.base ||
                   (more_than_one_translation_unit() &&
                    corresponding_entries(x.address.base, y.address.base, iek_routine));
        case abk_variable:
            return x.address.base == y.address.base ||
                   (more_than_one_translation_unit() &&
                    corresponding_entries(x.address.base, y.address.base, iek_variable));
        case abk_constant:
            if (flags & ccf_addressed_constants)
                return compare_constants(static_cast<const a_constant*>(x.address.base),
                                         static_cast<const a_constant*>(y.address.base), flags);
            return x.address.base == y.address.base;
        case abk_temporary:
        case abk_label:
            return x.address.base == y.address.base;
        case abk_typeid:
            return same_or_identical(static_cast<a_type*>(x.address.base), static_cast<a_type*>(y.address.base), flags);
        default:
            VYQ_ICE("compare_constants: bad address constant kind");
        }
    case ck_ptr_to_member:
        if (((x.ptr_to_member.flags ^ y.ptr_to_member.flags) & (1u << 30)) != 0)
            return 0;
        return x.ptr_to_member.member == y.ptr_to_member.member ||
               (more_than_one_translation_unit() &&
                corresponding_entries(x.ptr_to_member.member, y.ptr_to_member.member,
                                      x.ptr_to_member.flags & (1u << 30) ? iek_routine : iek_field));
    case ck_label_difference:
        return compare_constants(x.label_difference.first, y.label_difference.first, flags) &&
               compare_constants(x.label_difference.second, y.label_difference.second, flags);
    case ck_dynamic_init:
        return compare_dynamic_inits(x.dynamic_init.dynamic_init, y.dynamic_init.dynamic_init, flags);
    case ck_aggregate: {
        const a_constant *p = x.aggregate.first, *q = y.aggregate.first;
        for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
            if (!compare_constants(p, q, flags))
                return 0;
        return p == q;
    }
    case ck_init_repeat:
        return x.init_repeat.count == y.init_repeat.count && x.init_repeat.flag == y.init_repeat.flag &&
               compare_constants(x.init_repeat.constant, y.init_repeat.constant, flags);
    case ck_template_param: {
        unsigned sub_kind = template_param_constant_kind(a);
        VYQ_CHECK(sub_kind <= 12, "compare_constants: bad templ param kind");
        if (sub_kind != template_param_constant_kind(b))
            return 0;
        const auto& s = x.template_param.u;
        const auto& t = y.template_param.u;
        switch (sub_kind) {
        case 0:
            if (flags & ccf_template_identity)
                return 0;
            if (flags & ccf_any_type_param)
                return 1;
            return s.coordinate.depth == t.coordinate.depth &&
                   (s.coordinate.position == t.coordinate.position || s.coordinate.position == 0 ||
                    t.coordinate.position == 0);
        case 1:
            return compare_expressions(s.expr, t.expr, flags);
        case 4:
        case 11:
            return compare_constants(s.constant, t.constant, flags);
        case 12:
            return same_or_identical(s.class_bound.type, t.class_bound.type, flags);
        default:
            VYQ_PENDING("template-parameter constant comparison");
        }
    }
    case ck_designator: {
        unsigned f = x.designator.flags & 0xc0000000u;
        if (f != (y.designator.flags & 0xc0000000u))
            return 0;
        if (f == 0xc0000000u)
            return strcmp(static_cast<const char*>(x.designator.designated),
                          static_cast<const char*>(y.designator.designated)) == 0;
        if (f == 0x40000000u)
            return compare_constants(static_cast<const a_constant*>(x.designator.designated),
                                     static_cast<const a_constant*>(y.designator.designated), flags);
        if (f == 0x80000000u)
            return same_entity(x.designator.designated, y.designator.designated);
        return x.designator.designated == y.designator.designated;
    }
    default:
        VYQ_ICE("compare_constants: bad constant kind");
    }
}

int eq_constants(const a_constant* a, const a_constant* b)
{
    return compare_constants(a, b, 0);
}

static int compare_dynamic_inits(const a_dynamic_init* a, const a_dynamic_init* b, int flags)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    const unsigned compared = 0xffu << 24 | 1u << 23 | 1u << 19;
    if ((a->kind_and_flags & compared) != (b->kind_and_flags & compared))
        return 0;
    if (!same_entity(a->variable, b->variable))
        return 0;
    switch (dynamic_init_kind(a)) {
    case dik_none:
    case dik_zero:
        return 1;
    case dik_expression:
    case dik_class_result_via_ctor:
        return compare_expressions(static_cast<an_expr_node*>(a->value), static_cast<an_expr_node*>(b->value), flags);
    case dik_constant:
    case dik_nonconstant_aggregate:
        return compare_constants(static_cast<const a_constant*>(a->value), static_cast<const a_constant*>(b->value),
                                 flags);
    case dik_constructor:
        VYQ_PENDING("constructor-call comparison");
    default:
        VYQ_ICE("compare_dynamic_inits: bad kind");
    }
}

int compare_expressions(an_expr_node* a, an_expr_node* b, int flags)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    const unsigned compared = 0xffu << 24 | 1u << 23 | 1u << 22 | 1u << 17;
    if ((a->kind_and_flags & compared) != (b->kind_and_flags & compared))
        return 0;
    unsigned char kind = expr_node_kind(a);
    int equal;
    switch (kind) {
    case 0:
        return 0;
    case 9:
    case 18:
    case 19:
    case 21:
    case 22:
    case 29:
    case 30:
    case 32:
        VYQ_ICE("compare_expressions: bad expr kind");
    case enk_constant:
        equal = compare_constants(static_cast<a_constant*>(a->operand.pointer), static_cast<a_constant*>(b->operand.pointer),
                                  flags);
        break;
    case enk_variable:
        // The node types of variables are theirs to differ in.
        return same_entity(a->operand.pointer, b->operand.pointer);
    case enk_field:
    case 20:
        equal = same_entity(a->operand.pointer, b->operand.pointer);
        break;
    case 10:
    case 27:
    case 36:
        equal = compare_expressions(static_cast<an_expr_node*>(a->operand.pointer),
                                    static_cast<an_expr_node*>(b->operand.pointer), flags);
        break;
    case 15:
        equal = 1;
        break;
    case 16:
        equal = a->operand.pointer == b->operand.pointer;
        break;
    case 23:
        equal = same_or_identical(static_cast<a_type*>(a->operand.pointer), static_cast<a_type*>(b->operand.pointer),
                                  flags);
        break;
    case 25:
        equal = a->operand.word == b->operand.word;
        break;
    case enk_operation: {
        const unsigned op_flags = 1u << 10 | 1u << 11 | 1u << 12 | 1u << 14;
        if (a->operand.parts.byte_1 != b->operand.parts.byte_1 ||
            ((a->operand.parts.second ^ b->operand.parts.second) & op_flags) != 0 ||
            ((a->kind_and_flags ^ b->kind_and_flags) & (1u << 7)) != 0)
            return 0;
        auto* p = static_cast<an_expr_node*>(a->operand_2.pointer);
        auto* q = static_cast<an_expr_node*>(b->operand_2.pointer);
        VYQ_CHECK(p != nullptr && q != nullptr, "compare_expressions: operation without operands");
        for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
            if (!compare_expressions(p, q, flags))
                return 0;
        equal = p == q;
        break;
    }
    default:
        VYQ_PENDING("expression comparison of this kind");
    }
    if (!equal || !same_or_identical(a->type, b->type, flags))
        return 0;
    return !(flags & ccf_template_identity) || ((a->fe_only == nullptr) == (b->fe_only == nullptr));
}

int equiv_requires_clauses(const a_requires_clause* a, const a_requires_clause* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return compare_expressions(a->constraint, b->constraint, ccf_loose_types);
}
