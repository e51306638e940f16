// The preprocessed output. A line without changes is written as it stands in the buffer; a line
// with changes (expansions, comments replaced) is walked through them, with a blank put between
// two characters from different texts wherever joining them would make other tokens.
#include "qvt/preproc/pp_output.h"

#include <cerrno>
#include <cstdio>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

unsigned next_seq_in_pp_output = 1;
int prev_pp_output_line_was_complete = 1;
int do_not_put_curr_line_in_pp_output = 1;
int init_do_not_put_curr_line_in_pp_output = 1;
int pass_pp_directive_to_output = 0;
int no_token_separators_in_this_line_of_pp_output = 0;

// A gap of at most this many lines is filled with empty lines rather than a marker.
constexpr unsigned max_pp_output_gap_filled = 5;

static void put(int c)
{
    if (putc(c, f_pp_output) == EOF) {
        file_write_error(ec_file_kind_preprocessing_output, errno);
    }
}

void gen_pp_line_info(char flag, int after_line)
{
    (void)flag; // the marker says where the text comes from, not how it was entered
    if (!gen_line_info_in_pp_output || curr_ise == nullptr) {
        return;
    }
    unsigned long line = after_line ? curr_ise->line_number + 1UL
                                    : curr_ise->line_number + (unsigned long)curr_seq_number - seq_number_last_read;
    fprintf(f_pp_output, (pcc_preprocessing_mode || gnu_mode) ? "# %lu \"" : "#line %lu \"", line);
    // Escaped in every mode: a quote, backslash or newline in the name would otherwise end or
    // break the marker (and the name read back would be another file's).
    write_file_name(curr_ise->file_name, f_pp_output, 1, 1);
    fputs("\"\n", f_pp_output);
    next_seq_in_pp_output = after_line ? seq_number_last_read + 1 : curr_seq_number;
    prev_pp_output_line_was_complete = 1;
}

static void synchronise_output_line()
{
    if (curr_seq_number == next_seq_in_pp_output || !prev_pp_output_line_was_complete ||
        line_start_source_line_modif != nullptr) {
        return;
    }
    unsigned gap = curr_seq_number - next_seq_in_pp_output;
    int forward = curr_seq_number > next_seq_in_pp_output;
    if (forward && (gap <= max_pp_output_gap_filled || (curr_line_began_inside_comment && keep_comments_in_pp_output))) {
        for (; next_seq_in_pp_output < curr_seq_number; ++next_seq_in_pp_output) {
            if (gen_line_info_in_pp_output) {
                put('\n');
            }
        }
    } else {
        gen_pp_line_info(' ', 0);
    }
}

// The place of the line's first NUL.
static const char* first_nul_of_line()
{
    const char* p = curr_source_line;
    while (*p != '\0') {
        ++p;
    }
    return p;
}

static int fast_path_applies()
{
    if (!no_modifs_to_curr_source_line || line_start_source_line_modif != nullptr ||
        curr_file_unicode_source_kind != usk_none) {
        return 0;
    }
    if (!null_chars_allowed_in_source || orig_line_modif_list == nullptr) {
        return 1;
    }
    if (first_nul_of_line()[1] != (char)lec_end_of_line) {
        return 0;
    }
    for (const an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        if (m->in_raw_string) {
            return 0;
        }
    }
    return 1;
}

struct a_pp_writer {
    char last;   // the last character written, 0 at the start
    char before; // the one before it
    int armed;   // a change of text lies between last and the next character
    int listing; // the raw listing's expanded form, not the preprocessed output
};

static void listing_put(char c);
static void listing_end_line();
// An expansion the raw listing shows, or orig-line changes, make the expanded form listed.
static int must_display_raw_listing_buffer = 0;

static int needs_separator(const a_pp_writer* w, char c)
{
    char p = w->last;
    unsigned cp = pp_lexical_category[char_table_index(p)];
    unsigned cc = pp_lexical_category[char_table_index(c)];
    if (p == 0 || cp == 1 || cc == 1) {
        return 0;
    }
    if (cp == cc) {
        return 1;
    }
    if ((p == 'e' || p == 'E') && (c == '+' || c == '-')) {
        return 1;
    }
    if ((p == '+' || p == '-') && (w->before == 'e' || w->before == 'E') && c >= '0' && c <= '9') {
        return 1;
    }
    return p == 'L' && (c == '"' || c == '\'');
}

static void emit(const a_pp_writer* w, char c)
{
    if (w->listing) {
        listing_put(c);
    } else {
        put(c);
    }
}

static void write_char(a_pp_writer* w, char c)
{
    if (w->armed && !no_token_separators_in_this_line_of_pp_output && needs_separator(w, c)) {
        emit(w, ' ');
        w->before = w->last;
        w->last = ' ';
    }
    w->armed = 0;
    emit(w, c);
    w->before = w->last;
    w->last = c;
    if (!w->listing) {
        prev_pp_output_line_was_complete = 0;
    }
}

