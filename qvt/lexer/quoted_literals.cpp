// Quoted literals. The unit count collected while scanning bounds what the converter writes, so
// the constant's text is allocated once at its final size.
#include "qvt/lexer/quoted_literals.h"

#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_constant.h"
#include "qvt/lexer/char_literals.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/universal_chars.h"
#include "qvt/preproc/pp_state.h"
#include "support/ice.h"

an_error_code err_code_for_error_token = ec_no_error;
int encoding_flags_of_curr_string = lef_plain | lef_string;

// Set while the strings after a string are read: they are not joined on their own.
static int reading_strings_to_join = 0;

constexpr int max_raw_delimiter_length = 16;

int scan_encoding_prefix(const char* place)
{
    int flags = lef_plain;
    const char* p = place;
    if (p[0] == 'L') {
        flags = lef_L;
        ++p;
    } else if (p[0] == 'u' && p[1] == '8' && uliterals_enabled) {
        flags = lef_u8;
        p += 2;
    } else if ((p[0] == 'u' || p[0] == 'U') && uliterals_enabled) {
        flags = p[0] == 'u' ? lef_u : lef_U;
        ++p;
    }
    if (p[0] == 'R' && raw_string_literals_enabled) {
        flags |= lef_raw;
        ++p;
    }
    if (p[0] == '"') {
        return flags | lef_string;
    }
    if (p[0] == '\'' && !(flags & lef_raw) && (flags != lef_u8 || utf8_char_literals_enabled)) {
        return flags;
    }
    return -1;
}

static const char* skip_prefix(const char* p, int flags)
{
    switch (flags & lef_prefix_mask) {
    case lef_u8:
        p += 2;
        break;
    case lef_u:
    case lef_U:
    case lef_L:
        p += 1;
        break;
    default:
        break;
    }
    return (flags & lef_raw) ? p + 1 : p;
}

static void diagnose_at(an_error_severity severity, an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_diagnostic(severity, code, &pos);
}

static int prefix_of(int flags)
{
    return flags & lef_prefix_mask;
}

static int in_curr_line(const char* place)
{
    return place >= curr_source_line && place < after_end_of_curr_source_line;
}

static int is_octal(char c)
{
    return c >= '0' && c <= '7';
}

