// Universal character names. The three identifier lists live in one table sorted by code point,
// searched by halving; the current language picks which list's bit counts.
#include "qvt/lexer/universal_chars.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/transunit/pch_state.h"
#include "support/ice.h"

int id_contains_ucn_or_multibyte_char = 0;

namespace {

struct a_ucn_range {
    unsigned long first;
    unsigned long last;
    unsigned char standards;
    unsigned char no_start;
};

const a_ucn_range UCN_table[] = {
#define UCN_RANGE(first, last, standards, no_start) {first, last, standards, no_start},
#include "qvt/lexer/ucn_ranges.def"
#undef UCN_RANGE
};

enum : unsigned char {
    ucn_cpp98 = 1,
    ucn_c99 = 2,
    ucn_c11 = 4,
};

unsigned char ucn_standard_bit()
{
    if (C_dialect == C_dialect_cplusplus) {
        return std_version >= 201103 || implicit_microsoft_cpp11_mode ? ucn_c11 : ucn_cpp98;
    }
    if (std_version < 199901) {
        return ucn_cpp98;
    }
    return std_version < 201112 ? ucn_c99 : ucn_c11;
}

const a_ucn_range* find_ucn_range(unsigned long code)
{
    size_t low = 0;
    size_t high = sizeof UCN_table / sizeof UCN_table[0];
    while (low < high) {
        size_t mid = (low + high) / 2;
        if (code < UCN_table[mid].first) {
            high = mid;
        } else if (code > UCN_table[mid].last) {
            low = mid + 1;
        } else {
            return &UCN_table[mid];
        }
    }
    return nullptr;
}

int is_surrogate(unsigned long code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

void report_at(an_error_severity severity, an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_diagnostic(severity, code, &pos);
}

// 968 or 1037 by the current list; 0 when the code point may stand there.
an_error_code identifier_list_error(unsigned long code, int at_identifier_start)
{
    unsigned char bit = ucn_standard_bit();
    const a_ucn_range* r = find_ucn_range(code);
    if (r == nullptr || !(r->standards & bit)) {
        return ec_invalid_identifier_UCN;
    }
    return at_identifier_start && (r->no_start & bit) ? ec_invalid_identifier_start_UCN : ec_no_error;
}

an_error_code check_for_invalid_c99_ucn(unsigned long code, int for_identifier, int at_identifier_start)
{
    if (for_identifier && allow_dollar_in_id_chars && code == '$') {
        return ec_UCN_names_basic_char;
    }
    if (code < 160 && code != '$' && code != '@' && code != '`') {
        return ec_UCN_names_basic_char;
    }
    if (is_surrogate(code)) {
        return ec_UCN_names_surrogate_code_point;
    }
    if (code >= 0x110000) {
        return ec_UCN_names_invalid_code_point;
    }
    return for_identifier ? identifier_list_error(code, at_identifier_start) : ec_no_error;
}

an_error_code check_ucn(unsigned long code, int for_identifier, int at_identifier_start)
{
    if (C_dialect != C_dialect_cplusplus) {
        return check_for_invalid_c99_ucn(code, for_identifier, at_identifier_start);
    }
    if (std_version < 201103 && !implicit_microsoft_cpp11_mode && !uliterals_enabled) {
        if (code <= 255 && !is_nonstandard_character(code)) {
            return ec_UCN_names_basic_char;
        }
        if (code <= 31 || (code >= 127 && code <= 159)) {
            return ec_invalid_UCN;
        }
    } else {
        if (is_surrogate(code)) {
            return ec_UCN_names_surrogate_code_point;
        }
        if (code >= 0x110000) {
            return ec_UCN_names_invalid_code_point;
        }
        if (for_identifier && !is_nonstandard_character(code)) {
            return ec_UCN_names_basic_char;
        }
    }
    return for_identifier ? identifier_list_error(code, at_identifier_start) : ec_no_error;
}

// The canonical identifier's text; grown as needed, never shrunk.
char* ucn_buffer = nullptr;
size_t ucn_buffer_size = 0;
size_t ucn_buffer_used = 0;

void add_to_ucn_buffer(const char* text, size_t length)
{
    if (ucn_buffer_used + length > ucn_buffer_size) {
        size_t size = ucn_buffer_size == 0 ? 128 : ucn_buffer_size;
        while (size < ucn_buffer_used + length) {
            size *= 2;
        }
        char* grown = static_cast<char*>(realloc(ucn_buffer, size));
        VYQ_CHECK(grown != nullptr, "out of memory for an identifier");
        ucn_buffer = grown;
        ucn_buffer_size = size;
    }
    memcpy(ucn_buffer + ucn_buffer_used, text, length);
    ucn_buffer_used += length;
}

void output_ucn_value(unsigned long code)
{
    static const char digits[] = "0123456789abcdef";
    char text[10];
    int n = code < 0x10000 ? 4 : 8;
    text[0] = '\\';
    text[1] = n == 4 ? 'u' : 'U';
    for (int i = 0; i < n; ++i) {
        text[2 + i] = digits[(code >> (4 * (n - 1 - i))) & 0xF];
    }
    add_to_ucn_buffer(text, (size_t)(2 + n));
}

} // namespace

int is_nonstandard_character(unsigned long code)
{
    if (code == '\t' || code == '\n' || code == '\v' || code == '\f') {
        return 0;
    }
    return code < 0x20 || code > 0x7E || code == '$' || code == '@' || code == '`';
}

int ucn_is_identifier_char(unsigned long code, int at_identifier_start)
{
    return identifier_list_error(code, at_identifier_start) == ec_no_error;
}

unsigned long scan_universal_character(char** place, int for_identifier, int at_identifier_start, int report)
{
    char* start = *place;
    VYQ_CHECK(start[0] == '\\' && (start[1] == 'u' || start[1] == 'U'), "scan_universal_character: no name");
    int wanted = start[1] == 'u' ? 4 : 8;
    char* p = start + 2;
    unsigned long code = 0;
    int digits = 0;
    for (int d; digits < wanted && (d = hex_digit_value(*p)) >= 0; ++digits, ++p) {
        code = code * 16 + (unsigned long)d;
    }
    *place = p;
    // VYQ_PENDING("currently_in_pp_if_skip"): lines of a false #if group are not skipped yet.
    if (!report || building_pch_prefix) {
        return code;
    }
    if (digits < wanted) {
        report_at(es_error, ec_malformed_universal_character, start);
        return code;
    }
    an_error_code error = check_ucn(code, for_identifier, at_identifier_start);
    if (error != ec_no_error) {
        report_at((an_error_severity)strict_ansi_error_severity, error, start);
    }
    return code;
}

const char* make_canonical_identifier(const char* text, size_t* length)
{
    ucn_buffer_used = 0;
    const char* end = text + *length;
    int use_locale = curr_file_unicode_source_kind == usk_none;
    for (const char* p = text; p < end;) {
        unsigned char c = (unsigned char)*p;
        if (c == '\\' && p + 1 < end && (p[1] == 'u' || p[1] == 'U')) {
            char* q = const_cast<char*>(p);
            output_ucn_value(scan_universal_character(&q, 1, 0, 0));
            p = q;
            continue;
        }
        if (c < 0x80) {
            add_to_ucn_buffer(p, 1);
            ++p;
            continue;
        }
        unsigned long code = 0;
        int error = 0;
        int n = mbc_to_wide_char(p, &code, &error, use_locale);
        if (error || code > 0x10FFFF || is_surrogate(code)) {
            report_at(es_error, ec_non_unicode_char_in_ident, p);
            add_to_ucn_buffer(p, 1);
            ++p;
            continue;
        }
        if (code > 127) {
            output_ucn_value(code);
        } else {
            char byte = (char)code;
            add_to_ucn_buffer(&byte, 1);
        }
        p += n > 0 ? n : 1;
    }
    add_to_ucn_buffer("", 1);
    *length = ucn_buffer_used - 1;
    return ucn_buffer;
}
