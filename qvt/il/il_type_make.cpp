// The shared types of a translation unit: one entry per builtin type, and the types built on a
// type found again through its based-type list instead of being made twice.
#include "qvt/il/il_type.h"

#include <initializer_list>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_parent.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

// Per translation unit (il_trans_unit_init forgets them).
static a_type* void_type_entry;
static a_type* error_type_entry;
static a_type* bool_type_entry;
static a_type* integer_types[ik_unsigned_int128 + 1];
// By character kind and element count 0 to 80; longer strings are not kept.
constexpr unsigned long string_types_max_count = 80;
static a_type* string_types[num_char_kinds * (string_types_max_count + 1)];
// By float kind: the real, imaginary and complex types.
static a_type* float_types[fk_none];
static a_type* imaginary_types[fk_none];
static a_type* complex_types[fk_none];
a_type* types_of_type_info[num_types_of_type_info];

void register_shared_types()
{
    f_register_trans_unit_variable(&void_type_entry, sizeof(void_type_entry), 0);
    f_register_trans_unit_variable(&error_type_entry, sizeof(error_type_entry), 0);
    f_register_trans_unit_variable(&bool_type_entry, sizeof(bool_type_entry), 0);
    f_register_trans_unit_variable(integer_types, sizeof(integer_types), 0);
    f_register_trans_unit_variable(string_types, sizeof(string_types), 0);
    f_register_trans_unit_variable(float_types, sizeof(float_types), 0);
    f_register_trans_unit_variable(imaginary_types, sizeof(imaginary_types), 0);
    f_register_trans_unit_variable(complex_types, sizeof(complex_types), 0);
    f_register_trans_unit_variable(types_of_type_info, sizeof(types_of_type_info), 0);
}

void clear_shared_types()
{
    void_type_entry = nullptr;
    error_type_entry = nullptr;
    bool_type_entry = nullptr;
    for (a_type*& t : integer_types)
        t = nullptr;
    for (a_type*& t : string_types)
        t = nullptr;
    for (a_type** table : {float_types, imaginary_types, complex_types})
        for (int k = 0; k < fk_none; ++k)
            table[k] = nullptr;
    for (a_type*& t : types_of_type_info)
        t = nullptr;
}

void record_fundamental_types_copied_from_secondary_IL()
{
    VYQ_CHECK(is_primary_translation_unit, "record_fundamental_types: secondary unit");
    // With one unit the shared types are the canonical ones already; several units need the
    // primary unit's canonical types of every kind.
    if (more_than_one_translation_unit())
        VYQ_PENDING("canonical fundamental types of the primary unit");
}

// A new builtin type: listed among the orphaned entries so that walks reach it, and recorded.
static a_type* new_builtin_type(a_type* t)
{
    if (*il_entry_orphan_link(t) == nullptr)
        f_possibly_add_orphaned_file_scope_il_entry(t, iek_type, curr_translation_unit);
    record_builtin_type(t);
    return t;
}

a_type* void_type()
{
    if (void_type_entry == nullptr)
        void_type_entry = new_builtin_type(alloc_type(tk_void));
    return void_type_entry;
}

a_type* error_type()
{
    if (error_type_entry == nullptr)
        error_type_entry = new_builtin_type(alloc_type(tk_error));
    return error_type_entry;
}

static a_type* new_integer_type(an_integer_kind kind, unsigned flags)
{
    a_type* t = alloc_type(tk_integer);
    t->part.integer.word = (t->part.integer.word & ~(0xffu << itf_kind_shift)) | unsigned(kind) << itf_kind_shift | flags;
    set_type_size(t);
    return new_builtin_type(t);
}

a_type* integer_type(an_integer_kind kind)
{
    if (integer_types[kind] == nullptr)
        integer_types[kind] = new_integer_type(kind, 0);
    return integer_types[kind];
}

// The shared floating type of the kind in the table, made on first use.
static a_type* shared_float_type(a_type** table, a_type_kind type_kind, a_float_kind kind)
{
    VYQ_CHECK(kind < fk_none, "float_type: bad float kind");
    if (table[kind] == nullptr) {
        a_type* t = alloc_type(type_kind);
        t->part.floating.word = unsigned(kind) << 24;
        set_type_size(t);
        table[kind] = new_builtin_type(t);
    }
    return table[kind];
}

a_type* float_type(a_float_kind kind)
{
    return shared_float_type(float_types, tk_float, kind);
}

a_type* imaginary_type(a_float_kind kind)
{
    return shared_float_type(imaginary_types, tk_imaginary, kind);
}

a_type* complex_type(a_float_kind kind)
{
    return shared_float_type(complex_types, tk_complex, kind);
}

a_type* bool_type()
{
    if (bool_type_entry == nullptr)
        bool_type_entry = new_integer_type(ik_unsigned_char, itf_bool);
    return bool_type_entry;
}

// The distinct character types of C++ come with the type system; their integer kinds stand in.
a_type* eff_wchar_t_type()
{
    return integer_type(targ_wchar_t_int_kind);
}