static int is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Scans from curr_char_loc to the closing character, adding the code units the converted text
// needs at most to *count. Returns 1 when the line ended first.
static int accum_quoted_string(long* count, int no_escapes, int flags, char closing, const char* delimiter,
                               long delimiter_length, const char* contents, int header_name)
{
    int raw = (flags & lef_raw) != 0;
    VYQ_CHECK(raw == (delimiter_length >= 0), "accum_quoted_string: raw delimiter");
    int u8 = (flags & lef_prefix_mask) == lef_u8;
    an_orig_line_modif* modif = orig_line_modif_list;
    while (modif != nullptr && modif->place < curr_char_loc) {
        modif = modif->next;
    }
    for (;;) {
        char* p = curr_char_loc;
        while (raw && modif != nullptr && modif->place < p) {
            modif = modif->next;
        }
        if (raw && modif != nullptr && modif->place == p) {
            // Counted as the source text the changes at p replaced.
            int skip = 0;
            int trigraph_backslash = 0;
            for (; modif != nullptr && modif->place == p; modif = modif->next) {
                char text[4];
                *count += revert_orig_line_modif(modif, &trigraph_backslash, text, &skip);
            }
            if (skip != 0) {
                curr_char_loc += skip;
                continue;
            }
        }
        char c = *curr_char_loc;
        if (c == closing) {
            if (!raw) {
                end_of_curr_token = curr_char_loc;
                return 0;
            }
            const char* before = curr_char_loc - delimiter_length - 1;
            if (before >= contents && *before == ')' && memcmp(before + 1, delimiter, (size_t)delimiter_length) == 0) {
                *count -= delimiter_length + 1;
                end_of_curr_token = curr_char_loc;
                return 0;
            }
        }
        if (c == '\\' && !no_escapes && !raw) {
            char e = curr_char_loc[1];
            if (e == '\0') {
                // The pair after it decides: the end of the line leaves the literal
                // unterminated, an escaped NUL byte of the source is one unit.
                curr_char_loc += 1;
                continue;
            }
            if ((e == 'u' || e == 'U') && universal_character_names_allowed) {
                // Checked when converted; here only its greatest size counts.
                scan_universal_character(&curr_char_loc, 0, 0, 0);
                int prefix = flags & lef_prefix_mask;
                *count += prefix == lef_plain || prefix == lef_u8 ? 4 : e == 'U' && prefix != lef_U ? 2 : 1;
                continue;
            }
            curr_char_loc += 2;
            if (is_octal(e)) {
                for (int i = 1; i < 3 && is_octal(*curr_char_loc); ++i) {
                    ++curr_char_loc;
                }
            } else if (e == 'x') {
                while (is_hex(*curr_char_loc)) {
                    ++curr_char_loc;
                }
            }
            *count += 1;
            continue;
        }
        if (c == '\0') {
            if (curr_char_loc[1] == (char)lec_source_nul && !raw) {
                if (null_chars_allowed_in_source) {
                    diagnose_at(es_warning, header_name ? ec_null_char_in_header_name : ec_null_char_in_string,
                                curr_char_loc);
                } else {
                    diagnose_at(es_discretionary_error, ec_invalid_char, curr_char_loc);
                }
                *count += 1;
                curr_char_loc += 2;
                continue;
            }
            return 1;
        }
        if ((unsigned char)c >= 0x80 && multibyte_chars &&
            !(prefix_of(flags) == lef_plain && tuvo_always_non_multibyte_in_ordinary_literals_enabled)) {
            // A character is stepped whole; its units by the prefix.
            int invalid = 0;
            int n = f_mbc_length(curr_char_loc, &invalid, curr_file_unicode_source_kind == usk_none);
            if (invalid || n <= 0) {
                n = 1;
            }
            for (int i = 1; i < n; ++i) {
                if (in_curr_line(curr_char_loc + i)) {
                    record_logical_char_info(curr_char_loc + i);
                }
            }
            static const int units_by_prefix[] = {1, 0, 4, 2, 1, 2};
            int prefix = prefix_of(flags);
            *count += invalid ? 1 : prefix == lef_plain ? n : units_by_prefix[prefix];
            curr_char_loc += n;
            continue;
        }
        *count += u8 && (unsigned char)c >= 0x80 ? 4 : 1;
        ++curr_char_loc;
    }
}

// The delimiter after R and the quote, at curr_char_loc; the opening parenthesis is passed.
// Returns its length, or -1 when no parenthesis comes within reach.
static long scan_raw_string_delimiter(char* token_start)
{
    char* p = curr_char_loc;
    unsigned char reported[256] = {};
    long n = 0;
    for (; n <= max_raw_delimiter_length && p[n] != '(' && p[n] != '"' && p[n] != '\0'; ++n) {
        unsigned char c = (unsigned char)p[n];
        if (!is_raw_string_delimiter_char[char_table_index((char)c)] || c == '"' || c == '\\') {
            if (!reported[c]) {
                reported[c] = 1;
                diagnose_at(es_error, ec_bad_raw_string_delim_char, p + n);
            }
        }
    }
    if (n > max_raw_delimiter_length || p[n] != '(') {
        diagnose_at(es_error, ec_missing_raw_string_delim_lparen, token_start);
        return -1;
    }
    curr_char_loc = p + n + 1;
    return n;
}

