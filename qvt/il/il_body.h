// Body-level IL entries: expression nodes, statements, scopes, dynamic initialisations, object
// lifetimes and the smaller entries of function bodies, with attributes and module entries.
#ifndef VYQ_QVT_IL_IL_BODY_H
#define VYQ_QVT_IL_IL_BODY_H

#include "qvt/il/il_entry.h"

struct a_statement;
struct a_dynamic_init;
struct an_object_lifetime;
struct a_label;
struct a_field;
struct a_base_class;
struct a_lambda_capture;
struct an_attribute_arg;
struct an_attribute_group;
struct a_module;
struct a_using_decl;
struct an_asm_entry;
struct a_local_static_variable_init;
struct a_vla_dimension;
struct a_local_expr_node_ref;
struct a_local_scope_ref;
struct a_pragma;
struct a_constructor_init;
struct a_handler;
struct a_switch_case_entry;

// ---- Expression nodes ----------------------------------------------------------------------
enum : unsigned char {
    enk_error = 0,
    enk_operation = 1,
    enk_constant = 2,
    enk_variable = 3,
    enk_field = 4,
    enk_lambda = 6,
    enk_object_lifetime = 10,
    enk_typeid = 11,
    enk_lowered_eh_construct = 18,
    enk_last = 37,
};
constexpr unsigned char num_lowered_eh_construct_kinds = 12;

// A 64-bit word read as a whole, as a pointer or as its parts.
union an_il_word {
    void* pointer;
    unsigned long word;
    struct {
        unsigned char byte_1; // an operator, a construct kind, ...
        unsigned char byte_2;
        unsigned short u16;
        unsigned second; // the next 32 bits
    } parts;
    struct {
        unsigned first;
        unsigned second;
    } halves;
};
static_assert(sizeof(an_il_word) == 8);

struct an_expr_node {
    a_type* type;
    a_type* type_2;
    an_expr_node* next;
    unsigned kind_and_flags; // the kind in the top byte
    a_source_position position;
    an_il_word operand;
    an_il_word operand_2;
    an_expr_node* fe_only; // also the link of the file-scope free list
};
// Node flags (below the kind byte).
constexpr unsigned enf_lvalue = 1u << 23;
constexpr unsigned enf_xvalue = 1u << 22;
constexpr unsigned enf_result_not_used = 1u << 21;    // evaluated for its side effects only
constexpr unsigned enf_controlling_expr = 1u << 20;   // a condition its user tests against zero
constexpr unsigned enf_compiler_generated = 1u << 19; // made by the front end, not written
// An operation's flags, in the top two bits of the operand word's second half (cleared when
// the kind is set): the operands are written in reverse (subscript and pointer plus integer
// with the pointer second); the result designates the object of the first operand.
constexpr unsigned eof_reversed_operands = 1u << 31;
constexpr unsigned eof_glvalue_result = 1u << 30;
inline unsigned char expr_node_kind(const an_expr_node* e)
{
    return static_cast<unsigned char>(e->kind_and_flags >> 24);
}

// Flags: bit 31 a new (else a delete), 30 the placement form, 28 an array delete.
struct a_new_delete_supplement {
    unsigned flags; // bit 31 set at allocation
    unsigned long words[6];
};
// The words of a new or delete: the allocated (or deleted) type, the operator routine, the
// argument list (or the deleted operand), the initialisation (or the destruction), the
// deallocation when the initialisation throws, the element count of an array new.
enum : unsigned { nds_type, nds_routine, nds_args, nds_init, nds_dealloc, nds_count };
// Words 0 and 1: the type and the dynamic initialisation of an initialisation expression.
struct an_init_expr_supplement {
    void* words[5];
};
struct a_scoped_expr_supplement {
    void* words[4];
};
struct a_lowered_eh_supplement {
    a_routine* routine;
};

an_expr_node* alloc_expr_node(unsigned char kind);
void clear_expr_node(an_expr_node* e, unsigned char kind);
void set_expr_node_kind(an_expr_node* e, unsigned char kind);
an_expr_node* alloc_lowered_eh_construct_node(unsigned char construct_kind);
void set_lowered_eh_construct_node_kind(an_expr_node* e, unsigned char construct_kind);

// ---- Statements ----------------------------------------------------------------------------
constexpr unsigned char stmk_last = 45;

struct a_statement {
    a_source_position position;
    a_statement* next;
    a_statement* parent;
    an_attribute* attributes;
    unsigned kind_and_flags; // the kind in the top byte
    an_expr_node* expr;
    an_il_word variant_1;
    an_il_word variant_2;
    an_il_word variant_3;
};
inline unsigned char statement_kind(const a_statement* s)
{
    return static_cast<unsigned char>(s->kind_and_flags >> 24);
}

struct a_stmt_pair {
    a_statement* statements[2];
    unsigned flags;
};
struct a_block_supplement {
    a_source_position position;
    unsigned long words[2];
    unsigned flags; // bit 31 set at allocation
};
struct a_for_loop_supplement {
    void* words[3];
};
struct a_range_based_for_loop {
    unsigned long words[9];
    unsigned flags;
};
struct a_switch_stmt_descr {
    void* words[3];
};
struct a_try_supplement {
    unsigned char byte;
    void* words[3];
};

