// Logical source lines. The buffer only grows (doubling); every pointer into it is moved by
// adjust_curr_source_line_structure_after_realloc, the one routine that knows them all, so no
// place survives a growth in the old block. Columns come from the recorded continuation bytes
// by binary search, never by rescanning the line.
#include "qvt/lexer/source_lines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/preproc/text_insert.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/pending.h"

char* curr_source_line = nullptr;
char* after_end_of_curr_source_line = nullptr;
char* curr_char_loc = nullptr;
char** logical_char_info = nullptr;
size_t logical_char_info_entries_used = 0;
size_t cached_logical_char_info_entries_used = 0;
an_orig_line_modif* orig_line_modif_list = nullptr;
an_orig_line_modif** end_orig_line_modif_list = &orig_line_modif_list;
int no_modifs_to_curr_source_line = 1;
int any_tokens_gotten_from_curr_source_line = 0;
unsigned seq_number_last_read = 0;
int after_end_of_all_source = 0;
size_t end_of_line_escape_offset = 0;

static an_orig_line_modif* avail_orig_line_modifs;
static int pending_nonsplice_backslash;
static size_t offset_of_nonsplice_backslash;
static int trigraph_diagnostic_issued;
static long trigraph_offset; // in the line just read; -1 when none is noted

constexpr size_t line_slack = 4;

static size_t curr_source_line_length()
{
    return (size_t)(after_end_of_curr_source_line - curr_source_line);
}

void expand_curr_source_line()
{
    size_t old_length = curr_source_line_length();
    size_t new_length = old_length * 2;
    char* old_start = curr_source_line;
    char* block = static_cast<char*>(realloc_buffer(curr_source_line - 1, old_length + 2, new_length + 2));
    block[0] = ' ';
    logical_char_info = static_cast<char**>(
        realloc_buffer(logical_char_info, old_length * sizeof(char*), new_length * sizeof(char*)));
    curr_source_line = block + 1;
    after_end_of_curr_source_line = curr_source_line + new_length;
    adjust_curr_source_line_structure_after_realloc(old_start, old_start + old_length, curr_source_line);
}

void ensure_min_curr_source_line_length(size_t length)
{
    while (curr_source_line_length() < length) {
        expand_curr_source_line();
    }
}

void record_logical_char_info(char* place)
{
    if (logical_char_info_entries_used > 0 && logical_char_info[logical_char_info_entries_used - 1] >= place) {
        return; // passed before: a rescan of the same text
    }
    logical_char_info[logical_char_info_entries_used++] = place;
}

int revert_orig_line_modif(an_orig_line_modif* m, int* trigraph_backslash, char* out, int* skip)
{
    m->in_raw_string = 1;
    int n = 0;
    switch (m->kind) {
    case olmk_trigraph:
        out[n++] = '?';
        out[n++] = '?';
        out[n++] = (char)m->value;
        *trigraph_backslash = m->value == '/';
        *skip = 1;
        break;
    case olmk_splice:
        // After "??/" the trigraph was the backslash; the text at the place is the next line's.
        if (!*trigraph_backslash) {
            out[n++] = '\\';
        }
        out[n++] = '\n';
        *trigraph_backslash = 0;
        *skip = 0;
        break;
    case olmk_raw_string_line_end:
        out[n++] = '\n';
        *skip = 2;
        break;
    case olmk_source_nul:
        out[n++] = '\0';
        *skip = 2;
        break;
    }
    return n;
}

an_orig_line_modif* add_orig_line_modif(an_orig_line_modif_kind kind, char* place)
{
    an_orig_line_modif* m = avail_orig_line_modifs;
    if (m != nullptr) {
        avail_orig_line_modifs = m->next;
    } else {
        m = static_cast<an_orig_line_modif*>(alloc_fe(sizeof(an_orig_line_modif)));
    }
    switch (kind) {
    case olmk_trigraph:
        m->value = ' ';
        break;
    case olmk_splice:
    case olmk_raw_string_line_end:
        m->value = 0;
        break;
    case olmk_source_nul:
        break;
    default:
        VYQ_ICE("add_orig_line_modif: bad kind");
    }
    m->next = nullptr;
    m->place = place;
    m->kind = kind;
    m->in_raw_string = 0;
    *end_orig_line_modif_list = m;
    end_orig_line_modif_list = &m->next;
    no_modifs_to_curr_source_line = 0;
    return m;
}

