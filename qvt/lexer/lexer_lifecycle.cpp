// Lexer initialisation. The identifier tables follow the C library's classification in the
// locale in force when they are built, never the host compiler's idea of a letter.
#include "qvt/lexer/lexer_lifecycle.h"

#include <cctype>
#include <cstring>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"

int is_id_char[256];
int is_id_char_no_mbc[256];
int is_raw_string_delimiter_char[256];
int char_ends_id[256];
int char_ends_number[256];
unsigned char pp_lexical_category[256];

static int& at(int (&table)[256], int byte)
{
    return table[char_table_index((char)byte)];
}

static int is_latin1_letter(int byte)
{
    return byte == 0xA8 || byte == 0xAA || byte == 0xAD || byte == 0xAF || (byte >= 0xB2 && byte <= 0xB5) ||
           (byte >= 0xB7 && byte <= 0xBA) || (byte >= 0xBC && byte <= 0xBE) || (byte >= 0xC0 && byte <= 0xD6) ||
           (byte >= 0xD8 && byte <= 0xF6) || byte >= 0xF8;
}

static void build_character_tables()
{
    static const char id_enders[] = " \"#$%&'()*+,-./:;<=>?[]^{|}~";
    static const char raw_delimiter_extras[] = "_{}[]#<>%:;.?*+-/^&|~!=,\"'";
    for (int byte = 0; byte < 256; ++byte) {
        int id = isalpha(byte) || isdigit(byte);
        if (byte >= 128 && multibyte_chars_in_source_enabled) {
            id = 0;
        }
        if (strchr("[\\]^{|}~", byte) != nullptr && byte != 0) {
            id = 0;
        }
        at(is_raw_string_delimiter_char, byte) = id;
        if (byte == '_' || (byte == '$' && allow_dollar_in_id_chars)) {
            id = 1;
        }
        at(is_id_char, byte) = id;
        at(is_id_char_no_mbc, byte) = byte < 128 ? id : is_latin1_letter(byte);
        int ends = byte == 0 || (strchr(id_enders, byte) != nullptr);
        at(char_ends_id, byte) = ends;
        at(char_ends_number, byte) = ends && byte != '\'' && byte != '.';
        unsigned char category = 3;
        if (id || byte == '.') {
            category = 2;
        } else if (strchr("\t\n\v\f ( ),;?[]{}~", byte) != nullptr && byte != 0) {
            category = 1;
        } else if (byte == ':' && C_dialect != C_dialect_cplusplus) {
            category = 1;
        }
        pp_lexical_category[char_table_index((char)byte)] = category;
    }
    for (const char* p = raw_delimiter_extras; *p != '\0'; ++p) {
        at(is_raw_string_delimiter_char, (unsigned char)*p) = 1;
    }
}

void lexical_one_time_init()
{
    VYQ_CHECK(strcmp(token_names[tok_last], "last") == 0 && tok_last == 319, "token names end out of place");
    source_lines_one_time_init();
    source_line_modifs_one_time_init();
    build_character_tables();
    include_search_one_time_init();
    // The operator-name table is built by the start-up's own step; the raw listing's buffer and
    // the precompiled-header registrations come with their writers.
    input_stack = nullptr;
    size_input_stack = 0;
    input_stack_trans_unit_init();
}

void lexical_init()
{
    source_line_modifs_one_time_init();
    next_preinclude_file = macro_preinclude_file_list;
    processing_macro_preincludes = 1;
}

void lexical_reset()
{
    input_stack_trans_unit_init();
    source_lines_trans_unit_init(is_primary_translation_unit);
    source_line_modifs_trans_unit_init();
    token_cache_reset();
    token_rescan_reset();
    any_initial_get_token_tests_needed = 0;
}

void lexical_trans_unit_init()
{
    lexical_reset();
    include_search_trans_unit_init();
    lexical_states_trans_unit_init();
}

void lexical_trans_unit_wrapup()
{
    lexical_states_trans_unit_wrapup();
}

void lexical_pch_reset()
{
    include_search_forget_unique_ids();
}

void lexical_cleanup()
{
    input_stack_cleanup();
    source_lines_cleanup();
}
