// -D and -U, the predefined-macro file, and the macro processor's start-up. A definition is put
// into the current line as if it were the body of a #define and read by the same scanner.
#include "qvt/preproc/pp_macro_setup.h"

#include <cstring>

#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_assert.h"
#include "qvt/preproc/pp_predef.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/symbols/sym_macro_push.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/ui_message.h"

int use_predefined_macro_file = 0;
FILE* f_predef_macros = nullptr;
const char* const predef_macro_mode_names[13] = {"",      "gnu",       "gcc",       "gpp",    "clang",
                                                 "clang_c", "clang_cpp", "gnu_or_clang", "microsoft", "strict",
                                                 "cpp",   "all",       "last"};

void set_predef_macro_mode(int mode, int value)
{
    VYQ_CHECK(mode > 0 && mode < predef_macro_mode_count, "set_predef_macro_mode: bad mode");
    predef_macro_mode_values[mode] = value;
}

void reset_predef_macro_modes()
{
    for (int i = 0; i < predef_macro_mode_count; ++i) {
        predef_macro_mode_values[i] = 0;
    }
    use_predefined_macro_file = 0;
    if (strcmp(predef_macro_mode_names[predef_macro_mode_count], "last") != 0) {
        VYQ_ICE("predef_macro_mode_names not initialized properly");
    }
}

// The scan set up for a definition given as text, and undone.
struct a_definition_scan {
    int expand_macros;
    int fetch_pp_tokens;
};

static void begin_definition_scan(a_definition_scan* s, unsigned short column)
{
    pos_curr_token = a_source_position{0, column, column, 0, 0};
    error_position = pos_curr_token;
    s->expand_macros = expand_macros;
    s->fetch_pp_tokens = fetch_pp_tokens;
    expand_macros = 0;
    fetch_pp_tokens = 1;
    in_preprocessing_directive = 1;
}

static void end_definition_scan(const a_definition_scan* s)
{
    expand_macros = s->expand_macros;
    fetch_pp_tokens = s->fetch_pp_tokens;
    in_preprocessing_directive = 0;
    pos_curr_token = null_source_position;
    error_position = null_source_position;
}

// The text as the current line, closed as the line reader closes one, and read by #define.
static a_symbol* define_from_text(const char* text, size_t length)
{
    ensure_min_curr_source_line_length(length + 6);
    memcpy(curr_source_line, text, length);
    char* end = curr_source_line + length;
    end[0] = '\0';
    end[1] = (char)lec_end_of_line;
    end[2] = '\0';
    end[3] = (char)lec_end_of_buffer;
    logical_char_info_entries_used = 0;
    curr_char_loc = curr_source_line;
    return proc_define();
}

static int is_identifier_text(const char* text)
{
    if (text[0] == '\0' || (text[0] >= '0' && text[0] <= '9')) {
        return 0;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (!is_id_char[char_table_index(*p)] || char_ends_id[char_table_index(*p)]) {
            return 0;
        }
    }
    return 1;
}

void process_command_line_macro_definitions(int definitions, int undefinitions)
{
    a_definition_scan scan;
    begin_definition_scan(&scan, 1);
    for (a_def_undef_string* d = defs_from_cmd_line; d != nullptr; d = d->next) {
        if (d->is_undef) {
            if (!undefinitions) {
                continue;
            }
            if (!is_identifier_text(d->text)) {
                str_command_line_error(ec_cl_invalid_macro_undefinition, d->text);
            }
            a_symbol_locator locator = cleared_locator;
            a_symbol* macro = find_macro_symbol_by_name(d->text, strlen(d->text), &locator);
            if (macro != nullptr) {
                if (macro_def_of(macro)->flags & mdf_is_protected) {
                    str_command_line_warning(ec_cl_invalid_macro_undefinition, d->text);
                }
                remove_symbol(macro);
            }
            continue;
        }
        if (!definitions) {
            continue;
        }
        if (strchr(d->text, '\n') != nullptr) {
            str_command_line_error(ec_cl_invalid_macro_definition, d->text);
        }
        curr_cmd_line_or_predef_macro_def = d->text;
        size_t length = strlen(d->text);
        const char* equals = strchr(d->text, '=');
        // "NAME" defines NAME as 1; in GNU mode the first "=" stands for white space.
        size_t room = length + 3;
        char* text = static_cast<char*>(alloc_general(room));
        memcpy(text, d->text, length);
        if (equals == nullptr) {
            text[length++] = gnu_mode ? ' ' : '=';
            text[length++] = '1';
        } else if (gnu_mode) {
            text[equals - d->text] = ' ';
        }
        define_from_text(text, length);
        free_general(text, room);
        curr_cmd_line_or_predef_macro_def = nullptr;
    }
    end_definition_scan(&scan);
}

static int last_mode_index = 1;

