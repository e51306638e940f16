// Finding a file along the include search path with file-name suffixes, and the include history
// that skips a once-only or guarded file before it is even opened.
#ifndef VYQ_QVT_LEXER_INCLUDE_SEARCH_H
#define VYQ_QVT_LEXER_INCLUDE_SEARCH_H

#include <cstdio>

#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"

enum : unsigned {
    ifh_guard_confirmed = 1u << 31,
    ifh_once_only = 1u << 30,
    ifh_skip_unless_defined = 1u << 29, // #ifdef X guard
    ifh_skip_if_defined = 1u << 28,     // #ifndef X guard
};

// One per distinct file opened as an include or pre-include in the translation unit.
struct an_include_file_history {
    const char* file_name;
    unsigned flags; // ifh_* bits
    const char* guard_macro_name;
    a_unique_file_id unique_id;
    an_include_file_history* next_by_name; // hash chains
    an_include_file_history* next_by_id;
};

// A list of file-name suffixes; an empty suffix stands for the name as written.
struct a_file_suffix {
    a_file_suffix* next;
    const char* suffix;
};
extern a_file_suffix* include_file_suffix_list;
extern a_file_suffix* implicit_instantiation_file_suffix_list;
// Builds a suffix list from a colon-separated text; null or "" gives the one empty suffix.
a_file_suffix* make_file_suffix_list(const char* text);

// The directories an #include of this form searches.
a_directory_name_entry* include_directories_for(int is_angle, int is_include_next);

// Returns 1 when found (or to be skipped: *out_already_included 1, no stream).
int search_for_input_file(const char* name, int search, a_directory_name_entry* dirs,
                          a_file_suffix* suffixes, int use_suffix_replacement, int try_name_first,
                          const char** out_full_name, FILE** out_stream, int* out_already_included,
                          an_open_file_result* open_result, a_unicode_source_kind_tag* out_unicode_kind,
                          a_directory_name_entry** out_dir_entry, int allow_empty_path);
// The search and open without the push (implicit inclusion of template definition files);
// returns 1 when a file was found, with its full name in both out names.
int open_file_for_input(const char* name, int search, int is_angle, int is_include_next, int use_implicit_suffixes,
                        int is_preinclude, int missing_is_error, const char** out_name, const char** out_name2,
                        FILE** out_stream, int* out_already_included, a_unicode_source_kind_tag* out_unicode_kind,
                        a_directory_name_entry** out_dir_entry);
const char* resolve_header(const char* name, int is_angle, int is_include_next, int allow_empty_path);
int header_can_be_found(const char* name, int is_angle, int is_include_next);

int find_include_history(const char* name, an_include_file_history** out_history, int create,
                         int compare_as_file_names);
int suppress_subsequent_include_of_file(const char* name, an_include_file_history** out_history,
                                        int create, int compare_as_file_names);

// The empty history tables of a new translation unit.
void include_search_trans_unit_init();
// Forgets the lookup by device and inode (before a precompiled header is tried).
void include_search_forget_unique_ids();
void include_search_one_time_init();

#endif
