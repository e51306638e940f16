// Hashes of constants, types and template-argument lists, and the comparison of constants,
// expressions and dynamic initialisations.
#include "qvt/il/il_const_compare.h"

#include <cstring>
#include <initializer_list>

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/templates/templ_equiv.h"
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

// The name is rendered after whatever the temporary text buffer holds, which is left as it was.
static unsigned hash_class_type(a_type* t)
{
    unsigned long start = pos_in_temp_text_buffer;
    put_str_to_temp_text_buffer("");
    an_il_to_str_output_control_block block;
    clear_il_to_str_output_control_block(&block);
    block.output_str = put_str_to_temp_text_buffer_octl;
    block.omit_template_args = 1;
    form_name(t, iek_type, &block);
    unsigned h = hash_name(temp_text_buffer + start);
    pos_in_temp_text_buffer = start;
    a_class_type_supplement* s = t->part.class_type.supplement;
    if ((t->part.class_type.flags3a & ctf_template_instance) != 0)
        h += hash_template_arg_list(s->template_args);
    if (h == 0)
        h = 1;
    s->u32_30 = h;
    return h;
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
            if (a->flags & taf_operand_form)
                h += (low_32(a) + 1) << ((3 * p) % 32);
            else if (a->value.constant != nullptr)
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

// The options of template-argument list comparison under the comparison flags.
static int arg_list_options(int flags)
{
    return (flags & (ccf_strict | ccf_template_identity) ? 16 : 0) | (flags & ccf_loose_types ? 0x40 : 0);
}

static int is_plain_type_param(a_type* t)
{
    return type_kind(t) == tk_template_param && (t->part.template_param.word >> 24) == 0;
}

static int is_variable_address_without_cast(const a_constant* c)
{
    return c->kind == ck_address && c->variant.address.base_kind == abk_variable && !(c->flags & cf_converted);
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
    int kinds_differ = type_kind(ta) != type_kind(tb);
    ta = skip_typerefs_not_dependent_decltypes(ta);
    tb = skip_typerefs_not_dependent_decltypes(tb);
    if (is_variable_address_without_cast(a) && is_variable_address_without_cast(b) && is_pointer_type(ta) &&
        is_pointer_type(tb)) {
        ta = skip_typerefs_not_dependent_decltypes(type_pointed_to(ta));
        tb = skip_typerefs_not_dependent_decltypes(type_pointed_to(tb));
    }
    if (gpp_mode && kinds_differ && type_kind(tb) == tk_template_param && check_gpp_template_redecl_match(ta, tb))
        return 1;
    if (flags & ccf_any_type_param) {
        if (is_plain_type_param(tb))
            return 1;
        // Older GNU and Clang compilers let only the second side stand for any type.
        int old_emulation = gpp_mode && ((clang_mode && clang_version < 30800) || (!clang_mode && gnu_version < 60000));
        if (is_plain_type_param(ta) && !old_emulation)
            return 1;
    }
    return f_types_are_compatible(ta, tb, 4);
}

// Template-parameter constants of the entity kinds (2, 3) naming the same declared entity.
static int equiv_template_constant_identity(const a_constant* a, const a_constant* b, int flags)
{
    VYQ_CHECK(a->kind == ck_template_param && b->kind == ck_template_param,
              "equiv_template_constant_identity: not template param constants");
    if (a->source_corresp.name != b->source_corresp.name)
        return 0;
    unsigned compared = 1u << 21 | 1u << 12 | (flags & (ccf_strict | ccf_template_identity) ? 1u << 11 : 0);
    if (((a->source_corresp.flags ^ b->source_corresp.flags) & compared) != 0)
        return 0;
    if (template_param_constant_kind(a) == 3 && !(a->variant.template_param.kind_and_flags & (1u << 23)))
        return 1;
    a_scope* pa = a->source_corresp.parent_scope;
    a_scope* pb = b->source_corresp.parent_scope;
    if (a->source_corresp.flags & scf_class_member) {
        VYQ_CHECK(pa != nullptr && pb != nullptr, "equiv_template_constant_identity: no class");
        return same_or_identical(static_cast<a_type*>(pa->assoc), static_cast<a_type*>(pb->assoc), flags);
    }
    void* na = pa != nullptr && scope_kind(pa) == sck_namespace ? pa->assoc : nullptr;
    void* nb = pb != nullptr && scope_kind(pb) == sck_namespace ? pb->assoc : nullptr;
    return na == nb ||
           (na != nullptr && nb != nullptr && more_than_one_translation_unit() &&
            corresponding_entries(na, nb, iek_namespace));
}

static int compare_dynamic_inits(const a_dynamic_init* a, const a_dynamic_init* b, int flags);
static int compare_expression_lists(an_expr_node* p, an_expr_node* q, int flags);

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
        default:
            break;
        }
        int equal;
        switch (sub_kind) {
        case 1:
            equal = compare_expressions(expr_node_from_tpck_expression(a), expr_node_from_tpck_expression(b), flags);
            break;
        case 2:
            equal = equiv_template_constant_identity(a, b, flags);
            break;
        case 3:
            equal = equiv_template_constant_identity(a, b, flags) &&
                    (!(flags & ccf_strict) || s.entity.fe_only == t.entity.fe_only) &&
                    s.entity.flag == t.entity.flag &&
                    ((x.template_param.kind_and_flags ^ y.template_param.kind_and_flags) & (1u << 23)) == 0 &&
                    same_or_identical(s.entity.type, t.entity.type, flags);
            break;
        case 4:
        case 11:
            equal = compare_constants(s.constant, t.constant, flags);
            break;
        case 12:
            equal = same_or_identical(s.class_bound.type, t.class_bound.type, flags);
            break;
        case 10:
            equal = compare_constants(s.function.constant, t.function.constant, flags) &&
                    equiv_template_arg_lists(s.function.args, t.function.args, arg_list_options(flags) + 2);
            break;
        default: { // 5 to 9
            if (!same_or_identical(s.sizeof_like.type, t.sizeof_like.type, flags))
                return 0;
            an_expr_node* ea = generic_sizeof_arg_expr(a);
            an_expr_node* eb = generic_sizeof_arg_expr(b);
            equal = (ea == nullptr) == (eb == nullptr) && (ea == nullptr || compare_expressions(ea, eb, flags));
            break;
        }
        }
        if (!equal || !(flags & ccf_template_identity))
            return equal;
        // Under identity, expressions kept in local references must belong to one routine.
        if (((x.template_param.kind_and_flags ^ y.template_param.kind_and_flags) & tpck_expr_in_local_refs) != 0)
            return 0;
        return !(x.template_param.kind_and_flags & tpck_expr_in_local_refs) ||
               same_entity(a->source_corresp.enclosing_routine, b->source_corresp.enclosing_routine);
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
    case dik_constructor: {
        // The value word holds the constructor, the next word its argument list.
        if (!same_entity(a->value, b->value) || ((a->flags ^ b->flags) & (1u << 29)) != 0)
            return 0;
        return compare_expression_lists(reinterpret_cast<an_expr_node*>(a->next_word),
                                        reinterpret_cast<an_expr_node*>(b->next_word), flags);
    }
    default:
        VYQ_ICE("compare_dynamic_inits: bad kind");
    }
}

