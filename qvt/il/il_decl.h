// Declared entities: variables, fields, routines, labels, namespaces, using-declarations,
// templates, macros and the name qualifiers and references that record how an entity was named.
#ifndef VYQ_QVT_IL_IL_DECL_H
#define VYQ_QVT_IL_IL_DECL_H

#include "qvt/il/il_entry.h"

struct a_dynamic_init;
struct an_il_entity_list_entry;
struct a_variable_template_info;
struct a_requires_clause;
struct a_class_list_entry;
struct a_template;
struct a_template_decl;
struct a_template_param;
struct a_gnu_routine_supplement;
struct a_using_decl;
struct a_statement;
struct a_name_reference;

struct a_variable {
    a_source_correspondence source_corresp;
    a_variable* next;
    a_type* type;
    void* by_flags; // a variable, a parameter type or a list of IL entity list entries
    unsigned char storage_class;
    unsigned u32_6;
    const char* text_7;
    unsigned u32_8;
    unsigned short u16_9;
    a_routine* routine;
    unsigned flags;  // 0x100000 at allocation
    unsigned flags2;
    unsigned char flag_byte;
    unsigned char init_kind; // 1 constant, 2 dynamic initialisation, 5 expression
    void* initializer;
    an_il_entity_list_entry* entity_list;
    a_variable_template_info* template_info;
    const char* text_18;
    a_variable* variable_19;
    const char* name_20;
    a_variable* variable_21;
    a_routine* routine_22;
    unsigned long word_23;
    unsigned long word_24;
};
constexpr unsigned vf_initial_flags = 0x100000u;
// Second flag word: the variable's value is its initialiser constant (a const variable whose
// uses may stand for the value).
constexpr unsigned vf2_constant_value = 1u << 1;
enum : unsigned char { vik_constant = 1, vik_dynamic_init = 2, vik_expression = 5 };
// First flag word: the address is taken; an automatic variable whose address may be a constant
// (a static local's storage); bits 17 and 2 that, with the address taken, ask for bit 4.
enum : unsigned {
    vf_address_taken = 1u << 5,
    vf_constant_address_allowed = 1u << 6,
    vf_address_kept = 1u << 4,
    vf_address_kept_if_1 = 1u << 17,
    vf_address_kept_if_2 = 1u << 2,
};

struct a_field {
    a_source_correspondence source_corresp;
    a_field* next;
    a_type* type;
    unsigned long u64_4;
    unsigned char byte_5;
    unsigned char byte_6;
    unsigned u32_7;
    unsigned flags; // bits 13-31 clear at allocation
    a_dynamic_init* default_member_init;
    an_il_entity_list_entry* entity_list;
    a_constant* constant;
    unsigned long word_12;
};

// Routine flags (the first of the three flag words, then the second).
enum : unsigned {
    rf_defined = 1u << 18,
    rf_exempt_from_late_inline = 1u << 19,
    rf_inline = 1u << 24,
    rf2_address_taken = 1u << 0,
    rf2_extra_noinline_condition = 1u << 3,
    rf2_noinline = 1u << 29,
    rf4_owns_region = 1u << 28,
};

struct a_routine {
    a_source_correspondence source_corresp;
    a_routine* next;
    a_type* type;
    int function_def_number;
    int region_number;
    unsigned char byte_6;
    unsigned char special_kind;
    union {
        unsigned char operator_kind; // special kind 5
        void* entity;                // special kinds 1, 2, 6, 7
        unsigned long word;
    } special;
    unsigned long special_word; // special kinds 1 and 2
    unsigned flags[3];
    unsigned flags4;
    unsigned u32_12;
    a_requires_clause* requires_clause;
    unsigned short u16_14; // 0xFFFF at allocation
    void* class_list_or_routine;
    a_template_arg* template_args;
    a_template* template_entity;
    a_gnu_routine_supplement* gnu_supplement;
    a_routine* routine_19;
    a_routine* routine_20;
    unsigned long words_21[6];
    unsigned short u16_22;
    a_using_decl* using_decl;
};

