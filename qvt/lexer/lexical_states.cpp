// Lexical states and error recovery. Every state owns a stop-token set (pushed and popped with
// it) and a non-reusable cache that records fetched tokens while a caller asks for it. The
// records are few and recycled on free lists of their own from the system heap: the bottom
// state outlives the compilation's memory when a compilation ends early, and its wrap-up must
// still find it.
#include "qvt/lexer/lexical_states.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/pp_state.h"
#include "support/ice.h"

a_stop_token_stack_entry* curr_stop_token_stack_entry = nullptr;
a_lexical_state_stack_entry* curr_lexical_state_stack_entry = nullptr;
static a_stop_token_stack_entry* avail_stop_token_stack_entries;
static a_lexical_state_stack_entry* avail_lexical_state_stack_entries;

template <typename T> static T* take_entry(T** avail)
{
    T* e = *avail;
    if (e != nullptr) {
        *avail = e->next;
        return e;
    }
    e = static_cast<T*>(malloc(sizeof(T)));
    VYQ_CHECK(e != nullptr, "no memory for a lexical state");
    return e;
}

template <typename T> static void give_entry(T* e, T** avail)
{
    e->next = *avail;
    *avail = e;
}

void push_stop_token_stack()
{
    a_stop_token_stack_entry* e = take_entry(&avail_stop_token_stack_entries);
    memset(e->stop, 0, sizeof e->stop);
    e->next = curr_stop_token_stack_entry;
    curr_stop_token_stack_entry = e;
}

static void pop_stop_token_set(int expect_bottom)
{
    a_stop_token_stack_entry* e = curr_stop_token_stack_entry;
    VYQ_CHECK(e != nullptr, "pop_stop_token_stack: no set");
    curr_stop_token_stack_entry = e->next;
    give_entry(e, &avail_stop_token_stack_entries);
    VYQ_CHECK((curr_stop_token_stack_entry == nullptr) == (expect_bottom != 0),
              "wrong number of stop-token set pops");
}

void pop_stop_token_stack()
{
    pop_stop_token_set(0);
}

void check_all_stop_token_entries_are_reset(const a_stop_token_set stop)
{
    for (unsigned k = 0; k < tok_last; ++k) {
        VYQ_CHECK(stop[k] == 0, "stop token array not all zero");
    }
}

void push_lexical_state_stack()
{
    a_lexical_state_stack_entry* e = take_entry(&avail_lexical_state_stack_entries);
    e->next = curr_lexical_state_stack_entry;
    e->recording_count = 0;
    e->last_recorded_seq = 0;
    e->saved_error_position = error_position;
    clear_token_cache(&e->fetched_tokens, 0);
    e->saved_caching_tokens = (unsigned char)caching_tokens;
    e->no_recording = 0;
    e->suppress_pragmas = 0;
    curr_lexical_state_stack_entry = e;
    caching_tokens = 0;
    push_stop_token_stack();
}

void pop_lexical_state_stack_full(int expect_bottom)
{
    a_lexical_state_stack_entry* e = curr_lexical_state_stack_entry;
    VYQ_CHECK(e != nullptr, "pop_lexical_state_stack: no state");
    curr_lexical_state_stack_entry = e->next;
    error_position = e->saved_error_position;
    caching_tokens = e->saved_caching_tokens;
    // A recorder being read in place keeps its tokens until that reading ends.
    discard_token_cache(&e->fetched_tokens);
    VYQ_CHECK(e->recording_count == 0, "state popped while recording tokens");
    give_entry(e, &avail_lexical_state_stack_entries);
    // VYQ_PENDING("module declaration contexts"): the scope stack's count of module declaration
    // contexts does not exist yet, so only the caller's expectation says whether this was the
    // bottom state.
    VYQ_CHECK((curr_lexical_state_stack_entry == nullptr) == (expect_bottom != 0),
              "wrong number of lexical state pops");
    pop_stop_token_set(expect_bottom);
}

void pop_lexical_state_stack()
{
    pop_lexical_state_stack_full(0);
}

