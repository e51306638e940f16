// The logical source line: physical lines joined at splices, trigraphs replaced, carriage returns
// and NUL bytes made harmless, each change recorded so that any place in the line converts back
// to the sequence number and column of the physical text.
#ifndef VYQ_QVT_LEXER_SOURCE_LINES_H
#define VYQ_QVT_LEXER_SOURCE_LINES_H

#include <cstddef>

#include "qvt/il/il_seq.h"

// Lexical escapes: a NUL byte and one of these codes in line and macro text.
enum a_lexical_escape_code : unsigned char {
    lec_end_of_buffer = 1,
    lec_end_of_line = 2,
    lec_end_of_macro_text = 3,
    lec_token_boundary = 4,
    lec_inert_name = 5,
    lec_source_nul = 6,
};

enum an_orig_line_modif_kind : unsigned {
    olmk_trigraph = 0,
    olmk_splice = 1,
    olmk_raw_string_line_end = 2,
    olmk_source_nul = 3,
};

struct an_orig_line_modif {
    an_orig_line_modif* next;
    char* place;
    an_orig_line_modif_kind kind;
    unsigned in_raw_string;
    unsigned value; // the trigraph's third character, or the next line's sequence number
};

extern char* curr_source_line;              // the byte before it is always a blank
extern char* after_end_of_curr_source_line; // end of the usable buffer
extern char* curr_char_loc;
extern char** logical_char_info; // continuation bytes of multibyte characters, in order
extern size_t logical_char_info_entries_used;
extern size_t cached_logical_char_info_entries_used;
extern an_orig_line_modif* orig_line_modif_list;
extern an_orig_line_modif** end_orig_line_modif_list;
extern int no_modifs_to_curr_source_line;
extern int any_tokens_gotten_from_curr_source_line;
extern unsigned seq_number_last_read;
extern int after_end_of_all_source;
// Where the end-of-buffer escape stood when white-space skipping reached it.
extern size_t end_of_line_escape_offset;

constexpr size_t initial_source_line_length = 3000;

// Returns 1 at the end of a source file or of all source.
int read_logical_source_line(int pop_at_end_of_file, int append);
void conv_line_loc_to_source_pos(const char* place, a_source_position* pos);
size_t f_logical_column_offset(const char* place);
void find_offset_for_source_line_mbc_including(const char* place, size_t* offset);
void expand_curr_source_line();
void ensure_min_curr_source_line_length(size_t length);
an_orig_line_modif* add_orig_line_modif(an_orig_line_modif_kind kind, char* place);
// For a raw string: the source text that the line's change m replaced, into out (at most 3
// bytes); returns its length and marks m as lying in a raw string. *skip becomes the number of
// the line's characters the changes at its place stand for so far; *trigraph_backslash carries a
// "??/" to the splice it made, which adds only the newline.
int revert_orig_line_modif(an_orig_line_modif* m, int* trigraph_backslash, char* out, int* skip);
// A "//" comment ended the line: a backslash before its newline was no splice to warn about.
void drop_deferred_nonsplice_warning();
// Notes a continuation byte of a multibyte character of the line.
void record_logical_char_info(char* place);

// Moves every pointer into the line buffer after it moved from old_start to new_start: the
// reader's and scanner's places, the orig-line modifications, then the macro buffer's.
void adjust_curr_source_line_structure_after_realloc(const char* old_start, const char* old_end, char* new_start);

void source_lines_one_time_init();
void source_lines_trans_unit_init(int primary);
void source_lines_cleanup();

#endif
