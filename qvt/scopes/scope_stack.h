// The stack of scopes open while a translation unit is parsed: the entry record, the globals
// that describe the innermost scopes, the general push and the module's initialisation.
#ifndef VYQ_QVT_SCOPES_SCOPE_STACK_H
#define VYQ_QVT_SCOPES_SCOPE_STACK_H

#include <cstddef>

#include "qvt/il/il_seq.h"
#include "qvt/symbols/symbol_tbl.h"

struct a_scope;
struct an_expr_context_r;
struct an_object_lifetime;
struct a_function_shareable_constants_table;
struct a_type;
struct a_routine;
struct a_namespace;
struct a_template_arg;
struct a_template_decl_info;

// The scope kinds; IL scopes carry the same numbers.
enum a_scope_kind_t : unsigned char {
    skind_file = 0,
    skind_function_prototype = 1,
    skind_block = 2,
    skind_namespace = 3,
    skind_namespace_extension = 4,
    skind_namespace_reactivation = 5,
    skind_class = 6,
    skind_class_reactivation = 7,
    skind_template_declaration = 8,
    skind_template_instantiation = 9,
    skind_isolation_boundary = 10,
    skind_module_context = 11,
    skind_pragma_rescan = 12,
    skind_access_context = 13,
    skind_condition = 14,
    skind_enum = 15,
    skind_function = 16,
    skind_count
};

// Flag word F1 (the 24 bits beside the kind).
enum : unsigned {
    sf1_complex_lookup_context = 1u << 21,
    sf1_inside_local_class = 1u << 20,
    sf1_hides_template_params_strictly = 1u << 19,
    sf1_for_init_in_condition = 1u << 18, // the block of a range-based for statement
    sf1_condition_names_reusable = 1u << 17,
    sf1_template_context = 1u << 16,
    sf1_in_prototype_instantiation = 1u << 14,
    sf1_in_nonreal_instantiation = 1u << 13,
    sf1_bit_12 = 1u << 12,
    sf1_bit_11 = 1u << 11,
    sf1_bit_10 = 1u << 10,
    sf1_bit_9 = 1u << 9,
    sf1_bit_8 = 1u << 8,
    sf1_packs_tracked = 1u << 7,
    sf1_bit_6 = 1u << 6,
    sf1_deferred_checks_pending = 1u << 4,
    sf1_instantiation_context_known = 1u << 3,
    sf1_bit_1 = 1u << 1,
    sf1_handler_block = 1u << 0, // the block of a handler of a function try block
};
// Flag word F2.
enum : unsigned {
    sf2_bit_31 = 1u << 31,
    sf2_class_incomplete = 1u << 30,
    sf2_for_init_scope = 1u << 29,
    sf2_pushed_enclosing_namespaces = 1u << 28,
    sf2_rescan_instantiation = 1u << 27,
    sf2_instantiation_context_below = 1u << 26,
    sf2_restore_template_decl_link = 1u << 25,
    sf2_pushed_lexical_state = 1u << 24,
    sf2_name_linkage_shift = 22,
    sf2_name_linkage_mask = 3u << 22,
    sf2_linkage_specified = 1u << 21,
    sf2_bit_19 = 1u << 19,
    sf2_dependent_instantiation = 1u << 18,
    sf2_reactivated = 1u << 16,
    sf2_routine_in_multiple_copies = 1u << 15,
    sf2_discard_function_body = 1u << 14,
    sf2_fp_contract_shift = 12,
    sf2_fenv_access_shift = 10,
    sf2_cx_limited_range_shift = 8,
    sf2_stdc_states_mask = 0x3f00u,
    sf2_bit_7 = 1u << 7,
    sf2_hidden_from_lookup = 1u << 5,
    sf2_bit_4 = 1u << 4,
    sf2_lifetime_not_file_scope = 1u << 3,
    sf2_implicit_typename = 1u << 0,
    sf2_context_bits = 7u,
};
// Flag word F3.
enum : unsigned {
    sf3_context_bits = 3u << 30,
    sf3_transparent_instantiation = 1u << 29,
    sf3_bits_27_28 = 3u << 27,
    sf3_rescan_depth_reported = 1u << 26,
    sf3_bit_25 = 1u << 25,
    sf3_bit_23 = 1u << 23,
    sf3_bit_20 = 1u << 20,
    sf3_bit_19 = 1u << 19,
    sf3_bit_18 = 1u << 18,
    sf3_bit_17 = 1u << 17,
    sf3_bit_16 = 1u << 16,
    sf3_bit_15 = 1u << 15,
};

