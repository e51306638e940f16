// Constant entries: the layout of a constant and of each kind's value part, making a constant
// or resetting one to a kind, and the scratch constants of expression evaluation.
#ifndef VYQ_QVT_IL_IL_CONSTANT_H
#define VYQ_QVT_IL_IL_CONSTANT_H

#include "qvt/constfold/const_ints.h"
#include "qvt/constfold/float_pt.h"
#include "qvt/il/il_entry.h"

struct a_base_class;
struct a_field;
struct a_dynamic_init;
struct a_subobject_path;
struct a_label;

enum a_constant_kind : unsigned char {
    ck_error,
    ck_integer,
    ck_string,
    ck_float,
    ck_complex,
    ck_imaginary,
    ck_address,
    ck_ptr_to_member,
    ck_label_difference,
    ck_dynamic_init,
    ck_aggregate,
    ck_init_repeat,
    ck_template_param,
    ck_designator,
    ck_void,
    ck_last // invalid: the end of every table by constant kind
};

enum an_address_base_kind : unsigned char {
    abk_routine,
    abk_variable,
    abk_constant, // such as a string literal
    abk_temporary,
    abk_uuidof,
    abk_typeid,
    abk_label,
};

// The value of a complex constant (IL entry kind 27).
struct an_internal_complex_value {
    an_internal_float_value real;
    an_internal_float_value imag;
};

// Flag word bits of a constant.
enum : unsigned {
    cf_member_is_base_class = 1u << 2, // dynamic-init and aggregate constants
    cf_undefined_id_in_if = 1u << 17,  // the 0 an undefined identifier becomes in #if
    cf_non_decimal = 1u << 16, // written in another radix or made by a bit operation: printed in hex
    cf_single_digit_zero = 1u << 23,
    cf_bool_literal = 1u << 24,
    cf_string_char_kind_shift = 29, // strings: the character kind in the top three bits
};

// A template-parameter constant: the sub-kind in the top byte of the first word, flags below it.
enum : unsigned {
    tpck_sub_kind_shift = 24,
    tpck_cast = 1u << 18,
    tpck_expr_in_local_refs = 1u << 19,
    tpck_cleared_flags = 0x00fc0000u, // bits 18-23, cleared whenever the sub-kind is set
};
struct a_template_param_constant {
    unsigned kind_and_flags;
    unsigned unused;
    union {
        struct {
            int depth;
            int position;
        } coordinate;               // sub-kind 0
        an_expr_node* expr;         // 1
        struct {                    // 3
            a_type* type;
            void* fe_only;
            unsigned char flag;
        } entity;
        a_constant* constant;       // 4, 11
        struct {                    // 5 to 9
            a_type* type;
            an_expr_node* expr;
            unsigned flags;
        } sizeof_like;
        struct {                    // 10
            a_constant* constant;
            a_template_arg* args;
        } function;
        struct {                    // 12
            a_type* type;
            unsigned flags;
        } class_bound;
    } u;
};

struct a_constant {
    a_source_correspondence source_corresp;
    a_constant* next;
    a_type* type;
    a_type* type2;
    an_expr_node* expr;
    void* fe_only_1; // cleared by walks that drop front-end pointers
    void* fe_only_2;
    unsigned flags;
    unsigned char flag_byte;
    a_constant_kind kind;
    union {
        an_integer_value integer_value;
        struct {
            unsigned long length; // bytes, the terminating character included
            const char* text;
            a_variable* variable; // the variable the literal backs
            int number;
        } string;
        an_internal_float_value float_value; // ck_float, ck_imaginary
        an_internal_complex_value* complex_value;
        struct {
            an_address_base_kind base_kind;
            void* base; // routine, variable, constant, temporary, type or label
            long offset;
            a_subobject_path* subobject_path;
        } address;
        struct {
            a_base_class* base_class;
            a_name_qualifier* qualifier;
            unsigned flags; // bit 30: the member is a routine
            void* member;   // routine or field
        } ptr_to_member;
        struct {
            a_constant* first;
            a_constant* second;
        } label_difference;
        struct {
            a_dynamic_init* dynamic_init;
            void* member; // field or base class (cf_member_is_base_class)
        } dynamic_init;
        struct {
            a_constant* first;
            a_constant* last;
            unsigned flags; // bit 31: an element needs dynamic initialisation
            void* member;   // field or base class (cf_member_is_base_class)
        } aggregate;
        struct {
            a_constant* constant;
            unsigned long count;
            unsigned char flag;
        } init_repeat;
        a_template_param_constant template_param;
        struct {
            unsigned flags; // bit 31 field (bit 30 by name), else bit 30 index
            void* designated; // field, name text or index constant
        } designator;
    } variant;
};
static_assert(offsetof(a_constant, next) == 12 * 8);
static_assert(offsetof(a_constant, flags) == 18 * 8);
static_assert(offsetof(a_constant, kind) == 18 * 8 + 5);
static_assert(offsetof(a_constant, variant) == 19 * 8);
static_assert(sizeof(a_constant) == 23 * 8);

a_constant* alloc_constant(a_constant_kind kind);
// The same in the file-scope region, whatever region is current.
a_constant* fs_constant(a_constant_kind kind);
// A fresh constant of the kind in place of c, header included.
void clear_constant(a_constant* c, a_constant_kind kind);
// The kind and its value part only.
void set_constant_kind(a_constant* c, a_constant_kind kind);
void set_template_param_constant_kind(a_constant* c, unsigned sub_kind);
unsigned template_param_constant_kind(const a_constant* c);

// Scratch constants: not cleared (clear_constant before use); each one handed out must be
// released or moved to the IL before the front end ends.
a_constant* local_constant();
void release_local_constant(a_constant** c);
// A permanent constant of the current region with the scratch constant's value; *c is null after.
a_constant* move_local_constant_to_il(a_constant** c);
void check_local_constant_use();

// ---- Needed by constant conversions -------------------------------------------------------
// Flag word bits that the conversions set and read. The converted mark is the bit that records
// an implicit cast applied to the value; the others take bits no other use of the word claims.
enum : unsigned {
    cf_reinterpret_cast_ptr_to_member = 1u << 22, // a member pointer made by reinterpret_cast
    cf_explicitly_converted = 1u << 25,           // beside cf_converted, by an explicit cast
    cf_not_null_pointer_constant = 1u << 26,      // an operation's result: no null pointer constant
    cf_reinterpreted = 1u << 27,                  // a conversion the interpreter cannot follow
    cf_converted = 1u << 28,                      // an implicit cast was applied to the value
};
// The member-pointer flag word: the member is a routine; the class adjustment's record is a
// base of the member's class (toward the base) rather than of the pointer's class.
enum : unsigned {
    pmf_member_is_routine = 1u << 30,
    pmf_toward_base = 1u << 31,
};
// A null member pointer: one that names no member.
inline int pm_constant_is_null(const a_constant* c)
{
    return c->kind == ck_ptr_to_member && c->variant.ptr_to_member.member == nullptr;
}

#endif