a_statement* alloc_statement(unsigned char kind);
void set_statement_kind(a_statement* s, unsigned char kind);

// ---- Scopes --------------------------------------------------------------------------------
enum : unsigned char {
    sck_file = 0,
    sck_function_prototype = 1,
    sck_block = 2,
    sck_namespace = 3,
    sck_class = 6,
    sck_statement = 14,
    sck_scoped_enum = 15,
    sck_function = 16,
};
constexpr unsigned scf_placeholder = 1u << 18;
// A function scope whose body has been completed (its local entities moved to the
// scope-orphaned lists).
constexpr unsigned scf_body_finished = 1u << 19;
constexpr unsigned scf_has_orphaned_lists = 1u << 21;

struct a_scope {
    a_scope* next;
    a_scope* prev;
    a_scope* parent;
    int number;
    unsigned kind_and_flags; // the kind in the top byte
    void* assoc;             // the routine of a function scope, else by kind
    void* function_words[5];
    a_statement* body;
    an_object_lifetime* lifetime;
    a_constant* constants;
    a_type* types;
    a_variable* variables;
    a_variable* variables_2;
    a_label* labels;
    a_routine* routines;
    an_asm_entry* asm_entries;
    a_scope* nested_scopes;
    a_namespace* namespaces;
    a_using_decl* using_decls_1;
    a_using_decl* using_decls_2;
    a_dynamic_init* dynamic_inits;
    a_local_static_variable_init* local_static_inits;
    a_vla_dimension* vla_dimensions;
    a_local_expr_node_ref* local_expr_node_refs;
    a_local_scope_ref* local_scope_refs;
    a_pragma* pragmas;
    int stack_depth; // on the scope stack, -1 when not
    void* words[2];
};
inline unsigned char scope_kind(const a_scope* s)
{
    return static_cast<unsigned char>(s->kind_and_flags >> 24);
}

a_scope* alloc_scope(unsigned char kind, int number, a_routine* routine);
a_scope* alloc_placeholder_scope(unsigned char kind, a_routine* routine);
void set_scope_kind(a_scope* s, unsigned char kind, a_routine* routine);
// The file scope of the unit, made the first scope of its region.
a_scope* new_file_scope(int number);
// The body scope of a function definition, in the given region or (0) a new one, which stays
// current.
a_scope* new_function_scope(int number, a_routine* routine, int region);

// ---- Dynamic initialisations and object lifetimes ------------------------------------------
enum : unsigned char {
    dik_none,
    dik_zero,
    dik_constant,
    dik_expression,
    dik_class_result_via_ctor,
    dik_constructor,
    dik_nonconstant_aggregate,
    dik_bitwise_copy,
    dik_lambda,
    dik_last
};

struct a_dynamic_init {
    a_dynamic_init* next;
    a_statement* statement;
    a_dynamic_init* dynamic_init;
    a_variable* variable;
    a_routine* routine;
    an_object_lifetime* lifetime;
    a_dynamic_init* list;
    an_object_lifetime* lifetime_2;
    unsigned kind_and_flags; // the kind in the top byte
    void* value;             // a constant or an expression
    unsigned long next_word;
    unsigned flags;
    void* final_words[6];
};
inline unsigned char dynamic_init_kind(const a_dynamic_init* d)
{
    return static_cast<unsigned char>(d->kind_and_flags >> 24);
}
a_dynamic_init* alloc_dynamic_init(unsigned char kind);
void set_dynamic_init_kind(a_dynamic_init* d, unsigned char kind);

enum : unsigned char {
    olk_global_static,
    olk_block,
    olk_block_after_label,
    olk_function_static,
    olk_expr_temporary,
    olk_try_block,
};
struct an_object_lifetime {
    unsigned kind_and_flags; // the kind in the top byte
    unsigned char entity_kind;
    void* entity;
    a_dynamic_init* destructions;
    an_object_lifetime* parent;
    a_dynamic_init* dynamic_init;
    an_object_lifetime* children;
    an_object_lifetime* next; // also the link of the scope-stack entry's free list
};
an_object_lifetime* alloc_object_lifetime(unsigned char kind);