an_expr_node* unwrap_if_tpck_expression(an_expr_node* e)
{
    while (e != nullptr && expr_node_kind(e) == enk_constant) {
        auto* c = static_cast<const a_constant*>(e->operand.pointer);
        if (c == nullptr || c->kind != ck_template_param || template_param_constant_kind(c) != 1 ||
            (c->flags & cf_declared_constant))
            break;
        an_expr_node* inner = expr_node_from_tpck_expression(c);
        if (inner == nullptr)
            break;
        e = inner;
    }
    return e;
}

static int compare_expression_lists(an_expr_node* p, an_expr_node* q, int flags)
{
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
        if (!compare_expressions(p, q, flags))
            return 0;
    return p == q;
}

static int equiv_template_variables(const a_variable* a, const a_variable* b, int flags)
{
    const a_variable_template_info* x = a->template_info;
    const a_variable_template_info* y = b->template_info;
    if (x == nullptr || y == nullptr || x->args_1 == nullptr || y->args_1 == nullptr)
        return 0;
    VYQ_CHECK(x->template_entity != nullptr && y->template_entity != nullptr,
              "equiv_template_variables: no template");
    return equiv_templates_and_arg_lists(x->template_entity, y->template_entity, x->args_1, y->args_1, 64,
                                         (flags & (ccf_strict | ccf_template_identity)) != 0);
}

