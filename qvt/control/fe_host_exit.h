// How the front end ends: the summary line, the closing line and the exit status.
#ifndef VYQ_QVT_CONTROL_FE_HOST_EXIT_H
#define VYQ_QVT_CONTROL_FE_HOST_EXIT_H

#include <csetjmp>

extern int exit_status;
// The jump context of qvt_main; cfe_exit returns through it while qvt_main_active is set and ends
// the process with the status otherwise (a front-end step run on its own, as the tests do).
extern jmp_buf qvt_main_setjmp_buffer;
extern int qvt_main_active;
// QVT_BASE, empty when it is not set.
extern const char* qvt_base_directory;
// Set from QVT_SUPPRESS_ASSERTION_LINE_NUMBER: assertion messages leave out the line number.
extern int suppress_assertion_line_number;
extern const char* primary_source_file_name;

// Prints the closing line of the severity and leaves the front end with its status.
[[noreturn]] void exit_compilation(int severity);
// The summary line, then exit_compilation.
[[noreturn]] void term_compilation(int severity);
void write_signoff();
// The host environment's settings read before anything else runs.
void host_envir_early_init();
void host_envir_one_time_init();
// A new compilation: the directory names of the previous IL are gone.
void host_envir_init();
void host_envir_trans_unit_init();

#endif
