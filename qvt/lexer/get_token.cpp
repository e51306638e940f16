// The token scanner. Ordinary tokens take one dispatch on their first character, no allocation
// and, while the line is unmodified, a direct column; cached tokens are looked for only while
// any_initial_get_token_tests_needed says some wait.
#include "qvt/lexer/get_token.h"

#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/lexer/char_literals.h"
#include "qvt/lexer/identifier_scanner.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/number_scanner.h"
#include "qvt/lexer/punctuators.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_assert.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/preproc/text_insert.h"
#include "support/ice.h"
#include "support/pending.h"

a_token_kind curr_token = tok_error;
int curr_token_is_inert_macro = 0;
static int scan_restarts_after_expansion = 0;

static int in_line_buffer(const char* place)
{
    return place >= curr_source_line && place < after_end_of_curr_source_line;
}

// The position of the token starting at place, into pos_curr_token and error_position.
static void set_token_position(const char* place)
{
    conv_line_loc_to_source_pos(place, &pos_curr_token);
    error_position = pos_curr_token;
}

static a_token_kind end_of_source_token(char code)
{
    start_of_curr_token = curr_char_loc;
    end_of_curr_token = curr_char_loc + 1;
    if (code == (char)lec_end_of_buffer && after_end_of_all_source) {
        // On the last character of the last line, not on the marker after it.
        pos_curr_token = position_of_last_character_of_line;
        error_position = pos_curr_token;
    } else {
        set_token_position(curr_char_loc);
    }
    return tok_end_of_source;
}

static a_token_kind error_token(an_error_code code, int length)
{
    end_of_curr_token = curr_char_loc + length - 1;
    set_token_position(curr_char_loc);
    curr_char_loc += length;
    err_code_for_error_token = code;
    if (!fetch_pp_tokens) {
        pos_error(code, &pos_curr_token);
    }
    return tok_error;
}

static a_token_kind identifier_token(int inert)
{
    any_tokens_gotten_from_curr_source_line = 1;
    set_token_position(curr_char_loc);
    a_token_kind kind = scan_identifier();
    locator_for_curr_id = cleared_locator;
    locator_for_curr_id.header = header_of_curr_identifier;
    locator_for_curr_id.position = pos_curr_token;
    int pp_mode = fetch_pp_tokens || in_preprocessing_directive;
    if (pp_mode && !expand_macros) {
        return tok_identifier;
    }
    size_t length = (size_t)(end_of_curr_token - start_of_curr_token + 1);
    if (pp_mode) {
        // Reported when the tokens are read for the parser.
    } else if (variadic_macros_allowed && length == 11 && memcmp(start_of_curr_token, "__VA_ARGS__", 11) == 0) {
        pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
    } else if (va_opt_enabled && length == 10 && memcmp(start_of_curr_token, "__VA_OPT__", 10) == 0) {
        pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
    }
    if (!inert && expand_macros) {
        a_symbol* macro = lex_symbol_services->find_macro_symbol(header_of_curr_identifier);
        if (macro != nullptr) {
            int rescan = 0;
            int produced = 0;
            a_token_kind result = macro_invocation(macro, &rescan, &produced);
            if (rescan) {
                scan_restarts_after_expansion = 1;
                return tok_error;
            }
            if (result != tok_identifier) {
                return result;
            }
        }
    }
    return pp_mode ? tok_identifier : kind;
}

