// Copying constants: the field copy, the deep copy across regions, and the repairs a copy needs
// when it lands in file-scope memory but still points into a function's region.
#ifndef VYQ_QVT_IL_IL_CONST_COPY_H
#define VYQ_QVT_IL_IL_CONST_COPY_H

#include "qvt/il/il_constant.h"

// Every field, then no list link and no marks of the source's list membership.
void copy_constant(const a_constant* src, a_constant* dst);
// Whether c refers, directly or through its parts, to an entry outside file-scope memory.
int has_non_file_scope_ref(const a_constant* c);
// Copy flags.
enum : unsigned {
    ccpf_drop_expr = 0x1,
    ccpf_shared = 0x20,
    ccpf_string_as_variable = 0x40,
    ccpf_not_new = 0x100,
    ccpf_drop_expr_2 = 0x200,
    ccpf_keep_lowering_bit = 0x400,
    ccpf_force = 0x800,
};
// The copy flag bit of a constant copied with its expression trees.
constexpr unsigned cf_copied_with_trees = 1u << 0;

// A deep copy: owned constants once each, in dst (or a new constant, or with ccpf_shared the
// shared one).
a_constant* copy_constant_full(const a_constant* src, a_constant* dst, unsigned copy_flags);
a_constant* copy_unshared_constant(const a_constant* c);
a_constant* alloc_unshared_constant_full(const a_constant* c, int keep_lowering_bit, int shallow_only);
a_constant* alloc_unshared_constant(const a_constant* c);
a_constant* alloc_unshared_constant_in_region(const a_constant* c, int in_file_scope);
a_subobject_path* copy_subobject_path(const a_subobject_path* path);
// A file-scope constant loses what points into function memory.
a_constant* fix_memory_region_problems_in_copied_constant(a_constant* c);

// ---- Sharing -------------------------------------------------------------------------------
constexpr unsigned shareable_constants_table_size = 2039;
constexpr unsigned function_shareable_constants_table_size = 31;
extern a_constant** shareable_constants_table; // per translation unit
struct a_function_shareable_constants_table {
    unsigned long word;
    a_constant* chains[function_shareable_constants_table_size];
};

int constant_is_shareable(const a_constant* c);
// The one shared constant equal to c (c itself is left alone), or an unshared copy.
a_constant* alloc_shareable_constant(const a_constant* c);
// The one file-scope string constant of the text (for the front end's own strings).
a_constant* shareable_fs_string_constant(const char* text);
// A named constant gets an expression node for its value when it has none.
void add_backing_expression_for_named_constant(a_constant* c);
void empty_shareable_constants_table();
void empty_func_shareable_constants_table();
// Per translation unit and process: the table, the free remap entries.
void il_const_copy_one_time_init();
void il_const_copy_trans_unit_init();
void il_const_copy_init();

#endif
