// Output of front-end diagnostics. All lines of one primary diagnostic collect in one buffer so
// that they reach the error stream together; colours are marks in the texts until the line is
// formatted, so that they take no columns when the line is wrapped.
#include "qvt/control/fe_diag_output.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"
#include "support/pending.h"

FILE* f_error = stderr;
a_text_buffer* write_diagnostic_buffer = nullptr;
int annotate_diagnostics = 0;
int diagnostic_indent = 0;
const char* sgr_string_for_colored_diagnostics = nullptr;
char* error_source_line = nullptr;

static const char escape_char = 27;
static const char default_sgr_string[] =
    "error=01;31:warning=01;35:note=01;36:locus=01:quote=01:range1=32";

struct an_sgr_entry {
    const char* value;
    unsigned long length;
};
static an_sgr_entry sgr_map[8];

static size_t error_source_line_size; // usable bytes

// ---- Buffers and marks ---------------------------------------------------------------------

void reset_diagnostic_buffers()
{
    if (msg_buffer == nullptr) {
        msg_buffer = alloc_text_buffer(1024);
        prefix_buffer = alloc_text_buffer(128);
        write_diagnostic_buffer = alloc_text_buffer(1024);
    }
    reset_text_buffer(msg_buffer);
    reset_text_buffer(prefix_buffer);
    reset_text_buffer(write_diagnostic_buffer);
}

static void add_string(a_text_buffer* tb, const char* text)
{
    f_add_string_to_text_buffer(tb, text);
}

static void add_spaces(a_text_buffer* tb, int count)
{
    for (int i = 0; i < count; i++) {
        add_to_text_buffer(tb, " ", 1);
    }
}

static void terminate(a_text_buffer* tb)
{
    add_to_text_buffer(tb, "", 1);
    tb->size--;
}

void annotate_diagnostic(a_text_buffer* tb, a_diagnostic_annotation_kind kind)
{
    if (annotate_diagnostics) {
        char mark[2] = {escape_char, (char)kind};
        add_to_text_buffer(tb, mark, 2);
    }
}

static void add_colour_sequence(a_text_buffer* tb, a_diagnostic_annotation_kind kind)
{
    if (kind > dak_range1) {
        fe_assert_fail("add_colorization_characters:", "bad annotation kind");
    }
    if (kind == dak_end) {
        add_string(tb, "\033[0m");
    } else if (sgr_map[kind].value != nullptr) {
        add_string(tb, "\033[");
        add_to_text_buffer(tb, sgr_map[kind].value, sgr_map[kind].length);
        add_string(tb, "m");
    }
}

void add_colorization_characters(a_diagnostic_annotation_kind kind)
{
    add_colour_sequence(write_diagnostic_buffer, kind);
}

void tuvo_add_to_text_buffer_with_colorization(a_text_buffer* tb, const char* text,
                                               unsigned long length,
                                               a_diagnostic_annotation_kind* current)
{
    if (!annotate_diagnostics) {
        add_to_text_buffer(tb, text, length);
        return;
    }
    unsigned long start = 0;
    for (unsigned long i = 0; i < length; i++) {
        if (text[i] == escape_char && i + 1 < length) {
            add_to_text_buffer(tb, text + start, i - start);
            *current = (a_diagnostic_annotation_kind)text[i + 1];
            add_colour_sequence(tb, *current);
            i++;
            start = i + 1;
        }
    }
    add_to_text_buffer(tb, text + start, length - start);
}

// ---- Colours -------------------------------------------------------------------------------

const char* sgr_value(a_diagnostic_annotation_kind kind, unsigned long* length)
{
    *length = sgr_map[kind].length;
    return sgr_map[kind].value;
}

void clear_colorization()
{
    memset(sgr_map, 0, sizeof(sgr_map));
    sgr_string_for_colored_diagnostics = nullptr;
    annotate_diagnostics = 0;
}