struct a_label {
    a_source_correspondence source_corresp;
    a_label* next;
    unsigned flags; // bit 31 set at allocation
    a_statement* statement;
};
constexpr unsigned lbf_address_taken = 1u << 30;

struct a_namespace {
    a_source_correspondence source_corresp;
    a_namespace* next;
    unsigned flags; // bit 31: an alias
    union {
        a_namespace* alias_of;
        a_scope* scope;
    } u;
};
constexpr unsigned nsf_alias = 1u << 31;

struct a_using_decl {
    a_using_decl* next;
    a_source_position position;
    unsigned long entity_kind; // an IL entry kind, in an 8-byte slot
    void* entity;
    an_attribute* attributes;
    unsigned flags; // bit 30: the qualifier is a type, else a namespace
    void* qualifier;
    unsigned long word_8;
};

struct a_template {
    a_source_correspondence source_corresp;
    a_template* next;
    unsigned kind_and_flags; // the template kind in the top byte
    unsigned u32_4[3];
    unsigned long word_5;
    a_template_decl* decl;
    void* word_7;
    a_template* templates[3];
};

struct a_template_decl {
    a_template_decl* decl;
    a_template_param* params;
    a_requires_clause* requires_clause;
    a_scope* scope;
    unsigned long word_5;
    unsigned long word_6;
};

struct a_template_param {
    a_source_correspondence source_corresp;
    a_template_param* next;
    unsigned char kind; // whether the two pointers are types, constants or templates
    unsigned flags;
    void* pointer_1;
    void* pointer_2;
};

struct a_requires_clause {
    an_expr_node* constraint;
    a_source_position position;
};

struct a_macro {
    a_source_correspondence source_corresp;
    a_macro* next;
    unsigned char bytes[4]; // 0, 0, 0, 1 at allocation
    const char* text;
    // The text's length: a macro whose body holds a NUL of the source keeps it whole.
    unsigned long text_length;
};

struct a_name_qualifier {
    a_name_qualifier* outer;
    void* pointer_2;
    void* pointer_3;
    void* pointer_4;
    unsigned flags;
};

struct a_name_reference {
    void* pointer_1;
    a_name_reference* child;
    void* pointer_3;
    long s64; // -1
    unsigned word;
};

a_variable* alloc_variable(unsigned char storage_class);
void clear_variable(a_variable* v);
a_field* alloc_field();
a_routine* alloc_routine();
void set_routine_special_kind(a_routine* r, unsigned char special_kind);
a_label* alloc_label();
a_namespace* alloc_namespace(int is_alias);
void clear_namespace(a_namespace* ns, int is_alias);
a_using_decl* alloc_using_decl();
a_template* alloc_template();
a_template_decl* alloc_template_decl();
a_template_param* alloc_template_parameter();
a_requires_clause* alloc_requires_clause();
a_macro* alloc_macro();
a_name_qualifier* alloc_name_qualifier();
a_name_reference* alloc_name_reference();
void clear_name_reference(a_name_reference* ref);
// Sets or clears the inline flag; the diagnostics go to error_position.
void set_inline_flag(a_routine* r, int is_inline);

// ---- Needed by constant conversions -------------------------------------------------------
// Storage classes of variables and routines: 0 none, 1 extern, 2 static, 3 and above automatic.
enum : unsigned char {
    sc_unspecified = 0,
    sc_extern = 1,
    sc_static = 2,
};
// The weak marks: a weak entity's address may be null at link time. A variable keeps it in
// its second flag word, a routine in its third.
constexpr unsigned vf2_weak = 1u << 0;
constexpr unsigned rf3_weak = 1u << 0;
inline int variable_is_weak(const a_variable* v)
{
    return (v->flags2 & vf2_weak) != 0;
}
// A routine's storage class is the byte before its special kind.
inline unsigned char routine_storage_class(const a_routine* r)
{
    return r->byte_6;
}
inline int routine_is_weak(const a_routine* r)
{
    return (r->flags[2] & rf3_weak) != 0;
}

#endif
