// IL entries in memory regions: the prefix written in front of each entry, the choice of region,
// the region switches, the free lists' life per translation unit and the temporary text buffer.
#include "qvt/il/il_entry.h"

#include <cstring>

#include "qvt/control/fe_settings.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_parent.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"

int file_scope_region_number;
int curr_il_region_number;
int initial_value_for_il_lowering_flag;
int file_scope_entry_prefix_size = 16;
int file_scope_entry_prefix_alignment_offset;
int non_file_scope_entry_prefix_size = 8;
int non_file_scope_entry_prefix_alignment_offset;

a_source_correspondence def_source_corresp;
unsigned char default_routine_name_linkage;

a_param_type* avail_param_types;
a_template_arg* avail_template_args;
a_constant* available_local_constants;
an_expr_node* avail_fs_nodes;
a_constant_list_entry* avail_constant_list_entries;
unsigned long local_constants_in_use;

char* temp_text_buffer;
unsigned long size_temp_text_buffer;
unsigned long pos_in_temp_text_buffer;

// What a precompiled header saves of this module: the four per-unit free lists.
static a_pch_saved_variable il_alloc_pch_saved_variables[] = {
    {&avail_template_args, sizeof(avail_template_args), 0},
    {&available_local_constants, sizeof(available_local_constants), 0},
    {&avail_fs_nodes, sizeof(avail_fs_nodes), 0},
    {&avail_constant_list_entries, sizeof(avail_constant_list_entries), 0},
    {nullptr, 0, 0},
};

void** il_entry_orphan_link(void* entry)
{
    VYQ_CHECK(il_entry_is_file_scope(entry), "orphan link of a non-file-scope entry");
    return std::launder(reinterpret_cast<void**>(static_cast<char*>(entry) - 16));
}

void** il_entry_counterpart(void* entry)
{
    VYQ_CHECK((il_entry_flags(entry) & (ilpf_file_scope | ilpf_secondary)) ==
                  (ilpf_file_scope | ilpf_secondary),
              "counterpart of a primary-unit entry");
    return std::launder(reinterpret_cast<void**>(static_cast<char*>(entry) - 24));
}

unsigned il_entry_allocation_flags(int file_scope)
{
    unsigned flags = 0;
    if (file_scope)
        flags |= ilpf_file_scope;
    if (!is_primary_translation_unit)
        flags |= ilpf_secondary;
    if (initial_value_for_il_lowering_flag & 1)
        flags |= ilpf_lowering;
    return flags;
}

// Writes the prefix at the start of mem and returns the entry after it.
static void* place_entry(void* mem, int file_scope)
{
    char* p = static_cast<char*>(mem);
    if (file_scope) {
        if (!is_primary_translation_unit) {
            new (p) void*(nullptr); // the counterpart
            p += sizeof(void*);
        }
        new (p) void*(nullptr); // the orphan link
        p += sizeof(void*);
    }
    // Bits 26-0 carry no meaning; they are written 0 rather than left as found, so that no bit of
    // uncleared region memory is ever read.
    new (p) an_il_prefix_flag_slot{il_entry_allocation_flags(file_scope), 0};
    return p + sizeof(an_il_prefix_flag_slot);
}

static void* alloc_il_in_region(int region, size_t size)
{
    char* mem = static_cast<char*>(alloc_in_region(region, size + file_scope_entry_prefix_size));
    return place_entry(mem + file_scope_entry_prefix_alignment_offset, 1);
}

void* alloc_il(size_t size)
{
    return alloc_il_in_region(file_scope_region_number, size);
}

// The prefix sizes of the primary and of a secondary unit.
static void set_prefix_sizes(int primary)
{
    file_scope_entry_prefix_size = primary ? 16 : 24;
    file_scope_entry_prefix_alignment_offset = 0;
    if (primary) {
        non_file_scope_entry_prefix_size = 8;
        non_file_scope_entry_prefix_alignment_offset = 0;
    }
}

void* alloc_primary_file_scope_il(size_t size)
{
    int was_primary = is_primary_translation_unit;
    is_primary_translation_unit = 1;
    if (!was_primary)
        set_prefix_sizes(1);
    void* entry = alloc_il_in_region(primary_file_scope_region, size);
    is_primary_translation_unit = was_primary;
    if (!was_primary)
        set_prefix_sizes(0);
    return entry;
}

void* alloc_cil(size_t size)
{
    if (curr_il_region_number == file_scope_region_number)
        return alloc_il(size);
    char* mem = static_cast<char*>(alloc_in_region(curr_il_region_number, size + non_file_scope_entry_prefix_size));
    return place_entry(mem + non_file_scope_entry_prefix_alignment_offset, 0);
}

// The secondary unit an entity without a symbol belongs to.
static a_translation_unit* secondary_unit_of(const a_source_correspondence* entity)
{
    if (entity->symbol != nullptr)
        return trans_unit_for_source_corresp(entity);
    if (curr_translation_unit == translation_units)
        return translation_units->next;
    return curr_translation_unit;
}

void* alloc_in_same_region_as(const a_source_correspondence* entity, size_t size)
{
    if (entity == nullptr)
        return alloc_il(size);
    unsigned flags = il_entry_flags(entity);
    if (!(flags & ilpf_file_scope))
        return alloc_cil(size);
    if (!(flags & ilpf_secondary))
        return alloc_primary_file_scope_il(size);
    VYQ_CHECK(in_front_end, "secondary-unit entry outside front end");
    a_translation_unit* tu = secondary_unit_of(entity);
    VYQ_CHECK(tu != nullptr && tu != translation_units, "secondary entity of the primary unit");
    int was_primary = is_primary_translation_unit;
    is_primary_translation_unit = 0;
    if (was_primary)
        set_prefix_sizes(0);
    void* entry = alloc_il_in_region(tu->region_number, size);
    is_primary_translation_unit = was_primary;
    if (was_primary)
        set_prefix_sizes(1);
    return entry;
}