// Options of push_scope_full.
enum : unsigned {
    spo_bit_0 = 0x1,
    spo_prototype_instantiation = 0x2,
    spo_nonreal_instantiation = 0x4,
    spo_reactivate = 0x8,
    spo_no_template_il_scope = 0x200,
    spo_bit_10 = 0x400,
    spo_bit_11 = 0x800,
    spo_bit_12 = 0x1000,
    spo_bit_13 = 0x2000,
    spo_bit_16 = 0x10000,
    spo_bit_17 = 0x20000,
    spo_deferred_access_scope = 0x40000,
    spo_new_top_level = 0x80000,
    spo_bit_20 = 0x100000,
    spo_bit_21 = 0x200000,
    spo_bit_22 = 0x400000,
    spo_keep_pack_expansion_stack = 0x800000,
};

// The scope globals as a push saves them; with debug checks each entry keeps one taken at its
// push, compared after its pop.
struct a_scope_globals_snapshot {
    int depth_of_initial_lookup_scope;
    int decl_scope_level;
    int depth_innermost_function_scope;
    a_scope* innermost_function_scope;
    int depth_innermost_instantiation_scope;
    int depth_template_declaration_scope;
    int curr_deferred_access_scope;
    int inside_local_class;
    int depth_innermost_namespace_scope;
    int depth_of_innermost_scope_that_affects_access_control;
    int num_classes_on_scope_stack;
    int non_local_class_fixup_depth;
    void* pack_expansion_stack;
    an_expr_context_r* expr_stack;
    an_object_lifetime* curr_object_lifetime;
    int curr_il_region_number;
    unsigned stdc_states;
};

struct a_scope_stack_entry {
    // The fields the IL core reads, first.
    a_scope* il_scope;
    int region_number;
    an_object_lifetime* avail_object_lifetimes; // linked through each lifetime's next word
    int function_scope_depth; // depth_innermost_function_scope in effect inside this scope
    a_function_shareable_constants_table* shareable_constants; // function scopes, on first use

    int number;
    a_scope_kind_t kind;
    unsigned f1;
    unsigned f2;
    unsigned f3;
    a_source_position export_position;
    int* decl_seq_counter_ptr;
    a_scope_pointers_block* pointers_block; // null: own_pointers_block
    a_scope_pointers_block own_pointers_block;
    int saved_region_number;
    int module_context_count;
    a_type* assoc_type;
    a_routine* assoc_routine;
    a_namespace* assoc_namespace;
    void* prototype_carryover;
    void* etype_fixups;
    void** pop_cleared_record;
    void* class_init_fixup;
    void* parameters_tail;
    void* variables_tail;
    void* labels_tail;
    a_scope* child_scopes;
    a_scope* child_scopes_tail;
    int saved_decl_scope_level;
    int template_decl_scope_depth; // in effect inside this scope
    int saved_instantiation_scope_depth;
    a_symbol* assoc_symbol;
    a_symbol* template_symbol;
    a_template_arg* template_args;
    a_source_position position;
    a_template_decl_info* template_decl_info;
    int label_info;
    int lookup_limit_info;
    int visible_decl_seq;
    void* pending_pragmas;
    void* curr_construct_pragmas;
    void* saved_construct_pragmas;
    int saved_access_control_depth;
    int rescan_access_control_depth;
    void* deferred_access_checks;
    void* deferred_access_checks_tail;
    int saved_deferred_access_scope;
    an_expr_context_r* saved_expr_stack;
    an_object_lifetime* object_lifetime;
    an_object_lifetime* saved_object_lifetime;
    a_symbol* class_member_def_header;
    int namespace_scope_depth; // in effect inside this scope
    unsigned long namespace_repush_count;
    void* using_directives;
    void* applicable_using_directives;
    int next_lookup_depth;
    int context_namespace_depth;
    int context_decl_depth;
    int saved_initial_lookup_depth;
    int reuse_count;
    int orig_depth;
    int orig_access_control_depth;
    void* template_cache_segment;
    void* last_template_cache_segment;
    void* class_def_state;
    struct a_name_hidden_by_old_for_init* names_hidden_by_old_for_init;
    void* template_decl_state;
    void* decl_parse_state;
    unsigned long template_arg_list_nesting;
    void* nondependent_call_cursor;
    void* decl_info_extra;
    void* pack_references;
    void* saved_pack_expansion_stack;
    a_type* conversion_class;
    long unnamed_entity_count; // for block, condition and function scopes: the collision table
    long closure_type_count;
    void* string_literal_table;
    long string_literal_count;
    unsigned char visibility;
    int class_fixup_passes;
    long class_definition_nesting;
    void* pending_check;
    void* pending_check_tail;
    void* pending_exception_checks;
    void* param_id_list;
    a_type* deduced_return_type;
    unsigned template_variable_info;
    a_scope_globals_snapshot globals_at_push; // debug checks only
};