static void end_output_line(const a_pp_writer* w)
{
    if (w->listing) {
        listing_end_line();
        return;
    }
    put('\n');
    ++next_seq_in_pp_output;
    prev_pp_output_line_was_complete = 1;
}

// The orig-line modification of a raw string at p, or null.
static const an_orig_line_modif* raw_string_modif_at(const char* p)
{
    for (const an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        if (m->place == p && m->in_raw_string) {
            return m;
        }
    }
    return nullptr;
}

// Walks the text from start (the line, or the line-start modification's text) to its end.
static void walk_line(int listing, const char* start)
{
    a_pp_writer w = {0, 0, 0, listing};
    const char* p = start;
    int any_raw = 0;
    for (const an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        any_raw |= m->in_raw_string != 0;
    }
    const an_orig_line_modif* splice_written = nullptr; // its place still holds a character
    for (;;) {
        if (any_raw && !listing) {
            const an_orig_line_modif* m = raw_string_modif_at(p);
            if (m != nullptr && m != splice_written) {
                switch (m->kind) {
                case olmk_trigraph:
                    write_char(&w, '?');
                    write_char(&w, '?');
                    write_char(&w, (char)m->value);
                    ++p;
                    continue;
                case olmk_splice:
                    put('\\');
                    end_output_line(&w);
                    splice_written = m;
                    break; // the character there is the next line's first
                case olmk_raw_string_line_end:
                    end_output_line(&w);
                    p += 2;
                    continue;
                case olmk_source_nul:
                    write_char(&w, '\0');
                    p += 2;
                    continue;
                }
            }
        }
        char c = *p;
        if (c == '\n') {
            a_source_line_modif* m = has_nested_source_line_modif(p) ? nested_source_line_modif(p) : nullptr;
            if (m == nullptr) {
                end_output_line(&w);
                ++p;
                continue;
            }
            if (!(m->flags & slm_not_in_raw_listing)) {
                must_display_raw_listing_buffer = 1;
            }
            // A pure deletion (no text: its end before its start) is stepped over.
            p = m->text_start >= m->text_end ? p + m->replaced_length : m->text_start;
            if (!(p[0] == '\0' && p[1] == (char)lec_inert_name)) {
                w.armed = 1;
            }
            continue;
        }
        if (c != '\0') {
            write_char(&w, c);
            ++p;
            continue;
        }
        switch ((unsigned char)p[1]) {
        case lec_end_of_buffer:
            return;
        case lec_end_of_line:
            end_output_line(&w);
            p += 2;
            continue;
        case lec_end_of_macro_text: {
            a_source_line_modif* m = assoc_source_line_modif_full(p, 0);
            if (m->place == nullptr) {
                if (do_not_put_curr_line_in_pp_output) {
                    return;
                }
                p = curr_source_line;
            } else {
                p = m->place + m->replaced_length;
            }
            w.armed = 1;
            continue;
        }
        case lec_token_boundary:
            w.armed = 1;
            p += 2;
            continue;
        case lec_inert_name:
            p += 2;
            continue;
        case lec_source_nul:
            write_char(&w, listing ? ' ' : '\0');
            p += 2;
            continue;
        default:
            VYQ_ICE("gen_pp_output_for_curr_line: bad lexical escape");
        }
    }
}

void gen_pp_output_for_curr_line()
{
    if (do_not_put_curr_line_in_pp_output &&
        (line_start_source_line_modif == nullptr || init_do_not_put_curr_line_in_pp_output)) {
        return;
    }
    synchronise_output_line();
    if (fast_path_applies()) {
        if (fputs(curr_source_line, f_pp_output) == EOF) {
            file_write_error(ec_file_kind_preprocessing_output, errno);
        }
        const a_pp_writer w = {0, 0, 0, 0};
        end_output_line(&w);
    } else {
        walk_line(0, line_start_source_line_modif != nullptr ? line_start_source_line_modif->text_start
                                                             : curr_source_line);
    }
    do_not_put_curr_line_in_pp_output = 1;
    init_do_not_put_curr_line_in_pp_output = 1;
}

void pp_output_trans_unit_init()
{
    next_seq_in_pp_output = 1;
    prev_pp_output_line_was_complete = 1;
    do_not_put_curr_line_in_pp_output = 1;
    init_do_not_put_curr_line_in_pp_output = 1;
    pass_pp_directive_to_output = 0;
    no_token_separators_in_this_line_of_pp_output = no_token_separators_in_pp_output;
}

// ---- The raw listing -------------------------------------------------------------------------

int curr_raw_listing_line_code = 0;
// The expanded form of the line being listed, written after an "X" when it is to be shown.
static char* raw_listing_buffer = nullptr;
static size_t size_raw_listing_buffer = 0;
static size_t loc_in_raw_listing_buffer = 0;
constexpr size_t initial_raw_listing_buffer_size = 1024;

