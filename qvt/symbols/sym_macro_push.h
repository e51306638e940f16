// The push_macro and pop_macro pragmas: a stack per spelling of the macro definitions it had.
#ifndef VYQ_QVT_SYMBOLS_SYM_MACRO_PUSH_H
#define VYQ_QVT_SYMBOLS_SYM_MACRO_PUSH_H

#include "qvt/il/il_seq.h"
#include "qvt/preproc/macro_defs.h"

struct a_pending_pragma;
struct a_symbol;
struct a_symbol_header;

// One entry of a header's pushed_macros stack.
struct a_saved_macro_state {
    a_saved_macro_state* next;
    a_symbol* macro_symbol; // null: the name was no macro when pushed
    a_macro_def saved_def;
};

// The pragma's ("name") argument: its header, or null after a warning.
a_symbol_header* symbol_header_for_macro_push_or_pop(a_pending_pragma* pragma, a_source_position* position);
a_pending_pragma* push_macro_pragma(a_pending_pragma* pragma);
a_pending_pragma* pop_macro_pragma(a_pending_pragma* pragma);
void macro_push_trans_unit_init();

#endif
