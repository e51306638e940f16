// What the macro processor uses of the directive processor: the state of the directive being
// read and the #if expression, and the header-name reading of #include.
#ifndef VYQ_QVT_PREPROC_PP_SEAM_31A_H
#define VYQ_QVT_PREPROC_PP_SEAM_31A_H

// An error was found in the directive being read.
extern int some_error_in_curr_directive;
// A #if or #elif expression is being scanned.
extern int in_pp_if_expression;

struct a_source_position;
struct a_pragma_kind_description;

// A header name after the current position: nonzero when the current token is now one.
int get_header_name();
// The current header name's characters without delimiters, NUL-terminated; *length counts the NUL.
char* extract_header_name(int convert_escapes, unsigned* length);
// Fetches the pragma's name (its position into *position): its kind, or null.
a_pragma_kind_description* look_up_pragma_id(a_source_position* position);
// Enters a pending pragma of the kind (or reports an unknown one and skips it).
void record_pragma(a_pragma_kind_description* description, const a_source_position* at,
                   const a_source_position* name_position, int ends_at_paren, int from_operator);

// Runs the handlers of the immediate pragmas attached so far.
void process_immediate_pragmas();

#endif