void* alloc_text_of_string_literal(size_t size)
{
    return alloc_il(size);
}

static char* alloc_string_in_region(int region, size_t size)
{
    if (region == fe_memory_region)
        return static_cast<char*>(alloc_fe(size));
    if (region == general_memory_region)
        return static_cast<char*>(alloc_general(size));
    VYQ_CHECK(region == file_scope_region_number, "copy_string_to_region: bad region");
    return static_cast<char*>(alloc_il(size));
}

char* copy_string_to_region(int region, const char* text)
{
    size_t n = strlen(text);
    char* s = alloc_string_in_region(region, n + 1);
    memcpy(s, text, n + 1);
    return s;
}

char* copy_string_of_length_to_region(int region, const char* text, size_t length)
{
    char* s = alloc_string_in_region(region, length + 1);
    size_t n = strnlen(text, length);
    memcpy(s, text, n);
    memset(s + n, 0, length + 1 - n);
    return s;
}

a_scope_orphaned_list_header* alloc_scope_orphaned_list_header(a_routine* routine, int scope_number)
{
    auto* h = new_fs_entry<a_scope_orphaned_list_header>();
    h->routine = routine;
    h->scope_number = scope_number;
    return h;
}

// ---- Region switches -----------------------------------------------------------------------

void switch_il_region(int region)
{
    curr_il_region_number = region;
}

static void switch_to_region(int region, int* saved_region)
{
    if (curr_il_region_number == region) {
        *saved_region = 0;
        return;
    }
    *saved_region = curr_il_region_number;
    curr_il_region_number = region;
}

void switch_to_file_scope_region(int* saved_region)
{
    switch_to_region(file_scope_region_number, saved_region);
}

void switch_to_scope_region(int depth, int* saved_region)
{
    VYQ_CHECK(depth >= 0 && depth <= depth_scope_stack, "switch_to_scope_region: bad depth");
    switch_to_region(scope_stack[depth].region_number, saved_region);
}

void switch_back_to_original_region(int saved_region)
{
    if (saved_region != 0)
        curr_il_region_number = saved_region;
}

// ---- Initialisation ------------------------------------------------------------------------

void init_source_corresp(a_source_correspondence* sc)
{
    *sc = def_source_corresp;
    sc->module_entity = curr_module_entity;
}

void il_alloc_one_time_init()
{
    def_source_corresp = a_source_correspondence{};
    def_source_corresp.position = null_source_position;
    def_source_corresp.flags = scf_referenced;
    default_routine_name_linkage = C_dialect == C_dialect_cplusplus ? 2 : 3;
    if (precompiled_header_processing_required)
        register_pch_saved_variables(il_alloc_pch_saved_variables);
    f_register_trans_unit_variable(&file_scope_entry_prefix_size, sizeof(file_scope_entry_prefix_size), 0);
    f_register_trans_unit_variable(&avail_template_args, sizeof(avail_template_args), 0);
    f_register_trans_unit_variable(&available_local_constants, sizeof(available_local_constants), 0);
    f_register_trans_unit_variable(&avail_fs_nodes, sizeof(avail_fs_nodes), 0);
    f_register_trans_unit_variable(&avail_constant_list_entries, sizeof(avail_constant_list_entries), 0);
    f_register_trans_unit_variable(&file_scope_entry_prefix_alignment_offset,
                                   sizeof(file_scope_entry_prefix_alignment_offset), 0);
}

void compute_il_prefix_size()
{
    set_prefix_sizes(is_primary_translation_unit);
}

void il_alloc_trans_unit_init()
{
    avail_template_args = nullptr;
    available_local_constants = nullptr;
    avail_fs_nodes = nullptr;
    avail_constant_list_entries = nullptr;
}

void il_alloc_init()
{
    available_local_constants = nullptr;
    local_constants_in_use = 0;
}

// ---- The temporary text buffer -------------------------------------------------------------

static void grow_temp_text_buffer(unsigned long needed)
{
    unsigned long size = size_temp_text_buffer + 2000;
    if (needed > size)
        size = needed;
    temp_text_buffer = static_cast<char*>(realloc_buffer(temp_text_buffer, size_temp_text_buffer, size));
    size_temp_text_buffer = size;
}

void expand_temp_text_buffer(unsigned long size)
{
    grow_temp_text_buffer(size);
}

void put_str_to_temp_text_buffer(const char* text)
{
    unsigned long n = strlen(text);
    if (pos_in_temp_text_buffer + n + 1 > size_temp_text_buffer)
        grow_temp_text_buffer(pos_in_temp_text_buffer + n + 1);
    memcpy(temp_text_buffer + pos_in_temp_text_buffer, text, n + 1);
    pos_in_temp_text_buffer += n;
}

void put_ch_to_temp_text_buffer(char c)
{
    if (pos_in_temp_text_buffer + 1 > size_temp_text_buffer)
        grow_temp_text_buffer(pos_in_temp_text_buffer + 1);
    temp_text_buffer[pos_in_temp_text_buffer++] = c;
}

// ---- Source positions ----------------------------------------------------------------------

int compare_source_positions(const a_source_position* a, const a_source_position* b)
{
    if (a->seq != b->seq)
        return a->seq < b->seq ? -1 : 1;
    if (a->column != b->column)
        return a->column < b->column ? -1 : 1;
    return 0;
}