// "#" or "%:" at curr_char_loc, of length 1 or 2. *directive_done is 1 when the "#" began a
// directive that consumed its line and delivered nothing: the scan goes on after it.
static a_token_kind sharp_token(int length, int* directive_done)
{
    const char* p = curr_char_loc;
    set_token_position(p);
    if (in_pp_if_expression && delete_source_from_loc == nullptr) {
        // An assertion reference "# name(answer)": replaced by its value, or dropped after its
        // error; either way the scan goes on at curr_char_loc.
        end_of_curr_token = curr_char_loc + length - 1;
        curr_char_loc += length;
        int restart = 0;
        scan_assert_predicate_reference(&restart);
        *directive_done = restart;
        return tok_error;
    }
    if (in_preprocessing_directive) {
        // "##" from "#" "#" or "%:" "%:"; a mixed pair is two "#".
        return scan_punctuator();
    }
    if (any_tokens_gotten_from_curr_source_line || !in_line_buffer(p) || in_token_insertion_from_string) {
        return error_token(ec_bad_use_of_sharp, length);
    }
    any_tokens_gotten_from_curr_source_line = 1;
    if (currently_in_pp_if_skip) {
        return scan_punctuator();
    }
    curr_char_loc += length;
    const a_cached_token* rescan_before = cached_token_rescan_list;
    int produced = 0;
    pp_directive(&produced);
    if (produced) {
        return curr_token;
    }
    VYQ_CHECK(cached_token_rescan_list == rescan_before, "get_token: token cache affected by directive");
    *directive_done = 1;
    return tok_error;
}

static a_token_kind scan_source_token(int* inert)
{
    for (;;) {
        while (*curr_char_loc == ' ') {
            ++curr_char_loc;
        }
        start_of_curr_token = curr_char_loc;
        char* p = curr_char_loc;
        unsigned char c = (unsigned char)*p;
        switch (c) {
        case '\0': {
            char code = p[1];
            switch ((unsigned char)code) {
            case lec_end_of_buffer:
            case lec_end_of_macro_text:
                skip_white_space();
                if (curr_char_loc[0] == '\0' && curr_char_loc[1] == code) {
                    return end_of_source_token(code);
                }
                continue;
            case lec_end_of_line:
                if (in_preprocessing_directive || treat_newline_as_token) {
                    end_of_curr_token = p + 1;
                    set_token_position(p);
                    curr_char_loc += 2;
                    return tok_newline;
                }
                skip_white_space();
                continue;
            case lec_token_boundary:
                curr_char_loc += 2;
                continue;
            case lec_inert_name:
            case 8:
                *inert = 1;
                curr_char_loc += 2;
                return identifier_token(1);
            case lec_source_nul:
            case 7:
            case 10:
            case 11:
            case 12:
                skip_white_space();
                continue;
            default:
                VYQ_ICE("get_token: bad lexical escape");
            }
        }
        case '\n':
            skip_white_space();
            if (*curr_char_loc == '\n') {
                VYQ_CHECK(macro_depth != 0, "get_token: newline outside macros");
                return end_of_source_token('\n');
            }
            continue;
        case '\t':
        case '\v':
        case '\f':
        case '\r':
            skip_white_space();
            continue;
        case '/':
            if (in_line_buffer(p) && (p[1] == '*' || (p[1] == '/' && end_of_line_comments_allowed))) {
                skip_white_space();
                continue;
            }
            set_token_position(p);
            return scan_punctuator();
        case '#':
        case '%': {
            int length = c == '#' ? 1 : 2;
            if (length == 2 && p[1] != ':') {
                set_token_position(p);
                return scan_punctuator();
            }
            int directive_done = 0;
            a_token_kind kind = sharp_token(length, &directive_done);
            if (directive_done) {
                continue;
            }
            return kind;
        }
        case '.':
            if (p[1] >= '0' && p[1] <= '9') {
                set_token_position(p);
                return scan_number();
            }
            set_token_position(p);
            return scan_punctuator();
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            set_token_position(p);
            if (char_ends_number[char_table_index(p[1])] && !fetch_pp_tokens) {
                // A lone digit needs no number scanner.
                end_of_curr_token = p;
                curr_char_loc = p + 1;
                clear_constant(&const_for_curr_token, ck_integer);
                set_unsigned_integer_constant(&const_for_curr_token, (unsigned long)(c - '0'), ik_int);
                if (c == '0') {
                    const_for_curr_token.flags |= cf_single_digit_zero;
                }
                return tok_int_constant;
            }
            return scan_number();
        case '"':
            set_token_position(p);
            return scan_string_literal(lef_string | lef_plain);
        case '\'':
            set_token_position(p);
            return scan_char_constant(lef_plain);
        case 'L':
        case 'U':
        case 'u':
        case 'R': {
            int flags = scan_encoding_prefix(p);
            if (flags < 0) {
                return identifier_token(0);
            }
            set_token_position(p);
            return (flags & lef_string) ? scan_string_literal(flags) : scan_char_constant(flags);
        }
        case '$':
            if (!allow_dollar_in_id_chars) {
                return error_token(ec_bad_token, 1);
            }
            return identifier_token(0);
        case '\\':
            if ((p[1] == 'u' || p[1] == 'U') && universal_character_names_allowed) {
                return identifier_token(0);
            }
            return error_token(ec_bad_token, 1);
        default:
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
                return identifier_token(0);
            }
            if (c >= 127) {
                int length = 1;
                if (!char_ends_id[char_table_index((char)c)] && f_is_identifier_char(p, &length, 1)) {
                    return identifier_token(0);
                }
                if (multibyte_chars) {
                    // The whole character is the bad token.
                    length = f_mbc_length(p, nullptr, curr_file_unicode_source_kind == usk_none);
                    for (int i = 1; i < length; ++i) {
                        record_logical_char_info(p + i);
                    }
                    return error_token(ec_bad_token, length > 0 ? length : 1);
                }
            }
            if (strchr("!&()*+,-:;<=>?[]^{|}~", (int)c) != nullptr && c != 0) {
                set_token_position(p);
                a_token_kind kind = scan_punctuator();
                if (kind != tok_error) {
                    return kind;
                }
            }
            return error_token(ec_bad_token, 1);
        }
    }
}