void set_sgr_string(int reset, a_diagnostic_annotation_kind kind, const char* name)
{
    if (reset) {
        sgr_map[kind] = {nullptr, 0};
    }
    const char* found = strstr(sgr_string_for_colored_diagnostics, name);
    if (found == nullptr || found[strlen(name)] != '=') {
        return;
    }
    const char* value = found + strlen(name) + 1;
    unsigned long length = strcspn(value, ":");
    sgr_map[kind] = {value, length};
    for (unsigned long i = 0; i < length; i++) {
        if (!(value[i] >= '0' && value[i] <= '9') && value[i] != ';') {
            sgr_map[kind].value = nullptr;
            break;
        }
    }
}

static void set_all_sgr_strings(int reset)
{
    static const char* const names[] = {"error", "warning", "note", "locus", "quote", "range1"};
    for (int k = dak_error; k <= dak_range1; k++) {
        set_sgr_string(reset, (a_diagnostic_annotation_kind)k, names[k - dak_error]);
    }
}

void init_colorization()
{
    if (!colorize_diagnostics) {
        fe_assert_fail("init_colorization:", "colours are off");
    }
    if (f_error == nullptr) {
        colorize_diagnostics = 0;
    } else {
        sgr_string_for_colored_diagnostics = default_sgr_string;
        set_all_sgr_strings(1);
        const char* user = getenv("GCC_COLORS");
        if (user != nullptr) {
            sgr_string_for_colored_diagnostics = user;
            set_all_sgr_strings(0);
        }
    }
    annotate_diagnostics = colorize_diagnostics;
}

// ---- Width and line formatting -------------------------------------------------------------

int mb_char_length(const char* text)
{
    unsigned char lead = (unsigned char)text[0];
    int length = lead < 0x80                    ? 1
                 : lead >= 0xc2 && lead <= 0xdf ? 2
                 : lead >= 0xe0 && lead <= 0xef ? 3
                 : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                : 0;
    for (int i = 1; i < length; i++) {
        if (((unsigned char)text[i] & 0xc0) != 0x80) {
            return 0;
        }
    }
    return length;
}

unsigned long tuvo_get_string_length_s(const char* text, unsigned long length, int* error)
{
    unsigned long width = 0;
    *error = 0;
    for (unsigned long i = 0; i < length;) {
        if (text[i] == escape_char) {
            if (i + 1 >= length || text[i + 1] == '\0') {
                fe_assert_fail("tuvo_get_string_length_s:", "escape at end of text");
            }
            i += 2;
            continue;
        }
        if (tuvo_need_convert_koi8_to_utf8 && (unsigned char)text[i] >= 0x80) {
            int n = mb_char_length(text + i);
            if (n == 0 || i + n > length) {
                *error = 1;
                return width;
            }
            i += n;
        } else {
            i++;
        }
        width++;
    }
    return width;
}