static void listing_write(const char* text, size_t length)
{
    if (fwrite(text, 1, length, f_raw_listing) != length) {
        file_write_error(ec_file_kind_raw_listing, errno);
    }
}

static void listing_char(char c)
{
    listing_write(&c, 1);
}

static void expand_raw_listing_buffer()
{
    size_t size = size_raw_listing_buffer == 0 ? initial_raw_listing_buffer_size : size_raw_listing_buffer * 2;
    raw_listing_buffer = static_cast<char*>(realloc_buffer(raw_listing_buffer, size_raw_listing_buffer, size));
    size_raw_listing_buffer = size;
}

static void listing_put(char c)
{
    if (loc_in_raw_listing_buffer == size_raw_listing_buffer) {
        expand_raw_listing_buffer();
    }
    raw_listing_buffer[loc_in_raw_listing_buffer++] = c;
}

static void listing_end_line()
{
    listing_put('\n');
    if (must_display_raw_listing_buffer) {
        listing_char('X');
        listing_write(raw_listing_buffer, loc_in_raw_listing_buffer);
    }
    loc_in_raw_listing_buffer = 0;
}

void gen_expanded_raw_listing_output_for_curr_line(int from_line_start)
{
    if (no_modifs_to_curr_source_line && orig_line_modif_list == nullptr && !must_display_raw_listing_buffer) {
        return;
    }
    if (orig_line_modif_list != nullptr) {
        must_display_raw_listing_buffer = 1;
    }
    loc_in_raw_listing_buffer = 0;
    walk_line(1, from_line_start && line_start_source_line_modif != nullptr ? line_start_source_line_modif->text_start
                                                                              : curr_source_line);
    must_display_raw_listing_buffer = 0;
}

// The line as read from start up to end (null: the end of the line): a place a change of the
// line marked with a newline gets back the character it held.
static void write_orig_line_piece(const char* start, const char* end)
{
    const char* p = start;
    for (;;) {
        const char* q = p;
        while ((end == nullptr || q < end) && *q != '\0' && *q != '\n') {
            ++q;
        }
        listing_write(p, (size_t)(q - p));
        if ((end != nullptr && q >= end) || *q == '\0') {
            return;
        }
        a_source_line_modif* m = has_nested_source_line_modif(q) ? nested_source_line_modif(q) : nullptr;
        VYQ_CHECK(m != nullptr, "write_orig_line_piece: unexplained newline");
        char saved = (char)(m->flags & slm_replaced_char_mask);
        if (saved == '\0') {
            return; // the place held the end-of-line escape
        }
        listing_char(saved);
        p = q + 1;
    }
}

void gen_raw_listing_output_for_curr_line()
{
    if (f_raw_listing == nullptr || curr_raw_listing_line_code == 0) {
        return;
    }
    if (line_start_source_line_modif != nullptr) {
        gen_expanded_raw_listing_output_for_curr_line(1);
    }
    if (!currently_in_pp_if_skip) {
        curr_raw_listing_line_code = 'N';
    }
    char code = (char)curr_raw_listing_line_code;
    listing_char(code);
    const char* p = curr_source_line;
    for (const an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        write_orig_line_piece(p, m->place);
        switch (m->kind) {
        case olmk_trigraph:
            listing_write("??", 2);
            listing_char((char)m->value);
            p = m->place + 1;
            break;
        case olmk_splice:
            listing_write("\\\n", 2);
            listing_char(code);
            p = m->place;
            break;
        case olmk_raw_string_line_end:
            listing_char('\n');
            listing_char(code);
            p = m->place + 2;
            break;
        case olmk_source_nul:
            listing_char(' ');
            p = m->place + 2;
            break;
        default:
            VYQ_ICE("gen_raw_listing_output_for_curr_line: bad orig_modif_list entry kind");
        }
    }
    write_orig_line_piece(p, nullptr);
    listing_char('\n');
    gen_expanded_raw_listing_output_for_curr_line(0);
    curr_raw_listing_line_code = 0;
}

void gen_rlisting_line_info(char flag)
{
    if (f_raw_listing == nullptr || curr_ise == nullptr) {
        return;
    }
    fprintf(f_raw_listing, "L %lu \"%s\"", curr_ise->line_number + 1UL, curr_ise->file_name);
    if (flag != ' ') {
        fprintf(f_raw_listing, " %c", flag);
    }
    listing_char('\n');
}

void finish_raw_listing_file()
{
    if (f_raw_listing != nullptr) {
        gen_raw_listing_output_for_curr_line();
    }
}

void raw_listing_init()
{
    // The buffer's memory goes with the compilation's heap: a new compilation makes its own.
    raw_listing_buffer = nullptr;
    size_raw_listing_buffer = 0;
    loc_in_raw_listing_buffer = 0;
    must_display_raw_listing_buffer = 0;
    curr_raw_listing_line_code = 0;
}
