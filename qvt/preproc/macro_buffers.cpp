// Macro buffers, text maps and invocation records. A buffer that grows is copied to a new block
// and every pointer into the old one is moved by the one fix-up routine below, which knows every
// holder of such pointers; nothing else keeps a place across a growth.
#include "qvt/preproc/macro_buffers.h"

#include <cstdint>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

#ifndef VYQ_PP_LEAST_BUFFERS
#define VYQ_PP_LEAST_BUFFERS 0
#endif

char* macro_buffer = nullptr;
char* after_end_of_macro_buffer = nullptr;
char* next_avail_in_macro_buffer = nullptr;
char* macro_buffer_region_in_progress = nullptr;
a_macro_text_map macro_text_map;
int macro_buffers_at_least_size = VYQ_PP_LEAST_BUFFERS;

a_registered_pointer* registered_pointers = nullptr;
a_macro_arg* avail_macro_args = nullptr;
a_macro_arg* macro_arg_list = nullptr;
a_macro_arg* end_of_macro_arg_list = nullptr;
a_text_map_position_tracker* active_text_map_position_trackers = nullptr;

a_macro_invocation_record_block* last_macro_invocation_record_block = nullptr;
unsigned num_macro_invocation_records = 0;
unsigned max_macro_invocation_depth = 0;
unsigned depth_of_curr_macro_invocation_record = 0;

static size_t initial_size(size_t normal)
{
    return macro_buffers_at_least_size ? 1 : normal;
}

// The size a buffer of size bytes, used of them in use, grows to for needed more.
static size_t grown_size(size_t size, size_t used, size_t needed)
{
    if (needed > SIZE_MAX / 4 || used > SIZE_MAX / 4 || size > SIZE_MAX / 4) {
        catastrophe(ec_requested_size_too_large);
    }
    size_t want = needed + needed / 10 + used;
    size_t shortfall = want > size ? want - size : 0;
    return size + (shortfall > size ? shortfall : size);
}

// ---- The one fix-up routine ------------------------------------------------------------------

void adjust_curr_source_line_structure_after_realloc(const char* old_start, const char* old_end, char* new_start)
{
    VYQ_CHECK(old_start != nullptr, "buffer moved from a null start");
    if (old_start == new_start) {
        return;
    }
    // The old block may be gone: its places are compared and moved as integers.
    const uintptr_t lo = (uintptr_t)old_start;
    const uintptr_t hi = (uintptr_t)old_end;
    auto in_range = [&](const char* p) { return p != nullptr && (uintptr_t)p >= lo && (uintptr_t)p <= hi; };
    auto moved = [&](char* p) -> char* { return in_range(p) ? new_start + ((uintptr_t)p - lo) : p; };
    curr_char_loc = moved(curr_char_loc);
    start_of_curr_token = moved(start_of_curr_token);
    end_of_curr_token = moved(end_of_curr_token);
    delete_source_from_loc = moved(delete_source_from_loc);
    arg_get_token_start_of_curr_token = moved(arg_get_token_start_of_curr_token);
    macro_buffer_region_in_progress = moved(macro_buffer_region_in_progress);
    for (an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        m->place = moved(m->place);
    }
    for (size_t i = 0; i < logical_char_info_entries_used; ++i) {
        logical_char_info[i] = moved(logical_char_info[i]);
    }
    for (a_source_line_modif* m = source_line_modif_list; m != nullptr; m = m->next) {
        if (in_range(m->place)) {
            // Hashed by address: the record changes bucket.
            rem_source_line_modif_from_hash_table(m);
            m->place = moved(m->place);
            add_source_line_modif_to_hash_table(m);
        }
        // A pure deletion's text is outside every buffer; its end lies before its start.
        if (m->text_end >= m->text_start) {
            m->text_start = moved(m->text_start);
            m->text_end = moved(m->text_end);
        }
        m->traditional_place = moved(m->traditional_place);
        for (a_concatenation_record* c = m->concatenations; c != nullptr; c = c->next) {
            c->place = moved(const_cast<char*>(c->place));
        }
    }
    for (a_macro_arg* a = macro_arg_list; a != nullptr; a = a->next) {
        a->resume_place = moved(a->resume_place);
    }
    for (a_registered_pointer* r = registered_pointers; r != nullptr; r = r->next) {
        *r->address = moved(*r->address);
    }
}