void tuvo_format_output_line(int first_indent, int continuation_indent, unsigned long prefix_length)
{
    const char* text = prefix_buffer->buffer;
    unsigned long n = prefix_buffer->size;
    for (;;) {
        while (n > 0 && text[n - 1] == ' ') {
            n--;
        }
        if (n >= 4 && text[n - 4] == escape_char && text[n - 3] != dak_end &&
            text[n - 2] == escape_char && text[n - 1] == dak_end) {
            n -= 4;
            continue;
        }
        break;
    }
    if (prefix_length > n) {
        prefix_length = n;
    }
    a_text_buffer* out = write_diagnostic_buffer;
    a_diagnostic_annotation_kind current = dak_none;
    add_spaces(out, first_indent);
    int error = 1;
    unsigned long end_of_prefix = prefix_length;
    unsigned long column = 0;
    if (!do_not_wrap_diagnostics && !brief_diagnostics) {
        while (end_of_prefix > 0 && text[end_of_prefix - 1] == ' ') {
            end_of_prefix--;
        }
        column = first_indent + tuvo_get_string_length_s(text, end_of_prefix, &error);
    }
    if (error) {
        tuvo_add_to_text_buffer_with_colorization(out, text, n, &current);
        add_string(out, "\n");
        return;
    }
    tuvo_add_to_text_buffer_with_colorization(out, text, end_of_prefix, &current);
    unsigned long i = end_of_prefix;
    while (i < n) {
        unsigned long start = i;
        while (i < n && text[i] == ' ') {
            i++;
        }
        bool in_quotes = false;
        while (i < n && (text[i] != ' ' || in_quotes)) {
            if (text[i] == '"') {
                in_quotes = !in_quotes;
            }
            i += text[i] == escape_char ? 2 : 1;
        }
        int word_error;
        unsigned long width = tuvo_get_string_length_s(text + start, i - start, &word_error);
        if (column + width > (unsigned long)diagnostic_line_length) {
            bool open = current >= dak_error;
            if (open) {
                add_colour_sequence(out, dak_end);
            }
            add_string(out, "\n");
            add_spaces(out, continuation_indent);
            column = continuation_indent;
            while (start < i && text[start] == ' ') {
                start++;
                width--;
            }
            if (open) {
                add_colour_sequence(out, current);
            }
        }
        tuvo_add_to_text_buffer_with_colorization(out, text + start, i - start, &current);
        column += width;
    }
    add_string(out, "\n");
}

// ---- Prefix and message --------------------------------------------------------------------

static int position_before_scanned_line(unsigned int seq)
{
    return curr_seq_number == 0 || seq < curr_seq_number;
}

void add_position_prefix(const a_diag_position_info* info, int column)
{
    char number[32];
    annotate_diagnostic(prefix_buffer, dak_locus);
    if (info->file_name != nullptr && strcmp(info->file_name, "-") == 0) {
        add_string(prefix_buffer, error_text(ec_line_cap));
        snprintf(number, sizeof(number), " %lu", info->line);
        add_string(prefix_buffer, number);
    } else {
        add_string(prefix_buffer, "\"");
        add_string(prefix_buffer, info->file_name != nullptr ? info->file_name : "");
        add_string(prefix_buffer, "\"");
        if (info->line != 0) {
            add_string(prefix_buffer, ", ");
            add_string(prefix_buffer, error_text(ec_line_word));
            snprintf(number, sizeof(number), " %lu", info->line);
            add_string(prefix_buffer, number);
        }
    }
    if (column != 0) {
        add_string(prefix_buffer, " (");
        add_string(prefix_buffer, error_text(ec_column_word));
        snprintf(number, sizeof(number), " %d)", column);
        add_string(prefix_buffer, number);
    }
    annotate_diagnostic(prefix_buffer, dak_end);
}

struct a_severity_word {
    an_error_code word;
    an_error_code capitalised;
    unsigned long long* counter;
    a_diagnostic_annotation_kind colour;
};

static a_severity_word severity_word(int severity)
{
    switch (severity) {
    case es_note:
        return {ec_sev_note, ec_sev_note_cap, nullptr, dak_note};
    case es_remark:
        return {ec_sev_remark, ec_sev_remark_cap, &total_remarks, dak_note};
    case es_warning:
        return {ec_sev_warning, ec_sev_warning_cap, &total_warnings, dak_warning};
    case es_command_line_warning:
        return {ec_sev_command_line_warning, ec_sev_command_line_warning_cap, &total_warnings,
                dak_warning};
    case es_discretionary_error:
    case es_error:
        return {ec_sev_error, ec_sev_error_cap, &total_errors, dak_error};
    case es_catastrophe:
        return {ec_sev_catastrophe, ec_sev_catastrophe_cap, &total_catastrophes, dak_error};
    case es_command_line_error:
        return {ec_sev_command_line_error, ec_sev_command_line_error_cap, &total_catastrophes,
                dak_error};
    case es_internal_error:
        return {ec_sev_internal_error, ec_sev_internal_error_cap, &total_catastrophes, dak_error};
    default:
        fe_assert_fail("add_primary_prefix: bad severity", "");
    }
}