// Cached tokens first; returns 1 when one was taken.
static int take_cached_token()
{
    // VYQ_PENDING("process_curr_token_pragmas"): no pragma list is attached to tokens yet.
    while (cached_token_rescan_list != nullptr) {
        int only_pragmas = 0;
        get_token_from_cached_token_rescan_list(&only_pragmas);
        if (!only_pragmas) {
            return 1;
        }
    }
    if (reusable_cache_stack != nullptr) {
        get_token_from_reusable_cache_stack();
        return 1;
    }
    any_initial_get_token_tests_needed = 0;
    return 0;
}

a_token_kind get_token()
{
    if (any_initial_get_token_tests_needed && take_cached_token()) {
        record_fetched_token();
        return curr_token;
    }
    last_token_sequence_number_used += 2;
    curr_token_sequence_number = last_token_sequence_number_used;
    last_token_sequence_number_of_token = last_token_sequence_number_used;
    curr_cached_token_handle = nullptr;
    int inert = 0;
    a_token_kind kind;
    do {
        // An expansion rewrote the text: the token is scanned again from its start.
        scan_restarts_after_expansion = 0;
        inert = 0;
        kind = scan_source_token(&inert);
    } while (scan_restarts_after_expansion);
    if (kind == tok_string_literal && !fetch_pp_tokens && !in_preprocessing_directive) {
        kind = concat_adjacent_string_literals();
    }
    if (kind != tok_end_of_source && kind != tok_newline) {
        // A "#" after any token of the line begins no directive.
        any_tokens_gotten_from_curr_source_line = 1;
    }
    if (start_of_curr_token != nullptr) {
        len_of_curr_token = end_of_curr_token - start_of_curr_token + 1;
    }
    if (kind == tok_int_constant || kind == tok_char_constant || kind == tok_string_literal ||
        kind == tok_float_constant) {
        const_for_curr_token.source_corresp.position = pos_curr_token;
    }
    curr_token_is_inert_macro = inert;
    curr_token = kind;
    record_fetched_token();
    if (!in_preprocessing_directive) {
        any_tokens_fetched_from_curr_input_file = 1;
    }
    return kind;
}

a_token_kind get_token_to_be_cached()
{
    caching_tokens = 1;
    get_token();
    caching_tokens = 0;
    return curr_token;
}
