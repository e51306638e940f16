// IL to text: types as C and C++ abstract declarators. The first part is what stands before a
// declarator's name (specifiers, "*", opening parentheses), the second what follows it.
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/ilwalk/il_to_str_out.h"
#include "qvt/types/type_queries.h"

static int il_is_cplusplus()
{
    return il_header.il_is_c_level == 0;
}

static unsigned layer_qualifiers(const a_type* t)
{
    return t->part.typeref.flags4a & tq_all;
}

static int is_placeholder_layer(const a_type* t)
{
    return (t->part.typeref.flags4a & trf_placeholder) != 0;
}

// An unnamed layer is written as itself only for a placeholder that is to be kept as written.
static int is_type_operator_to_be_rendered(a_type* t, an_il_to_str_output_control_block* block)
{
    return !block->lowered_output && block->render_placeholder_types && is_placeholder_layer(t);
}

// Whether a named typedef layer is written by its name.
static int typedef_is_written_by_name(a_type* t, int element_context, an_il_to_str_output_control_block* block)
{
    if (block->expand_typedefs)
        return 0;
    if (block->expand_local_typedefs && (t->source_corresp.flags & scf_function_scope) != 0)
        return 0;
    if (element_context && (f_get_type_qualifiers(t, 1) & tq_const) != 0)
        return 0;
    if (block->typedef_choice_callback != nullptr) {
        void* word = nullptr;
        if (block->typedef_choice_callback(t, &word) != 0)
            return 0;
    }
    return 1;
}

// Walks down the typedef layers of t to the one where the text stops, gathering the
// qualifiers of the layers looked through. In element context the first const met is dropped
// (the array typedef that holds it is written instead) and the context ends.
static a_type* walk_typedef_layers(a_type* t, unsigned* qualifiers, int* element_context,
                                   an_il_to_str_output_control_block* block)
{
    while (type_kind(t) == tk_typeref) {
        if (t->source_corresp.name != nullptr) {
            if (typedef_is_written_by_name(t, *element_context, block))
                break;
        } else if (is_type_operator_to_be_rendered(t, block)) {
            break;
        }
        *qualifiers |= layer_qualifiers(t);
        t = t->part.typeref.type;
    }
    if (*element_context && (*qualifiers & tq_const) != 0) {
        *qualifiers &= ~static_cast<unsigned>(tq_const);
        *element_context = 0;
    }
    return t;
}

static void null_type_text(const char* message, an_il_to_str_output_control_block* block)
{
    if (block->compilable_output)
        fe_assert_fail(message, "");
    il_out("<null-type>", block);
}

void form_type(a_type* t, an_il_to_str_output_control_block* block)
{
    if (t == nullptr) {
        null_type_text("form_type: NULL type", block);
        return;
    }
    form_type_first_part(t, 0, 0, 0, 0, block);
    form_type_second_part(t, 0, 0, block);
}

a_type* complex_type_needs_modification(a_type* t, unsigned char* saved_kind)
{
    if (!gnu_mode)
        fe_assert_fail("complex_type_needs_modification: not GNU", "");
    int has_mode = 0;
    for (; t != nullptr && type_kind(t) == tk_typeref; t = t->part.typeref.type)
        for (an_attribute* a = t->source_corresp.attributes; a != nullptr; a = a->next)
            if (a->name != nullptr && (strcmp(a->name, "mode") == 0 || strcmp(a->name, "__mode__") == 0))
                has_mode = 1;
    if (t == nullptr || type_kind(t) != tk_complex)
        return nullptr;
    for (an_attribute* a = t->source_corresp.attributes; a != nullptr; a = a->next)
        if (a->name != nullptr && (strcmp(a->name, "mode") == 0 || strcmp(a->name, "__mode__") == 0))
            has_mode = 1;
    unsigned kind = t->part.floating.word >> 24;
    if (!has_mode || (kind != fk_float80 && kind != fk_float128))
        return nullptr;
    *saved_kind = static_cast<unsigned char>(kind);
    t->part.floating.word &= 0x00ffffffu; // float, for the duration of one rendering
    return t;
}

static void form_base_first_part(a_type* t, unsigned qualifiers, int space_after, int flags,
                                 an_il_to_str_output_control_block* block)
{
    if ((flags & 2) != 0)
        return;
    if ((qualifiers & tq_atomic) != 0 && !block->old_c_output) {
        form_type_qualifier(qualifiers & ~static_cast<unsigned>(tq_atomic), 0, 1, block);
        il_out("_Atomic(", block);
        form_type_specifier(t, block);
        il_out(")", block);
    } else {
        form_type_qualifier(qualifiers, 0, 1, block);
        form_type_specifier(t, block);
    }
    if (space_after)
        il_out(" ", block);
}