void add_primary_prefix(a_diagnostic* d)
{
    add_string(prefix_buffer, qvt_callback_GetProgName());
    add_string(prefix_buffer, ": ");
    bool wrote_position = true;
    if (processing_predefined_macro) {
        add_string(prefix_buffer, error_text(ec_in_predefined_macro_file));
        add_string(prefix_buffer, ": ");
    } else if (d->reported_position.seq != 0) {
        if (d->reported.at_end) {
            add_string(prefix_buffer, error_text(ec_at_end_of_source));
        } else {
            int kind;
            bool show_column =
                brief_diagnostics || (position_before_scanned_line(d->reported_position.seq) &&
                                      !can_locate_source_line(d->reported_position.seq, &kind));
            add_position_prefix(&d->reported, show_column ? d->reported_position.column : 0);
        }
        add_string(prefix_buffer, ": ");
    } else {
        wrote_position = false;
    }
    int severity = d->severity;
    if (severity < es_error && severity >= error_promotion_threshold) {
        severity = es_discretionary_error;
    }
    a_severity_word word = severity_word(severity);
    if (word.counter != nullptr) {
        (*word.counter)++;
    }
    annotate_diagnostic(prefix_buffer, word.colour);
    add_string(prefix_buffer, error_text(wrote_position ? word.word : word.capitalised));
    annotate_diagnostic(prefix_buffer, dak_end);
    if (display_error_number && d->code != 0) {
        char number[32];
        snprintf(number, sizeof(number), " #%d", (int)d->code);
        add_string(prefix_buffer, number);
        add_string(prefix_buffer, error_text(ec_after_number));
    }
    add_string(prefix_buffer, ": ");
}

static void write_raw_listing_line(a_diagnostic* d)
{
    const a_diagnostic* owner = d->parent != nullptr ? d->parent : d;
    char letter;
    switch (owner->severity) {
    case es_remark:
        letter = 'R';
        break;
    case es_warning:
    case es_command_line_warning:
        letter = 'W';
        break;
    case es_discretionary_error:
    case es_error:
        letter = 'E';
        break;
    case es_catastrophe:
    case es_command_line_error:
    case es_internal_error:
        letter = 'C';
        break;
    default:
        letter = 'N';
        break; // a note: no letter of its own
    }
    if (d->kind != dk_primary) {
        letter = (char)(letter - 'A' + 'a');
    }
    fprintf(f_raw_listing, "%c ", letter);
    if (d->reported_position.seq != 0) {
        fprintf(f_raw_listing, "\"%s\" %lu %d ",
                owner->given.file_name != nullptr ? owner->given.file_name : "", owner->given.line,
                (int)d->reported_position.column);
    } else {
        fputs("\"\" 0 0 ", f_raw_listing);
    }
    if (owner->severity == es_internal_error) {
        fputs("(internal error) ", f_raw_listing);
    }
    const char* text = msg_buffer->buffer;
    for (size_t i = 0; i < msg_buffer->size; i++) {
        if (text[i] == escape_char) {
            i++;
        } else {
            fputc(text[i], f_raw_listing);
        }
    }
    fputc('\n', f_raw_listing);
}

void display_message(a_diagnostic* d)
{
    unsigned long prefix_length = prefix_buffer->size;
    add_to_text_buffer(prefix_buffer, msg_buffer->buffer, msg_buffer->size);
    terminate(prefix_buffer);
    terminate(msg_buffer);
    int first = 0;
    int continuation = 10;
    switch (d->kind) {
    case dk_primary:
        break;
    case dk_supplementary:
        first = 12, continuation = 22;
        break;
    case dk_context:
        if (d->parent->context.head == d) {
            first = 10, continuation = 20;
        } else {
            first = 12, continuation = 22;
        }
        break;
    case dk_macro_context:
        first = 1, continuation = 11;
        break;
    }
    tuvo_format_output_line(first, continuation, prefix_length);
    if (f_raw_listing != nullptr && d->kind != dk_macro_context) {
        write_raw_listing_line(d);
    }
}