static void free_orig_line_modifs()
{
    *end_orig_line_modif_list = avail_orig_line_modifs;
    avail_orig_line_modifs = orig_line_modif_list;
    orig_line_modif_list = nullptr;
    end_orig_line_modif_list = &orig_line_modif_list;
}

// One more physical line of the top file: its line number, the physical count of the newest
// entry that is no clone, and the file index's checkpoint.
static void count_physical_line()
{
    ++curr_ise->line_number;
    ++base_ise->physical_line_count;
    curr_ise->physical_line_count = base_ise->physical_line_count;
    if (base_ise->physical_line_count == base_ise->next_index_checkpoint && curr_input_stream != nullptr) {
        base_ise->next_index_checkpoint = update_file_index(base_ise->initial_source_file, base_ise->physical_line_count,
                                                           (long long)ftell(curr_input_stream) - 1);
    }
}

static int next_source_char()
{
    return getc(curr_input_stream);
}

static int is_splice_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Whether the byte at b starts a character of its own, not the trail byte of a multibyte one.
static int begins_own_character(const char* line_start, const char* b)
{
    if (!multibyte_chars || curr_file_unicode_source_kind != usk_none) {
        return 1;
    }
    const char* p = line_start;
    while (p < b) {
        int n = (unsigned char)*p < 0x80 ? 1 : f_mbc_length(p, nullptr, 1);
        p += n > 0 ? n : 1;
    }
    return p == b;
}

static char trigraph_replacement(int c)
{
    switch (c) {
    case '=': return '#';
    case '(': return '[';
    case '/': return '\\';
    case ')': return ']';
    case '\'': return '^';
    case '<': return '{';
    case '!': return '|';
    case '>': return '}';
    case '-': return '~';
    default: return 0;
    }
}

static void place_of(const char* place, a_source_position* pos)
{
    conv_line_loc_to_source_pos(place, pos);
}

static void end_of_file_inside_line()
{
    eof_read_on_curr_input_stream = 1;
    at_end_of_source_file = 1;
}

// Copies physical lines from c on to *w, joining spliced lines, until a newline that ends the
// logical line or the end of the file. phys_start is where the first physical line's text
// begins (for the multibyte check of a splice).
static void copy_logical_line(int c, char** w_io, char* phys_start)
{
    char* w = *w_io;
    for (;;) {
        if (w >= after_end_of_curr_source_line - line_slack) {
            size_t at = (size_t)(w - curr_source_line);
            size_t phys = (size_t)(phys_start - curr_source_line);
            expand_curr_source_line();
            w = curr_source_line + at;
            phys_start = curr_source_line + phys;
        }
        if (c == EOF) {
            end_of_file_inside_line();
            a_source_position pos;
            place_of(w, &pos);
            pos_diagnostic(strict_ansi_mode ? (an_error_severity)strict_ansi_error_severity : es_warning,
                           ec_last_line_incomplete, &pos);
            break;
        }
        if (c == '\n') {
            while (w > phys_start && w[-1] == '\r') {
                --w;
            }
            char* b = w;
            while (b > phys_start && is_splice_blank(b[-1])) {
                --b;
            }
            if (b == phys_start || b[-1] != '\\' || !begins_own_character(phys_start, b - 1)) {
                break;
            }
            --b; // the backslash
            if (b + 1 != w) {
                if (!gnu_mode) {
                    pending_nonsplice_backslash = 1;
                    offset_of_nonsplice_backslash = (size_t)(b - curr_source_line);
                    break;
                }
                a_source_position pos;
                place_of(b, &pos);
                pos_warning(ec_white_space_inside_splice, &pos);
            }
            c = next_source_char();
            if (c == EOF) {
                w = b;
                end_of_file_inside_line();
                a_source_position pos;
                place_of(b, &pos);
                pos_diagnostic(gnu_mode ? es_warning : es_error, ec_last_line_backslash, &pos);
                break;
            }
            an_orig_line_modif* m = add_orig_line_modif(olmk_splice, b);
            m->value = ++seq_number_last_read;
            count_physical_line();
            w = b;
            phys_start = b;
            continue;
        }
        if (c == '?' && C_dialect != C_dialect_old_c) {
            int c2 = next_source_char();
            if (c2 == '?') {
                int c3 = next_source_char();
                char r = trigraph_replacement(c3);
                if (r != 0 && trigraphs_allowed) {
                    add_orig_line_modif(olmk_trigraph, w)->value = (unsigned)c3;
                    *w++ = r;
                    c = next_source_char();
                    continue;
                }
                if (r != 0 && !trigraph_diagnostic_issued && trigraph_offset < 0) {
                    trigraph_offset = (long)(w - curr_source_line);
                }
                // The second '?' may begin the next trigraph: "???=" is '?' and '#'.
                if (c3 != EOF) {
                    ungetc(c3, curr_input_stream);
                }
                *w++ = '?';
                c = '?';
                continue;
            }
            *w++ = '?';
            c = c2;
            continue;
        }
        if (c == '\0') {
            add_orig_line_modif(olmk_source_nul, w);
            *w++ = '\0';
            *w++ = (char)lec_source_nul;
        } else {
            *w++ = (char)c;
        }
        c = next_source_char();
    }
    *w_io = w;
}

