// Source positions of the IL: the position record, the tree of source-file records that the
// input stack reports, and the conversion of a sequence number to its file and line.
#ifndef VYQ_QVT_IL_IL_SEQ_H
#define VYQ_QVT_IL_IL_SEQ_H

struct a_module;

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

// Flags of a source-file record.
enum : unsigned {
    sff_after_end_of_source = 1u << 30, // pushed after the end of the primary source
    sff_included = 1u << 29,            // by #include, a preinclude or as a module source
    sff_angle_brackets = 1u << 28,
    sff_preinclude = 1u << 27,
    sff_macro_preinclude = 1u << 26,
    sff_system_header = 1u << 25,
    sff_top_level = 1u << 24,
};
constexpr unsigned seq_open = 0xFFFFFFFFu; // the last sequence number of a file still read

// A file entered, a #line region or a module source file (IL entry kind 1).
struct a_source_file {
    const char* file_name;       // as named in messages
    const char* full_name;       // as opened; null for #line and line-marker regions
    const char* name_as_written; // in the #include or on the command line
    unsigned first_seq;
    unsigned last_seq; // seq_open while open
    unsigned first_line;
    a_source_file* first_included; // entries begun inside this one, in order
    a_source_file* last_included;
    a_source_file* next; // in the parent's list, or the next top-level file
    a_module* module;    // of a module source file
    unsigned flags;
    // The encoding the input stack found (a_unicode_source_kind_tag); the diagnostics reread
    // source lines by it.
    int unicode_kind;
};

// A run of sequence numbers in one file with one line offset (IL entry kind 62).
struct a_seq_number_lookup_entry {
    a_seq_number_lookup_entry* next;
    unsigned first_seq;
    unsigned last_seq;
    unsigned line;
    a_source_file* file;
};

// The result of the last lookup: line = seq + offset for first <= seq <= last.
struct a_seq_cache {
    unsigned first_seq;
    unsigned last_seq;
    long offset;
    int physical;
    a_source_file* file;
};

extern a_seq_number_lookup_entry** seq_number_lookup_table;
extern unsigned long seq_number_lookup_table_size;
extern a_seq_number_lookup_entry* curr_seq_number_lookup_entry;
extern int okay_to_use_seq_number_lookup_table;
extern a_seq_cache seq_cache;
extern a_source_file* effective_primary_source_file;

// ---- What the input stack reports ----------------------------------------------------------
// The six flags: included, angle-bracket form, preinclude, macro-only preinclude, pushed after
// the end of the source, system header.
a_source_file* record_start_of_source_file(a_source_file* parent, unsigned first_seq, unsigned first_line,
                                           const char* file_name, const char* full_name,
                                           const char* name_as_written, a_source_file** store, int included,
                                           int angle, int preinclude, int macro_preinclude, int after_end,
                                           int system_header);
void record_end_of_source_file(a_source_file* file, unsigned last_seq);
a_source_file* record_resumption_of_source_file(a_source_file* file, unsigned seq, unsigned line);
void record_inclusion_of_module_source_file(const char* name, a_source_position* pos, a_module* module,
                                            unsigned line_count);

// ---- Lookups -------------------------------------------------------------------------------
// The file of seq (physical: the file opened, lines counted physically), its line and whether seq
// lies one past the end of a top-level file; null when seq names no file.
a_source_file* source_file_for_seq(unsigned int seq, unsigned long* line, int* at_end, int physical);
// Logical; names "" when there is no file.
a_source_file* conv_seq_to_file_and_line(unsigned int seq, const char** name, const char** full_name,
                                         unsigned long* line, int* at_end);
void conv_seq_to_physical_file_and_line(unsigned int seq, a_source_file** file, unsigned long* line,
                                        int* at_end);
a_source_file* primary_source_file_for_seq(unsigned int seq);
int is_at_end_of_translation_unit(unsigned int seq);
int same_source_file(const a_source_position* a, const a_source_position* b);
a_source_file* eff_primary_source_file();
int seq_is_in_include_file(unsigned int seq);
int seq_is_in_system_header(unsigned int seq);

// A stand-in for the source-file records: when set, the lookups above ask it instead. The tests
// of the diagnostics use it to place positions without reading files.
struct a_seq_services {
    a_source_file* (*file_for_seq)(unsigned int seq, unsigned long* line, int* at_end, int physical);
    a_source_file* (*primary_file_for_seq)(unsigned int seq);
    int (*in_system_header)(unsigned int seq);
};
extern const a_seq_services* seq_services;

// The state of this module at each stage (with il_one_time_init, il_init, il_trans_unit_init,
// il_reset and rebuild_structures_on_il_read).
void il_seq_one_time_init();
void il_seq_init();
void il_seq_trans_unit_init();
void il_seq_reset();
void il_seq_rebuild_table();

#endif