// ---- Source-line echo ----------------------------------------------------------------------

struct a_checkpoint {
    unsigned long line;
    long long offset;
};

struct a_file_index_entry {
    a_source_file* file;
    a_file_index_entry* prev;
    a_file_index_entry* next;
    unsigned short count;
    a_checkpoint checkpoints[10];
    long long step;
};

static a_file_index_entry* file_index_list;

struct a_reread_cache {
    int valid;
    unsigned int seq;
    int found;
    int unicode_kind;
};
static a_reread_cache reread_cache;
static FILE* reread_file;

void invalidate_reread_cache()
{
    reread_cache.valid = 0;
}

void close_reread_file()
{
    if (reread_file != nullptr) {
        fclose(reread_file);
        reread_file = nullptr;
    }
}

void clear_file_index_list()
{
    while (file_index_list != nullptr) {
        a_file_index_entry* next = file_index_list->next;
        free_general(file_index_list, sizeof(a_file_index_entry));
        file_index_list = next;
    }
    invalidate_reread_cache();
}

static a_file_index_entry* find_file_index(a_source_file* file)
{
    for (a_file_index_entry* e = file_index_list; e != nullptr; e = e->next) {
        if (e->file == file) {
            return e;
        }
    }
    return nullptr;
}

unsigned long initialize_file_index(a_source_file* file)
{
    a_file_index_entry* e = (a_file_index_entry*)alloc_general(sizeof(a_file_index_entry));
    memset(e, 0, sizeof(*e));
    e->file = file;
    e->step = 100;
    e->next = file_index_list;
    if (file_index_list != nullptr) {
        file_index_list->prev = e;
    }
    file_index_list = e;
    return 100;
}

unsigned long update_file_index(a_source_file* file, unsigned long line, long long offset)
{
    a_file_index_entry* e = find_file_index(file);
    if (e == nullptr) {
        fe_assert_fail("update_file_index: missing file index entry", "");
    }
    if (e != file_index_list) {
        e->prev->next = e->next;
        if (e->next != nullptr) {
            e->next->prev = e->prev;
        }
        e->prev = nullptr;
        e->next = file_index_list;
        file_index_list->prev = e;
        file_index_list = e;
    }
    if (e->count < 10) {
        e->checkpoints[e->count++] = {line, offset};
    } else {
        // Thin the early checkpoints so that the ten stay spread over the whole file.
        unsigned long q = e->checkpoints[5].line / 5;
        int drop = 5;
        for (int i = 0; i < 5; i++) {
            if (e->checkpoints[i].line < (unsigned long)(i + 1) * q) {
                drop = i;
                break;
            }
        }
        memmove(&e->checkpoints[drop], &e->checkpoints[drop + 1],
                (9 - drop) * sizeof(a_checkpoint));
        e->checkpoints[9] = {line, offset};
        e->step += 100;
    }
    return line + e->step;
}

static void store_source_char(size_t* length, char c)
{
    if (*length + 2 > error_source_line_size) {
        size_t grown = error_source_line_size + 1000;
        error_source_line =
            (char*)realloc_buffer(error_source_line, error_source_line_size + 1, grown + 1);
        error_source_line_size = grown;
    }
    error_source_line[(*length)++] = c;
}