void form_type_first_part(a_type* t, int declarator_follows, int space_after, unsigned extra_qualifiers, int flags,
                          an_il_to_str_output_control_block* block)
{
    if (t == nullptr) {
        if (block->compilable_output)
            fe_assert_fail("form_type_first_part: NULL type", "");
        il_out("<something>", block);
        return;
    }
    unsigned char saved_kind = 0;
    a_type* modified = gnu_mode ? complex_type_needs_modification(t, &saved_kind) : nullptr;
    unsigned qualifiers = 0;
    int element_context = flags & 1;
    a_type* base = walk_typedef_layers(t, &qualifiers, &element_context, block);
    qualifiers |= extra_qualifiers;
    switch (type_kind(base)) {
    case tk_pointer: {
        unsigned pf = base->part.pointer.flags;
        form_type_first_part(base->part.pointer.type, 1, 1, 0, flags & ~1, block);
        if ((pf & ptf_reference) == 0 || block->lowered_output)
            il_out("*", block);
        else
            il_out((pf & ptf_rvalue_reference) != 0 ? "&&" : "&", block);
        form_type_qualifier(qualifiers, 0, space_after, block);
        break;
    }
    case tk_ptr_to_member: {
        a_type* member = base->part.ptr_to_member.member_type;
        int data_member = type_kind(skip_typerefs_not_dependent_decltypes(member)) != tk_routine;
        form_type_first_part(member, 1, 1, 0, flags & ~1, block);
        if (block->compilable_output && data_member && !block->no_member_pointer_parens)
            il_out("(", block);
        form_class_qualifier(base->part.ptr_to_member.class_type, data_member, block);
        il_out("*", block);
        form_type_qualifier(qualifiers, 0, space_after, block);
        break;
    }
    case tk_routine:
        if (qualifiers != 0 && block->compilable_output)
            fe_assert_fail("form_type_first_part: qualifier on function type", "");
        form_type_first_part(base->part.routine.return_type, 0, 1, 0, 0, block);
        if (declarator_follows)
            il_out("(", block);
        form_type_qualifier(qualifiers, 0, 0, block);
        break;
    case tk_array:
        if (qualifiers != 0)
            fe_assert_fail("form_type_first_part: qualifier on array type", "");
        // VYQ_PENDING("can_use_qualified_array_typedef"): a qualified array typedef is written
        // as what it stands for, which names the same type.
        form_type_first_part(base->part.array.element_type, 0, 1, 0, element_context, block);
        if (declarator_follows)
            il_out("(", block);
        break;
    default:
        form_base_first_part(base, qualifiers, space_after, flags, block);
        break;
    }
    if (modified != nullptr)
        modified->part.floating.word |= static_cast<unsigned>(saved_kind) << 24;
}

void form_type_second_part(a_type* t, int declarator_follows, int flags, an_il_to_str_output_control_block* block)
{
    int element_context = flags & 1;
    while (t != nullptr) {
        unsigned qualifiers = 0;
        a_type* base = walk_typedef_layers(t, &qualifiers, &element_context, block);
        switch (type_kind(base)) {
        case tk_pointer:
            t = base->part.pointer.type;
            declarator_follows = 1;
            break;
        case tk_ptr_to_member: {
            a_type* member = base->part.ptr_to_member.member_type;
            int data_member = type_kind(skip_typerefs_not_dependent_decltypes(member)) != tk_routine;
            if (block->compilable_output && data_member && !block->no_member_pointer_parens)
                il_out(")", block);
            t = member;
            declarator_follows = 1;
            break;
        }
        case tk_routine:
            if (declarator_follows)
                il_out(")", block);
            form_function_declarator(base, block);
            t = base->part.routine.return_type;
            declarator_follows = 0;
            break;
        case tk_array:
            if (declarator_follows)
                il_out(")", block);
            form_array_declarator(base, block);
            t = base->part.array.element_type;
            declarator_follows = 0;
            break;
        default:
            return;
        }
    }
}