static void close_line(char* w)
{
    w[0] = '\0';
    w[1] = (char)lec_end_of_line;
    w[2] = '\0';
    w[3] = (char)lec_end_of_buffer;
}

void drop_deferred_nonsplice_warning()
{
    pending_nonsplice_backslash = 0;
}

static void issue_deferred_nonsplice_warning()
{
    if (!pending_nonsplice_backslash) {
        return;
    }
    pending_nonsplice_backslash = 0;
    a_source_position pos;
    place_of(curr_source_line + offset_of_nonsplice_backslash, &pos);
    pos_warning(ec_not_a_line_splice, &pos);
}

static int append_physical_line()
{
    pending_nonsplice_backslash = 0;
    if (curr_char_loc >= after_end_of_curr_source_line - line_slack) {
        size_t at = (size_t)(curr_char_loc - curr_source_line);
        expand_curr_source_line();
        curr_char_loc = curr_source_line + at;
    }
    int c = curr_input_stream != nullptr ? next_source_char() : EOF;
    if (c == EOF) {
        eof_read_on_curr_input_stream = 1;
        at_end_of_source_file = 1;
        close_line(curr_char_loc);
        return 1;
    }
    ++seq_number_last_read;
    count_physical_line();
    char* w = curr_char_loc;
    copy_logical_line(c, &w, curr_char_loc);
    close_line(w);
    return at_end_of_source_file;
}

