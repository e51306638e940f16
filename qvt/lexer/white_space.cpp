// White space and comments. A comment reaching the end of its file is reported at its opening
// and the file then ends normally: the next skip pops it like any other end of file.
#include "qvt/lexer/white_space.h"

#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_state.h"
#include "support/ice.h"

int kind_of_white_space_skipped = 0;
int preserve_white_space_kind = 0;
int curr_line_began_inside_comment = 0;
a_source_line_modif* last_source_line_modif_exited_while_skipping_white_space = nullptr;
a_source_position position_of_last_character_of_line;

// Reading the next line drops this one's modifications, and after the last line nothing is
// left to place the end of source at: its position is taken while the line is still there.
static void note_last_character_of_line()
{
    const char* place = curr_char_loc;
    if (place - curr_source_line >= 2 && place[-2] == '\0') {
        place -= 2; // the end-of-line pair
    }
    if (place > curr_source_line) {
        --place;
    }
    conv_line_loc_to_source_pos(place, &position_of_last_character_of_line);
}

static void diagnose_here(an_error_severity severity, an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_diagnostic(severity, code, &pos);
}

static int in_line_buffer(const char* place)
{
    return place >= curr_source_line && place < after_end_of_curr_source_line;
}

// The preprocessed output leaves comments out: their characters in the line become an empty
// modification, which the output steps over (keeping the tokens on either side apart).
static void drop_comment_from_pp_output(char* from, const char* to)
{
    if (generate_pp_output && !keep_comments_in_pp_output && to > from && in_line_buffer(from)) {
        a_source_line_modif* m = add_source_line_modif(from, to - from, nullptr, nullptr);
        m->flags |= slm_not_in_raw_listing;
    }
}

// "/*" up to its "*/", over as many lines as it takes. Returns 0 when the file ended first.
static int skip_block_comment()
{
    a_source_position opening;
    conv_line_loc_to_source_pos(curr_char_loc, &opening);
    char* start_in_line = curr_char_loc;
    // The lint words (NOTREACHED, ARGSUSED, VARARGS) become pseudo-pragmas once pending pragmas
    // exist; until then they are comments like any other.
    char* p = curr_char_loc + 2;
    for (;;) {
        char c = *p;
        if (c == '*' && p[1] == '/') {
            curr_char_loc = p + 2;
            drop_comment_from_pp_output(start_in_line, curr_char_loc);
            return 1;
        }
        if (c == '/' && p[1] == '*') {
            diagnose_here(es_warning, ec_nested_comment, p);
            p += 2;
            continue;
        }
        if (c == '\0') {
            char code = p[1];
            if (code == (char)lec_end_of_line || code == (char)lec_end_of_buffer) {
                drop_comment_from_pp_output(start_in_line, p);
                if (read_logical_source_line(0, 0)) {
                    pos_error(ec_comment_unclosed_at_eof, &opening);
                    // The buffer still holds the last line: go on at its end of buffer.
                    curr_char_loc = curr_source_line;
                    while (!(curr_char_loc[0] == '\0' && curr_char_loc[1] == (char)lec_end_of_buffer)) {
                        curr_char_loc += curr_char_loc[0] == '\0' ? 2 : 1;
                    }
                    return 0;
                }
                curr_line_began_inside_comment = 1;
                p = curr_source_line;
                start_in_line = p;
                continue;
            }
            p += 2;
            continue;
        }
        if ((unsigned char)c >= 0x80 && multibyte_chars && curr_file_unicode_source_kind == usk_none) {
            int n = f_mbc_length(p, nullptr, 1);
            for (int i = 1; i < n; ++i) {
                if (in_line_buffer(p + i)) {
                    record_logical_char_info(p + i);
                }
            }
            p += n > 0 ? n : 1;
            continue;
        }
        ++p;
    }
}

static void skip_line_comment()
{
    char* start = curr_char_loc;
    while (!(curr_char_loc[0] == '\0' && curr_char_loc[1] == (char)lec_end_of_line)) {
        if (curr_char_loc[0] == '\0' && curr_char_loc[1] == (char)lec_end_of_buffer) {
            return;
        }
        ++curr_char_loc;
    }
    drop_comment_from_pp_output(start, curr_char_loc);
    drop_deferred_nonsplice_warning();
}

