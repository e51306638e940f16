// Where macro expansion writes: the macro buffer and the argument texts, the maps from generated
// text back to source positions, the fix-up of every pointer into a buffer that moves, and the
// records of macro invocations that diagnostics and the IL use.
#ifndef VYQ_QVT_PREPROC_MACRO_BUFFERS_H
#define VYQ_QVT_PREPROC_MACRO_BUFFERS_H

#include <cstddef>

#include "qvt/il/il_companion.h"
#include "qvt/il/il_seq.h"
#include "qvt/preproc/macro_text_map.h"

struct a_source_line_modif;
struct a_symbol;

// ---- The macro buffer ------------------------------------------------------------------------
// The texts of the line modifications made by expansions, each ended by the escape NUL 3.
extern char* macro_buffer;
extern char* after_end_of_macro_buffer;
extern char* next_avail_in_macro_buffer;
// The start of the text a #define is building there, or null.
extern char* macro_buffer_region_in_progress;
// Entries of every text in the macro buffer; each expansion's modification keeps its slice.
extern a_macro_text_map macro_text_map;

// Set: every buffer starts at its least size, so that tests move them at nearly every write
// (a missed pointer fix-up then shows at once under AddressSanitizer). Its default comes from
// the build setting VYQ_PP_LEAST_BUFFERS.
extern int macro_buffers_at_least_size;

// Makes room for needed more bytes at next_avail_in_macro_buffer.
void expand_macro_buffer(size_t needed);
// Empties the macro buffer and the global map: no modification uses either any more.
void reset_macro_buffer();
void begin_macro_buffer_region();
void end_macro_buffer_region();

// ---- Registered pointers ---------------------------------------------------------------------
// A variable that points into a buffer across calls that may move it.
struct a_registered_pointer {
    a_registered_pointer* next;
    char** address;
};
extern a_registered_pointer* registered_pointers;
// Pushes the record (a local of the caller) for the variable.
void register_pointer(a_registered_pointer* record, char** address);

// The buffer that held [old_start, old_last] now starts at new_start: every place in it moves,
// those of the line and its modifications, the scanner's, the registered ones and the argument
// resume places. The one fix-up routine; the lexer's line buffer uses it too.
// (Declared with the lines: adjust_curr_source_line_structure_after_realloc.)

// ---- Macro arguments -------------------------------------------------------------------------
struct a_macro_arg {
    a_macro_arg* next;
    unsigned long long raw_length;
    char* raw_text; // the argument as written, ended by NUL 3
    unsigned long long raw_capacity;
    char* resume_place;
    a_source_line_modif* exited_modif;
    unsigned long long raw_length_at_exit;
    unsigned long long expanded_length;
    char* expanded_text; // after macro expansion, ended by NUL 3
    unsigned long long expanded_capacity;
    a_macro_text_map raw_map;
    a_macro_text_map expanded_map;
    a_source_position comma_position;
};
extern a_macro_arg* avail_macro_args;
extern a_macro_arg* macro_arg_list;
extern a_macro_arg* end_of_macro_arg_list;
a_macro_arg* alloc_macro_arg();
// Back to the free list (the caller has taken it off the in-use list).
void free_macro_arg(a_macro_arg* arg);
void expand_arg_raw_text(size_t needed, a_macro_arg* arg);
void expand_arg_expanded_text(size_t needed, a_macro_arg* arg);

// ---- Text maps -------------------------------------------------------------------------------
void init_macro_text_map(size_t capacity, a_macro_text_map* map, int may_grow);
void ensure_avail_text_map_entries(a_macro_text_map* map, size_t n);
void add_entry_to_macro_text_map(a_macro_text_map* map, unsigned long long offset, unsigned seq,
                                 unsigned short column, unsigned invocation);
// Maps [source_offset, source_offset + length) of the source map's text, now copied to
// target_offset, by appending entries to the target; invocation 0 keeps the entries' own.
void clone_macro_text_map_entries(const a_macro_text_map* source, unsigned long long source_offset,
                                  unsigned long long length, a_macro_text_map* target,
                                  unsigned long long target_offset, unsigned invocation);

// Records where the tokens copied into a text came from.
struct a_text_map_position_tracker {
    a_text_map_position_tracker* next;
    a_macro_text_map* target;
    unsigned invocation; // 0: the tokens' own
};
extern a_text_map_position_tracker* active_text_map_position_trackers;
void init_text_map_position_tracker(a_text_map_position_tracker* tracker, a_macro_text_map* target,
                                    unsigned invocation);
// The current token was copied to target_offset.
void add_token_to_macro_text_map(a_text_map_position_tracker* tracker, unsigned long long target_offset);
void terminate_macro_text_map(a_text_map_position_tracker* tracker, unsigned long long final_offset);

// ---- Invocation records ----------------------------------------------------------------------
extern a_macro_invocation_record_block* last_macro_invocation_record_block;
extern unsigned num_macro_invocation_records;
extern unsigned max_macro_invocation_depth;
extern unsigned depth_of_curr_macro_invocation_record;
struct a_macro_def;
unsigned register_macro_invocation(unsigned enclosing, unsigned depth, const a_macro_def* def,
                                   const a_source_position* position, a_macro_invocation_record** record);
// Null for an index of no record.
a_macro_invocation_record* macro_invocation_record_at_index(unsigned int index);
// The name of the record's macro, or null.
const char* macro_invocation_record_name(const a_macro_invocation_record* record);
void copy_macro_invocation_tree_to_il();

// Per compilation, per translation unit.
void macro_buffers_one_time_init();
void macro_buffers_trans_unit_init();

#endif
