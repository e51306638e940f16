// Companion entries of declarations: parameter types, exception specifications, template
// arguments, base classes and their derivations, lists, asm entries and other supplements.
#ifndef VYQ_QVT_IL_IL_COMPANION_H
#define VYQ_QVT_IL_IL_COMPANION_H

#include "qvt/il/il_entry.h"

struct a_template;
struct a_label;
struct a_macro;
struct an_il_entity_list_entry;
struct a_base_class_derivation;
struct a_vcall_offset_entry;
struct a_derivation_step;
struct an_asm_operand;
struct an_asm_operand_constraint;
struct a_named_register_list;
struct a_label_list;

struct a_param_type {
    a_param_type* next;
    a_type* type;
    a_type* type_2;
    const char* name;
    unsigned flags; // bits 8-31 clear at allocation
    unsigned number; // 1-based position in the parameter list
    an_expr_node* default_arg;
    unsigned long word_8;
    an_il_entity_list_entry* entity_list;
    an_attribute* attributes;
    unsigned long word_11;
};

struct an_exception_specification {
    unsigned flags; // bit 31: the pointer is the noexcept constant; 26, 27: no pointer in use
    void* pointer;  // else a list of exception types
};

struct an_exception_specification_type {
    an_exception_specification_type* next;
    a_type* type;
    a_variable* variable;
    unsigned char byte_1;
    unsigned char byte_2;
};

enum a_template_arg_kind : unsigned char {
    tak_type,
    tak_constant,
    tak_template,
    tak_start_of_pack, // a placeholder
};

enum : unsigned {
    // The list was scanned in operand form: a non-type argument keeps its expression and
    // leaves the value null, so only its own address tells it from another one.
    taf_operand_form = 1u << 30,
};

struct a_template_arg {
    a_template_arg* next;
    a_template_arg_kind kind;
    unsigned long word_3;
    unsigned flags; // bits 22-31 clear at allocation
    union {
        a_type* type;
        a_constant* constant;
        a_template* template_entity;
        unsigned long word;
    } value;
    unsigned long value_2;
    unsigned long word_7;
};

struct a_base_class {
    a_base_class* next;
    a_base_class* base_2;
    a_base_class* base_3;
    an_attribute* attributes;
    a_type* type;          // the base class
    a_type* derived_class; // whose base-class list holds the entry
    a_type* type_3;
    unsigned long word_8;
    a_source_position position;
    unsigned flags; // bits 0-15 and 24-31 clear at allocation
    unsigned long word_11;
    a_base_class_derivation* derivations;
    a_vcall_offset_entry* vcall_offsets;
    long s64; // -1
    unsigned short u16_1;
    unsigned short u16_2;
    unsigned long word_17;
};

struct a_base_class_derivation {
    a_base_class_derivation* next;
    a_derivation_step* steps;
    unsigned flags;
};

struct a_derivation_step {
    a_derivation_step* next;
    a_base_class* base_class;
};

struct a_vcall_offset_entry {
    a_vcall_offset_entry* next;
    a_routine* routines[2];
    a_base_class* base_class;
    unsigned char byte;
};

struct an_overriding_virtual_function {
    an_overriding_virtual_function* next;
    a_routine* routine;
    a_base_class* base_class;
    unsigned long words[2];
};

struct a_class_list_entry {
    a_class_list_entry* next;
    a_type* class_type;
};
struct a_routine_list_entry {
    a_routine_list_entry* next;
    a_routine* routine;
};
struct a_variable_list_entry {
    a_variable_list_entry* next;
    a_variable* variable;
};
struct a_string_list_entry {
    a_string_list_entry* next;
    const char* text;
};
struct a_constant_list_entry {
    a_constant_list_entry* next;
    a_constant* constant;
};

struct an_asm_entry {
    a_source_correspondence source_corresp;
    an_asm_entry* next;
    a_constant* text; // a string constant
    unsigned flags;   // bits 28-31 clear at allocation
    an_asm_operand* operands;
    a_named_register_list* clobbers;
    a_label_list* labels;
    unsigned long word;
};

struct an_asm_operand {
    an_asm_operand* next;
    const char* name;
    an_asm_operand_constraint* constraints;
    unsigned u32;
    a_source_position position;
    an_expr_node* expr;
};

struct an_asm_operand_constraint {
    unsigned long code;
    an_asm_operand_constraint* next;
};

struct a_named_register_list {
    a_named_register_list* next;
    unsigned long register_number;
};

struct a_label_list {
    a_label_list* next;
    a_label* label;
};

struct a_gnu_routine_supplement {
    const char* text_1;
    a_routine* routines[2];
    unsigned short u16_1;
    unsigned short u16_2;
    const char* text_2;
    unsigned u32_1;
    unsigned u32_2;
    unsigned long word;
};

struct a_variable_template_info {
    a_template_arg* args_1;
    a_template_arg* args_2;
    a_template* template_entity;
};

struct a_macro_invocation_record {
    int enclosing; // 0 in source text; negative: a depth change
    a_macro* macro;
    unsigned seq;
    unsigned short column;
};
constexpr int macro_invocation_records_per_block = 128;
struct a_macro_invocation_record_block {
    int first_index;
    a_macro_invocation_record_block* left;
    a_macro_invocation_record_block* right;
    a_macro_invocation_record_block* prev;
    a_macro_invocation_record_block* next;
    a_macro_invocation_record records[macro_invocation_records_per_block];
};

a_param_type* alloc_param_type(a_type* type);
void free_param_type_list(a_param_type* first);
an_exception_specification* alloc_exception_specification();
an_exception_specification_type* alloc_exception_specification_type();
// Kind 3 leaves a reused entry's value as it was.
a_template_arg* alloc_template_arg(unsigned char kind);
void free_template_arg_list(a_template_arg* first);
a_base_class* alloc_base_class();
a_base_class_derivation* alloc_base_class_derivation();
a_derivation_step* alloc_derivation_step();
a_vcall_offset_entry* alloc_vcall_offset_entry();
an_overriding_virtual_function* alloc_overriding_virtual_function();
a_class_list_entry* alloc_list_entry_for_class();
a_class_list_entry* alloc_list_entry_for_class_full(const a_source_correspondence* entity);
a_routine_list_entry* alloc_list_entry_for_routine();
a_variable_list_entry* alloc_list_entry_for_variable();
a_string_list_entry* tuvo_alloc_list_entry_for_string();
a_constant_list_entry* alloc_list_entry_for_constant();
// Appends the chain to the free list, so that earlier released entries are reused first.
void free_list_of_constant_list_entries(a_constant_list_entry* first);
an_asm_entry* alloc_asm_entry();
an_asm_operand* alloc_asm_operand();
an_asm_operand_constraint* alloc_asm_operand_constraint(unsigned char code);
a_named_register_list* alloc_named_register_list();
a_label_list* alloc_label_list();
a_gnu_routine_supplement* alloc_gnu_supplement_for_routine(a_routine* routine);
a_variable_template_info* alloc_variable_template_info();
a_macro_invocation_record_block* alloc_macro_invocation_record_block();

#endif
