// IL entries: the hidden prefix in front of every entry, the entry kinds and their sizes, the
// memory region each entry goes to, the common header of named entities and the region switches.
#ifndef VYQ_QVT_IL_IL_ENTRY_H
#define VYQ_QVT_IL_IL_ENTRY_H

#include <cstddef>
#include <new>

#include "qvt/il/il_seq.h"

struct a_symbol;
struct a_trans_unit_corresp;
struct a_scope;
struct a_routine;
struct a_module_entity;
struct a_name_qualifier;
struct an_attribute;
struct a_constant;
struct a_param_type;
struct a_template_arg;
struct an_expr_node;
struct a_constant_list_entry;
struct a_type;
struct a_variable;
struct a_namespace;

enum an_il_entry_kind : unsigned char {
#define IL_ENTRY_KIND(e, name, size) e,
#include "qvt/il/il_entry_kinds.def"
#undef IL_ENTRY_KIND
    iek_last // no entry: the end of every table by entry kind
};

// By kind, the entry's size without prefix; the element of iek_last is il_entry_table_end.
static_assert(iek_last == 81, "kinds 0 to 80, then the end");
extern const unsigned long sizeof_il_entry[iek_last + 1];
constexpr unsigned long il_entry_table_end = 9999;
extern const char* const il_entry_kind_names[iek_last];

// ---- The prefix ----------------------------------------------------------------------------
// The flag word is the 32 bits 8 bytes before every entry (its slot keeps the entry 8-byte
// aligned). A file-scope entry has the orphan link in the 8 bytes before that, and an entry of
// a secondary translation unit its counterpart in the 8 bytes before the link.
enum : unsigned {
    ilpf_file_scope = 1u << 31, // lives in file-scope memory
    ilpf_secondary = 1u << 30,  // belongs to a secondary translation unit (has a counterpart)
    ilpf_visited = 1u << 29,    // walk mark; its meaning flips from walk to walk
    ilpf_lowering = 1u << 28,   // made by the IL lowering
    ilpf_keep = 1u << 27,       // keep-in-IL mark
    ilpf_allocation_bits = 0xf8000000u,
};

struct an_il_prefix_flag_slot {
    unsigned flags;
    unsigned unused;
};
static_assert(sizeof(an_il_prefix_flag_slot) == 8);

inline an_il_prefix_flag_slot* il_entry_flag_slot(const void* entry)
{
    return std::launder(reinterpret_cast<an_il_prefix_flag_slot*>(
        const_cast<char*>(static_cast<const char*>(entry)) - sizeof(an_il_prefix_flag_slot)));
}
inline unsigned il_entry_flags(const void* entry)
{
    return il_entry_flag_slot(entry)->flags;
}
inline int il_entry_is_file_scope(const void* entry)
{
    return (il_entry_flags(entry) & ilpf_file_scope) != 0;
}
// The links exist only in file-scope entries (the counterpart only in secondary ones).
void** il_entry_orphan_link(void* entry);
void** il_entry_counterpart(void* entry);

// ---- Regions -------------------------------------------------------------------------------
extern int file_scope_region_number; // of the current translation unit
extern int curr_il_region_number;    // per translation unit
extern int initial_value_for_il_lowering_flag;
extern int file_scope_entry_prefix_size; // 16 in the primary unit, 24 in a secondary one
extern int file_scope_entry_prefix_alignment_offset;
extern int non_file_scope_entry_prefix_size;
extern int non_file_scope_entry_prefix_alignment_offset;
// The region every unit shares: the primary unit's file scope.
constexpr int primary_file_scope_region = 1;

// ---- The common header of named entities ---------------------------------------------------
enum : unsigned {
    scf_access_shift = 30, // 0 public, 1 protected, 2 private
    scf_referenced = 1u << 29,
    scf_needed = 1u << 27,
    scf_linkage_shift = 25, // 2 bits: 0 none, 1 internal, 2 C++, 3 C
    scf_function_scope = 1u << 23,
    scf_class_member = 1u << 21,
    scf_use_second_name = 1u << 20,
    scf_name_externalised = 1u << 9,
};