// Two different variables that stand for the same constant value.
static int equal_constant_variables(const a_variable* a, const a_variable* b, int flags)
{
    auto constant_of = [](const a_variable* v) -> const a_constant* {
        return (v->flags2 & vf2_constant_value) && v->init_kind == vik_constant
                   ? static_cast<const a_constant*>(v->initializer)
                   : nullptr;
    };
    const a_constant* x = constant_of(a);
    const a_constant* y = constant_of(b);
    return x != nullptr && y != nullptr && a->source_corresp.name != nullptr && b->source_corresp.name != nullptr &&
           strcmp(a->source_corresp.name, b->source_corresp.name) == 0 && compare_constants(x, y, flags);
}

static int compare_variable_nodes(an_expr_node* a, an_expr_node* b, int flags)
{
    auto* x = static_cast<a_variable*>(a->operand.pointer);
    auto* y = static_cast<a_variable*>(b->operand.pointer);
    if (same_entity(x, y))
        return 1;
    if (x == nullptr || y == nullptr)
        return 0;
    if (x->template_info != nullptr && y->template_info != nullptr)
        return equiv_template_variables(x, y, flags);
    auto rvalue_or_array = [](an_expr_node* e) { return !(e->kind_and_flags & enf_lvalue) || is_array_type(e->type); };
    return (flags & ccf_constant_variables) && rvalue_or_array(a) && rvalue_or_array(b) &&
           equal_constant_variables(x, y, flags);
}

// The first operand of a call under the loose flag: a different variable of the same name and
// type (a parameter of another declaration of the routine) counts as the same.
static int same_named_variable(an_expr_node* p, an_expr_node* q)
{
    if (expr_node_kind(p) != enk_variable || expr_node_kind(q) != enk_variable)
        return 0;
    auto* x = static_cast<a_variable*>(p->operand.pointer);
    auto* y = static_cast<a_variable*>(q->operand.pointer);
    return x != nullptr && y != nullptr && x != y && x->source_corresp.name != nullptr &&
           y->source_corresp.name != nullptr && strcmp(x->source_corresp.name, y->source_corresp.name) == 0 &&
           same_or_identical(x->type, y->type, 0);
}

constexpr unsigned char call_operator = 105;

static int compare_operations(an_expr_node* a, an_expr_node* b, int flags)
{
    const unsigned op_flags = 1u << 10 | 1u << 11 | 1u << 12 | 1u << 14;
    if (a->operand.parts.byte_1 != b->operand.parts.byte_1 ||
        ((a->operand.parts.second ^ b->operand.parts.second) & op_flags) != 0 ||
        ((a->kind_and_flags ^ b->kind_and_flags) & (1u << 7)) != 0)
        return 0;
    auto* p = static_cast<an_expr_node*>(a->operand_2.pointer);
    auto* q = static_cast<an_expr_node*>(b->operand_2.pointer);
    VYQ_CHECK(p != nullptr && q != nullptr, "compare_expressions: operation without operands");
    if ((flags & ccf_loose_types) && a->operand.parts.byte_1 == call_operator && same_named_variable(p, q)) {
        p = p->next;
        q = q->next;
    }
    return compare_expression_lists(p, q, flags);
}

static int compare_new_delete(const a_new_delete_supplement* x, const a_new_delete_supplement* y, int flags)
{
    const unsigned compared = 1u << 31 | 1u << 30 | 1u << 28;
    auto word = [](const a_new_delete_supplement* s, unsigned i) { return reinterpret_cast<void*>(s->words[i]); };
    return ((x->flags ^ y->flags) & compared) == 0 &&
           same_or_identical(static_cast<a_type*>(word(x, nds_type)), static_cast<a_type*>(word(y, nds_type)), flags) &&
           same_entity(word(x, nds_routine), word(y, nds_routine)) &&
           compare_expression_lists(static_cast<an_expr_node*>(word(x, nds_args)),
                                    static_cast<an_expr_node*>(word(y, nds_args)), flags) &&
           compare_dynamic_inits(static_cast<a_dynamic_init*>(word(x, nds_init)),
                                 static_cast<a_dynamic_init*>(word(y, nds_init)), flags) &&
           compare_expressions(static_cast<an_expr_node*>(word(x, nds_count)),
                               static_cast<an_expr_node*>(word(y, nds_count)), flags);
}

static int compare_init_exprs(const an_init_expr_supplement* x, const an_init_expr_supplement* y, int flags)
{
    if (x == nullptr || y == nullptr)
        return x == y;
    return same_or_identical(static_cast<a_type*>(x->words[0]), static_cast<a_type*>(y->words[0]), flags) &&
           compare_dynamic_inits(static_cast<a_dynamic_init*>(x->words[1]), static_cast<a_dynamic_init*>(y->words[1]),
                                 flags);
}

