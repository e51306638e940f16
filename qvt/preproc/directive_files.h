// The directives that change what is read and where it is said to come from: #include and
// #include_next, #line and the line-marker form, #error, and #undef; and the header-name
// routines that #include shares with the operator __has_include.
#ifndef VYQ_QVT_PREPROC_DIRECTIVE_FILES_H
#define VYQ_QVT_PREPROC_DIRECTIVE_FILES_H

// Scans a header name after the current position; 1 when the current token is now one.
int get_header_name();
// The current header name's or string literal's characters without delimiters, converted
// (escapes only when convert_escapes), NUL-terminated; *length counts the NUL.
char* extract_header_name(int convert_escapes, unsigned* length);
// The same, copied into memory that lives for the translation unit.
char* copy_header_name(int convert_escapes);

// The handlers, each with the directive keyword current.
void proc_include(int is_include_next, int* result);
void proc_line(int is_marker);
[[noreturn]] void proc_error();
void proc_undef();

void directive_files_init();

#endif
