// Macro expansions spliced into the current line: each modification replaces characters of the
// enclosing text (the line or another expansion) by its own text, and is found from a place in
// its text or from the place it sits at.
#ifndef VYQ_QVT_LEXER_SOURCE_LINE_MODIFS_H
#define VYQ_QVT_LEXER_SOURCE_LINE_MODIFS_H

#include <cstddef>

#include "qvt/il/il_seq.h"
#include "qvt/preproc/macro_text_map.h"

struct a_symbol;

// A place where ## joined text, with the macro that did it.
struct a_concatenation_record {
    a_concatenation_record* next;
    const char* place;
    a_symbol* symbol;
};

enum : unsigned {
    slm_stop_skip = 1u << 31,         // white-space skipping does not leave the text at its end
    slm_not_in_raw_listing = 1u << 30, // clear: the raw listing shows the expanded line
    slm_parent_known = 1u << 29,
    slm_stop_skip_outer = 1u << 28, // stops the skip while fewer than two macros are expanded
    slm_fixed_in_list = 1u << 27,   // lookups do not move it to the front
    slm_may_have_no_place = 1u << 26,
    slm_has_computed_position = 1u << 25,
    slm_flag_bits = 0xFFC00000u, // bits 22 to 31, cleared when a record is made
    slm_replaced_char_mask = 0xFFu,
};

struct a_source_line_modif {
    a_source_line_modif* next;
    a_source_line_modif* hash_link;
    char* place; // null for the line-start modification
    a_source_line_modif* parent;
    long long replaced_length;
    long long deletion_count;
    unsigned flags; // slm_* bits and the replaced character in the low byte
    char* text_start;
    char* text_end; // the last character of the text (inclusive)
    a_symbol* macro_symbol;
    long long sequence_id;
    a_source_position computed_position;
    char* traditional_place;
    a_macro_text_map text_map;
    unsigned position_tracker_count;
    unsigned macro_invocation_index;
    unsigned expansion_depth;
    a_concatenation_record* concatenations;
};

extern a_source_line_modif* source_line_modif_list;
extern a_source_line_modif* line_start_source_line_modif;
extern long long sequence_id_for_source_line_modifs;

constexpr unsigned source_line_modif_hash_size = 7993;

a_source_line_modif* add_source_line_modif(char* place, long long replaced_length, char* text_start,
                                           char* text_end);
void rem_source_line_modif(a_source_line_modif* m);
void free_source_line_modif(a_source_line_modif** m);
void add_source_line_modif_to_hash_table(a_source_line_modif* m);
void rem_source_line_modif_from_hash_table(a_source_line_modif* m);
a_source_line_modif* assoc_source_line_modif_full(const char* place, int may_fail);
a_source_line_modif* f_parent_source_line_modif(a_source_line_modif* m);
a_source_line_modif* nested_source_line_modif(const char* place);
int has_nested_source_line_modif(const char* place);
void add_concatenation_record(a_concatenation_record** head, a_concatenation_record** tail, const char* place,
                              a_symbol* symbol);
void get_source_pos_from_macro_text_map(const a_source_line_modif* m, const char* place, unsigned* seq,
                                        unsigned short* column, unsigned* invocation);
// 0 when the offset belongs to the entry, -1 before it, 1 after; reads the entry after it, so
// the entry is never the map's last.
int compare_macro_text_map_entry_with_offset(const unsigned long long* offset, const a_macro_text_map_entry* entry);

// Takes every modification out of the line and returns it to the free lists (a new line).
void release_source_line_modifs();

void source_line_modifs_one_time_init();
void source_line_modifs_trans_unit_init();

#endif