void form_type_specifier(a_type* t, an_il_to_str_output_control_block* block)
{
    switch (type_kind(t)) {
    case tk_error:
        if (block->compilable_output)
            fe_assert_fail("form_type_specifier: error type", "");
        il_out("<error-type>", block);
        break;
    case tk_void:
        il_out("void", block);
        break;
    case tk_integer:
        if ((t->part.integer.word & itf_enum) != 0 && !block->lowered_output) {
            form_tag_reference(t, block);
        } else if ((t->part.integer.word & itf_bool) != 0 && (!block->lowered_output || block->c99_bool_spelling)) {
            il_out(block->c99_bool_spelling ? "_Bool" : "bool", block);
        } else {
            form_int_type_name(t, block);
        }
        break;
    case tk_float:
    case tk_imaginary:
    case tk_complex: {
        const char* name = float_kind_name(t->part.floating.word >> 24);
        if (name[0] == '*')
            internal_error("form_float_kind_name: bad float kind");
        il_out(name, block);
        if (type_kind(t) == tk_imaginary)
            il_out(" _Imaginary", block);
        else if (type_kind(t) == tk_complex)
            il_out(gnu_mode ? " __complex__" : " _Complex", block);
        break;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
        if (block->name_callback != nullptr)
            block->name_callback(t, iek_type);
        else
            form_tag_reference(t, block);
        break;
    case tk_typeref:
        if (t->source_corresp.name != nullptr)
            form_name(t, iek_type, block);
        else if (is_placeholder_layer(t))
            il_out((t->part.typeref.flags4a & trf_placeholder_second_form) != 0 ? "decltype(auto)" : "auto", block);
        else
            fe_assert_fail("form_type_specifier: typeref is not typedef", "");
        break;
    case tk_template_param: {
        unsigned kind = t->part.template_param.word >> tpk_shift;
        if (kind == tpk_auto)
            il_out("auto", block);
        else if (kind == tpk_decltype_auto)
            il_out("decltype(auto)", block);
        else
            form_name(t, iek_type, block);
        break;
    }
    case tk_vector: {
        if (!block->omit_vector_attribute && block->attribute_callback == nullptr) {
            int written = 0;
            form_vector_type_attribute(t, &written, block);
            il_out(" ", block);
        }
        a_type* element = t->part.vector.element_type;
        if (element == nullptr)
            null_type_text("form_type_specifier: null element", block);
        else
            form_type(element, block);
        break;
    }
    case tk_nullptr:
        if (block->lowered_output)
            fe_assert_fail("form_type_specifier: nullptr lowered", "");
        il_out("std::nullptr_t", block);
        break;
    case tk_unknown:
        if (block->compilable_output)
            fe_assert_fail("form_type_specifier: unknown type", "");
        il_out("<unknown-type>", block);
        break;
    default:
        fe_assert_fail("form_type_specifier: bad type kind", "");
    }
}

int routine_linkages_are_compatible(unsigned a, unsigned b)
{
    // Kinds 0 and 1 carry no language linkage; C and C++ linkage are kept apart.
    return a == b || a < 2 || b < 2;
}

void form_function_declarator(a_type* routine_type, an_il_to_str_output_control_block* block)
{
    if (block->function_declarator_callback != nullptr) {
        block->function_declarator_callback(routine_type);
        return;
    }
    a_routine_type_supplement* s = routine_type->part.routine.supplement;
    unsigned sf = s != nullptr ? s->flags : 0;
    int variadic = (sf & rtsf_has_ellipsis) != 0;
    il_out("(", block);
    if ((sf & rtsf_prototyped) != 0 || (il_is_cplusplus() && !block->compilable_output)) {
        int count = 0;
        for (a_param_type* p = s != nullptr ? s->param_types : nullptr; p != nullptr; p = p->next) {
            if (count++ != 0)
                il_out(", ", block);
            if (p->type == nullptr)
                null_type_text("form_function_declarator: null", block);
            else
                form_type(p->type, block);
        }
        if (count != 0 && variadic)
            il_out(", ...", block);
        else if (count == 0 && variadic)
            il_out("...", block);
        else if (count == 0 && !il_is_cplusplus())
            il_out("void", block);
    }
    il_out(")", block);
    unsigned linkage = (sf >> rtsf_name_linkage_shift) & 3;
    if (!block->compilable_output && linkage > 1 && !routine_linkages_are_compatible(linkage, default_routine_name_linkage)) {
        il_out(" ", block);
        il_out(linkage == 3 ? "C" : "C++", block);
    }
}

void form_array_declarator(a_type* array_type, an_il_to_str_output_control_block* block)
{
    unsigned af = array_type->part.array.flags;
    il_out("[", block);
    if ((af & atf_expression_bound) != 0) {
        auto* bound = static_cast<an_expr_node*>(array_type->part.array.bound);
        if (bound == nullptr || block->vla_bound_as_star)
            il_out("*", block);
        else
            form_expression(bound, block);
    } else if ((af & atf_unknown_bound) == 0) {
        unsigned long count = array_element_count(array_type);
        if (count != 0)
            form_num(static_cast<long>(count), block);
    }
    il_out("]", block);
}

void form_cast(a_type* t, an_il_to_str_output_control_block* block)
{
    form_general_cast(t, 0, block);
}

void form_general_cast(a_type* t, int reinterpret, an_il_to_str_output_control_block* block)
{
    il_out(reinterpret ? "reinterpret_cast<" : "(", block);
    if (t == nullptr)
        null_type_text("form_general_cast: NULL type", block);
    else
        form_type(t, block);
    il_out(reinterpret ? ">(" : ")", block);
}
