// Output of front-end diagnostics: the prefix, the message wrapped to the line length, the echo
// of the source line with its caret, GCC-style colours, the raw-listing line, and the per-file
// line index that makes re-reading a source line cheap.
#ifndef VYQ_QVT_CONTROL_FE_DIAG_OUTPUT_H
#define VYQ_QVT_CONTROL_FE_DIAG_OUTPUT_H

#include <cstdio>

#include "qvt/control/fe_diag.h"

// Annotation kinds: the byte after the escape character of a mark in a message or prefix text.
enum a_diagnostic_annotation_kind : unsigned char {
    dak_none = 0,
    dak_end = 1,
    dak_error = 2,
    dak_warning = 3,
    dak_note = 4,
    dak_locus = 5,
    dak_quote = 6,
    dak_range1 = 7,
};

extern FILE* f_error;
// The whole output of one primary diagnostic.
extern a_text_buffer* write_diagnostic_buffer;
extern int annotate_diagnostics;
extern int diagnostic_indent;
extern const char* sgr_string_for_colored_diagnostics;
// The last re-read source line, with its newline.
extern char* error_source_line;

// Creates the buffers at their first use and empties them.
void reset_diagnostic_buffers();
void add_primary_prefix(a_diagnostic* d);
void add_position_prefix(const a_diag_position_info* info, int column);
void display_message(a_diagnostic* d);
void tuvo_format_output_line(int first_indent, int continuation_indent,
                             unsigned long prefix_length);
// Display width of text in columns; sets *error when it cannot be measured.
unsigned long tuvo_get_string_length_s(const char* text, unsigned long length, int* error);
void tuvo_add_to_text_buffer_with_colorization(a_text_buffer* tb, const char* text,
                                               unsigned long length,
                                               a_diagnostic_annotation_kind* current);
void annotate_diagnostic(a_text_buffer* tb, a_diagnostic_annotation_kind kind);
void add_colorization_characters(a_diagnostic_annotation_kind kind);
void init_colorization();
void set_sgr_string(int reset, a_diagnostic_annotation_kind kind, const char* name);
// The SGR value of an annotation kind (without escape, "[" and "m"), or null: no colour.
const char* sgr_value(a_diagnostic_annotation_kind kind, unsigned long* length);
void clear_colorization();

void write_source_line(const a_source_position* position, const a_diag_position_info* info);
int can_locate_source_line(unsigned int seq, int* unicode_kind);
void invalidate_reread_cache();
void clear_file_index_list();
unsigned long initialize_file_index(a_source_file* file);
unsigned long update_file_index(a_source_file* file, unsigned long line, long long offset);
// Closes the file a re-read left open.
void close_reread_file();

// The UTF-8 sequence length led by the byte at text, or 0 when the sequence is invalid.
int mb_char_length(const char* text);

#endif