a_type* eff_char8_t_type()
{
    return integer_type(ik_unsigned_char);
}

a_type* eff_char16_t_type()
{
    return integer_type(targ_char16_t_int_kind);
}

a_type* eff_char32_t_type()
{
    return integer_type(targ_char32_t_int_kind);
}

static a_type* char_kind_type(int char_kind)
{
    switch (char_kind) {
    case 1:
        return eff_wchar_t_type();
    case 2:
        return eff_char8_t_type();
    case 3:
        return eff_char16_t_type();
    case 4:
        return eff_char32_t_type();
    default:
        return integer_type(ik_char);
    }
}

// Finds the member of t's based types for which same holds, moving it to the front.
template <typename Same>
static a_type* find_based_type(a_type* t, unsigned char kind, Same same)
{
    for (a_based_type_list_member **link = &t->based_types, *m; (m = *link) != nullptr; link = &m->next) {
        if (m->kind != kind || !same(m->based_type))
            continue;
        *link = m->next;
        m->next = t->based_types;
        t->based_types = m;
        return m->based_type;
    }
    return nullptr;
}

static a_type* add_based_type(a_type* t, unsigned char kind, a_type* based)
{
    a_based_type_list_member* m = alloc_based_type_list_member(kind, t);
    m->based_type = based;
    m->next = t->based_types;
    t->based_types = m;
    return based;
}

// The array type of count elements of element, shared through element's based types.
static a_type* array_type_of(a_type* element, unsigned long count)
{
    a_type* found = find_based_type(element, btk_array, [count](a_type* a) { return array_element_count(a) == count; });
    if (found != nullptr)
        return found;
    a_type* a = alloc_type(tk_array);
    a->part.array.element_type = element;
    a_constant* bound = fs_constant(ck_integer);
    bound->type = integer_type(targ_size_t_int_kind);
    set_unsigned_integer_value(&bound->variant.integer_value, count);
    a->part.array.bound = bound;
    a->kind_and_flags &= ~tf_incomplete;
    set_type_size(a);
    return add_based_type(element, btk_array, a);
}

a_type* string_literal_type(int char_kind, unsigned long count)
{
    a_type* element = char_kind_type(char_kind);
    if (string_literals_are_const)
        element = f_make_qualified_type(element, tq_const);
    if (count > string_types_max_count)
        return array_type_of(element, count);
    a_type*& slot = string_types[char_kind * (string_types_max_count + 1) + count];
    if (slot == nullptr)
        slot = array_type_of(element, count);
    return slot;
}

a_type* make_pointer_type_full(a_type* t, unsigned char)
{
    a_type* found = find_based_type(t, btk_pointer, [](a_type*) { return true; });
    if (found != nullptr)
        return found;
    a_type* p = alloc_type(tk_pointer);
    p->part.pointer.type = t;
    set_type_size(p);
    return add_based_type(t, btk_pointer, p);
}

a_type* ptr_to_member_type_full(a_type* member, a_type* class_type, unsigned char qualifiers)
{
    a_type* found = find_based_type(member, btk_ptr_to_member, [class_type](a_type* p) {
        return p->part.ptr_to_member.class_type == class_type;
    });
    if (found == nullptr) {
        found = alloc_type(tk_ptr_to_member);
        found->part.ptr_to_member.member_type = member;
        found->part.ptr_to_member.class_type = class_type;
        set_type_size(found);
        add_based_type(member, btk_ptr_to_member, found);
    }
    return f_make_qualified_type(found, qualifiers);
}

// An unnamed typeref layer that only adds qualifiers.
static int is_qualifier_layer(const a_type* t)
{
    return type_kind(t) == tk_typeref && t->source_corresp.name == nullptr && (t->part.typeref.flags4a & tq_all) != 0;
}

a_type* f_make_qualified_type(a_type* t, unsigned qualifiers, int)
{
    qualifiers &= tq_all;
    unsigned present = f_get_type_qualifiers(t, 1);
    if ((present | qualifiers) == present)
        return t;
    // One layer holds all qualifiers, over the unqualified-layer type beneath.
    unsigned wanted = present | qualifiers;
    a_type* base = t;
    if (is_qualifier_layer(base))
        base = base->part.typeref.type;
    a_type* found = find_based_type(base, btk_qualified, [wanted](a_type* q) {
        return (q->part.typeref.flags4a & tq_all) == wanted;
    });
    if (found != nullptr)
        return found;
    a_type* q = alloc_type(tk_typeref);
    q->part.typeref.type = base;
    q->part.typeref.flags4a |= wanted;
    set_type_size(q);
    return add_based_type(base, btk_qualified, q);
}

a_type* make_unqualified_type(a_type* t, int, int)
{
    while (f_get_type_qualifiers(t, 1) != 0 && type_kind(t) == tk_typeref)
        t = t->part.typeref.type;
    if (type_kind(t) == tk_array && f_get_type_qualifiers(t, 0) != 0) {
        a_type* element = make_unqualified_type(t->part.array.element_type);
        return array_type_of(element, array_element_count(t));
    }
    return t;
}