int read_logical_source_line(int pop_at_end_of_file, int append)
{
    if (append) {
        return append_physical_line();
    }
    issue_deferred_nonsplice_warning();
    if (generate_pp_output && f_pp_output != nullptr) {
        gen_pp_output_for_curr_line();
    }
    if (f_raw_listing != nullptr) {
        gen_raw_listing_output_for_curr_line();
    }
    no_token_separators_in_this_line_of_pp_output = no_token_separators_in_pp_output;
    curr_line_began_inside_comment = 0;
    int c = EOF;
    while (!after_end_of_all_source) {
        if (curr_input_stream == nullptr) {
            after_end_of_all_source = 1;
            break;
        }
        c = next_source_char();
        if (c != EOF) {
            break;
        }
        eof_read_on_curr_input_stream = 1;
        at_end_of_source_file = 1;
        if (!pop_at_end_of_file || (curr_ise->flags & ise_is_macro_preinclude)) {
            return 1;
        }
        pop_input_stack();
        if (curr_ise == nullptr) {
            after_end_of_all_source = 1;
        }
    }
    curr_seq_number = ++seq_number_last_read;
    free_orig_line_modifs();
    // Expansions that outlive their line (while a macro is expanded) come with macro expansion.
    release_source_line_modifs();
    no_modifs_to_curr_source_line = 1;
    logical_char_info_entries_used = 0;
    cached_logical_char_info_entries_used = 0;
    any_tokens_gotten_from_curr_source_line = 0;
    curr_char_loc = curr_source_line;
    if (after_end_of_all_source) {
        curr_source_line[0] = '\0';
        curr_source_line[1] = (char)lec_end_of_buffer;
        do_not_put_curr_line_in_pp_output = 1;
        init_do_not_put_curr_line_in_pp_output = 1;
        curr_raw_listing_line_code = 0;
        return 1;
    }
    curr_raw_listing_line_code = currently_in_pp_if_skip ? 'S' : 'N';
    // A line of a skipped group, or read inside a directive, is not written.
    do_not_put_curr_line_in_pp_output = currently_in_pp_if_skip || in_preprocessing_directive;
    init_do_not_put_curr_line_in_pp_output = do_not_put_curr_line_in_pp_output;
    count_physical_line();
    trigraph_offset = -1;
    char* w = curr_source_line;
    copy_logical_line(c, &w, curr_source_line);
    close_line(w);
    curr_char_loc = curr_source_line;
    if (trigraph_offset >= 0) {
        trigraph_diagnostic_issued = 1;
        a_source_position pos;
        place_of(curr_source_line + trigraph_offset, &pos);
        pos_warning(ec_trigraph_ignored, &pos);
        trigraph_offset = -1;
    }
    return at_end_of_source_file;
}

size_t f_logical_column_offset(const char* place)
{
    size_t n = logical_char_info_entries_used;
    if (n == 0 || place <= logical_char_info[0]) {
        return 0;
    }
    size_t guess = cached_logical_char_info_entries_used;
    if (guess > 0 && guess <= n && logical_char_info[guess - 1] < place &&
        (guess == n || place <= logical_char_info[guess])) {
        return guess;
    }
    // The number of entries before place: the first index whose entry is at or after it.
    size_t lo = 0;
    size_t hi = n;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (logical_char_info[mid] < place) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    cached_logical_char_info_entries_used = lo;
    return lo;
}

static int in_line_buffer(const char* place)
{
    return (uintptr_t)place >= (uintptr_t)curr_source_line && (uintptr_t)place < (uintptr_t)after_end_of_curr_source_line;
}

// A place in macro-expanded text: the enclosing expansions are climbed to one with a computed
// position or to the outermost, whose place in the line is the answer; the text map gives where
// the text itself came from.
static void conv_macro_text_loc_to_source_pos(const char* place, a_source_position* pos)
{
    a_source_line_modif* m = assoc_source_line_modif_full(place, 0);
    if (m->flags & slm_has_computed_position) {
        if (place == m->text_start) {
            *pos = m->computed_position;
            return;
        }
        VYQ_CHECK(place == m->text_end, "place inside a computed-position text");
        if (m->place != nullptr && in_line_buffer(m->place) && m->replaced_length > 0) {
            conv_line_loc_to_source_pos(m->place + m->replaced_length - 1, pos);
        } else {
            *pos = m->computed_position;
            pos->column = (unsigned short)(pos->column + (m->text_end - m->text_start));
        }
        return;
    }
    unsigned text_seq = 0;
    unsigned short text_column = 0;
    unsigned invocation = 0;
    get_source_pos_from_macro_text_map(m, place, &text_seq, &text_column, &invocation);
    a_source_line_modif* outer = m;
    for (;;) {
        if (outer->flags & slm_has_computed_position) {
            *pos = outer->computed_position;
            break;
        }
        a_source_line_modif* parent = f_parent_source_line_modif(outer);
        if (parent == nullptr) {
            const char* in_line = outer->place;
            if (in_line == nullptr) {
                in_line = at_end_of_source_file ? curr_source_line + end_of_line_escape_offset : curr_source_line;
            }
            conv_line_loc_to_source_pos(in_line, pos);
            break;
        }
        outer = parent;
    }
    pos->alt_seq = text_seq;
    pos->alt_column = text_column;
    pos->macro_invocation = invocation;
}

