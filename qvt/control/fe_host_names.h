// The host environment's search paths and file names: the directory lists the front end searches
// and the operations on UTF-8 file names (parts, joining, normalising and comparing).
#ifndef VYQ_QVT_CONTROL_FE_HOST_NAMES_H
#define VYQ_QVT_CONTROL_FE_HOST_NAMES_H

struct a_text_buffer;

struct a_directory_name_entry {
    const char* name;
    unsigned is_system; // non-zero for a system directory
    a_directory_name_entry* next;
};

extern a_directory_name_entry* incl_search_path;
extern a_directory_name_entry* end_incl_search_path;
// The first entry searched for #include <...>.
extern a_directory_name_entry* sys_incl_search_path;
extern a_directory_name_entry* template_search_path;
extern a_directory_name_entry* end_template_search_path;
extern a_directory_name_entry* module_search_path;
extern a_directory_name_entry* end_module_search_path;
extern a_directory_name_entry* module_map_search_path;
extern a_directory_name_entry* end_module_map_search_path;

// The directory of the file being read is searched first for #include "...".
extern int put_dir_of_each_opened_source_file_on_incl_search_path;
// That directory is stacked in front rather than replacing the first entry.
extern int stack_referenced_include_directories;
// The working directory in internal encoding.
extern const char* current_directory_name;
// The primary source's base name with ".o".
extern const char* object_file_name;

// ---- Search lists ----------------------------------------------------------------------------
void add_to_include_search_path(const char* name, unsigned is_system);
void add_to_specified_include_search_path(const char* name, unsigned is_system,
                                          a_directory_name_entry** first,
                                          a_directory_name_entry** last);
void add_to_front_of_include_search_path(const char* name, a_directory_name_entry** first,
                                         a_directory_name_entry** last);
void add_default_include_search_path(a_directory_name_entry** list);
void add_to_template_search_path(const char* name);
void change_primary_include_search_dir(const char* name);
void push_primary_include_search_dir(const char* name, unsigned is_system);
void pop_primary_include_search_dir(const char* name, unsigned is_system);
// Pass 1 drops non-system entries that a system entry names too (warning 1819 each); pass 0
// drops repeats, a non-system directory keeping one entry on each side of the "-I-" separator.
// *separator (the last entry before "-I-", or null) follows removals.
void remove_duplicate_include_dirs(a_directory_name_entry** separator, int pass);
// Empties the shared directory names of IL memory (a new compilation's IL).
void clear_il_directory_names();
// Forgets every list and the shared directory names of general memory.
void reset_directory_lists();

// ---- File names --------------------------------------------------------------------------------
// The last component ("-" unchanged) and the last component's '.'-suffix (the empty end of the
// name when it has none): tails of the name itself.
const char* start_of_file_name(const char* name);
const char* suffix_of(const char* name);
// Up to and including the last '/', shared: one copy per text in general or IL memory.
const char* f_directory_of(const char* name, int general);
// The last component with its suffix replaced by suffix (which includes its dot).
const char* derived_name(const char* name, const char* suffix);
// tb holds a NUL-terminated name; its suffix becomes "." + suffix, or goes when suffix is empty.
void replace_file_name_suffix(const char* suffix, a_text_buffer* tb);
// Appends '/' (unless tb is empty or ends in one), name and a NUL.
void append_to_path_name(a_text_buffer* tb, const char* name);
// directory + '/' + name in tb, or in a reusable buffer when tb is null.
const char* combine_dir_and_file_name(const char* directory, const char* name, a_text_buffer* tb);
// The absolute form without ".", ".." and repeated '/', in a reusable buffer.
const char* normalize_file_name(const char* name);
int compare_dir_names(const char* name1, const char* name2, int no_current_directory);
// 0 when the names give the same file; strip_delimiters leaves out the first and last character
// (an #include operand's quotes or angle brackets).
int f_compare_file_names(const char* name1, const char* name2, int strip_delimiters,
                         int no_current_directory, int general);
int is_absolute_file_name(const char* name);
// The first or last place of a one-byte character, never inside a multibyte sequence.
const char* mbc_strchr(const char* text, int c);
const char* mbc_strrchr(const char* text, int c);

#endif