void begin_caching_fetched_tokens(int include_current)
{
    a_lexical_state_stack_entry* e = curr_lexical_state_stack_entry;
    if (e->recording_count == 0) {
        discard_token_cache(&e->fetched_tokens);
        clear_token_cache(&e->fetched_tokens, 0);
        e->last_recorded_seq = 0;
    }
    ++e->recording_count;
    if (include_current && last_token_sequence_number_of_token > e->last_recorded_seq) {
        cache_curr_token(&e->fetched_tokens);
        e->last_recorded_seq = last_token_sequence_number_of_token;
    }
}

void end_caching_fetched_tokens()
{
    a_lexical_state_stack_entry* e = curr_lexical_state_stack_entry;
    VYQ_CHECK(e->recording_count != 0, "end_caching_fetched_tokens: none");
    --e->recording_count;
}

void record_fetched_token()
{
    a_lexical_state_stack_entry* e = curr_lexical_state_stack_entry;
    // VYQ_PENDING("scanning_microsoft_asm"): no Microsoft assembly block is scanned yet.
    if (e != nullptr && e->recording_count != 0 && !e->no_recording &&
        curr_token_sequence_number > e->last_recorded_seq) {
        cache_curr_token(&e->fetched_tokens);
        e->last_recorded_seq = curr_token_sequence_number;
    }
}

static a_token_kind closing_of(a_token_kind opening)
{
    switch (opening) {
    case tok_lbracket: return tok_rbracket;
    case tok_lparen: return tok_rparen;
    case tok_lt: return tok_gt;
    case tok_lbrace: return tok_rbrace;
    default: VYQ_ICE("flush: bad opening token");
    }
}

static int at_end_of_flush()
{
    return curr_token == tok_end_of_source || (in_preprocessing_directive && curr_token == tok_newline);
}

void flush_until_matching_token_full(int line_limit)
{
    a_token_kind closing = closing_of(curr_token);
    unsigned limit = curr_token == tok_lbrace ? 20 : 2;
    unsigned opening_line = pos_curr_token.seq;
    int parens = 0;
    int brackets = 0;
    int braces = 0;
    get_token();
    for (;;) {
        if (at_end_of_flush()) {
            return;
        }
        if (line_limit && pos_curr_token.seq - opening_line > limit) {
            return;
        }
        int nothing_open = parens == 0 && brackets == 0 && braces == 0;
        if (nothing_open && closing == tok_gt && curr_token == tok_rshift && right_shift_can_be_angle_brackets) {
            replace_right_shift_by_two_closing_angle_brackets();
        }
        if (nothing_open && curr_token == closing) {
            return;
        }
        switch (curr_token) {
        case tok_lparen: ++parens; break;
        case tok_rparen: parens -= parens > 0; break;
        case tok_lbracket: ++brackets; break;
        case tok_rbracket: brackets -= brackets > 0; break;
        case tok_lbrace: ++braces; break;
        case tok_rbrace: braces -= braces > 0; break;
        default: break;
        }
        // VYQ_PENDING("normal_id_lookup"): a "<" after a class template's name is not yet
        // passed over as a nested template argument list.
        get_token();
    }
}

void flush_until_matching_token()
{
    flush_until_matching_token_full(1);
}

void flush_tokens_with_stop_tokens_and_warning_flag(const a_stop_token_set stop, int no_warning)
{
    unsigned start_line = pos_curr_token.seq;
    a_token_kind previous = tok_error;
    while (!stop[curr_token] && curr_token != tok_end_of_source && curr_token != tok_newline) {
        a_token_kind kind = curr_token;
        if (kind == tok_lparen || kind == tok_lbracket || kind == tok_lbrace ||
            (kind == tok_lt && previous == tok_template)) {
            flush_until_matching_token_full(!no_warning);
            if (curr_token == tok_end_of_source || curr_token == tok_newline) {
                break;
            }
        }
        previous = kind;
        get_token();
    }
    error_position = pos_curr_token;
    if (!no_warning && pos_curr_token.seq - start_line > 2 && !is_at_end_of_translation_unit(pos_curr_token.seq)) {
        pos_warning(ec_end_of_flush, &pos_curr_token);
    }
}

void flush_tokens()
{
    flush_tokens_with_stop_tokens_and_warning_flag(curr_stop_token_stack_entry->stop, 0);
}

void flush_tokens_without_warning()
{
    flush_tokens_with_stop_tokens_and_warning_flag(curr_stop_token_stack_entry->stop, 1);
}

