// Preprocessing directives: recognising one at a "#" that begins a line, running its handler,
// and the stack of open conditional groups with the skipping of groups whose condition is false
// and the include-guard recognition done on the way.
#ifndef VYQ_QVT_PREPROC_DIRECTIVE_DISPATCH_H
#define VYQ_QVT_PREPROC_DIRECTIVE_DISPATCH_H

#include <cstddef>

#include "qvt/il/il_seq.h"

enum a_pp_directive_kind : unsigned {
#define DIRECTIVE(e, name) e,
#include "qvt/preproc/directive_kinds.def"
    ppd_count
};

// One open conditional group: where its directive stands and whether its #else was seen.
struct a_pp_if_stack_entry {
    a_source_position position;
    unsigned else_seen;
};

extern a_pp_if_stack_entry* pp_if_stack;
extern long long size_pp_if_stack;
extern long long pp_if_stack_depth; // the innermost open group, -1 when none
// An error was reported for the directive being read: no "extra text" diagnostic follows.
extern int some_error_in_curr_directive;
// The token after the "#" of the directive being read.
extern a_source_position pos_of_curr_directive;

// get_token has just read the "#" that begins a line: runs the directive and consumes its line.
// *result is 1 when the directive turned a pragma into tokens now to be delivered.
void pp_directive(int* result);
// Reports and closes the groups the ending file left open.
void verify_that_all_pp_ifs_were_closed();
// Reads tokens up to the directive's newline or the end of source.
void skip_to_end_of_directive();
// The end-of-line check of a directive that takes nothing more: extra text is reported with
// code 14 (at warning severity unless severe) unless an error was reported already.
void check_end_of_directive(int severe);
// Any directive but the conditionals and #include spoils an include guard still possible.
void raise_ifg_state_to_not_guarded();
// __VA_ARGS__ and __VA_OPT__ (when reserved) named where only a variadic macro's text may name
// them: reported at the current token.
void check_reserved_name(const char* text, size_t length);

void directives_one_time_init();
void directives_trans_unit_init();

#endif
