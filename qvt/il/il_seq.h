// Source positions of the IL: the position record, the source-file record, and the conversion
// of a sequence number to its file and line.
#ifndef VYQ_QVT_IL_IL_SEQ_H
#define VYQ_QVT_IL_IL_SEQ_H

// A position in the source: the sequence number of its line (0: none), its column, an alternative
// location (alt_seq 0: none) and the macro invocation it comes from (0: none).
struct a_source_position {
    unsigned int seq;
    unsigned short column;
    unsigned short alt_column;
    unsigned int alt_seq;
    unsigned int macro_invocation;
};
static_assert(sizeof(a_source_position) == 16);

// No position: every field 0.
extern const a_source_position null_source_position;

// A source file as the diagnostics see it.
struct a_source_file {
    const char* file_name; // as named in messages
    const char* full_name; // as opened
    int in_module;         // belongs to a module: never re-read
    int unicode_kind;      // a_unicode_source_kind_tag of the file, 0 none
};

// Until the IL core records positions, the sequence-number queries are answered through this
// record; a run that reaches them without one stops at a pending service.
struct a_seq_services {
    // The file of seq (physical: ignoring line directives), its line, whether seq lies just
    // after the file's end; null when seq names no file.
    a_source_file* (*file_for_seq)(unsigned int seq, unsigned long* line, int* at_end,
                                   int physical);
    a_source_file* (*primary_file_for_seq)(unsigned int seq);
    int (*in_system_header)(unsigned int seq);
};
extern const a_seq_services* seq_services;

// The file names and line of seq; seq 0 gives no names and line 0.
void conv_seq_to_file_and_line(unsigned int seq, const char** name, const char** full_name,
                               unsigned long* line, int* at_end);
void conv_seq_to_physical_file_and_line(unsigned int seq, a_source_file** file, unsigned long* line,
                                        int* at_end);
a_source_file* source_file_for_seq(unsigned int seq, unsigned long* line, int* at_end,
                                   int physical);
a_source_file* primary_source_file_for_seq(unsigned int seq);
int seq_is_in_system_header(unsigned int seq);

#endif
