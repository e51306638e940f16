// Type entries: setting a type up by kind, with the supplements of the kinds that carry one.
#include "qvt/il/il_type.h"

#include "qvt/constfold/int_kinds.h"
#include "support/ice.h"

// The supplements live at file scope like the type itself; their allocators write every slot.
static an_integer_type_supplement* new_integer_supplement()
{
    auto* s = new_fs_entry<an_integer_type_supplement>();
    s->position = null_source_position;
    return s;
}

static a_routine_type_supplement* new_routine_supplement()
{
    auto* s = new_fs_entry<a_routine_type_supplement>();
    s->flags = static_cast<unsigned>(default_routine_name_linkage) << rtsf_name_linkage_shift;
    s->flags2 = 0xFFFF;
    return s;
}

static a_class_type_supplement* new_class_supplement()
{
    auto* s = new_fs_entry<a_class_type_supplement>();
    clear_class_type_supplement(s);
    return s;
}

static a_typeref_type_supplement* new_typeref_supplement()
{
    auto* s = new_fs_entry<a_typeref_type_supplement>();
    s->s64 = -1;
    return s;
}

static a_template_param_type_supplement* new_template_param_supplement()
{
    return new_fs_entry<a_template_param_type_supplement>();
}

void set_type_kind(a_type* t, a_type_kind kind)
{
    VYQ_CHECK(kind < tk_last, "set_type_kind: bad type kind");
    t->kind_and_flags = (t->kind_and_flags & ~(0xffu << tf_kind_shift)) | unsigned(kind) << tf_kind_shift;
    a_type_part& p = t->part;
    switch (kind) {
    case tk_error:
    case tk_void:
    case tk_nullptr:
    case tk_unknown:
    case tk_last:
        break;
    case tk_integer:
        p.integer.word = unsigned(ik_int) << itf_kind_shift | (p.integer.word & 0x3fu);
        p.integer.w2 = nullptr;
        p.integer.supplement = new_integer_supplement();
        break;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        p.floating.word &= 0x00ffffffu;
        break;
    case tk_pointer:
        p.pointer.type = nullptr;
        p.pointer.flags &= 0x3fffffffu;
        break;
    case tk_routine:
        p.routine.return_type = nullptr;
        p.routine.supplement = new_routine_supplement();
        p.routine.w3 = nullptr;
        break;
    case tk_array:
        p.array.element_type = nullptr;
        p.array.flags &= 0x0001ffffu;
        p.array.bound = nullptr;
        p.array.w4 = nullptr;
        break;
    case tk_class:
    case tk_struct:
    case tk_union:
        p.class_type.fields = nullptr;
        p.class_type.flags3a &= 1u << 6;
        p.class_type.flags3b &= 0x03ffffffu;
        p.class_type.flags4a = 0;
        p.class_type.supplement = new_class_supplement();
        break;
    case tk_typeref:
        p.typeref.type = nullptr;
        p.typeref.supplement = new_typeref_supplement();
        p.typeref.w3 = nullptr;
        t->size = 0;
        t->alignment = 1;
        p.typeref.flags4a &= 0xfu;
        break;
    case tk_ptr_to_member:
        p.ptr_to_member.member_type = nullptr;
        p.ptr_to_member.class_type = nullptr;
        break;
    case tk_template_param:
        p.template_param.word &= 0x0007ffffu; // kind byte 0, bits 19-23 clear
        p.template_param.supplement = new_template_param_supplement();
        break;
    case tk_vector:
        p.vector.element_type = nullptr;
        p.vector.count = nullptr;
        p.vector.flags &= 0x7fffffffu;
        break;
    }
}

void clear_type(a_type* t, a_type_kind kind)
{
    init_source_corresp(&t->source_corresp);
    t->next = nullptr;
    t->based_types = nullptr;
    t->variable = nullptr;
    t->size = 0;
    t->alignment = 1;
    unsigned flags = t->kind_and_flags & ~tf_setup_cleared & ~tf_incomplete;
    if (kind == tk_void || (kind >= tk_array && kind <= tk_union))
        flags |= tf_incomplete;
    t->kind_and_flags = flags;
    set_type_kind(t, kind);
}

a_type* alloc_type(a_type_kind kind)
{
    // The bits a reset keeps start at zero in a new type.
    auto* t = new_fs_entry<a_type>();
    clear_type(t, kind);
    return t;
}

void clear_class_type_supplement(a_class_type_supplement* s)
{
    unsigned kept = s->flags & ctsf_kept_flags;
    *s = a_class_type_supplement{};
    s->u32_5 = 1;
    s->u16_6 = 0xFFFF;
    s->s64_7 = -3;
    s->flags = kept;
    s->s32_28 = -1;
}

void clear_class_type_definition_fields(a_type* t)
{
    a_class_type_supplement* s = t->part.class_type.supplement;
    a_class_type_supplement kept = *s;
    clear_class_type_supplement(s);
    // Bits 8-12, 19-26 and 28 of the flags survive, and the slots of the class's identity.
    s->flags = kept.flags & 0x17f81f00u;
    s->class_list_15 = kept.class_list_15;
    s->template_entity = kept.template_entity;
    s->template_args = kept.template_args;
    s->s32_28 = kept.s32_28;
    s->word_29 = kept.word_29;
    s->u32_30 = kept.u32_30;
    s->type_31 = kept.type_31;
    s->word_32 = kept.word_32;
    t->size = 0;
    t->alignment = 1;
    t->part.class_type.fields = nullptr;
    t->kind_and_flags |= tf_incomplete;
    t->part.class_type.flags3a &= ~(1u << 6 | 1u << 7 | 0x0fc00000u | 1u << 30);
}

void clear_type_cached_flags(a_type* t)
{
    t->kind_and_flags &= ~(tf_cached_1 | tf_cached_2);
}

a_based_type_list_member* alloc_based_type_list_member(unsigned char kind, a_type* t)
{
    void* mem = alloc_in_same_region_as(&t->source_corresp, sizeof(a_based_type_list_member));
    auto* m = new (mem) a_based_type_list_member{};
    m->kind = kind;
    return m;
}
