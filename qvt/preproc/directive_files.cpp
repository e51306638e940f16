// #include, #line, #error and #undef. Names of included files and #line names live for the
// whole translation unit: the source-file records and the input stack keep pointing to them.
#include "qvt/preproc/directive_files.h"

#include <cstring>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_seq.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

// The converted characters of a header name or #line name; a name assembled from the tokens
// of a macro expansion ("<" ... ">") waits in the assembly buffer until it is extracted.
static char* header_name_buffer = nullptr;
static size_t size_header_name_buffer = 0;
static char* assembled_name = nullptr;
static size_t size_assembled_name = 0;
static size_t length_assembled_name = 0;
// The current header-name token's text is the assembled one.
static int curr_header_name_is_assembled = 0;

constexpr size_t initial_header_name_buffer_size = 256;

static void ensure_size(char** buffer, size_t* size, size_t needed)
{
    if (needed > *size) {
        size_t grown = *size * 2 > needed ? *size * 2 : needed;
        *buffer = static_cast<char*>(realloc_buffer(*buffer, *size, grown));
        *size = grown;
    }
}

static void append_assembled(const char* text, size_t length)
{
    ensure_size(&assembled_name, &size_assembled_name, length_assembled_name + length + 1);
    memcpy(assembled_name + length_assembled_name, text, length);
    length_assembled_name += length;
    assembled_name[length_assembled_name] = '\0';
}

// "<", then the spellings of the tokens up to ">", one blank wherever white space stood.
static int assemble_header_name(const a_source_position& opening)
{
    length_assembled_name = 0;
    append_assembled("<", 1);
    for (;;) {
        skip_white_space();
        int white = kind_of_white_space_skipped != 0;
        get_token();
        if (curr_token == tok_gt) {
            append_assembled(">", 1);
            break;
        }
        if (curr_token == tok_newline || curr_token == tok_end_of_source) {
            return 0;
        }
        if (white) {
            append_assembled(" ", 1);
        }
        if (start_of_curr_token != nullptr) {
            append_assembled(start_of_curr_token, (size_t)len_of_curr_token);
        }
    }
    if (length_assembled_name == 2) {
        return 0;
    }
    curr_token = tok_header_name;
    curr_header_name_is_assembled = 1;
    pos_curr_token = opening;
    error_position = opening;
    return 1;
}

int get_header_name()
{
    curr_header_name_is_assembled = 0;
    skip_white_space();
    char c = *curr_char_loc;
    int in_line = curr_char_loc >= curr_source_line && curr_char_loc < after_end_of_curr_source_line;
    if ((c == '<' && in_line) || c == '"') {
        // The scanner's header-name form, taken here where the directive expects one.
        exp_system_header_name = c == '<';
        curr_token = scan_header_name();
        len_of_curr_token = end_of_curr_token - start_of_curr_token + 1;
        error_position = pos_curr_token;
        exp_system_header_name = 0;
        if (curr_token == tok_header_name && len_of_curr_token == 2) {
            curr_token = tok_error;
        }
        return curr_token == tok_header_name;
    }
    int saved_expand = expand_macros;
    expand_macros = 1;
    get_token();
    expand_macros = saved_expand;
    if (curr_token == tok_string_literal && len_of_curr_token > 2 && start_of_curr_token[0] == '"') {
        return 1;
    }
    if (curr_token == tok_lt) {
        a_source_position opening = pos_curr_token;
        if (assemble_header_name(opening)) {
            return 1;
        }
    }
    curr_token = tok_error;
    return 0;
}