a_token_kind scan_string_literal(int encoding_flags)
{
    char* token_start = curr_char_loc;
    start_of_curr_token = token_start;
    conv_line_loc_to_source_pos(token_start, &pos_curr_token);
    curr_char_loc = const_cast<char*>(skip_prefix(curr_char_loc, encoding_flags));
    VYQ_CHECK(*curr_char_loc == '"', "scan_string_literal: no quote");
    ++curr_char_loc;
    char delimiter[max_raw_delimiter_length + 1] = {};
    long delimiter_length = -1;
    if (encoding_flags & lef_raw) {
        delimiter_length = scan_raw_string_delimiter(token_start);
        if (delimiter_length < 0) {
            encoding_flags &= ~lef_raw;
        } else {
            memcpy(delimiter, curr_char_loc - delimiter_length - 1, (size_t)delimiter_length);
        }
    }
    encoding_flags_of_curr_string = encoding_flags;
    size_t contents_offset = (size_t)(curr_char_loc - curr_source_line);
    size_t token_offset = (size_t)(token_start - curr_source_line);
    long count = 0;
    int unterminated = 0;
    for (;;) {
        char* contents = curr_source_line + contents_offset;
        if (!accum_quoted_string(&count, 0, encoding_flags, '"', delimiter, delimiter_length, contents, 0)) {
            break;
        }
        if (!(encoding_flags & lef_raw)) {
            unterminated = 1;
            break;
        }
        // A raw string goes on over the line end: "\n" stands for it and the next line follows.
        size_t at = (size_t)(curr_char_loc - curr_source_line);
        ensure_min_curr_source_line_length(at + 8);
        curr_char_loc = curr_source_line + at;
        add_orig_line_modif(olmk_raw_string_line_end, curr_char_loc)->value = seq_number_last_read + 1;
        curr_char_loc[0] = '\\';
        curr_char_loc[1] = 'n';
        curr_char_loc += 2;
        if (read_logical_source_line(0, 1)) {
            unterminated = 1;
            break;
        }
        // Back to the "\n", which the scan counts as the line end it stands for.
        curr_char_loc = curr_source_line + at;
    }
    token_start = curr_source_line + token_offset;
    start_of_curr_token = token_start;
    if (unterminated) {
        an_error_code code = (encoding_flags & lef_raw) ? ec_missing_raw_string_delimiter : ec_unclosed_string;
        pos_error(code, &pos_curr_token);
        if (fetch_pp_tokens) {
            err_code_for_error_token = code;
            return tok_error;
        }
        set_literal_error_constant();
        return tok_string_literal;
    }
    curr_char_loc = end_of_curr_token + 1;
    if (fetch_pp_tokens) {
        return tok_string_literal;
    }
    char* contents = curr_source_line + contents_offset;
    char* contents_end = end_of_curr_token - ((encoding_flags & lef_raw) ? delimiter_length + 1 : 0);
    an_error_code error;
    char* place;
    conv_string_literal(contents, contents_end, encoding_flags, count, &error, &place, 0);
    if (error != ec_no_error) {
        diagnose_at(es_error, error, place);
    }
    return tok_string_literal;
}

a_token_kind scan_char_constant(int encoding_flags)
{
    VYQ_CHECK(!(encoding_flags & (lef_string | lef_raw)) && (encoding_flags & lef_prefix_mask) >= lef_plain,
              "scan_char_constant: bad encoding");
    char* token_start = curr_char_loc;
    start_of_curr_token = token_start;
    conv_line_loc_to_source_pos(token_start, &pos_curr_token);
    curr_char_loc = const_cast<char*>(skip_prefix(curr_char_loc, encoding_flags));
    VYQ_CHECK(*curr_char_loc == '\'', "scan_char_constant: no quote");
    ++curr_char_loc;
    char* contents = curr_char_loc;
    long count = 0;
    an_error_code code = ec_no_error;
    if (accum_quoted_string(&count, 0, encoding_flags, '\'', nullptr, -1, contents, 0)) {
        code = ec_unclosed_string;
    } else if (end_of_curr_token == contents) {
        code = ec_zero_length_string;
    }
    if (code != ec_no_error) {
        pos_error(code, &pos_curr_token);
        if (code == ec_zero_length_string) {
            curr_char_loc = end_of_curr_token + 1;
        }
        if (fetch_pp_tokens) {
            err_code_for_error_token = code;
            return tok_error;
        }
        set_literal_error_constant();
        return tok_char_constant;
    }
    curr_char_loc = end_of_curr_token + 1;
    if (!fetch_pp_tokens) {
        an_error_code error;
        char* place;
        conv_char_literal(count, &error, &place);
        if (error != ec_no_error) {
            diagnose_at(es_error, error, place);
        }
    }
    // User-defined literal suffixes come with the literal-operator lookup.
    return tok_char_constant;
}