void conv_line_loc_to_source_pos(const char* place, a_source_position* pos)
{
    if (in_token_insertion_from_string) {
        *pos = token_insertion_position;
        return;
    }
    if (!in_line_buffer(place)) {
        conv_macro_text_loc_to_source_pos(place, pos);
        return;
    }
    unsigned seq = curr_seq_number;
    const char* start = curr_source_line;
    long adjustment = 0;
    for (an_orig_line_modif* m = orig_line_modif_list; m != nullptr && m->place <= place; m = m->next) {
        switch (m->kind) {
        case olmk_splice:
        case olmk_raw_string_line_end:
            if (m->place == place && place[0] == '\0' && place[1] == (char)lec_end_of_line) {
                break;
            }
            seq = m->value;
            start = m->place + (m->kind == olmk_raw_string_line_end ? 2 : 0);
            adjustment = (long)f_logical_column_offset(start);
            break;
        case olmk_source_nul:
            if (m->place < place) {
                adjustment -= 1;
            }
            break;
        case olmk_trigraph:
            if (m->place < place) {
                adjustment += 2;
            }
            break;
        default:
            VYQ_ICE("conv_line_loc_to_source_pos: bad modif");
        }
    }
    long column = adjustment + (place - start) - (long)f_logical_column_offset(place) + 1;
    pos->seq = seq;
    pos->column = (unsigned short)column;
    pos->alt_seq = seq;
    pos->alt_column = (unsigned short)column;
    pos->macro_invocation = 0;
}

void find_offset_for_source_line_mbc_including(const char* place, size_t* offset)
{
    VYQ_CHECK(curr_file_unicode_source_kind == usk_none, "mbc offset in a Unicode source");
    size_t at = *offset;
    if (at == 0 || curr_source_line + at > place) {
        at = 0;
        mblen(nullptr, 0);
    }
    for (;;) {
        const char* p = curr_source_line + at;
        int n = (unsigned char)*p < 0x80 ? 1 : f_mbc_length(p, nullptr, 1);
        if (n <= 0) {
            n = 1;
        }
        if (p + n > place) {
            break;
        }
        at += (size_t)n;
    }
    *offset = at;
}

void source_lines_one_time_init()
{
    char* block = static_cast<char*>(alloc_resizable_buffer(initial_source_line_length + 2));
    block[0] = ' ';
    curr_source_line = block + 1;
    after_end_of_curr_source_line = curr_source_line + initial_source_line_length;
    logical_char_info = static_cast<char**>(alloc_resizable_buffer(initial_source_line_length * sizeof(char*)));
    close_line(curr_source_line);
    curr_char_loc = curr_source_line;
    avail_orig_line_modifs = nullptr;
    orig_line_modif_list = nullptr;
    end_orig_line_modif_list = &orig_line_modif_list;
}

void source_lines_trans_unit_init(int primary)
{
    pending_nonsplice_backslash = 0;
    trigraph_diagnostic_issued = 0;
    trigraph_offset = -1;
    free_orig_line_modifs();
    no_modifs_to_curr_source_line = 1;
    logical_char_info_entries_used = 0;
    cached_logical_char_info_entries_used = 0;
    after_end_of_all_source = 0;
    if (primary) {
        seq_number_last_read = 0;
        curr_seq_number = 0;
    }
    // The buffer keeps the last unit's text until the first line is read.
    curr_char_loc = curr_source_line;
}

void source_lines_cleanup()
{
    curr_source_line = nullptr;
    after_end_of_curr_source_line = nullptr;
    curr_char_loc = nullptr;
    logical_char_info = nullptr;
    orig_line_modif_list = nullptr;
    end_orig_line_modif_list = &orig_line_modif_list;
    avail_orig_line_modifs = nullptr;
}