void flush_to_closing_paren()
{
    a_stop_token_set stop = {};
    stop[tok_end_of_source] = 1;
    stop[tok_newline] = 1;
    stop[tok_rparen] = 1;
    stop[tok_rbrace] = 1;
    flush_tokens_with_stop_tokens_and_warning_flag(stop, 0);
}

void flush_if_or_else_statement()
{
    if (curr_token == tok_if) {
        get_token();
        flush_if_or_else_statement();
        if (curr_token == tok_else) {
            get_token();
            flush_if_or_else_statement();
        }
        return;
    }
    push_lexical_state_stack();
    curr_lexical_state_stack_entry->suppress_pragmas = 1;
    if (curr_token != tok_lbrace) {
        a_stop_token_set stop = {};
        stop[tok_end_of_source] = 1;
        stop[tok_lbrace] = 1;
        stop[tok_rbrace] = 1;
        stop[tok_semicolon] = 1;
        flush_tokens_with_stop_tokens_and_warning_flag(stop, 1);
    }
    if (curr_token == tok_lbrace) {
        flush_until_matching_token_full(0);
    }
    if (curr_token != tok_end_of_source) {
        get_token();
    }
    pop_lexical_state_stack();
}

// The place a note about the opening token goes: the macro invocation when it came from one.
static a_source_position note_place(const a_source_position* opening, int* from_macro)
{
    a_source_position at = *opening;
    *from_macro = opening->macro_invocation != 0 && opening->seq != opening->alt_seq;
    if (*from_macro) {
        at.seq = opening->alt_seq;
        at.column = opening->alt_column;
    }
    return at;
}

static void report_with_notes(an_error_code code, an_error_code note, const a_source_position* opening)
{
    a_diag_list notes = {};
    int from_macro = 0;
    a_source_position at = note_place(opening, &from_macro);
    if (at.seq != 0) {
        more_info_diagnostic(note, &at, &notes);
        if (from_macro) {
            more_info_diagnostic(ec_macro_invocation, opening, &notes);
        }
    }
    a_diagnostic* d = pos_start_error(code, &error_position);
    add_more_info_list(d, &notes);
    end_diagnostic(d);
}

void report_missing_closing_delimiter(an_error_code code, an_error_code note, const a_source_position* opening)
{
    report_with_notes(code, note, opening);
}

static int required(a_token_kind kind, an_error_code code, an_error_code note, const a_source_position* opening,
                    int advance)
{
    if (curr_token == kind) {
        if (advance) {
            get_token();
        }
        return 1;
    }
    ++curr_stop_token_stack_entry->stop[kind];
    error_position = pos_curr_token;
    if (opening == nullptr) {
        syntax_error(code);
    } else {
        report_with_notes(code, note, opening);
        flush_tokens();
    }
    --curr_stop_token_stack_entry->stop[kind];
    if (curr_token == kind) {
        if (advance) {
            get_token();
        }
        return 1;
    }
    return 0;
}

int required_token(a_token_kind kind, an_error_code code, an_error_code note, const a_source_position* opening)
{
    return required(kind, code, note, opening, 1);
}

int required_token_no_advance(a_token_kind kind, an_error_code code, an_error_code note,
                              const a_source_position* opening)
{
    return required(kind, code, note, opening, 0);
}

int loop_token(a_token_kind kind)
{
    if (curr_token == kind) {
        get_token();
        return 1;
    }
    error_position = pos_curr_token;
    return 0;
}

void lexical_states_trans_unit_init()
{
    // States a compilation ended without popping go back unread: their recorded tokens lived
    // in that compilation's memory.
    while (curr_lexical_state_stack_entry != nullptr) {
        a_lexical_state_stack_entry* e = curr_lexical_state_stack_entry;
        curr_lexical_state_stack_entry = e->next;
        give_entry(e, &avail_lexical_state_stack_entries);
    }
    while (curr_stop_token_stack_entry != nullptr) {
        a_stop_token_stack_entry* e = curr_stop_token_stack_entry;
        curr_stop_token_stack_entry = e->next;
        give_entry(e, &avail_stop_token_stack_entries);
    }
    push_lexical_state_stack();
}

void lexical_states_trans_unit_wrapup()
{
    if (curr_lexical_state_stack_entry != nullptr) {
        pop_lexical_state_stack_full(1);
    }
}
