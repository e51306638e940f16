// How the front end ends: the summary line, the closing line and the exit status.
#ifndef VYQ_QVT_CONTROL_FE_HOST_EXIT_H
#define VYQ_QVT_CONTROL_FE_HOST_EXIT_H

extern int exit_status;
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