// A copy of the bytes in use in a larger block; the old block is freed and every pointer moved.
static char* move_buffer(char* old, size_t old_size, size_t used, size_t new_size)
{
    char* block = static_cast<char*>(alloc_general(new_size));
    if (used > 0) {
        memcpy(block, old, used);
    }
    if (old != nullptr) {
        free_general(old, old_size);
        adjust_curr_source_line_structure_after_realloc(old, old + old_size - 1, block);
    }
    return block;
}

// ---- The macro buffer ------------------------------------------------------------------------

void expand_macro_buffer(size_t needed)
{
    size_t size = (size_t)(after_end_of_macro_buffer - macro_buffer);
    size_t used = (size_t)(next_avail_in_macro_buffer - macro_buffer);
    if (needed <= size - used) {
        return;
    }
    // VYQ_PENDING("macro buffer compaction"): deleted text is reclaimed when the buffer is next
    // emptied (each invocation outside expansions), not by compacting it; the buffer only grows.
    size_t new_size = grown_size(size, used, needed);
    char* block = move_buffer(macro_buffer, size + 1, used, new_size + 1);
    macro_buffer = block;
    after_end_of_macro_buffer = block + new_size;
    next_avail_in_macro_buffer = block + used;
    VYQ_CHECK(needed <= new_size - used, "macro buffer still too small");
}

void reset_macro_buffer()
{
    next_avail_in_macro_buffer = macro_buffer;
    macro_text_map.count = 0;
}

void begin_macro_buffer_region()
{
    VYQ_CHECK(macro_buffer_region_in_progress == nullptr, "second open macro buffer region");
    macro_buffer_region_in_progress = next_avail_in_macro_buffer;
}

void end_macro_buffer_region()
{
    macro_buffer_region_in_progress = nullptr;
}

void register_pointer(a_registered_pointer* record, char** address)
{
    record->address = address;
    record->next = registered_pointers;
    registered_pointers = record;
}

// ---- Arguments -------------------------------------------------------------------------------

a_macro_arg* alloc_macro_arg()
{
    a_macro_arg* a = avail_macro_args;
    if (a != nullptr) {
        avail_macro_args = a->next;
        a->raw_map.count = 0;
        a->expanded_map.count = 0;
    } else {
        a = static_cast<a_macro_arg*>(alloc_general(sizeof(a_macro_arg)));
        memset(a, 0, sizeof *a);
        a->raw_capacity = initial_size(400);
        a->raw_text = static_cast<char*>(alloc_general(a->raw_capacity + 1));
        a->expanded_capacity = initial_size(800);
        a->expanded_text = static_cast<char*>(alloc_general(a->expanded_capacity + 1));
        init_macro_text_map(initial_size(10), &a->raw_map, 1);
        init_macro_text_map(initial_size(10), &a->expanded_map, 1);
    }
    a->next = nullptr;
    a->raw_length = 0;
    a->expanded_length = 0;
    a->resume_place = nullptr;
    a->exited_modif = nullptr;
    a->raw_length_at_exit = 0;
    a->comma_position = null_source_position;
    return a;
}

void free_macro_arg(a_macro_arg* arg)
{
    arg->next = avail_macro_args;
    avail_macro_args = arg;
}

void expand_arg_raw_text(size_t needed, a_macro_arg* arg)
{
    if (needed <= arg->raw_capacity - arg->raw_length) {
        return;
    }
    size_t new_size = grown_size(arg->raw_capacity, arg->raw_length, needed);
    arg->raw_text = move_buffer(arg->raw_text, arg->raw_capacity + 1, arg->raw_length, new_size + 1);
    arg->raw_capacity = new_size;
}