// One character of a #line name after a backslash: the escapes of a string literal.
static const char* convert_escape(const char* p, const char* end, char* out)
{
    static const char simple[] = "n\nt\tv\vb\br\rf\fa\a\\\\''\"\"??";
    for (const char* s = simple; *s != '\0'; s += 2) {
        if (*p == s[0]) {
            *out = s[1];
            return p + 1;
        }
    }
    unsigned value = 0;
    if (*p == 'x') {
        ++p;
        while (p < end && ((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f') || (*p >= 'A' && *p <= 'F'))) {
            value = value * 16 + (unsigned)(*p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10);
            ++p;
        }
    } else if (*p >= '0' && *p <= '7') {
        for (int i = 0; i < 3 && p < end && *p >= '0' && *p <= '7'; ++i, ++p) {
            value = value * 8 + (unsigned)(*p - '0');
        }
    } else {
        *out = *p;
        return p + 1;
    }
    *out = (char)value;
    return p;
}

char* extract_header_name(int convert_escapes, unsigned* length)
{
    const char* text = curr_header_name_is_assembled ? assembled_name : start_of_curr_token;
    size_t total = curr_header_name_is_assembled ? length_assembled_name : (size_t)len_of_curr_token;
    const char* p = text + 1;
    const char* end = text + total - 1;
    ensure_size(&header_name_buffer, &size_header_name_buffer, total + 1);
    size_t n = 0;
    while (p < end) {
        if (convert_escapes && *p == '\\' && p + 1 < end) {
            p = convert_escape(p + 1, end, &header_name_buffer[n++]);
        } else {
            header_name_buffer[n++] = *p++;
        }
    }
    header_name_buffer[n] = '\0';
    int ascii = 1;
    for (size_t i = 0; i < n && ascii; ++i) {
        ascii = (unsigned char)header_name_buffer[i] < 0x80;
    }
    if (!ascii && curr_file_unicode_source_kind == usk_none) {
        // File names are UTF-8 whatever the source's multibyte encoding.
        unsigned long converted = n;
        int error = 0;
        const char* utf8 = multibyte_chars_to_utf8(header_name_buffer, &converted, &error);
        if (error) {
            pos_warning(ec_non_unicode_char_in_header, &pos_curr_token);
        }
        ensure_size(&header_name_buffer, &size_header_name_buffer, converted + 1);
        memcpy(header_name_buffer, utf8, converted);
        header_name_buffer[converted] = '\0';
        n = converted;
    }
    *length = (unsigned)(n + 1);
    return header_name_buffer;
}

char* copy_header_name(int convert_escapes)
{
    unsigned length = 0;
    const char* name = extract_header_name(convert_escapes, &length);
    char* copy = static_cast<char*>(alloc_primary_file_scope_il(length));
    memcpy(copy, name, length);
    return copy;
}

void proc_include(int is_include_next, int* result)
{
    *result = 0;
    raise_ifg_state_to_not_guarded();
    if (is_include_next && processing_primary_source_file()) {
        pos_warning(ec_include_next_in_primary_source_file, &error_position);
        is_include_next = 0;
    }
    if (!get_header_name()) {
        catastrophe(ec_exp_file_name);
    }
    int is_angle = curr_header_name_is_assembled || start_of_curr_token[0] == '<';
    char* name = copy_header_name(0);
    // Header units come with modules: an #include is never turned into an import.
    get_token();
    check_end_of_directive(0);
    no_token_separators_in_this_line_of_pp_output = 1;
    if (pass_stdarg_references_to_generated_code &&
        (strcmp(name, "stdarg.h") == 0 || (C_dialect == C_dialect_cplusplus && strcmp(name, "cstdarg") == 0))) {
        // VYQ_PENDING("proc_stdarg_include"): the builtin va_list keywords come with the
        // builtin types; the header is read like any other until then.
    }
    if (generate_pp_output && tuvo_keep_include_directives_in_pp_output) {
        do_not_put_curr_line_in_pp_output = 0;
    }
    int missing_is_error = do_preprocessing_only &&
                           (!gnu_mode || generate_pp_output ||
                            (is_angle && list_makefile_dependencies && tuvo_dependencies_omit_system));
    open_file_and_push_input_stack(name, 1, 1, is_angle, 0, 0, 0, is_include_next, missing_is_error, nullptr);
}

// The line number of #line: an unsigned 32-bit value; 0 is invalid except in the marker form.
static int convert_line_number(int is_marker, unsigned* value)
{
    unsigned long long n = 0;
    for (const char* p = start_of_curr_token; p <= end_of_curr_token; ++p) {
        unsigned digit = (unsigned)(*p - '0');
        if (n > 429496729ull || n * 10 > 4294967295ull - digit) {
            return 0;
        }
        n = n * 10 + digit;
    }
    if (n == 0) {
        if (!is_marker) {
            return 0;
        }
        n = 1;
    }
    *value = (unsigned)n;
    return 1;
}

// The entry goes on as file name from line on (resumed: a region it had before, an enclosing
// file returned to): it takes the name and the line, and its system attribute is the flag's.
static void resume_line_region(const char* name, unsigned line, int system_flag)
{
    an_input_stack_entry* e = curr_ise;
    e->source_file = record_resumption_of_source_file(e->source_file, seq_number_last_read + 1, line);
    e->file_name = name;
    e->line_number = line - 1;
    if (system_flag) {
        e->flags |= ise_is_system_file;
        e->source_file->flags |= sff_system_header;
    } else {
        e->flags &= ~ise_is_system_file;
        e->source_file->flags &= ~sff_system_header;
    }
}

// What #line and a line marker record: from the next line on, the text is name's from line on.
// A marker entering a file pushes a clone of the entry, one returning pops the clones down to
// the file it names, so that the source-file records nest as the original inclusions did.
static void set_line_region(int is_marker, const char* name, unsigned line, int enters, int leaves, int system_flag)
{
    an_input_stack_entry* e = curr_ise;
    a_source_file* current = e->source_file;
    int system = system_flag || (current->flags & sff_system_header) != 0;
    if (name == nullptr) {
        name = current->file_name;
    }
    int renamed = current != e->initial_source_file;
    if (leaves && !renamed) {
        enters = 1; // nothing was entered that could be left
    }
    if (is_marker && renamed && !enters && strcmp(name, e->file_name) == 0) {
        resume_line_region(name, line, system_flag);
        return;
    }
    if (renamed && !enters) {
        record_end_of_source_file(current, seq_number_last_read);
        if (is_marker) {
            while ((curr_ise->flags & ise_is_clone) && strcmp(curr_ise->file_name, name) != 0) {
                if (curr_ise->source_file != current) {
                    record_end_of_source_file(curr_ise->source_file, seq_number_last_read);
                }
                pop_cloned_input_stack_entry();
            }
            if (strcmp(curr_ise->file_name, name) == 0 && curr_ise != e) {
                resume_line_region(name, line, system_flag);
                return;
            }
        }
    }
    a_source_file* parent = nullptr;
    if (enters) {
        parent = curr_ise->source_file;
        push_cloned_input_stack_entry();
    } else {
        for (int i = depth_input_stack - 1; i >= 0 && parent == nullptr; --i) {
            parent = input_stack[i].source_file;
        }
    }
    e = curr_ise;
    a_source_file* record = nullptr;
    record_start_of_source_file(parent, seq_number_last_read + 1, line, name, nullptr, name, &record,
                                (current->flags & sff_included) != 0, (current->flags & sff_angle_brackets) != 0,
                                (current->flags & sff_preinclude) != 0, (current->flags & sff_macro_preinclude) != 0,
                                0, system);
    record->unicode_kind = current->unicode_kind;
    e->source_file = record;
    e->file_name = name;
    e->line_number = line - 1;
    if (system) {
        e->flags |= ise_is_system_file;
    }
}

void proc_line(int is_marker)
{
    if (processing_primary_source_file()) {
        // VYQ_PENDING("cannot_create_pch_file"): no precompiled header is written yet.
    }
    exp_digit_sequence = 1;
    if (!is_marker) {
        // The whole line is expanded, the file name too; pp_directive turns it off again.
        expand_macros = 1;
        get_token();
        if ((curr_token == tok_pp_number || curr_token == tok_int_constant) && start_of_curr_token != nullptr) {
            curr_token = tok_digit_sequence;
            for (const char* p = start_of_curr_token; p <= end_of_curr_token; ++p) {
                if (*p < '0' || *p > '9') {
                    curr_token = tok_pp_number;
                }
            }
        }
        if (curr_token != tok_digit_sequence) {
            syntax_error(ec_exp_line_number);
            some_error_in_curr_directive = 1;
            exp_digit_sequence = 0;
            return;
        }
    }
    unsigned line = 0;
    int valid = convert_line_number(is_marker, &line);
    if (!valid) {
        pos_error(ec_bad_line_number, &error_position);
    }
    get_token();
    const char* name = nullptr;
    if (curr_token != tok_newline && curr_token != tok_end_of_source) {
        if (curr_token != tok_string_literal || start_of_curr_token == nullptr || start_of_curr_token[0] != '"') {
            syntax_error(ec_exp_file_name);
            some_error_in_curr_directive = 1;
            exp_digit_sequence = 0;
            return;
        }
        name = copy_header_name(!pcc_preprocessing_mode);
        get_token();
    }
    int enters = 0, leaves = 0, system_flag = 0;
    if (is_marker) {
        // Flags: 1 a file is entered, 2 an enclosing file is returned to, 3 a system header.
        while (curr_token == tok_pp_number && len_of_curr_token == 1) {
            char flag = *start_of_curr_token;
            enters |= flag == '1';
            leaves |= flag == '2';
            system_flag |= flag == '3';
            get_token();
        }
    }
    exp_digit_sequence = 0;
    if (!valid) {
        skip_to_end_of_directive();
        return;
    }
    set_line_region(is_marker, name, line, enters, leaves, system_flag);
    if (generate_pp_output) {
        gen_pp_line_info(' ', 1);
    }
    gen_rlisting_line_info(' ');
}

void proc_error()
{
    skip_white_space();
    str_catastrophe(ec_error_directive, curr_char_loc);
}

void proc_undef()
{
    get_token();
    if (curr_token != tok_identifier) {
        syntax_error(ec_exp_identifier);
        some_error_in_curr_directive = 1;
        return;
    }
    const char* name = start_of_curr_token;
    size_t length = (size_t)len_of_curr_token;
    check_reserved_name(name, length);
    a_symbol* macro = find_macro_symbol_by_name(name, length, &locator_for_curr_id);
    const a_macro_def* def = macro != nullptr ? macro_def_of(macro) : nullptr;
    if (def != nullptr && (def->flags & mdf_is_predefined) && !gnu_mode) {
        diagnostic(es_discretionary_error, ec_cannot_undef_predef_macro);
    } else if (macro != nullptr) {
        // VYQ_PENDING("macro definition records"): the IL's #undef entry comes with the IL's
        // macro list entries for removals; until then the macro is only removed.
        remove_symbol(macro);
    }
    get_token();
    check_end_of_directive(0);
}

void directive_files_init()
{
    header_name_buffer = static_cast<char*>(realloc_buffer(nullptr, 0, initial_header_name_buffer_size));
    size_header_name_buffer = initial_header_name_buffer_size;
    assembled_name = nullptr;
    size_assembled_name = 0;
    length_assembled_name = 0;
}
