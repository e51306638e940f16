// The host environment's files: opening with a reason for every failure, output files that never
// overwrite the source, the anonymous temporary file behind mapped memory, and file mappings.
#ifndef VYQ_QVT_CONTROL_FE_HOST_FILES_H
#define VYQ_QVT_CONTROL_FE_HOST_FILES_H

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "qvt/control/fe_host_encoding.h"

enum an_open_failure_flag : unsigned {
    off_not_found = 1,
    off_system_error = 2,
    off_not_regular_file = 4,
    off_directory = 8,
    off_invalid_name = 16,
};

struct an_open_file_result {
    unsigned flags;   // an_open_failure_flag bits
    int error_number; // kept with off_system_error
};

// Device and inode; both 0 means no identifier.
struct a_unique_file_id {
    unsigned long long device;
    unsigned long long inode;
};

// The temporary file behind the file-mapped memory regions.
extern FILE* f_mmap_file;
extern int mmap_file_number;
extern long page_size; // 0 until first needed

void clear_open_file_result(an_open_file_result* result);
// Opens a regular file, a FIFO or /dev/null; anything else fails with the reason in result.
FILE* fopen_with_result(const char* name, const char* mode, an_open_file_result* result);
FILE* open_input_file(const char* name, int binary, an_open_file_result* result);
// Opened for reading, placed after any byte-order mark; *kind is the file's encoding.
FILE* open_source_file(const char* name, an_open_file_result* result,
                       a_unicode_source_kind_tag* kind);
FILE* reopen_source_file(const char* name, a_unicode_source_kind_tag* kind);
int okay_as_output_file(const char* name);
// The primary source file is refused (off_invalid_name, no system error).
FILE* open_output_file(const char* name, int binary, int update, an_open_file_result* result);
// Flushes, tests and closes (never the standard output); true when a step failed, with its
// system error in *error_number.
int close_output_file(FILE* f, int* error_number);
void close_file_if_open(FILE** f);
void delete_file(const char* name);
void change_directory(const char* name);
int is_directory(const char* name);
int is_regular_file(const char* name);
// True for a regular file or FIFO, storing its time; a name that cannot be examined stores 0.
int get_file_modification_time(const char* name, time_t* time);
const char* get_file_modification_time_string(const char* name, int cut_newline);
// The next name in the directory ("." when null) whose suffix (dot included) is suffix; null at
// the end. first_call starts a new listing.
const char* get_file_name_from_dir(int first_call, const char* directory, const char* suffix);
void get_unique_id_for_file(const char* name, a_unique_file_id* id);
int same_unique_file_ids(const a_unique_file_id* id1, const a_unique_file_id* id2);
unsigned hash_unique_file_id(const a_unique_file_id* id);
void clear_unique_file_id(a_unique_file_id* id);
// The next line without its newline and trailing blanks, in a reusable buffer; null at the end.
const char* read_line_from_file(FILE* f);

// ---- Mapped memory -----------------------------------------------------------------------------
// Creates the temporary file exclusively and removes its name at once.
void open_mapped_il_temp_file();
void close_mapped_il_temp_file();
// A shared mapping of the temporary file's range; null on failure.
void* map_file_region(size_t length, long long offset);
// A private mapping of the input file's range at address (never replacing a live mapping) or
// where the system chooses; failure ends the compilation (1714).
void* map_input_file_to_region(FILE* f, int read_only, long long offset, size_t length,
                               void* address, const char* name);
void unmap_memory(void* address, size_t length);
size_t do_page_alignment(size_t size);
long long seek_to_page_alignment(FILE* f);
// Forgets the temporary directory, its name seed, the page size and the mapped file.
void reset_host_files();

#endif
