// Parameter, routine and vector types.
#include "qvt/il/il_routine_type.h"

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_seq.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

void set_arg_transfer_method_flag(a_param_type* param, const a_source_position*)
{
    // C passes every parameter by bits: only C++ class parameters need the checks.
    if (C_dialect != C_dialect_cplusplus || (param->flags & ptf_arg_transfer_checked))
        return;
    if (is_class_struct_union_type(param->type))
        VYQ_PENDING("class parameter checks");
}

a_param_type* make_param_type(a_type* type, const a_source_position* position)
{
    a_param_type* p = alloc_param_type(type);
    set_arg_transfer_method_flag(p, position);
    return p;
}

void update_param_top_level_qualifiers(a_param_type* param)
{
    if (!remove_qualifiers_from_param_types)
        return;
    // C keeps the qualifiers of a parameter's type: only C++ modes turn the setting on.
    VYQ_CHECK(C_dialect == C_dialect_cplusplus, "update_param_top_level_qualifiers: C");
    a_type* t = param->type;
    if (type_kind(t) != tk_typeref && type_kind(t) != tk_array)
        return;
    unsigned qualifiers = f_get_type_qualifiers(t, 0);
    if (qualifiers == 0)
        return;
    unsigned kept = keep_restrict_in_signatures ? qualifiers & tq_restrict : 0;
    a_type* unqualified = make_unqualified_type(t);
    param->type = kept != 0 ? f_make_qualified_type(unqualified, kept) : unqualified;
    param->flags |= ((qualifiers & ~kept) << ptf_removed_qualifiers_shift) & ptf_removed_qualifiers;
}

// C++ only: whether the class returned by value has been examined for its transfer.
static void examine_return_type(a_type* routine_type)
{
    if (C_dialect != C_dialect_cplusplus ||
        (routine_type->part.routine.supplement->flags & rtsf_return_type_examined))
        return;
    if (is_class_struct_union_type(routine_type->part.routine.return_type))
        VYQ_PENDING("class return type checks");
}

a_type* make_routine_type(a_type* return_type, a_type* p1, a_type* p2, a_type* p3, a_type* p4, a_type* p5,
                          a_type* p6, a_type* p7)
{
    a_type* t = alloc_type(tk_routine);
    t->part.routine.return_type = return_type;
    a_routine_type_supplement* s = t->part.routine.supplement;
    a_type* params[] = {p1, p2, p3, p4, p5, p6, p7};
    a_param_type** tail = &s->param_types;
    unsigned number = 0;
    for (a_type* pt : params) {
        if (pt == nullptr)
            break;
        a_param_type* p = make_param_type(pt, &null_source_position);
        p->number = ++number;
        *tail = p;
        tail = &p->next;
    }
    s->flags |= rtsf_prototyped;
    examine_return_type(t);
    return t;
}

a_type* add_param_type(a_type* routine_type, a_type* type)
{
    a_param_type* p = make_param_type(type, &null_source_position);
    unsigned number = 1;
    a_param_type** tail = &routine_type->part.routine.supplement->param_types;
    for (; *tail != nullptr; tail = &(*tail)->next)
        ++number;
    p->number = number;
    *tail = p;
    return routine_type;
}

// Operators that yield their second operand (the comma-like ones) and the address of.
constexpr unsigned char address_of_operator = 0;
constexpr unsigned char comma_like_operator_1 = 100;
constexpr unsigned char comma_like_operator_2 = 101;
constexpr unsigned char enk_routine = 20;

static unsigned char operator_of(const an_expr_node* e)
{
    return expr_node_kind(e) == enk_operation ? e->operand.parts.byte_1 : 0xff;
}

a_routine* routine_and_node_from_function_expr(an_expr_node* e, an_expr_node** node)
{
    if (node != nullptr)
        *node = nullptr;
    unsigned char op = operator_of(e);
    if (op == comma_like_operator_1 || op == comma_like_operator_2)
        e = static_cast<an_expr_node*>(e->operand_2.pointer)->next;
    if (expr_node_kind(e) == enk_constant && !(e->kind_and_flags & enf_lvalue)) {
        auto* c = static_cast<const a_constant*>(e->operand.pointer);
        if (c->kind == ck_address && c->variant.address.base_kind == abk_routine && c->variant.address.offset == 0 &&
            !(c->flags & cf_converted))
            return static_cast<a_routine*>(c->variant.address.base);
        return nullptr;
    }
    if (operator_of(e) == address_of_operator)
        e = static_cast<an_expr_node*>(e->operand_2.pointer);
    if (expr_node_kind(e) != enk_routine)
        return nullptr;
    if (node != nullptr)
        *node = e;
    return static_cast<a_routine*>(e->operand.pointer);
}

a_type* make_vector_type(a_type* element_type, unsigned long count)
{
    a_type* t = alloc_type(tk_vector);
    t->part.vector.element_type = element_type;
    a_type* element = skip_typerefs_not_dependent_decltypes(element_type);
    set_type_size(element);
    t->size = count * element->size;
    // Aligned to its size, but no further than the target aligns anything: gcc caps a vector
    // at its biggest alignment (16 bytes for frimo64, 8 for frimo), and layouts must match.
    unsigned long alignment = t->size < targ_maximum_intrinsic_alignment ? t->size : targ_maximum_intrinsic_alignment;
    t->alignment = unsigned(alignment);
    if (t->size >= targ_maximum_pack_alignment && total_errors == 0)
        record_expected_error(__FILE__, __LINE__, __func__, "make_vector_type:", "vector too large");
    return t;
}

// A derivation's flag: the one a conversion to the virtual base takes.
constexpr unsigned bcdf_preferred = 1u << 30;

a_base_class_derivation* preferred_virtual_derivation_of(a_base_class* base)
{
    for (a_base_class_derivation* d = base->derivations; d != nullptr; d = d->next)
        if (d->flags & bcdf_preferred)
            return d;
    VYQ_ICE("preferred_virtual_derivation_of: none");
}

a_derivation_step* cast_virtual_derivation_path_of(a_base_class* base)
{
    VYQ_CHECK(base->derivations != nullptr, "cast_virtual_derivation_path_of: none");
    a_derivation_step* step = base->derivations->steps;
    while (step != nullptr && step->next != nullptr)
        step = step->next;
    return step;
}
