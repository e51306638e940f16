// Type entries: the layout of a type, its kinds and the supplements some kinds carry, making a
// type or resetting one to a kind, and the lists of types built on a type.
#ifndef VYQ_QVT_IL_IL_TYPE_H
#define VYQ_QVT_IL_IL_TYPE_H

#include "qvt/constfold/int_kinds.h"
#include "qvt/il/il_entry.h"
#include "qvt/types/target_config.h"

struct a_field;
struct a_base_class;
struct a_template;
struct an_exception_specification;
struct an_overriding_virtual_function;
struct a_class_list_entry;
struct a_routine_list_entry;
struct a_based_type_list_member;

enum a_type_kind : unsigned char {
    tk_error,
    tk_void,
    tk_integer, // also enumerations
    tk_float,
    tk_imaginary,
    tk_complex,
    tk_pointer, // also references
    tk_routine,
    tk_array,
    tk_class,
    tk_struct,
    tk_union,
    tk_typeref,
    tk_ptr_to_member,
    tk_template_param,
    tk_vector,
    tk_nullptr,
    tk_unknown,
    tk_last // invalid: the end of every table by type kind
};

// The kind and flag word of a type: the kind in the top byte.
enum : unsigned {
    tf_kind_shift = 24,
    tf_incomplete = 1u << 23,
    tf_cached_1 = 1u << 19, // cached results that clear_type_cached_flags forgets
    tf_cached_2 = 1u << 20,
    tf_setup_cleared = 0x007ffe00u, // bits 9-22
};

// Integer types: the integer kind in the top byte of the first word, then these flags.
enum : unsigned {
    itf_kind_shift = 24,
    itf_enum = 1u << 21,
    itf_scoped_enum = 1u << 20,
};

struct an_integer_type_supplement {
    unsigned flags;
    unsigned unused;
    a_type* type;
    a_source_position position;
    a_template* template_entity;
};

struct a_routine_type_supplement {
    a_param_type* param_types;
    a_routine* routine;
    unsigned flags;  // bits 18-19: the name linkage
    unsigned flags2; // low 16 bits 0xFFFF at setup
    unsigned char byte;
    int zero_1;
    int zero_2;
    a_type* this_class; // a non-static member function's class (its implicit object's)
    a_scope* scope;
    an_exception_specification* exception_specification;
};
constexpr unsigned rtsf_name_linkage_shift = 18;

struct a_class_type_supplement {
    a_base_class* base_classes;                        // 1
    a_base_class* base_class_2;                        // 2
    a_base_class* base_class_3;                        // 3
    unsigned long word_4;                              // 4
    unsigned u32_5;                                    // 5: 1
    unsigned short u16_6;                              // 6: 0xFFFF
    long s64_7;                                        // 7: -3
    unsigned long word_8;                              // 8
    an_overriding_virtual_function* overriding_virtuals; // 9
    unsigned long word_10;                             // 10
    a_base_class* base_class_11;                       // 11
    unsigned u32_12;                                   // 12
    unsigned flags;                                    // 13: bits 8-12 kept by every reset
    a_field* field_14;                                 // 14
    a_class_list_entry* class_list_15;                 // 15
    a_routine_list_entry* routine_list_16;             // 16
    a_class_list_entry* class_list_17;                 // 17
    a_scope* scope;                                    // 18
    a_template* template_entity;                       // 19
    a_template_arg* template_args;                     // 20
    a_template_arg* template_args_21;                  // 21
    a_routine* routine_22;                             // 22
    unsigned long word_23;                             // 23
    unsigned long word_24;                             // 24
    a_type* type_25;                                   // 25
    unsigned long word_26;                             // 26
    unsigned long word_27;                             // 27
    int s32_28;                                        // 28: -1
    unsigned long word_29;                             // 29
    unsigned u32_30;                                   // 30
    a_type* type_31;                                   // 31
    unsigned long word_32;                             // 32
};
constexpr unsigned ctsf_kept_flags = 0x00001f00u; // bits 8-12

struct a_typeref_type_supplement {
    a_template_arg* template_args_1;
    a_template_arg* template_args_2;
    a_template* template_entity;
    an_expr_node* expr;
    a_type* type_1;
    a_type* type_2;
    long s64; // -1
};

struct a_template_param_type_supplement {
    a_type* type_1;
    a_type* type_2;
    unsigned long word;
    int zero_1;
    int zero_2;
    an_expr_node* expr;
};

// The kind byte of a template-parameter type (the top byte of its first word): a template type
// parameter, the placeholders auto and decltype(auto), a class template whose arguments are
// deduced (-2).
enum : unsigned {
    tpk_shift = 24,
    tpk_type_parameter = 0,
    tpk_auto = 1,
    tpk_decltype_auto = 2,
    tpk_class_template_placeholder = 0xfe,
};
// A typedef layer that stands for a placeholder (the first 32 bits of its part word 4): of the
// second form, or of the first.
enum : unsigned {
    trf_placeholder_second_form = 1u << 21,
    trf_placeholder = 1u << 20,
};

