// Diagnostic records of the front end: the record of one diagnostic and its subordinate
// entries, their fill-ins, and the construction of the message text from a catalogue text.
#ifndef VYQ_QVT_CONTROL_FE_DIAG_H
#define VYQ_QVT_CONTROL_FE_DIAG_H

#include "qvt/control/fe_catalogue.h"
#include "qvt/il/il_seq.h"

struct a_symbol;
struct a_type;
struct a_template_arg;
struct a_translation_unit;
struct a_text_buffer;

enum an_error_severity : unsigned char {
    es_none = 0,
    es_note = 2,
    es_suppressed = 3,
    es_remark = 4,
    es_warning = 5,
    es_command_line_warning = 6,
    es_discretionary_error = 7,
    es_error = 8,
    es_catastrophe = 9,
    es_command_line_error = 10,
    es_internal_error = 11,
};

enum a_diagnostic_kind : unsigned char {
    dk_primary = 0,
    dk_supplementary = 1,
    dk_context = 2,
    dk_macro_context = 3,
};

struct a_diagnostic;

struct a_diag_list {
    a_diagnostic* head;
    a_diagnostic* tail;
};

// A position turned into file and line.
struct a_diag_position_info {
    int at_end;
    a_source_file* file;
    const char* file_name;
    unsigned long line;
};

enum a_fill_in_kind : unsigned char {
    fk_number = 0,
    fk_position = 1,
    fk_string = 2,
    fk_symbol = 3,
    fk_type = 4,
    fk_template_args = 5,
};

struct a_diag_fill_in {
    a_fill_in_kind kind;
    unsigned char used;
    a_diag_fill_in* next;
    union {
        long number;
        a_source_position position;
        const char* string;
        a_symbol* symbol;
        a_type* type;
        a_template_arg* template_args;
    };
    // Symbols only: scope depth (-1 none) and the marks of the marker's option letters.
    int depth;
    unsigned char full, omit_kind_word, parameters, template_form, args_from_scope,
        declaration_position, translation_unit;
};

struct a_diagnostic {
    a_diagnostic_kind kind;
    a_diagnostic* next;
    a_diagnostic* parent;
    a_diag_list supplementary;
    a_diag_list context;
    a_diag_list macro_context;
    a_diag_list more_info;
    a_translation_unit* translation_unit;
    a_source_position given_position;
    a_diag_position_info given;
    a_source_position reported_position;
    a_diag_position_info reported;
    int unicode_kind;
    an_error_code code;
    an_error_severity severity;
    a_diag_fill_in* fill_ins_head;
    a_diag_fill_in* fill_ins_tail;
};

// -1 while a record must not come from the front end's regions (fatal and command-line
// severities, or outside the front end), else 0.
extern int diag_memory_region;
extern a_diagnostic* avail_diagnostics;
extern a_diag_fill_in* avail_diag_fill_ins;
// Message and prefix texts of the diagnostic being written.
extern a_text_buffer* msg_buffer;
extern a_text_buffer* prefix_buffer;

a_diagnostic* create_primary_diagnostic(an_error_code code, const a_source_position* position,
                                        an_error_severity severity);
a_diagnostic* create_diagnostic_entry(a_diagnostic* owner, a_diagnostic_kind kind,
                                      an_error_code code, const a_source_position* position,
                                      an_error_severity severity);
void add_number_fill_in(a_diagnostic* d, long number);
void add_position_fill_in(a_diagnostic* d, const a_source_position* position);
void add_string_fill_in(a_diagnostic* d, const char* text);
void add_symbol_fill_in_with_depth(a_diagnostic* d, a_symbol* symbol, int depth);
void add_type_fill_in(a_diagnostic* d, a_type* type);
void add_template_args_fill_in(a_diagnostic* d, a_template_arg* args);
a_diagnostic* general_context_diagnostic(a_diagnostic* owner, a_diagnostic_kind kind,
                                         an_error_code code, const char* text,
                                         const a_source_position* position);
a_diagnostic* add_symbol_pos_context_diag(a_diagnostic* owner, an_error_code code, a_symbol* symbol,
                                          int depth, const a_source_position* position);
a_diagnostic* add_number_context_diag(a_diagnostic* owner, a_diagnostic_kind kind,
                                      an_error_code code, long number);
void append_to_diag_list(a_diag_list* list, a_diagnostic* d);
// Returns the records of the list, their own lists and fill-ins to the free lists.
void free_diag_list_elements(a_diag_list* list);
// Builds and writes the diagnostic and everything under it.
void construct_message(a_diagnostic* d);
// The type rendered with the diagnostic settings, in the message buffer.
const char* format_type_string(a_type* type, unsigned long* length);

#endif
