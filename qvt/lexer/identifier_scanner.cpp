// Identifier scanning. Multibyte characters of the locale continue an identifier when the
// classification says they are letters; their continuation bytes are recorded so that columns
// count characters.
#include "qvt/lexer/identifier_scanner.h"

#include <cwctype>

#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "support/pending.h"

a_symbol_header* header_of_curr_identifier = nullptr;

// The byte length of the identifier character at p, or 0 when none stands there.
static int identifier_char_length(const char* p, int at_start)
{
    unsigned char c = (unsigned char)*p;
    if (c == '\\' && (p[1] == 'u' || p[1] == 'U')) {
        // Universal character names in identifiers come with their validity tables.
        VYQ_PENDING("scan_universal_character");
        return 0;
    }
    if (c >= 0x80 && multibyte_chars && curr_file_unicode_source_kind == usk_none) {
        unsigned long code = 0;
        int error = 0;
        int n = mbc_to_wide_char(p, &code, &error, 1);
        if (n <= 0 || error) {
            return 0;
        }
        return iswalpha((wint_t)code) || (!at_start && iswdigit((wint_t)code)) ? n : 0;
    }
    if (!is_id_char[char_table_index((char)c)]) {
        return 0;
    }
    return at_start && c >= '0' && c <= '9' ? 0 : 1;
}

a_token_kind scan_identifier()
{
    char* start = curr_char_loc;
    char* p = start;
    for (int n; (n = identifier_char_length(p, p == start)) > 0; p += n) {
        for (int i = 1; i < n; ++i) {
            record_logical_char_info(p + i);
        }
    }
    start_of_curr_token = start;
    end_of_curr_token = p - 1;
    len_of_curr_token = p - start;
    curr_char_loc = p;
    header_of_curr_identifier = lex_symbol_services->find_symbol_header(start, (size_t)(p - start));
    return lex_symbol_services->keyword_token(header_of_curr_identifier);
}
