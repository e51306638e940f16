// Macro invocation: an identifier naming a macro is replaced in the text by its expansion, which
// the scanner then reads; arguments are collected, pre-expanded and substituted, and the special
// macros (__LINE__, __FILE__, defined, _Pragma, the feature tests) get their values here.
#ifndef VYQ_QVT_PREPROC_MACRO_INVOCATION_H
#define VYQ_QVT_PREPROC_MACRO_INVOCATION_H

#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_kinds.h"

struct a_symbol;
struct a_macro_arg;
struct a_source_line_modif;

// Where the text that the expansion being collected replaces begins, or null.
extern char* delete_source_from_loc;
// Where the scan of the current argument token began.
extern char* arg_get_token_start_of_curr_token;
extern int num_macro_invocations_in_process;
extern int in_macro_arg_list;
extern long long macro_name_modif_seq;
extern int single_param_macro;
extern unsigned long counter_macro_number;

// Invocations nested deeper than this (each argument's pre-expansion re-enters the scanner) end
// the compilation: the stack would run out first.
constexpr int max_macro_invocation_nesting = 1000;

// The special macros, by their symbols (set by the predefined macros).
extern a_symbol* line_macro_symbol;
extern a_symbol* file_macro_symbol;
extern a_symbol* base_file_macro_symbol;
extern a_symbol* defined_macro_symbol;
extern a_symbol* stdc_macro_symbol;
extern int stdc_value;
extern a_symbol* Pragma_macro_symbol;
extern a_symbol* counter_macro_symbol;
extern a_symbol* timestamp_macro_symbol;
extern a_symbol* include_level_symbol;
extern a_symbol* has_include_symbol;
extern a_symbol* has_include_next_symbol;
extern a_symbol* is_identifier_symbol;
extern a_symbol* has_feature_symbol;
extern a_symbol* has_extension_symbol;
extern a_symbol* has_attribute_symbol;
extern a_symbol* has_cpp_attribute_symbol;
extern a_symbol* has_builtin_symbol;
extern a_symbol* date_macro_symbol;
extern a_symbol* time_macro_symbol;

// The scanner met the macro's name. With *rescan set, scanning restarts at curr_char_loc (the
// expansion); otherwise the current token is set and its kind returned (tok_identifier when the
// name invokes nothing). *produced_token: a pragma of _Pragma left a token to deliver.
a_token_kind macro_invocation(a_symbol* macro, int* rescan, int* produced_token);
// Looks past white space (possibly onto later lines) for "(" or, with identifier_too, an
// identifier; *found tells. What the look-ahead did is undone when nothing is found.
void check_for_following_parenthesis(int* found, int identifier_too);
a_token_kind arg_get_token(int* white_space_before);
long long length_for_curr_token_save(int not_first, int white_space_before);
void add_curr_token_text_to_buffer(int not_first, int white_space_before, char* destination);
int tuvo_get_macro_depth();

// The scanner leaves the text it is in (or reads a new line) while a deletion is pending: what
// was passed becomes a deletion, and the deletion goes on from the new place.
void record_pending_deletion();
void restart_pending_deletion();

// A modification that only deletes [place, place + length) of its text.
a_source_line_modif* add_deletion_modif(char* place, long long length);

void macro_invocation_one_time_init();
void macro_invocation_trans_unit_init();

#endif
