// IL to source text: types, names, qualifiers and constants written piece by piece through the
// output control block of the client (diagnostics, the lexer, function-name strings, hashing).
#ifndef VYQ_QVT_ILWALK_IL_TO_STR_H
#define VYQ_QVT_ILWALK_IL_TO_STR_H

#include "qvt/il/il_constant.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"

struct an_il_to_str_output_control_block;
struct a_template_arg;
struct an_attribute;
struct a_routine;
struct a_namespace;

typedef void (*an_il_to_str_output_fn)(const char* text, an_il_to_str_output_control_block* block);

// Sixteen pointer-sized fields, then one-byte flags that hold 0 or 1. A client clears a block,
// sets output_str (and client_data), sets the flags it wants and passes it to the forms below.
struct an_il_to_str_output_control_block {
    an_il_to_str_output_fn output_str;
    an_il_to_str_output_fn output_literal_str; // null: output_str takes literals too
    void* client_data;                         // the client's own; never read here
    void (*name_callback)(void* entity, an_il_entry_kind kind);
    void (*template_name_callback)(void* entity, an_il_entry_kind kind);
    void (*class_qualifier_callback)(a_type* class_type, int data_member);
    void (*entity_qualifier_callback)(void* entity);
    void (*reserved_callback)();
    void (*function_declarator_callback)(a_type* routine_type);
    void (*expression_callback)(an_expr_node* expr, int flag);
    int (*member_name_callback)(void* member_value, void* member, an_il_entry_kind kind, int, int);
    void (*attribute_callback)(an_attribute* attributes, int position_code, int);
    int (*typedef_choice_callback)(a_type* typedef_type, void** word);
    int (*template_arg_constant_callback)(a_constant* constant);
    int (*template_arg_expr_filter_callback)(an_expr_node* expr);
    an_expr_node* (*template_arg_expr_map_callback)(an_expr_node* expr);
#define IL_TO_STR_FLAG(name) unsigned char name;
#include "qvt/ilwalk/il_to_str_flags.def"
#undef IL_TO_STR_FLAG
};

// ---- Output control, numbers and names -----------------------------------------------------
// Every field null and every flag 0 except display_template_typedefs.
void clear_il_to_str_output_control_block(an_il_to_str_output_control_block* block);
void form_num(long value, an_il_to_str_output_control_block* block);

// Spellings of the kinds (integer kinds: il_to_str_names.h); "**...**" for a kind without one
// (never written by the forms).
const char* int_type_name(a_type* t);
const char* float_kind_name(unsigned kind);
void form_int_type_name(a_type* t, an_il_to_str_output_control_block* block);
void form_type_qualifier(unsigned qualifiers, long unused, int trailing_space,
                         an_il_to_str_output_control_block* block);

void form_a_template_arg(a_template_arg* arg, an_il_to_str_output_control_block* block);
void form_template_args(a_template_arg* args, an_il_to_str_output_control_block* block);
void form_unqualified_name(void* entity, an_il_entry_kind kind, an_il_to_str_output_control_block* block);
void form_namespace_qualifier(a_namespace* ns, an_il_to_str_output_control_block* block);
void form_class_qualifier(a_type* class_type, int data_member, an_il_to_str_output_control_block* block);
void form_qualifier(a_scope* scope, an_il_to_str_output_control_block* block);
void form_class_or_namespace_qualifier(int is_class, void* class_or_namespace,
                                       an_il_to_str_output_control_block* block);
void form_name(void* entity, an_il_entry_kind kind, an_il_to_str_output_control_block* block);
void form_tag_reference(a_type* t, an_il_to_str_output_control_block* block);
void form_vector_type_attribute(a_type* t, int* written, an_il_to_str_output_control_block* block);

// Output functions for clients: append to the temporary text buffer (NUL kept after the text),
// or to the a_text_buffer that client_data points to.
void put_str_to_temp_text_buffer_octl(const char* text, an_il_to_str_output_control_block* block);
void put_str_into_text_buffer(const char* text, an_il_to_str_output_control_block* block);

// What to write in place of the template parameter at {position, level}; null for itself.
void* source_corresp_for_template_param(int position, int level);

void il_to_str_one_time_init();
void il_to_str_init();

// ---- Types ---------------------------------------------------------------------------------
void form_type(a_type* t, an_il_to_str_output_control_block* block);
// Flags bit 0: array-element context; bit 1: declarator parts only, no base specifier.
void form_type_first_part(a_type* t, int declarator_follows, int space_after, unsigned extra_qualifiers,
                          int flags, an_il_to_str_output_control_block* block);
void form_type_second_part(a_type* t, int declarator_follows, int flags, an_il_to_str_output_control_block* block);
void form_type_specifier(a_type* t, an_il_to_str_output_control_block* block);
void form_function_declarator(a_type* routine_type, an_il_to_str_output_control_block* block);
void form_array_declarator(a_type* array_type, an_il_to_str_output_control_block* block);
void form_cast(a_type* t, an_il_to_str_output_control_block* block);
void form_general_cast(a_type* t, int reinterpret, an_il_to_str_output_control_block* block);
// The complex type under t whose floating kind a mode attribute widened, its kind stored
// through *saved_kind and set to float for the rendering; null for any other type.
a_type* complex_type_needs_modification(a_type* t, unsigned char* saved_kind);
// Two name linkages (0 none, 1 internal, 2 C++, 3 C) that a function type may carry together.
int routine_linkages_are_compatible(unsigned a, unsigned b);

// ---- Constants and expressions ---------------------------------------------------------------
void form_constant(a_constant* c, int parenthesise, an_il_to_str_output_control_block* block);
void form_integer_constant(a_constant* c, int cast_written, int parenthesise,
                           an_il_to_str_output_control_block* block);
// The number of characters written (1, 2 or 4).
int form_char(char c, an_il_to_str_output_control_block* block);
void form_float_constant(const an_internal_float_value* v, a_float_kind kind,
                         an_il_to_str_output_control_block* block);
void form_pm_constant(a_constant* c, int not_compilable, int parenthesise, an_il_to_str_output_control_block* block);
void form_address_constant(a_constant* c, int reference, int parenthesise, an_il_to_str_output_control_block* block);
void form_expression(an_expr_node* e, an_il_to_str_output_control_block* block);

#endif