void expand_arg_expanded_text(size_t needed, a_macro_arg* arg)
{
    if (needed <= arg->expanded_capacity - arg->expanded_length) {
        return;
    }
    size_t new_size = grown_size(arg->expanded_capacity, arg->expanded_length, needed);
    arg->expanded_text =
        move_buffer(arg->expanded_text, arg->expanded_capacity + 1, arg->expanded_length, new_size + 1);
    arg->expanded_capacity = new_size;
}

// ---- Text maps -------------------------------------------------------------------------------

void init_macro_text_map(size_t capacity, a_macro_text_map* map, int may_grow)
{
    map->capacity = capacity;
    map->count = 0;
    map->may_grow = may_grow;
    if (capacity == 0) {
        map->entries = nullptr;
    } else if (may_grow) {
        map->entries = static_cast<a_macro_text_map_entry*>(alloc_resizable_buffer(capacity * sizeof(a_macro_text_map_entry)));
    } else {
        map->entries = static_cast<a_macro_text_map_entry*>(alloc_fe(capacity * sizeof(a_macro_text_map_entry)));
    }
}

void ensure_avail_text_map_entries(a_macro_text_map* map, size_t n)
{
    if (map->count + n <= map->capacity) {
        return;
    }
    VYQ_CHECK(map->may_grow, "text map may not grow");
    unsigned long long capacity = map->capacity * 2;
    if (capacity < map->count + n) {
        capacity = map->count + n;
    }
    if (capacity > SIZE_MAX / sizeof(a_macro_text_map_entry)) {
        catastrophe(ec_requested_size_too_large);
    }
    a_macro_text_map_entry* old = map->entries;
    map->entries = static_cast<a_macro_text_map_entry*>(
        realloc_buffer(old, map->capacity * sizeof(a_macro_text_map_entry), capacity * sizeof(a_macro_text_map_entry)));
    if (map == &macro_text_map && old != nullptr && old != map->entries) {
        // The slices of the expansions' modifications point into the old array.
        const uintptr_t lo = (uintptr_t)old;
        const uintptr_t hi = lo + map->capacity * sizeof(a_macro_text_map_entry);
        for (a_source_line_modif* m = source_line_modif_list; m != nullptr; m = m->next) {
            uintptr_t p = (uintptr_t)m->text_map.entries;
            if (p >= lo && p < hi) {
                m->text_map.entries = map->entries + (p - lo) / sizeof(a_macro_text_map_entry);
            }
        }
    }
    map->capacity = capacity;
}

void add_entry_to_macro_text_map(a_macro_text_map* map, unsigned long long offset, unsigned seq,
                                 unsigned short column, unsigned invocation)
{
    ensure_avail_text_map_entries(map, 1);
    a_macro_text_map_entry* e = &map->entries[map->count++];
    e->offset = offset;
    e->seq = seq;
    e->column = column;
    e->invocation = invocation;
}