// The four part words of a type, by kind.
union a_type_part {
    struct {
        unsigned word; // itf_ bits
        unsigned unused;
        void* w2; // underlying type, enumerator list or the enumeration's scope
        an_integer_type_supplement* supplement;
        void* w4;
    } integer;
    struct {
        unsigned word; // the float kind in the top byte
    } floating;
    struct {
        a_type* type;
        unsigned flags;
    } pointer;
    struct {
        a_type* return_type;
        a_routine_type_supplement* supplement;
        void* w3;
    } routine;
    struct {
        a_type* element_type;
        unsigned flags;
        unsigned unused;
        void* bound; // expression or constant, by the flags
        a_constant* w4;
    } array;
    struct {
        a_field* fields;
        a_class_type_supplement* supplement;
        unsigned flags3a;
        unsigned flags3b;
        unsigned flags4a;
        unsigned flags4b;
    } class_type;
    struct {
        a_type* type;
        a_typeref_type_supplement* supplement;
        void* w3;
        unsigned flags4a;
    } typeref;
    struct {
        a_type* member_type;
        a_type* class_type;
    } ptr_to_member;
    struct {
        unsigned word;  // tpk_ kind in the top byte
        unsigned flags; // a placeholder's flags (all ones for auto)
        a_template_param_type_supplement* supplement;
        a_symbol* template_symbol; // a class template placeholder's template
    } template_param;
    struct {
        a_type* element_type;
        a_constant* count;
        unsigned flags;
    } vector;
    unsigned long words[4];
};
static_assert(sizeof(a_type_part) == 4 * 8);

struct a_type {
    a_source_correspondence source_corresp;
    a_type* next;
    a_based_type_list_member* based_types;
    unsigned long size;
    unsigned alignment;
    unsigned kind_and_flags;
    a_variable* variable;
    a_type_part part;
};
static_assert(offsetof(a_type, size) == 14 * 8);
static_assert(offsetof(a_type, kind_and_flags) == 15 * 8 + 4);
static_assert(offsetof(a_type, part) == 17 * 8);
static_assert(sizeof(a_type) == 21 * 8);

inline a_type_kind type_kind(const a_type* t)
{
    return static_cast<a_type_kind>(t->kind_and_flags >> tf_kind_shift);
}

struct a_based_type_list_member {
    a_based_type_list_member* next;
    a_type* based_type;
    unsigned char kind;
    unsigned char flags;
};

a_type* alloc_type(a_type_kind kind);
void clear_type(a_type* t, a_type_kind kind);
void set_type_kind(a_type* t, a_type_kind kind);
// A defined class becomes an incomplete one again; its template, its first template-argument
// list and its first class list stay.
void clear_class_type_definition_fields(a_type* t);
void clear_class_type_supplement(a_class_type_supplement* s);
void clear_type_cached_flags(a_type* t);
a_based_type_list_member* alloc_based_type_list_member(unsigned char kind, a_type* t);

// ---- Shared types of the translation unit (made on first use) -------------------------------
// How a type on a based-type list derives from the type that lists it.
enum a_based_type_kind : unsigned char {
    btk_pointer = 1,
    btk_ptr_to_member,
    btk_qualified,
    btk_array,
};
// The integer word's mark of the type bool (an unsigned char otherwise).
constexpr unsigned itf_bool = 1u << 19;
// The literal character kinds: plain, wide, UTF-8, UTF-16, UTF-32.
constexpr int num_char_kinds = 5;

a_type* void_type();
a_type* error_type();
a_type* bool_type();
a_type* integer_type(an_integer_kind kind);
a_type* float_type(a_float_kind kind);
a_type* imaginary_type(a_float_kind kind);
a_type* complex_type(a_float_kind kind);
a_type* eff_wchar_t_type();
a_type* eff_char8_t_type();
a_type* eff_char16_t_type();
a_type* eff_char32_t_type();
// The array of count elements (the terminator included) of the character kind, const when
// string literals are.
a_type* string_literal_type(int char_kind, unsigned long count);
// The one pointer type to t (the byte is not used), moved to the front of t's based types.
a_type* make_pointer_type_full(a_type* t, unsigned char unused = 0);
a_type* ptr_to_member_type_full(a_type* member, a_type* class_type, unsigned char qualifiers);
// t with the qualifiers added, the variant found again on t's based types.
a_type* f_make_qualified_type(a_type* t, unsigned qualifiers, int unused = 0);
// t without cv-qualifiers (an array: without those of its element type).
a_type* make_unqualified_type(a_type* t, int flag = 0, int unused = 0);
// The predeclared run-time type information classes: 0 type_info, 1-10 those of the ABI
// namespace; empty until predeclared.
constexpr int num_types_of_type_info = 11;
extern a_type* types_of_type_info[num_types_of_type_info];
// In the primary unit, after the IL of secondary units was copied in: the shared fundamental
// types become the primary unit's canonical ones.
void record_fundamental_types_copied_from_secondary_IL();
// Each translation unit keeps its own; a new one starts without them.
void register_shared_types();
void clear_shared_types();

#endif