inline a_scope_pointers_block* entry_pointers_block(a_scope_stack_entry* e)
{
    return e->pointers_block != nullptr ? e->pointers_block : &e->own_pointers_block;
}

// Entries 0 (the file scope) to depth_scope_stack. A pointer to an entry is valid only until
// the next push, which may move the array: hold depths.
extern a_scope_stack_entry* scope_stack;
extern size_t size_scope_stack;
extern int depth_scope_stack;

extern int depth_of_initial_lookup_scope;
extern int decl_scope_level;
extern int depth_innermost_function_scope;
extern a_scope* innermost_function_scope;
extern int depth_innermost_instantiation_scope;
extern int depth_template_declaration_scope;
extern int curr_deferred_access_scope;
extern int inside_local_class;
extern int depth_innermost_namespace_scope;
extern int depth_of_innermost_scope_that_affects_access_control;
extern int num_classes_on_scope_stack;
extern int non_local_class_fixup_depth;
extern void* pack_expansion_stack;
extern void* call_op_to_lambda_map;
// The STDC pragma states (two bits each) that every non-file scope restores at its pop.
extern unsigned curr_fp_contract_state;
extern unsigned curr_fenv_access_state;
extern unsigned curr_cx_limited_range_state;
// The expression parser's stack (expr_stack, the IL's), cut by function bodies and instantiations.
// The object lifetime declarations are attached to (C++).
extern an_object_lifetime* curr_object_lifetime;

// Pushes one entry; the IL scope the entry has afterwards (null when none).
a_scope* push_scope_full(a_scope_kind_t kind, int number, a_type* assoc_type, a_routine* assoc_routine,
                         a_namespace* assoc_namespace, a_symbol* assoc_symbol,
                         a_symbol* template_symbol, a_template_arg* template_args,
                         a_template_decl_info* decl_info, an_object_lifetime* lifetime,
                         a_scope* il_scope, a_scope_pointers_block* pointers_block, unsigned options);

// Whether the routine is a member of a lambda's closure class; *closure (when given) is that
// class, or null.
bool parent_is_lambda_closure(a_routine* routine, a_type** closure);

// The IL scope of the entry at the depth (ensure_il_scope_exists).
a_scope* ensure_entry_il_scope(int depth);

// The current values of the scope globals.
void take_scope_globals_snapshot(a_scope_globals_snapshot* s);
int scope_globals_snapshots_equal(const a_scope_globals_snapshot* a,
                                  const a_scope_globals_snapshot* b);

void scope_stk_one_time_init();
void scope_stk_init();
void scope_stk_trans_unit_init();

#endif