// ---- Smaller body entries ------------------------------------------------------------------
struct a_switch_case_entry {
    a_statement* statement;
    a_constant* value;
    a_constant* upper_bound;
    a_switch_case_entry* next;
    a_switch_case_entry* further;
    a_source_position position;
    unsigned flags; // bit 31 set at allocation
};
struct a_handler {
    a_handler* next;
    a_source_position position;
    a_variable* parameter;
    a_statement* block;
    a_dynamic_init* dynamic_init;
    a_variable* variable;
};
struct a_coroutine_descr {
    unsigned long words[14];
    unsigned flags;
};
struct a_constructor_init {
    a_constructor_init* next;
    unsigned kind_and_flags; // the kind in the top byte
    unsigned long word;
    a_dynamic_init* dynamic_init;
    an_expr_node* expr;
    a_type* type;
};
struct a_pragma {
    a_pragma* next;
    unsigned char kind;
    unsigned char byte;
    unsigned long word;
    void* entity;
    a_source_position position;
    const char* text;
    union {
        a_constant* constant; // kind 12
        unsigned char byte;   // kinds 18, 20, 21, 29 and 30
        void* pointer;
    } u;
};
struct a_gcc_pragma_descr {
    unsigned long word;
};
struct a_local_expr_node_ref {
    a_local_expr_node_ref* next;
    an_expr_node* expr;
    unsigned long words[2];
    void* entity;
};
struct a_local_scope_ref {
    a_local_scope_ref* next;
    a_scope* scope;
    unsigned long word;
    void* entity;
};
struct an_il_entity_list_entry {
    an_il_entity_list_entry* next;
    unsigned long entity_kind;
    void* entity;
};
struct an_element_position {
    an_element_position* next;
    a_source_position position;
    unsigned char kind;
};
struct a_lambda {
    a_lambda_capture* captures;
    a_type* closure_type;
    a_routine* call_operator;
    unsigned flags;
    a_source_position position;
};
struct a_lambda_capture {
    a_lambda_capture* next;
    void* entity;
    a_field* fields[2];
    unsigned flags;
    a_source_position position;
};
struct a_subobject_path {
    a_subobject_path* next;
    unsigned flags;
    void* member; // a base class or a field
};
struct a_local_static_variable_init {
    a_local_static_variable_init* next;
    a_variable* variable;
    unsigned long word_3;
    unsigned long word_4;
    an_object_lifetime* lifetime;
};
struct a_vla_dimension {
    a_vla_dimension* next;
    a_type* type;
    void* word;
    a_vla_dimension* further;
    unsigned u32;
    a_source_position position;
    a_variable* variable;
};

a_switch_case_entry* alloc_switch_case_entry();
a_handler* alloc_handler();
a_coroutine_descr* alloc_coroutine_descr();
a_constructor_init* alloc_ctor_init(unsigned char kind);
// In the memory of the entity when one is given, else the current region.
a_pragma* alloc_pragma(unsigned char kind, const a_source_correspondence* entity);
void clear_gcc_pragma_descr(a_gcc_pragma_descr* d);
a_local_expr_node_ref* alloc_local_expr_node_ref();
a_local_scope_ref* alloc_local_scope_ref();
an_il_entity_list_entry* alloc_il_entity_list_entry();
an_element_position* alloc_element_position();
// Appends a new element of the kind at the position to the end of the list.
void f_add_element_position(unsigned char kind, const a_source_position* position, an_element_position** list);
a_lambda* alloc_lambda();
a_lambda_capture* alloc_lambda_capture();
a_subobject_path* alloc_subobject_path();
a_local_static_variable_init* alloc_local_static_variable_init();
a_vla_dimension* alloc_vla_dimension();

// ---- Attributes and modules (file scope) ---------------------------------------------------
struct an_attribute {
    an_attribute* next;
    unsigned char bytes[4]; // the kind, the family and the location among them
    const char* name;
    const char* namespace_name;
    an_attribute_arg* args;
    an_attribute_group* group;
    unsigned long word_7;
    a_source_position position;
    unsigned long word_9;
};
struct an_attribute_arg {
    an_attribute_arg* next;
    unsigned kind_and_flags;
    void* word;
    a_source_position position;
    void* value;
};
struct an_attribute_group {
    a_source_position position;
};
struct a_module {
    unsigned char kind;
    const char* names[3];
    unsigned long word;
    unsigned flags;
};
struct a_module_import_decl {
    a_module_import_decl* next;
    a_source_position positions[2];
    an_attribute* attributes;
    a_module* module;
};

an_attribute* alloc_attribute();
an_attribute_arg* alloc_attribute_arg();
an_attribute_group* alloc_attribute_group();
a_module* alloc_module(unsigned char kind);
a_module_import_decl* alloc_module_import_decl();

// ---- Needed by constant conversions -------------------------------------------------------
// Operators of operation nodes, and the marks of a cast node.
enum : unsigned char {
    eok_cast = 5,
    eok_ref_cast = 7, // to a reference type
};
enum : unsigned {
    enf_implicit_cast = 1u << 7,
    enf_reinterpret_cast = 1u << 8,
};
// The current expression context of the expression parser, or null outside expressions: its
// kind (0 to 3 require a constant) and the flags that steer the folding of conversions.
struct an_expr_context_r {
    unsigned char kind;
    unsigned flags;
};
enum : unsigned {
    ecf_fold_casts = 1u << 0,         // casts may be folded
    ecf_address_conversions = 1u << 1, // conversions of addresses may be folded
    ecf_downgrade_errors = 1u << 2,   // folding errors become warnings and refusals
    ecf_sfinae = 1u << 3,             // SFINAE checking is active
};
// VYQ_PENDING("expression operands"): set by the expression parser; null until it exists.
extern an_expr_context_r* expr_stack;

#endif