int can_locate_source_line(unsigned int seq, int* unicode_kind)
{
    if (reread_cache.valid && reread_cache.seq == seq) {
        *unicode_kind = reread_cache.unicode_kind;
        return reread_cache.found;
    }
    reread_cache = {1, seq, 0, 0};
    *unicode_kind = 0;
    a_source_file* file;
    unsigned long line;
    int at_end;
    conv_seq_to_physical_file_and_line(seq, &file, &line, &at_end);
    if (file == nullptr || line == 0 || file->module != nullptr || at_end ||
        strcmp(file->full_name, "-") == 0 || file_index_list == nullptr) {
        return 0;
    }
    // VYQ_PENDING("UTF-16 source lines"): the character-encoding services are not built; such a
    // line is not echoed and its column shows in the prefix instead.
    if (file->unicode_kind > 1) {
        return 0;
    }
    a_file_index_entry* e = find_file_index(file);
    if (e == nullptr) {
        fe_assert_fail("optimum_file_start_position: missing file index entry", "");
    }
    a_checkpoint start = {1, 0};
    for (int i = 0; i < e->count && e->checkpoints[i].line <= line; i++) {
        start = e->checkpoints[i];
    }
    an_open_file_result opened;
    reread_file = open_input_file(file->full_name, 1, &opened);
    if (reread_file == nullptr) {
        return 0;
    }
    if (fseeko(reread_file, start.offset, SEEK_SET) != 0) {
        close_reread_file();
        return 0;
    }
    int c = 0;
    for (unsigned long l = start.line; l < line && c != EOF;) {
        c = getc(reread_file);
        l += c == '\n';
    }
    if (error_source_line == nullptr) {
        error_source_line_size = 200;
        error_source_line = (char*)alloc_resizable_buffer(error_source_line_size + 1);
    }
    size_t length = 0;
    bool any = false;
    while (c != EOF && (c = getc(reread_file)) != EOF) {
        any = true;
        store_source_char(&length, c == '\0' ? ' ' : (char)c);
        if (c == '\n') {
            break;
        }
    }
    error_source_line[length] = '\0';
    close_reread_file();
    reread_cache.found = any;
    reread_cache.unicode_kind = file->unicode_kind;
    *unicode_kind = file->unicode_kind;
    return reread_cache.found;
}

void write_source_line(const a_source_position* position, const a_diag_position_info* info)
{
    if (position->seq == 0 || info->at_end || (info->file != nullptr && info->file->module != nullptr) ||
        brief_diagnostics) {
        return;
    }
    int unicode_kind = 0;
    if (!position_before_scanned_line(position->seq)) {
        // The line being scanned, as it was read.
        const char* text = orig_text_of_scanned_line(position->seq, &unicode_kind);
        if (text == nullptr) {
            return;
        }
        size_t length = 0;
        if (error_source_line == nullptr) {
            error_source_line_size = 200;
            error_source_line = (char*)alloc_resizable_buffer(error_source_line_size + 1);
        }
        for (; text[length] != '\0'; ) {
            store_source_char(&length, text[length]);
        }
        error_source_line[length] = '\0';
        reread_cache.valid = 0; // the buffer no longer holds the line the cache names
    } else if (!can_locate_source_line(position->seq, &unicode_kind)) {
        return;
    }
    a_text_buffer* out = write_diagnostic_buffer;
    bool whole_characters = multibyte_chars && unicode_kind != 0;
    add_spaces(out, diagnostic_indent + 2);
    const char* line = error_source_line;
    size_t end = 0;
    while (line[end] != '\0' && line[end] != '\n' &&
           !(line[end] == '\r' && line[end + 1] == '\n')) {
        end++;
    }
    for (size_t i = 0; i < end; i++) {
        add_to_text_buffer(out, line[i] == '\r' ? " " : &line[i], 1);
    }
    add_string(out, "\n");
    add_spaces(out, diagnostic_indent + 2);
    if (position->column != 0) {
        size_t i = 0;
        for (int col = 1; col < position->column && i < end; col++) {
            add_to_text_buffer(out, line[i] == '\t' ? "\t" : " ", 1);
            int n = whole_characters ? mb_char_length(line + i) : 1;
            i += n > 0 ? n : 1;
        }
        add_string(out, "^");
    }
    add_string(out, "\n");
}
