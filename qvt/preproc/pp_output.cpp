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
};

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

static void write_char(a_pp_writer* w, char c)
{
    if (w->armed && !no_token_separators_in_this_line_of_pp_output && needs_separator(w, c)) {
        put(' ');
        w->before = w->last;
        w->last = ' ';
    }
    w->armed = 0;
    put(c);
    w->before = w->last;
    w->last = c;
    prev_pp_output_line_was_complete = 0;
}

static void end_output_line()
{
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

static void walk_line()
{
    a_pp_writer w = {0, 0, 0};
    const char* p = line_start_source_line_modif != nullptr ? line_start_source_line_modif->text_start : curr_source_line;
    int any_raw = 0;
    for (const an_orig_line_modif* m = orig_line_modif_list; m != nullptr; m = m->next) {
        any_raw |= m->in_raw_string != 0;
    }
    const an_orig_line_modif* splice_written = nullptr; // its place still holds a character
    for (;;) {
        if (any_raw) {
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
                    end_output_line();
                    splice_written = m;
                    break; // the character there is the next line's first
                case olmk_raw_string_line_end:
                    end_output_line();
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
                end_output_line();
                ++p;
                continue;
            }
            p = m->text_start == m->text_end ? p + m->replaced_length : m->text_start;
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
            end_output_line();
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
            write_char(&w, '\0');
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
        end_output_line();
    } else {
        walk_line();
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
