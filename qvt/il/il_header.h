// The IL header of a translation unit: what the memory manager keeps in it (the first scope of
// each memory region, the function-definition table) and the flags the command line writes.
#ifndef VYQ_QVT_IL_IL_HEADER_H
#define VYQ_QVT_IL_IL_HEADER_H

struct a_scope;
struct a_source_file;
struct a_seq_number_lookup_entry;
struct a_scope_orphaned_list_header;
struct a_macro;
struct a_macro_invocation_record_block;

// One function definition: the scope of its body and the memory region that holds it.
struct a_function_def_entry {
    a_scope* scope;
    int region_number;
};

struct an_il_header {
    // The top-level source files, the primary source file first.
    a_source_file* source_files;
    // Every sequence-number lookup entry in the order made, and their number.
    a_seq_number_lookup_entry* seq_number_lookup_entries;
    unsigned long num_seq_number_lookup_entries;
    // Indexed by region number: the first scope made in each region, null when none.
    a_scope** region_scopes;
    int region_scopes_size; // elements allocated
    // Indexed by function-definition number (0 is never handed out).
    a_function_def_entry* function_defs;
    int function_defs_size; // elements allocated
    // The entity lists of function scopes that file-scope walks must still reach.
    a_scope_orphaned_list_header* scope_orphaned_lists;
    // The macro definitions and #undefs, in order.
    a_macro* macros;
    a_macro* last_macro;
    // Written by the command line.
    unsigned char short_enums;
    unsigned char nocommon_tentative_definitions;
    unsigned char gnu_c89_inlining;
    // Written by the front end's start-up from the language settings, for the passes that read
    // the IL without them.
    unsigned char C_dialect;     // as the front end's C_dialect: 0 C, 1 old C, 2 C++
    unsigned char il_is_c_level; // the source is not C++ (set again when lowering makes it C)
    unsigned char old_style_c;
    int std_version;
    unsigned char plain_chars_are_signed;
    unsigned char enum_type_is_integral;
    unsigned default_max_member_alignment;
    unsigned char gcc_mode;
    unsigned char gpp_mode;
    unsigned char clang_mode;
    unsigned long long gnu_version;
    unsigned long long clang_version;
    unsigned char prototype_instantiations_in_il;
    unsigned char all_template_info_in_il;
    unsigned char nonclass_prototype_instantiations_in_il;
    // The primary source file, recorded when the unit's input is opened.
    a_source_file* primary_source_file;
    // The unit's macro invocation records: their count, the deepest nesting, and the root of
    // the balanced tree of their blocks (stored at wrap-up).
    unsigned num_macro_invocation_records;
    unsigned max_macro_invocation_depth;
    a_macro_invocation_record_block* macro_invocation_tree;
};

extern an_il_header il_header;

// The entry prefix sizes of the current translation unit; called whenever it changes.
void compute_il_prefix_size();

#endif
