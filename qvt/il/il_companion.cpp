// Companion entries of declarations: their allocators and the three free lists that recycle
// parameter types, template arguments and constant list entries.
#include "qvt/il/il_companion.h"

#include <cstring>

#include "qvt/il/il_decl.h"
#include "support/ice.h"

a_param_type* alloc_param_type(a_type* type)
{
    a_param_type* p = avail_param_types;
    if (p != nullptr) {
        avail_param_types = p->next;
        *p = a_param_type{};
    } else {
        p = new_fs_entry<a_param_type>();
    }
    p->type = type;
    return p;
}

void free_param_type_list(a_param_type* first)
{
    while (first != nullptr) {
        a_param_type* next = first->next;
        first->next = avail_param_types;
        avail_param_types = first;
        first = next;
    }
}

an_exception_specification* alloc_exception_specification()
{
    return new_fs_entry<an_exception_specification>();
}

an_exception_specification_type* alloc_exception_specification_type()
{
    return new_fs_entry<an_exception_specification_type>();
}

a_template_arg* alloc_template_arg(unsigned char kind)
{
    VYQ_CHECK(kind <= tak_start_of_pack, "alloc_template_arg: bad kind");
    a_template_arg* a = avail_template_args;
    if (a != nullptr) {
        avail_template_args = a->next;
    } else {
        // A fresh entry has no old value to keep: it starts zero.
        a = new_fs_entry<a_template_arg>();
    }
    a->next = nullptr;
    a->kind = static_cast<a_template_arg_kind>(kind);
    a->word_3 = 0;
    a->flags = 0;
    if (kind != tak_start_of_pack)
        a->value.word = 0;
    // The second value word is cleared for a template argument only; the others do not use it
    // and it is zero in every fresh entry.
    if (kind == tak_template)
        a->value_2 = 0;
    a->word_7 = 0;
    return a;
}

void free_template_arg_list(a_template_arg* first)
{
    while (first != nullptr) {
        a_template_arg* next = first->next;
        first->next = avail_template_args;
        avail_template_args = first;
        first = next;
    }
}

a_base_class* alloc_base_class()
{
    auto* b = new_fs_entry<a_base_class>();
    b->position = null_source_position;
    b->s64 = -1;
    return b;
}

a_base_class_derivation* alloc_base_class_derivation()
{
    return new_fs_entry<a_base_class_derivation>();
}

a_derivation_step* alloc_derivation_step()
{
    return new_fs_entry<a_derivation_step>();
}

a_vcall_offset_entry* alloc_vcall_offset_entry()
{
    return new_fs_entry<a_vcall_offset_entry>();
}

an_overriding_virtual_function* alloc_overriding_virtual_function()
{
    return new_fs_entry<an_overriding_virtual_function>();
}

a_class_list_entry* alloc_list_entry_for_class()
{
    return new_fs_entry<a_class_list_entry>();
}

a_class_list_entry* alloc_list_entry_for_class_full(const a_source_correspondence* entity)
{
    return new (alloc_in_same_region_as(entity, sizeof(a_class_list_entry))) a_class_list_entry{};
}

a_routine_list_entry* alloc_list_entry_for_routine()
{
    return new_fs_entry<a_routine_list_entry>();
}

a_variable_list_entry* alloc_list_entry_for_variable()
{
    return new_fs_entry<a_variable_list_entry>();
}

a_string_list_entry* tuvo_alloc_list_entry_for_string()
{
    return new_fs_entry<a_string_list_entry>();
}

a_constant_list_entry* alloc_list_entry_for_constant()
{
    a_constant_list_entry* e = avail_constant_list_entries;
    if (e == nullptr)
        return new_fs_entry<a_constant_list_entry>();
    avail_constant_list_entries = e->next;
    *e = a_constant_list_entry{};
    return e;
}

void free_list_of_constant_list_entries(a_constant_list_entry* first)
{
    a_constant_list_entry** tail = &avail_constant_list_entries;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = first;
}

an_asm_entry* alloc_asm_entry()
{
    auto* a = new_current_entry<an_asm_entry>();
    init_source_corresp(&a->source_corresp);
    return a;
}

an_asm_operand* alloc_asm_operand()
{
    auto* o = new_current_entry<an_asm_operand>();
    o->position = null_source_position;
    return o;
}

an_asm_operand_constraint* alloc_asm_operand_constraint(unsigned char code)
{
    auto* c = new_current_entry<an_asm_operand_constraint>();
    c->code = code;
    return c;
}

a_named_register_list* alloc_named_register_list()
{
    return new_current_entry<a_named_register_list>();
}

a_label_list* alloc_label_list()
{
    return new_current_entry<a_label_list>();
}

a_gnu_routine_supplement* alloc_gnu_supplement_for_routine(a_routine* routine)
{
    VYQ_CHECK(routine->gnu_supplement == nullptr, "routine has a GNU supplement already");
    routine->gnu_supplement = new_fs_entry<a_gnu_routine_supplement>();
    return routine->gnu_supplement;
}

a_variable_template_info* alloc_variable_template_info()
{
    return new_fs_entry<a_variable_template_info>();
}

a_macro_invocation_record_block* alloc_macro_invocation_record_block()
{
    return new_fs_entry<a_macro_invocation_record_block>();
}
