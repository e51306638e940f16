// What the diagnostics read of the scanner and the preprocessor: the line being scanned, the
// raw listing, the macro definition being entered, macro invocations, and the tokens of a
// pending pragma.
#ifndef VYQ_QVT_PREPROC_LEX_DIAG_SERVICES_H
#define VYQ_QVT_PREPROC_LEX_DIAG_SERVICES_H

#include <cstdio>

#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_kinds.h"
// The macro invocations, by index (macro_invocation_record_at_index).
#include "qvt/preproc/macro_buffers.h"

// Sequence number of the line being scanned; 0 while no line is.
extern unsigned int curr_seq_number;
// The open raw listing, or null.
extern FILE* f_raw_listing;
// Lists the last line (qvt/preproc/pp_output.h).
void finish_raw_listing_file();
// Discards tokens up to a stop token of the set in force after a syntax error (the lexer's
// error recovery, qvt/lexer/lexical_states.h).
void flush_tokens();

// The physical line seq of the logical line being scanned as it was read (trigraphs, splices
// and the changes of the line undone, a NUL byte a blank), NUL-terminated in a buffer reused
// by the next call; null when the logical line holds no such physical line. *unicode_kind is
// the Unicode kind of the file being read.
const char* orig_text_of_scanned_line(unsigned int seq, int* unicode_kind);

// Text of the command-line or predefined-macro-file definition being entered, else null.
extern const char* curr_cmd_line_or_predef_macro_def;
extern int processing_predefined_macro;



struct a_pragma_token {
    a_token_kind kind;
    const char* text; // identifier text
    long value;       // integer constant value
    a_source_position position;
};

// A pragma waiting for its handler, with the tokens the rescan reads.
struct a_pending_pragma {
    int kind;
    int in_replayed_instantiation; // enter it even while replaying recorded template text
    const a_pragma_token* tokens;
    int token_count;
};

// Makes the pragma's tokens the token stream: get_token (qvt/lexer/get_token.h) delivers them,
// then a "newline" at the last one; identifiers carry their text in locator_for_curr_id's header
// and integer constants their value in const_for_curr_token.
void begin_rescan_of_pragma_tokens(const a_pending_pragma* pragma);
// Whether the rescan ended with an error; kept for the pragma's wrap-up.
extern int pragma_rescan_error;
// Drops what the handler left unread and returns to the token that was current before.
void wrapup_rescan_of_pragma_tokens(int error);

#endif