static const char* skip_blanks(const char* p)
{
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

int process_predefined_macro_entry(const char* line, const char** error)
{
    const char* p = skip_blanks(line);
    if (*p == '\0' || *p == '\n' || *p == '#') {
        return 1;
    }
    int applies = 0;
    for (;;) {
        int negated = *p == '!';
        if (negated) {
            ++p;
        }
        const char* name = p;
        while (*p != ',' && *p != ' ' && *p != '\t' && *p != '\0' && *p != '\n') {
            ++p;
        }
        if (*p == '\0' || *p == '\n') {
            *error = ui_Text("missing cannot-redefine flag", "нет признака запрета переопределения"_koi8);
            return 0;
        }
        size_t n = (size_t)(p - name);
        int mode = 0;
        if (strlen(predef_macro_mode_names[last_mode_index]) == n &&
            strncmp(predef_macro_mode_names[last_mode_index], name, n) == 0) {
            mode = last_mode_index;
        } else {
            for (int i = 1; i < predef_macro_mode_count; ++i) {
                if (strlen(predef_macro_mode_names[i]) == n && strncmp(predef_macro_mode_names[i], name, n) == 0) {
                    mode = i;
                    break;
                }
            }
        }
        if (mode == 0) {
            char bad[64];
            snprintf(bad, sizeof bad, "%.*s", (int)(n < 63 ? n : 63), name);
            pos_st_catastrophe(ec_bad_macro_mode_name, &null_source_position, bad);
        }
        last_mode_index = mode;
        if ((predef_macro_mode_values[mode] == 1) != negated) {
            applies = 1;
        }
        if (*p != ',') {
            break;
        }
        ++p;
        if (*p == ' ' || *p == '\t') {
            *error = ui_Text("missing mode after ','", "нет режима после ','"_koi8);
            return 0;
        }
    }
    p = skip_blanks(p);
    int is_protected = 0;
    if (strncmp(p, "yes", 3) == 0 && (p[3] == ' ' || p[3] == '\t' || p[3] == '\0' || p[3] == '\n')) {
        is_protected = 1;
        p += 3;
    } else if (strncmp(p, "no", 2) == 0 && (p[2] == ' ' || p[2] == '\t' || p[2] == '\0' || p[2] == '\n')) {
        p += 2;
    } else {
        *error = ui_Text("invalid cannot-redefine value", "неверный признак запрета переопределения"_koi8);
        return 0;
    }
    p = skip_blanks(p);
    size_t length = strlen(p);
    while (length > 0 && (p[length - 1] == '\n' || p[length - 1] == '\r')) {
        --length;
    }
    if (length == 0) {
        *error = ui_Text("missing macro name", "нет имени макроса"_koi8);
        return 0;
    }
    if (applies) {
        curr_cmd_line_or_predef_macro_def = p;
        a_symbol* macro = define_from_text(p, length);
        curr_cmd_line_or_predef_macro_def = nullptr;
        if (macro != nullptr && macro_def_of(macro) != nullptr) {
            a_macro_def* def = macro_def_of(macro);
            def->flags = is_protected ? def->flags | mdf_is_protected : def->flags & ~mdf_is_protected;
        }
    }
    return 1;
}

void process_predefined_macro_file()
{
    a_definition_scan scan;
    begin_definition_scan(&scan, 3);
    processing_predefined_macro = 1;
    char name[4096];
    snprintf(name, sizeof name, "%s/predefined_macros.txt", qvt_base_directory != nullptr ? qvt_base_directory : ".");
    an_open_file_result result;
    f_predef_macros = fopen_with_result(name, "r", &result);
    if (f_predef_macros == nullptr) {
        file_open_error(es_catastrophe, ec_file_kind_predefined_macro, name, &result);
    }
    unsigned long line_number = 0;
    for (const char* line; (line = read_line_from_file(f_predef_macros)) != nullptr;) {
        ++line_number;
        const char* error = nullptr;
        if (!process_predefined_macro_entry(line, &error)) {
            char number[32];
            snprintf(number, sizeof number, "%lu", line_number);
            pos_str2_catastrophe(ec_bad_predef_macro_line, &null_source_position, number, error);
        }
    }
    fclose(f_predef_macros);
    f_predef_macros = nullptr;
    processing_predefined_macro = 0;
    end_definition_scan(&scan);
}

void macro_one_time_init()
{
    macro_buffers_one_time_init();
    macro_invocation_one_time_init();
    f_predef_macros = nullptr;
}

void macro_init()
{
    num_macro_invocations_in_process = 0;
    active_text_map_position_trackers = nullptr;
}

void macro_trans_unit_init()
{
    macro_buffers_trans_unit_init();
    macro_invocation_trans_unit_init();
    assert_trans_unit_init();
    macro_push_trans_unit_init();
    scanning_macro_name = 0;
    access_control_sfinae = 0;
    contextual_conversions = 0;
    last_mode_index = 1;
}

void macro_cleanup()
{
    if (f_predef_macros != nullptr) {
        fclose(f_predef_macros);
        f_predef_macros = nullptr;
    }
}
