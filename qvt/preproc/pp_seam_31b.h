// The macro processor's services that the directives call: defining and finding macros, the
// identifier check of include guards, and the assertion directives.
#ifndef VYQ_QVT_PREPROC_PP_SEAM_31B_H
#define VYQ_QVT_PREPROC_PP_SEAM_31B_H

#include <cstddef>

struct a_pending_pragma;
struct a_symbol;
struct a_symbol_header;
struct a_symbol_locator;

// The macro the header names, or null (also for the operator-like "defined" and "_Pragma").
a_symbol* find_defined_macro(a_symbol_header* header);
// The body of #define, with the current token just before the macro name; reads to the end of
// the line. Returns the macro symbol, or null when there was no name.
a_symbol* proc_define();
void proc_assert();
void proc_unassert();
// Whether length bytes of text form one identifier; its macro (or null) goes to *macro.
int is_valid_identifier(const char* text, size_t length, a_symbol** macro, a_symbol_locator* locator);
// #pragma push_macro and pop_macro, with the pragma's name current; null when no pending
// pragma was made (preprocessing only). They read the rest of the directive.
void push_macro_pragma(a_pending_pragma* pragma);
void pop_macro_pragma(a_pending_pragma* pragma);

#endif