// The end of a replacement text: back to the enclosing text after the replaced characters,
// unless the modification asks the skip to stop there. Returns 0 to stop.
static int leave_replacement_text()
{
    a_source_line_modif* m = assoc_source_line_modif_full(curr_char_loc, 0);
    if (m->flags & slm_stop_skip_outer) {
        if (macro_depth < 2) {
            return 0;
        }
        m->flags &= ~slm_stop_skip_outer;
    }
    if (m->flags & slm_stop_skip) {
        return 0;
    }
    char* place = m->place;
    if (place == nullptr) {
        place = at_end_of_source_file ? curr_source_line + end_of_line_escape_offset : curr_source_line;
    }
    int deleting = delete_source_from_loc != nullptr;
    if (deleting) {
        record_pending_deletion();
    }
    curr_char_loc = place + m->replaced_length;
    if (deleting) {
        restart_pending_deletion();
    }
    last_source_line_modif_exited_while_skipping_white_space = m;
    return 1;
}

void skip_white_space()
{
    start_of_curr_token = nullptr;
    int kind = preserve_white_space_kind ? kind_of_white_space_skipped : 0;
    for (;;) {
        char c = *curr_char_loc;
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
            ++curr_char_loc;
            kind |= wsk_white_space;
        } else if (c == '\r') {
            diagnose_here(strict_ansi_mode ? (an_error_severity)strict_ansi_discretionary_severity : es_remark,
                          ec_stray_carriage_return, curr_char_loc);
            ++curr_char_loc;
            kind |= wsk_white_space;
        } else if (c == '\n') {
            // Only in macro text: the place of a nested replacement.
            a_source_line_modif* m = nested_source_line_modif(curr_char_loc);
            if (m->flags & slm_stop_skip) {
                VYQ_CHECK(macro_depth > 0, "skip_white_space: stop outside macros");
                break;
            }
            int deleting = delete_source_from_loc != nullptr;
            if (deleting) {
                record_pending_deletion();
            }
            curr_char_loc = m->text_end >= m->text_start ? m->text_start : curr_char_loc + m->replaced_length;
            if (deleting) {
                restart_pending_deletion();
            }
        } else if (c == '\0') {
            unsigned char code = (unsigned char)curr_char_loc[1];
            if (code == lec_end_of_buffer) {
                end_of_line_escape_offset = (size_t)(curr_char_loc - curr_source_line);
                if (after_end_of_all_source) {
                    break;
                }
                note_last_character_of_line();
                // The invocation's text on this line is deleted before the line is written
                // out: its expansion stands where the invocation ends.
                record_pending_deletion();
                int ended = read_logical_source_line(1, 0);
                if (delete_source_from_loc != nullptr) {
                    // The deleted part went with the old line; the deletion goes on here.
                    restart_pending_deletion();
                }
                if (ended) {
                    break;
                }
            } else if (code == lec_end_of_macro_text) {
                if (!leave_replacement_text()) {
                    break;
                }
            } else if (code == lec_end_of_line) {
                if (in_preprocessing_directive || treat_newline_as_token) {
                    break;
                }
                curr_char_loc += 2;
                kind |= wsk_white_space;
            } else if (code == lec_token_boundary) {
                curr_char_loc += 2;
            } else if (code == lec_inert_name) {
                break;
            } else if (code == lec_source_nul) {
                if (null_chars_allowed_in_source) {
                    diagnose_here(es_warning, ec_null_char_ignored, curr_char_loc);
                } else {
                    diagnose_here(es_discretionary_error, ec_invalid_char, curr_char_loc);
                }
                curr_char_loc += 2;
                kind |= wsk_white_space;
            } else if (code == 7 || code == 8 || code == 10 || code == 11 || code == 12) {
                curr_char_loc += 2; // reserved: nothing writes them
            } else {
                VYQ_ICE("skip_white_space: bad lexical escape");
            }
        } else if (c == '/' && curr_char_loc[1] == '*' && in_line_buffer(curr_char_loc)) {
            // Old-C preprocessing's half comments in macro text come with the preprocessor.
            skip_block_comment();
            kind |= wsk_comment;
        } else if (c == '/' && curr_char_loc[1] == '/' && end_of_line_comments_allowed &&
                   in_line_buffer(curr_char_loc)) {
            skip_line_comment();
            kind |= wsk_comment;
        } else {
            break;
        }
    }
    kind_of_white_space_skipped = kind;
}