a_token_kind scan_header_name()
{
    char* token_start = curr_char_loc;
    start_of_curr_token = token_start;
    conv_line_loc_to_source_pos(token_start, &pos_curr_token);
    char opening = *curr_char_loc;
    VYQ_CHECK(opening == '<' || opening == '"', "scan_header_name: bad start");
    char closing = opening == '<' ? '>' : '"';
    ++curr_char_loc;
    long count = 0;
    if (accum_quoted_string(&count, 1, lef_plain | lef_string, closing, nullptr, -1, curr_char_loc, 1)) {
        pos_error(ec_unclosed_string, &pos_curr_token);
        if (fetch_pp_tokens) {
            err_code_for_error_token = ec_unclosed_string;
            return tok_error;
        }
        return tok_header_name;
    }
    curr_char_loc = end_of_curr_token + 1;
    return tok_header_name;
}

// The prefix a string of prefix joins with the run's prefix so far into; -1 when they cannot.
static int joined_prefix(int run, int prefix)
{
    if (run == 0 || run == prefix) {
        return prefix;
    }
    if (mixed_string_concat_enabled && (run == lef_plain || prefix == lef_plain)) {
        return run == lef_plain ? prefix : run;
    }
    return -1;
}

a_token_kind concat_adjacent_string_literals()
{
    VYQ_CHECK(!fetch_pp_tokens, "concat_adjacent_string_literals: bad mode");
    if (reading_strings_to_join) {
        return tok_string_literal;
    }
    // The tokens read ahead belong to a state of their own: the one they are put back into
    // records them when they are read again.
    curr_token = tok_string_literal;
    push_lexical_state_stack();
    a_token_cache strings;
    clear_token_cache(&strings, 0);
    int prefix = 0;
    int any_raw = 0;
    int mismatch = 0;
    unsigned strings_seen = 0;
    reading_strings_to_join = 1;
    do {
        int flags = encoding_flags_of_curr_string;
        any_raw |= flags & lef_raw;
        if (const_for_curr_token.kind != ck_error && !mismatch) {
            int joined = joined_prefix(prefix, flags & lef_prefix_mask);
            if (joined < 0) {
                pos_error(ec_mixed_string_concatenation, &pos_curr_token);
                mismatch = 1;
            } else {
                prefix = joined;
            }
        }
        cache_curr_token(&strings);
        ++strings_seen;
        // User-defined literal suffixes come with the literal-operator lookup.
    } while (get_token() == tok_string_literal);
    reading_strings_to_join = 0;
    a_token_cache after;
    clear_token_cache(&after, 0);
    cache_curr_token(&after);
    pop_lexical_state_stack();
    // The joined string is current; the token that ended the run comes next.
    const a_cached_token* first = strings.first;
    pos_curr_token = first->position;
    error_position = first->position;
    curr_token_sequence_number = first->seq;
    last_token_sequence_number_of_token = strings.last->last_seq;
    curr_cached_token_handle = nullptr;
    start_of_curr_token = nullptr;
    end_of_curr_token = nullptr;
    len_of_curr_token = 0;
    curr_token = tok_string_literal;
    if (mismatch) {
        set_literal_error_constant();
    } else if (strings_seen == 1) {
        copy_constant(first->extra.constant, &const_for_curr_token);
    } else {
        concat_string_literals(&strings, prefix == 0 ? lef_plain : prefix);
    }
    encoding_flags_of_curr_string = (prefix == 0 ? lef_plain : prefix) | lef_string | any_raw;
    discard_token_cache(&strings);
    push_cached_tokens_ahead(&after);
    return tok_string_literal;
}