void clone_macro_text_map_entries(const a_macro_text_map* source, unsigned long long source_offset,
                                  unsigned long long length, a_macro_text_map* target,
                                  unsigned long long target_offset, unsigned invocation)
{
    VYQ_CHECK(source->count >= 2, "clone map: offset not found");
    // The target may be the global map that also holds the source slice: copy what is needed
    // before the target can move.
    size_t lo = 0;
    size_t hi = (size_t)source->count - 1;
    size_t found = hi;
    // Text before the first entry (an escape before the first token) belongs to it.
    const int before_first = source_offset < source->entries[0].offset;
    if (before_first) {
        found = 0;
        hi = 0;
    }
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int order = compare_macro_text_map_entry_with_offset(&source_offset, &source->entries[mid]);
        if (order == 0) {
            found = mid;
            break;
        }
        if (order < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    VYQ_CHECK(found < source->count - 1, "clone map: offset not found");
    size_t last = found + 1;
    while (last < source->count && source->entries[last].offset < source_offset + length) {
        ++last;
    }
    VYQ_CHECK(last < source->count || length == 0, "map entry pointer past end of entries");
    size_t n = last - found;
    ensure_avail_text_map_entries(target, n);
    // After the growth: the source may have been the target's own array.
    const a_macro_text_map_entry* entries = source == target ? target->entries : source->entries;
    const a_macro_text_map_entry& first = entries[found];
    unsigned short column = first.column;
    if (first.seq != 0 && !before_first) {
        column = (unsigned short)(column + (source_offset - first.offset));
    }
    add_entry_to_macro_text_map(target, target_offset, first.seq, column,
                                invocation != 0 ? invocation : first.invocation);
    for (size_t i = found + 1; i < last; ++i) {
        const a_macro_text_map_entry& e = entries[i];
        add_entry_to_macro_text_map(target, e.offset - source_offset + target_offset, e.seq, e.column,
                                    invocation != 0 ? invocation : e.invocation);
    }
}

void init_text_map_position_tracker(a_text_map_position_tracker* tracker, a_macro_text_map* target,
                                    unsigned invocation)
{
    tracker->target = target;
    tracker->invocation = invocation;
    tracker->next = active_text_map_position_trackers;
    active_text_map_position_trackers = tracker;
}

// Each token gets the entry of its own start: where it stands in the line, or, in generated
// text, where that text came from. Runs of tokens are not merged; the map is a little longer and
// every token maps exactly.
void add_token_to_macro_text_map(a_text_map_position_tracker* tracker, unsigned long long target_offset)
{
    a_source_position pos;
    if (start_of_curr_token != nullptr) {
        conv_line_loc_to_source_pos(start_of_curr_token, &pos);
    } else {
        pos = pos_curr_token;
    }
    unsigned seq = pos.seq;
    unsigned short column = pos.column;
    if (pos.alt_seq != 0 && (pos.alt_seq != pos.seq || pos.alt_column != pos.column)) {
        seq = pos.alt_seq;
        column = pos.alt_column;
    }
    a_macro_text_map* map = tracker->target;
    if (map->count > 0) {
        a_macro_text_map_entry& last = map->entries[map->count - 1];
        if (last.offset == target_offset) {
            // Nothing was written for the previous token: this one takes its place.
            --map->count;
        }
    }
    add_entry_to_macro_text_map(map, target_offset, seq, column,
                                tracker->invocation != 0 ? tracker->invocation : pos.macro_invocation);
}

void terminate_macro_text_map(a_text_map_position_tracker* tracker, unsigned long long final_offset)
{
    VYQ_CHECK(active_text_map_position_trackers == tracker, "tracker not on top of the stack");
    a_macro_text_map* map = tracker->target;
    if (map->count > 0 && map->entries[map->count - 1].offset >= final_offset) {
        --map->count; // a token that wrote nothing at the end
    }
    add_entry_to_macro_text_map(map, final_offset, 0, 0, 0);
    active_text_map_position_trackers = tracker->next;
}

// ---- Invocation records ----------------------------------------------------------------------

unsigned register_macro_invocation(unsigned enclosing, unsigned depth, const a_macro_def* def,
                                   const a_source_position* position, a_macro_invocation_record** record)
{
    if (num_macro_invocation_records == 0) {
        num_macro_invocation_records = 1; // index 0 is never used
    }
    auto slot = [&]() -> a_macro_invocation_record* {
        a_macro_invocation_record_block* b = last_macro_invocation_record_block;
        if (b == nullptr || num_macro_invocation_records - (unsigned)b->first_index >= macro_invocation_records_per_block) {
            a_macro_invocation_record_block* n = alloc_macro_invocation_record_block();
            n->first_index = (int)(b == nullptr ? 0 : num_macro_invocation_records);
            n->prev = b;
            if (b != nullptr) {
                b->next = n;
            }
            last_macro_invocation_record_block = n;
            b = n;
        }
        return &b->records[num_macro_invocation_records++ - (unsigned)b->first_index];
    };
    if (depth_of_curr_macro_invocation_record != 0 && depth + 1 < depth_of_curr_macro_invocation_record) {
        a_macro_invocation_record* change = slot();
        change->enclosing = (int)depth - (int)depth_of_curr_macro_invocation_record;
        change->macro = nullptr;
        change->seq = 0;
        change->column = 0;
    }
    unsigned index = num_macro_invocation_records;
    a_macro_invocation_record* r = slot();
    r->enclosing = (int)enclosing;
    r->macro = def != nullptr ? def->il_macro : nullptr;
    r->seq = position->seq;
    r->column = position->column;
    if (depth > max_macro_invocation_depth) {
        max_macro_invocation_depth = depth;
    }
    depth_of_curr_macro_invocation_record = depth;
    if (record != nullptr) {
        *record = r;
    }
    return index;
}

a_macro_invocation_record* macro_invocation_record_at_index(unsigned int index)
{
    if (index == 0 || index >= num_macro_invocation_records) {
        return nullptr;
    }
    a_macro_invocation_record_block* b = last_macro_invocation_record_block;
    while (b != nullptr && (unsigned)b->first_index > index) {
        b = b->prev;
    }
    return b == nullptr ? nullptr : &b->records[index - (unsigned)b->first_index];
}

const char* macro_invocation_record_name(const a_macro_invocation_record* record)
{
    if (record->macro == nullptr) {
        return nullptr;
    }
    return record->macro->source_corresp.name;
}

// The balanced tree of the blocks holding [lo, hi).
static a_macro_invocation_record_block* create_macro_inv_record_tree(unsigned lo, unsigned hi)
{
    unsigned n = (hi - lo + macro_invocation_records_per_block - 1) / macro_invocation_records_per_block;
    if (n == 0) {
        return nullptr;
    }
    unsigned middle_first = lo + (n / 2) * macro_invocation_records_per_block;
    a_macro_invocation_record_block* b = last_macro_invocation_record_block;
    while (b != nullptr && (unsigned)b->first_index > middle_first) {
        b = b->prev;
    }
    VYQ_CHECK(b != nullptr, "invocation record tree: no block");
    b->left = n / 2 > 0 ? create_macro_inv_record_tree(lo, (unsigned)b->first_index) : nullptr;
    b->right = n / 2 + 1 < n && b->next != nullptr ? create_macro_inv_record_tree((unsigned)b->next->first_index, hi)
                                                   : nullptr;
    return b;
}

void copy_macro_invocation_tree_to_il()
{
    il_header.num_macro_invocation_records = num_macro_invocation_records;
    il_header.max_macro_invocation_depth = max_macro_invocation_depth;
    il_header.macro_invocation_tree = create_macro_inv_record_tree(0, num_macro_invocation_records);
}

// ---- Lifecycle -------------------------------------------------------------------------------

void macro_buffers_one_time_init()
{
    size_t size = initial_size(4000);
    macro_buffer = static_cast<char*>(alloc_general(size + 1));
    after_end_of_macro_buffer = macro_buffer + size;
    next_avail_in_macro_buffer = macro_buffer;
    init_macro_text_map(initial_size(500), &macro_text_map, 1);
    avail_macro_args = nullptr;
    macro_arg_list = nullptr;
    end_of_macro_arg_list = nullptr;
    registered_pointers = nullptr;
    macro_buffer_region_in_progress = nullptr;
    active_text_map_position_trackers = nullptr;
}

void macro_buffers_trans_unit_init()
{
    last_macro_invocation_record_block = nullptr;
    num_macro_invocation_records = 0;
    max_macro_invocation_depth = 0;
    depth_of_curr_macro_invocation_record = 0;
}