// The parameters of two requires-expressions: as many, of the same or identical types.
static int equiv_requires_expr_params(an_expr_node* a, an_expr_node* b)
{
    auto* p = static_cast<a_param_type*>(a->operand_2.pointer);
    auto* q = static_cast<a_param_type*>(b->operand_2.pointer);
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
        if (!same_or_identical(p->type, q->type, 0))
            return 0;
    return p == q;
}

static an_expr_node* expr_of(const an_il_word& w)
{
    return static_cast<an_expr_node*>(w.pointer);
}

static int sign_of(const an_il_word& w)
{
    return int(w.halves.first >> 31);
}

// Kinds 12 to 14: a sub-kind byte, then a type (non-zero sub-kind) or an expression.
static int compare_type_or_expr(an_expr_node* a, an_expr_node* b, int flags)
{
    if (a->operand.parts.byte_1 != b->operand.parts.byte_1)
        return 0;
    if (a->operand.parts.byte_1 != 0)
        return same_or_identical(static_cast<a_type*>(a->operand_2.pointer), static_cast<a_type*>(b->operand_2.pointer),
                                 flags);
    return compare_expressions(expr_of(a->operand_2), expr_of(b->operand_2), flags);
}

int compare_expressions(an_expr_node* a, an_expr_node* b, int flags)
{
    a = unwrap_if_tpck_expression(a);
    b = unwrap_if_tpck_expression(b);
    if (a == nullptr || b == nullptr)
        return a == b;
    const unsigned compared = 0xffu << 24 | 1u << 23 | 1u << 22 | 1u << 17;
    if ((a->kind_and_flags & compared) != (b->kind_and_flags & compared))
        return 0;
    unsigned char kind = expr_node_kind(a);
    VYQ_CHECK(kind < enk_last, "compare_expressions: bad expr kind");
    int equal;
    switch (kind) {
    case enk_error:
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
    case enk_operation:
        equal = compare_operations(a, b, flags);
        break;
    case enk_constant:
        equal = compare_constants(static_cast<a_constant*>(a->operand.pointer), static_cast<a_constant*>(b->operand.pointer),
                                  flags);
        break;
    case enk_variable:
        // The node types of variables are theirs to differ in.
        return compare_variable_nodes(a, b, flags);
    case enk_field:
    case 20:
        equal = same_entity(a->operand.pointer, b->operand.pointer);
        break;
    case 5:
    case 17:
        equal = compare_dynamic_inits(static_cast<a_dynamic_init*>(a->operand.pointer),
                                      static_cast<a_dynamic_init*>(b->operand.pointer), flags);
        break;
    case enk_lambda:
        equal = a->operand.pointer == b->operand.pointer && a->operand_2.pointer == b->operand_2.pointer;
        break;
    case 7:
        equal = compare_new_delete(static_cast<a_new_delete_supplement*>(a->operand.pointer),
                                   static_cast<a_new_delete_supplement*>(b->operand.pointer), flags);
        break;
    case 8:
        equal = compare_init_exprs(static_cast<an_init_expr_supplement*>(a->operand.pointer),
                                   static_cast<an_init_expr_supplement*>(b->operand.pointer), flags);
        break;
    case enk_object_lifetime:
    case 27:
    case 36:
        equal = compare_expressions(expr_of(a->operand), expr_of(b->operand), flags);
        break;
    case enk_typeid:
        equal = same_or_identical(static_cast<a_type*>(a->operand.pointer), static_cast<a_type*>(b->operand.pointer),
                                  flags) &&
                compare_expressions(expr_of(a->operand_2), expr_of(b->operand_2), flags);
        break;
    case 12:
    case 14:
        equal = compare_type_or_expr(a, b, flags);
        break;
    case 13:
        if (a->operand.parts.byte_2 != b->operand.parts.byte_2)
            return 0;
        equal = a->operand.parts.byte_2 != 0 ? a->operand.parts.byte_1 == b->operand.parts.byte_1 &&
                                                   a->operand_2.pointer == b->operand_2.pointer
                                             : compare_type_or_expr(a, b, flags);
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
    case 24:
        equal = a->operand.parts.byte_1 == b->operand.parts.byte_1 &&
                compare_expression_lists(expr_of(a->operand_2), expr_of(b->operand_2), flags);
        break;
    case 26:
        equal = compare_expression_lists(expr_of(a->operand), expr_of(b->operand), flags);
        break;
    case 25:
        equal = a->operand.word == b->operand.word;
        break;
    case 28: {
        // The sign of the node's word picks the first or the second operand of the list.
        an_expr_node* p = expr_of(a->operand);
        an_expr_node* q = expr_of(b->operand);
        if (sign_of(a->operand_2) && p != nullptr)
            p = p->next;
        if (sign_of(b->operand_2) && q != nullptr)
            q = q->next;
        equal = compare_expressions(p, q, flags);
        break;
    }
    case 31: {
        an_expr_node* p = expr_of(a->operand);
        an_expr_node* q = expr_of(b->operand);
        equal = a->operand_2.halves.first == b->operand_2.halves.first &&
                (a->operand_2.halves.second >> 31) == (b->operand_2.halves.second >> 31) &&
                compare_expressions(p, q, flags) &&
                (p == nullptr || q == nullptr || compare_expressions(p->next, q->next, flags));
        break;
    }
    case 33:
        equal = a->operand.pointer == b->operand.pointer &&
                equiv_template_arg_lists(static_cast<a_template_arg*>(a->operand_2.pointer),
                                         static_cast<a_template_arg*>(b->operand_2.pointer), arg_list_options(flags));
        break;
    case 34:
        equal = compare_expression_lists(expr_of(a->operand), expr_of(b->operand), flags) &&
                equiv_requires_expr_params(a, b);
        break;
    default: // 35
        equal = compare_expression_lists(expr_of(a->operand), expr_of(b->operand), flags) &&
                sign_of(a->operand_2) == sign_of(b->operand_2);
        break;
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

// ---- Non-type template arguments -----------------------------------------------------------

static int is_template_param_constant_node(const an_expr_node* e)
{
    if (expr_node_kind(e) != enk_constant)
        return 0;
    auto* c = static_cast<const a_constant*>(e->operand.pointer);
    return c != nullptr && c->kind == ck_template_param;
}

int expr_tree_contains_template_param_constant(const an_expr_node* e, const a_constant* c)
{
    VYQ_CHECK(c == nullptr || (c->kind == ck_template_param && template_param_constant_kind(c) == 0),
              "expr_tree_contains_template_param_constant: bad constant");
    if (e == nullptr)
        return 0;
    if (is_template_param_constant_node(e))
        return c == nullptr || compare_constants(static_cast<const a_constant*>(e->operand.pointer), c, 0);
    if (c != nullptr || expr_node_kind(e) != enk_operation)
        return 0;
    for (auto* p = static_cast<const an_expr_node*>(e->operand_2.pointer); p != nullptr; p = p->next)
        if (expr_tree_contains_template_param_constant(p, nullptr))
            return 1;
    return 0;
}

void* nontype_templ_arg_constant_corresp(const a_constant* c)
{
    if (c->kind != ck_address)
        return nullptr;
    VYQ_CHECK(c->variant.address.base_kind <= abk_label, "nontype_templ_arg_constant_corresp: bad address kind");
    return c->variant.address.base_kind == abk_typeid ? nullptr : c->variant.address.base;
}

int nontype_templ_arg_constant_involves_invalid_linkage(const a_constant* c)
{
    if (c->kind != ck_address)
        return 0;
    auto base_kind = c->variant.address.base_kind;
    if (base_kind == abk_routine && generalized_nontype_arguments)
        return 0;
    auto* entity = static_cast<const a_source_correspondence*>(c->variant.address.base);
    if (entity == nullptr)
        return 0;
    if (entity->flags & scf_class_member) {
        a_scope* scope = entity->parent_scope;
        VYQ_CHECK(scope != nullptr && scope_kind(scope) == sck_class, "nontype_templ_arg: member without class");
        auto* class_type = static_cast<a_type*>(scope->assoc);
        if (class_type->source_corresp.flags & scf_function_scope)
            return 1;
        set_force_external_linkage_flag(class_type);
        return 0;
    }
    switch ((entity->flags >> scf_linkage_shift) & 3) {
    case 0: // none
        return !generalized_nontype_arguments || (base_kind == abk_variable && entity->position.seq == 0);
    case 1: // internal
        return !local_types_as_template_args_enabled;
    default:
        return 0;
    }
}
