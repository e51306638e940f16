// #pragma directives: the kinds of pragma the front end knows, the lookup of a pragma's name,
// the preprocessor-immediate handlers, and the copying of pragma lines to the preprocessed
// output.
#ifndef VYQ_QVT_PREPROC_PP_PRAGMA_H
#define VYQ_QVT_PREPROC_PP_PRAGMA_H

#include "qvt/il/il_seq.h"

// When a pending pragma takes effect.
enum a_pragma_binding_kind : unsigned char {
    pb_next_construct = 1,
    pb_curr_token = 2,
    pb_immediate = 3,
    pb_makers = 4, // the makers' pragmas that become tokens
    pb_end_of_scope = 5,
    pb_preproc_immediate = 6,
};

enum a_pragma_kind : unsigned char {
    pk_none = 0,
    pk_inline_template = 9,
#define PRAGMA_KIND(e, kind, name, when, binding, handler, flags, severity) e = kind,
#include "qvt/preproc/pp_pragma_kinds.def"
    pk_last = 54,
};

// The kind's flags: D, S may bind to a declaration, a statement; F IL entry at file scope; I an
// IL entry is made; T text kept as a string; M macros expanded; K keywords recognised and
// strings concatenated; P scanned as preprocessing tokens; X copied into the IL entry; Q pseudo
// pragma of the scanner, never looked up; O allowed in a pragma operator.
enum : unsigned {
    pkf_D = 1u << 0,
    pkf_S = 1u << 1,
    pkf_F = 1u << 2,
    pkf_I = 1u << 3,
    pkf_T = 1u << 4,
    pkf_M = 1u << 5,
    pkf_K = 1u << 6,
    pkf_P = 1u << 7,
    pkf_X = 1u << 8,
    pkf_Q = 1u << 9,
    pkf_O = 1u << 10,
    pkf_M_unless_option = 1u << 11, // M unless the option fe.no_expand_macros_in_pragma
};

struct a_pragma_kind_description {
    a_pragma_kind_description* next; // in the list of kinds looked up by name
    a_pragma_kind kind;
    a_pragma_binding_kind binding;
    unsigned char handler; // index in the front end's function table, 0 for none
    unsigned flags;        // pkf_* bits, pkf_M_unless_option resolved
    unsigned char severity;
};

// The kinds known in this compilation's modes; null for the others.
extern a_pragma_kind_description* pragma_description_for_pragma_kind[pk_last];
extern a_pragma_kind_description* pragma_kind_descriptions;
extern const char* pragma_ids[pk_last];

// Builds the table for the compilation's language modes.
void pragma_init();
void pragma_one_time_init();
// Fetches the pragma's name, stores its position, and returns its kind or null.
a_pragma_kind_description* look_up_pragma_id(a_source_position* name_position);
// The body of #pragma, with the keyword current; position is that of the directive's "#".
void proc_pragma(const a_source_position* position);
// A pragma whose name was looked up (d null: none known) from a directive or, ends_at_parenthesis
// set, from a pragma operator: enters it, or reports an unrecognised one and skips its tokens.
void record_pragma(const a_pragma_kind_description* d, const a_source_position* position,
                   const a_source_position* name_position, int ends_at_parenthesis, int from_operator);
// Runs the pragmas whose handlers run at the end of their directive.
void process_immediate_pragmas();
// 1 when a pragma was turned into tokens that the scanner delivers next.
int tuvo_process_immediate_caching_pragmas();

#endif
