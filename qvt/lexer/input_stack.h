// The stack of source files being read: the primary file, pre-includes and every #include, with
// the source-file records that tie sequence numbers to files, and the reopening of deep files.
#ifndef VYQ_QVT_LEXER_INPUT_STACK_H
#define VYQ_QVT_LEXER_INPUT_STACK_H

#include <cstdio>
#include <ctime>

#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"

struct a_source_file;
struct an_include_file_history;

// What a file was when it was opened, so that a file closed while deeper files are read is
// reopened only when it is still the same file (never read at an old offset of a new file).
struct a_file_identity {
    a_unique_file_id id;
    long long size;
    time_t modification_time;
};

enum : unsigned {
    ise_is_include_file = 1u << 31,
    ise_is_system_file = 1u << 30,
    ise_is_recursive_include = 1u << 29,
    ise_includer_had_tokens = 1u << 28,
    ise_is_preinclude = 1u << 27,
    ise_is_macro_preinclude = 1u << 26,
    ise_is_clone = 1u << 25,
};

// Include-guard detection states, shared with the conditional directives.
enum an_ifg_state : unsigned {
    ifg_nothing_yet = 0,
    ifg_after_guard_endif = 1,
    ifg_not_guarded = 2,
    ifg_inside_guard = 3,
    ifg_pragma_once = 4,
};

struct an_input_stack_entry {
    FILE* file; // null while temporarily closed
    const char* file_name;
    const char* full_file_name;
    const char* dir_name;
    a_directory_name_entry* dir_entry; // where the search found it; #include_next goes on after
    unsigned line_number;              // of the current physical line, from 0
    long long file_position;           // saved while closed
    a_source_file* source_file;
    a_source_file* initial_source_file;
    long long pp_if_stack_depth;
    unsigned physical_line_count;
    unsigned long next_index_checkpoint;
    unsigned flags; // ise_* bits
    unsigned char ifg_state;
    an_include_file_history* include_history;
    a_unicode_source_kind_tag unicode_source_kind;
    a_file_identity identity;
};

// Files of the stack from this index up are closed while a deeper one is read: at most nine
// streams are open at once.
constexpr int input_stack_open_limit = 8;
// A file may stand this many times on the stack; one more push is catastrophe 3.
constexpr int max_recursive_includes = 10;

extern an_input_stack_entry* input_stack;
extern int size_input_stack;
extern int depth_input_stack; // index of the top entry; -1 when empty
// The top entry and the newest entry that is no clone; both are set again whenever the array
// moves (set_input_stack_pointers), so nothing else may keep a pointer into it.
extern an_input_stack_entry* curr_ise;
extern an_input_stack_entry* base_ise;
extern FILE* curr_input_stream;
extern int include_file_depth;
extern int any_tokens_fetched_from_curr_input_file;
extern int eof_read_on_curr_input_stream;
extern int at_end_of_source_file;
extern a_unicode_source_kind_tag curr_file_unicode_source_kind;
extern long long base_pp_if_stack_depth;
extern int actual_include_was_suppressed;

// Reports the #ifs that the file being left did not close; the conditional directives set it.
// It is called when a file ends, outside old C for every file, in old C for the last one.
extern void (*verify_that_all_pp_ifs_were_closed_hook)();

// Pre-include lists, filled by the command line.
struct a_preinclude_file {
    a_preinclude_file* next;
    const char* file_name;
};
extern a_preinclude_file* macro_preinclude_file_list;
extern a_preinclude_file* preinclude_file_list;
extern a_preinclude_file* next_preinclude_file;
extern int processing_macro_preincludes;
a_preinclude_file* alloc_preinclude_file();

// Finds, opens and pushes a file; *out_suppressed (when given) is 1 when it was skipped.
// Returns 1 when a file was pushed.
int open_file_and_push_input_stack(const char* name, int search, int is_include, int is_angle,
                                   int is_preinclude, int is_macro_preinclude, int is_implicit,
                                   int is_include_next, int missing_is_error, int* out_suppressed);
void push_input_stack(FILE* stream, const char* name_as_written, const char* file_name,
                      const char* full_file_name, int is_include, int is_angle, int is_preinclude,
                      int is_macro_preinclude, int is_implicit, a_unicode_source_kind_tag unicode_kind,
                      a_directory_name_entry* dir_entry, an_include_file_history* include_history);
void pop_input_stack();
void push_next_preinclude_file();
an_ifg_state get_ifg_state();
void set_ifg_state(an_ifg_state state);
int processing_primary_source_file();
int look_for_file_on_input_stack(const char* full_name);
void push_cloned_input_stack_entry();
void pop_cloned_input_stack_entry();
// A new source-file record for the top entry from first_seq_number on, numbered from
// first_line: a copy of the current record, its next sibling and its parent's last child.
void clone_current_input_file(unsigned first_seq_number, unsigned first_line);

// The empty stack of a new translation unit (the array is kept).
void input_stack_trans_unit_init();
// Closes every stream and forgets the array (freed with the front end's heap memory).
void input_stack_cleanup();

#endif
