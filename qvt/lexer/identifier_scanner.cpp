// Identifier scanning. Multibyte characters of the locale continue an identifier when the
// classification says they are letters, those of a Unicode file and universal character names
// when the language's list holds them; continuation bytes are recorded so that columns count
// characters.
#include "qvt/lexer/identifier_scanner.h"

#include <cwctype>

#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/universal_chars.h"

a_symbol_header* header_of_curr_identifier = nullptr;

int f_is_identifier_char(const char* place, int* length, int at_identifier_start)
{
    unsigned char c = (unsigned char)*place;
    *length = 1;
    if (c == '\\' && (place[1] == 'u' || place[1] == 'U') && universal_character_names_allowed) {
        char* p = const_cast<char*>(place);
        unsigned long code = scan_universal_character(&p, 0, at_identifier_start, 1);
        *length = (int)(p - place);
        return ucn_is_identifier_char(code, at_identifier_start);
    }
    if (c < 0x80) {
        return is_id_char_no_mbc[char_table_index((char)c)] && !(at_identifier_start && c >= '0' && c <= '9');
    }
    if (curr_file_unicode_source_kind != usk_none) {
        unsigned long code = 0;
        int error = 0;
        *length = mbc_to_wide_char(place, &code, &error, 0);
        if (error) {
            code = 0;
        }
        if (code <= 0xFF) {
            return is_id_char_no_mbc[char_table_index((char)code)];
        }
        return !(code >= 0xD800 && code <= 0xDFFF) && ucn_is_identifier_char(code, at_identifier_start);
    }
    if (multibyte_chars) {
        unsigned long code = 0;
        int error = 0;
        int n = mbc_to_wide_char(place, &code, &error, 1);
        if (n <= 0 || error) {
            return 0;
        }
        *length = n;
        return iswalpha((wint_t)code) || (!at_identifier_start && iswdigit((wint_t)code));
    }
    return is_id_char[char_table_index((char)c)] && !(at_identifier_start && c >= '0' && c <= '9');
}

a_token_kind scan_identifier()
{
    char* start = curr_char_loc;
    char* p = start;
    id_contains_ucn_or_multibyte_char = 0;
    for (;;) {
        while (is_id_char[char_table_index(*p)]) {
            ++p;
        }
        if (*p == '\\' && (p[1] == 'u' || p[1] == 'U') && universal_character_names_allowed) {
            scan_universal_character(&p, 1, p == start, 1);
            id_contains_ucn_or_multibyte_char = 1;
            continue;
        }
        int n = 0;
        if (char_ends_id[char_table_index(*p)] || !f_is_identifier_char(p, &n, p == start)) {
            break;
        }
        if ((unsigned char)*p >= 0x80) {
            id_contains_ucn_or_multibyte_char = 1;
            for (int i = 1; i < n; ++i) {
                record_logical_char_info(p + i);
            }
        }
        p += n;
    }
    start_of_curr_token = start;
    end_of_curr_token = p - 1;
    len_of_curr_token = p - start;
    curr_char_loc = p;
    const char* spelling = start;
    size_t length = (size_t)(p - start);
    if (id_contains_ucn_or_multibyte_char) {
        // One identifier however its characters are written.
        spelling = make_canonical_identifier(start, &length);
    }
    header_of_curr_identifier = lex_symbol_services->find_symbol_header(spelling, length);
    return lex_symbol_services->keyword_token(header_of_curr_identifier);
}