struct a_source_correspondence {
    a_symbol* symbol;
    const char* name;
    const char* second_name;
    a_trans_unit_corresp* trans_unit_corresp;
    a_scope* parent_scope;
    a_routine* enclosing_routine;
    a_module_entity* module_entity;
    a_source_position position;
    a_name_qualifier* name_qualifier;
    unsigned flags;       // the word's upper half: the scf_ bits
    unsigned lower_flags; // further flags of the entity
    an_attribute* attributes;
};
static_assert(sizeof(a_source_correspondence) == 12 * 8);
static_assert(offsetof(a_source_correspondence, module_entity) == 6 * 8);
static_assert(offsetof(a_source_correspondence, position) == 7 * 8);
static_assert(offsetof(a_source_correspondence, name_qualifier) == 9 * 8);
static_assert(offsetof(a_source_correspondence, flags) == 10 * 8);
static_assert(offsetof(a_source_correspondence, attributes) == 11 * 8);

// The header every allocator copies (then sets the module entity from curr_module_entity).
extern a_source_correspondence def_source_corresp;
// The name linkage of a new routine type: 3 (C) or 2 (C++).
extern unsigned char default_routine_name_linkage;
// def_source_corresp with the current module entity, into the entry's header.
void init_source_corresp(a_source_correspondence* sc);

// ---- Free lists ----------------------------------------------------------------------------
extern a_param_type* avail_param_types; // one for the process
extern a_template_arg* avail_template_args;
extern a_constant* available_local_constants;
extern an_expr_node* avail_fs_nodes;
extern a_constant_list_entry* avail_constant_list_entries;
extern unsigned long local_constants_in_use;

// ---- Allocation ----------------------------------------------------------------------------
// Sizes are without prefix; the memory is not cleared (the record's allocator sets every field).
void* alloc_il(size_t size);
void* alloc_primary_file_scope_il(size_t size);
// In the current region (alloc_il when that is the file scope).
void* alloc_cil(size_t size);
// In the memory of the entity (null: the file scope).
void* alloc_in_same_region_as(const a_source_correspondence* entity, size_t size);
void* alloc_text_of_string_literal(size_t size);
// A record of type T with every field zero, as a new entry of the file scope or of the current
// region; its allocator then writes the fields whose initial value is not zero.
template <typename T>
T* new_fs_entry()
{
    return new (alloc_il(sizeof(T))) T{};
}
template <typename T>
T* new_current_entry()
{
    return new (alloc_cil(sizeof(T))) T{};
}
// Bits 31-27 of the prefix of an entry made now, in file-scope memory or elsewhere.
unsigned il_entry_allocation_flags(int file_scope);
// Region 0 front-end memory, -1 the general heap, else the file-scope region. The length form
// stops early at a NUL of the text.
char* copy_string_to_region(int region, const char* text);
char* copy_string_of_length_to_region(int region, const char* text, size_t length);

struct a_scope_orphaned_list_header {
    a_scope_orphaned_list_header* next;
    a_routine* routine;
    int scope_number;
    int unused;
    a_type* types;
    a_variable* variables;
    a_namespace* namespaces;
};
a_scope_orphaned_list_header* alloc_scope_orphaned_list_header(a_routine* routine, int scope_number);

// ---- Region switches (a saved 0 restores nothing) ------------------------------------------
void switch_il_region(int region);
void switch_to_file_scope_region(int* saved_region);
void switch_to_scope_region(int depth, int* saved_region);
void switch_back_to_original_region(int saved_region);

// ---- Initialisation ------------------------------------------------------------------------
void il_alloc_one_time_init();
void il_alloc_trans_unit_init();
void il_alloc_init();

// ---- The temporary text buffer -------------------------------------------------------------
extern char* temp_text_buffer;
extern unsigned long size_temp_text_buffer;
extern unsigned long pos_in_temp_text_buffer;
void expand_temp_text_buffer(unsigned long size);
// Appends the text and its NUL; the position stops at the NUL, so the next text overwrites it.
void put_str_to_temp_text_buffer(const char* text);
void put_ch_to_temp_text_buffer(char c);

// ---- Source positions ----------------------------------------------------------------------
// By sequence number, then column; the macro-invocation half is not compared.
int compare_source_positions(const a_source_position* a, const a_source_position* b);

#endif
