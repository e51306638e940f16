// The front end's reporting: every entry point builds a record and hands it to the wrap-up,
// which alone decides what is shown, counts it and ends the compilation on fatal severities or
// at the error limit.
#include "qvt/control/fe_errors.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_diag_context.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_settings.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"

unsigned long long total_remarks = 0;
unsigned long long total_warnings = 0;
unsigned long long total_errors = 0;
unsigned long long total_catastrophes = 0;
a_source_position error_position = {};
const a_source_position cmd_line_position = {0, 1, 1, 0, 0};
int catastrophe_has_occurred = 0;
int internal_error_loop = 0;
int error_codes_initialized = 0;

struct an_expected_error_record {
    const char* file;
    int line;
    const char* function;
    const char* message1;
    const char* message2;
};
static an_expected_error_record expected_error_record;

// ---- Wrap-up ---------------------------------------------------------------------------------

static bool is_fatal(int severity)
{
    return severity >= es_catastrophe;
}

void wrap_up_diagnostic(a_diagnostic* d)
{
    invalidate_reread_cache();
    int threshold = error_threshold;
    int severity = d->severity;
    if (severity >= threshold) {
        if (seq_is_in_system_header(d->given_position.seq) && !tuvo_warnings_in_system_headers &&
            d->code != ec_warning_directive) {
            threshold = es_error;
        } else if (curr_cmd_line_or_predef_macro_def != nullptr) {
            threshold = es_discretionary_error;
        }
    }
    bool shown = false;
    if (severity >= threshold) {
        unsigned int word = error_codes[d->code];
        shown = severity > es_discretionary_error ||
                (word & (ecw_once | ecw_issued)) != (ecw_once | ecw_issued);
        error_codes[d->code] = word | ecw_issued;
        if (shown && diagnostic_already_issued_for_prototype(d)) {
            shown = false;
        }
    }
    if (shown) {
        reset_diagnostic_buffers();
        if (curr_cmd_line_or_predef_macro_def != nullptr && !processing_predefined_macro &&
            d->code != ec_bad_cmd_line_macro) {
            str_command_line_error(ec_bad_cmd_line_macro, curr_cmd_line_or_predef_macro_def);
        }
        if (severity == es_catastrophe) {
            if (catastrophe_has_occurred) {
                fprintf(f_error, "%s\n", error_text(ec_catastrophe_loop));
                exit_compilation(es_catastrophe);
            }
            catastrophe_has_occurred = 1;
        }
        if (severity != es_internal_error &&
            !(severity == es_catastrophe && !display_error_context_on_catastrophe)) {
            add_macro_context(d);
            add_instantiation_context(d);
        }
        construct_message(d);
    }
    if (is_fatal(severity)) {
        finish_raw_listing_file();
        term_compilation(severity);
    }
    if ((long long)(total_errors + total_catastrophes) >= (long long)error_limit) {
        fprintf(f_error, "%s\n", error_text(ec_error_limit_reached));
        if (f_raw_listing != nullptr) {
            fprintf(f_raw_listing, "C \"\" 0 0 error limit reached\n");
        }
        finish_raw_listing_file();
        term_compilation(es_catastrophe);
    }
    a_diag_list list = {d, d};
    free_diag_list_elements(&list);
}

void end_diagnostic(a_diagnostic* d)
{
    wrap_up_diagnostic(d);
}

// ---- Entry points --------------------------------------------------------------------------

a_diagnostic* general_diagnostic(an_error_severity severity, an_error_code code,
                                 const a_source_position* position, const char* s1, const char* s2,
                                 a_symbol* sym1, a_symbol* sym2, a_type* t1, a_type* t2,
                                 a_template_arg* targs, const a_source_position* pos_fill_in,
                                 a_diag_list* list)
{
    a_diagnostic* d = create_primary_diagnostic(code, position, severity);
    if (s1 != nullptr) {
        add_string_fill_in(d, s1);
    }
    if (s2 != nullptr) {
        add_string_fill_in(d, s2);
    }
    if (sym1 != nullptr) {
        add_symbol_fill_in_with_depth(d, sym1, -1);
    }
    if (sym2 != nullptr) {
        add_symbol_fill_in_with_depth(d, sym2, -1);
    }
    if (t1 != nullptr) {
        add_type_fill_in(d, t1);
    }
    if (t2 != nullptr) {
        add_type_fill_in(d, t2);
    }
    if (targs != nullptr) {
        add_template_args_fill_in(d, targs);
    }
    if (pos_fill_in != nullptr) {
        add_position_fill_in(d, pos_fill_in);
    }
    if (list != nullptr) {
        append_to_diag_list(list, d);
        return d;
    }
    wrap_up_diagnostic(d);
    return nullptr;
}

static void report(an_error_severity severity, an_error_code code, const a_source_position* pos,
                   const char* s1 = nullptr, const char* s2 = nullptr, a_symbol* sym = nullptr,
                   a_type* type = nullptr)
{
    general_diagnostic(severity, code, pos, s1, s2, sym, nullptr, type, nullptr, nullptr, nullptr,
                       nullptr);
}

void diagnostic(an_error_severity severity, an_error_code code)
{
    report(severity, code, &error_position);
}

void pos_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos)
{
    report(severity, code, pos);
}

void pos_st_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       const char* s)
{
    report(severity, code, pos, s);
}

void pos_st2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const char* s1, const char* s2)
{
    report(severity, code, pos, s1, s2);
}

void pos_ty_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       a_type* t)
{
    report(severity, code, pos, nullptr, nullptr, nullptr, t);
}

void pos_sy_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       a_symbol* sym)
{
    report(severity, code, pos, nullptr, nullptr, sym);
}

void sym_diagnostic(an_error_severity severity, an_error_code code, a_symbol* sym)
{
    report(severity, code, &error_position, nullptr, nullptr, sym);
}

void pos2_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                     const a_source_position* pos2)
{
    general_diagnostic(severity, code, pos, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, pos2, nullptr);
}

void pos_st_num2_diagnostic(an_error_severity severity, an_error_code code,
                            const a_source_position* pos, const char* s, long n1, long n2)
{
    a_diagnostic* d = create_primary_diagnostic(code, pos, severity);
    add_string_fill_in(d, s);
    add_number_fill_in(d, n1);
    add_number_fill_in(d, n2);
    wrap_up_diagnostic(d);
}

void pos_remark(an_error_code code, const a_source_position* pos)
{
    report(es_remark, code, pos);
}

void pos_st_remark(an_error_code code, const a_source_position* pos, const char* s)
{
    report(es_remark, code, pos, s);
}

void pos_warning(an_error_code code, const a_source_position* pos)
{
    report(es_warning, code, pos);
}

void pos_st_warning(an_error_code code, const a_source_position* pos, const char* s)
{
    report(es_warning, code, pos, s);
}

void pos_st2_warning(an_error_code code, const a_source_position* pos, const char* s1,
                     const char* s2)
{
    report(es_warning, code, pos, s1, s2);
}

void pos_sy_warning(an_error_code code, const a_source_position* pos, a_symbol* sym)
{
    report(es_warning, code, pos, nullptr, nullptr, sym);
}

void str_warning(an_error_code code, const char* s)
{
    report(es_warning, code, &error_position, s);
}

void sym_warning(an_error_code code, a_symbol* sym)
{
    report(es_warning, code, &error_position, nullptr, nullptr, sym);
}

void pos_error(an_error_code code, const a_source_position* pos)
{
    report(es_error, code, pos);
}

void pos_st_error(an_error_code code, const a_source_position* pos, const char* s)
{
    report(es_error, code, pos, s);
}

void pos_st2_error(an_error_code code, const a_source_position* pos, const char* s1, const char* s2)
{
    report(es_error, code, pos, s1, s2);
}

void pos_sy_error(an_error_code code, const a_source_position* pos, a_symbol* sym)
{
    report(es_error, code, pos, nullptr, nullptr, sym);
}

void str_error(an_error_code code, const char* s)
{
    report(es_error, code, &error_position, s);
}

void sym_error(an_error_code code, a_symbol* sym)
{
    report(es_error, code, &error_position, nullptr, nullptr, sym);
}

void syntax_error(an_error_code code)
{
    report(es_error, code, &error_position);
    flush_tokens();
}

void embedded_cplusplus_noncompliance_diagnostic(an_error_code code, const a_source_position* pos)
{
    report(es_discretionary_error, code, pos);
}

// Set while a catastrophe's record is being made: running out of memory there raises another
// catastrophe before the wrap-up could notice the loop.
static int catastrophe_being_reported = 0;

// A fatal report that the wrap-up did not end (it always does) still ends the compilation.
[[noreturn]] static void fatal_report(an_error_severity severity, an_error_code code,
                                      const a_source_position* pos, const char* s1 = nullptr,
                                      const char* s2 = nullptr)
{
    if (severity == es_catastrophe) {
        if (catastrophe_being_reported) {
            fprintf(f_error, "%s\n", error_text(ec_catastrophe_loop));
            exit_compilation(es_catastrophe);
        }
        catastrophe_being_reported = 1;
    }
    report(severity, code, pos, s1, s2);
    term_compilation(severity);
}

void catastrophe(an_error_code code)
{
    fatal_report(es_catastrophe, code, &error_position);
}

void str_catastrophe(an_error_code code, const char* s)
{
    fatal_report(es_catastrophe, code, &error_position, s);
}

void pos_st_catastrophe(an_error_code code, const a_source_position* pos, const char* s)
{
    fatal_report(es_catastrophe, code, pos, s);
}

void pos_str2_catastrophe(an_error_code code, const a_source_position* pos, const char* s1,
                          const char* s2)
{
    fatal_report(es_catastrophe, code, pos, s1, s2);
}

void str_errno_catastrophe(an_error_code code, const char* s, int error_number)
{
    fatal_report(es_catastrophe, code, &error_position, s, strerror(error_number));
}

void str_command_line_warning(an_error_code code, const char* s)
{
    report(es_command_line_warning, code, &cmd_line_position, s);
}

void command_line_error(an_error_code code)
{
    fatal_report(es_command_line_error, code, &cmd_line_position);
}

void str_command_line_error(an_error_code code, const char* s)
{
    fatal_report(es_command_line_error, code, &cmd_line_position, s);
}

a_diagnostic* start_command_line_error(an_error_code code)
{
    return create_primary_diagnostic(code, &cmd_line_position, es_command_line_error);
}

void end_command_line_error(a_diagnostic* d)
{
    wrap_up_diagnostic(d);
    term_compilation(es_command_line_error);
}

a_diagnostic* pos_start_diagnostic(an_error_severity severity, an_error_code code,
                                   const a_source_position* pos)
{
    return create_primary_diagnostic(code, pos, severity);
}

a_diagnostic* pos_st2_start_diagnostic(an_error_severity severity, an_error_code code,
                                       const a_source_position* pos, const char* s1, const char* s2)
{
    a_diagnostic* d = create_primary_diagnostic(code, pos, severity);
    add_string_fill_in(d, s1);
    add_string_fill_in(d, s2);
    return d;
}

a_diagnostic* pos_start_error(an_error_code code, const a_source_position* pos)
{
    return create_primary_diagnostic(code, pos, es_error);
}

a_diagnostic* pos_st_start_error(an_error_code code, const a_source_position* pos, const char* s)
{
    a_diagnostic* d = create_primary_diagnostic(code, pos, es_error);
    add_string_fill_in(d, s);
    return d;
}

a_diagnostic* pos_st2_start_error(an_error_code code, const a_source_position* pos, const char* s1,
                                  const char* s2)
{
    return pos_st2_start_diagnostic(es_error, code, pos, s1, s2);
}

void add_diag_info(a_diagnostic* d, an_error_code code)
{
    create_diagnostic_entry(d, dk_supplementary, code, nullptr, es_suppressed);
}

void str_add_diag_info(a_diagnostic* d, an_error_code code, const char* s)
{
    general_context_diagnostic(d, dk_supplementary, code, s, nullptr);
}

void copy_str_add_diag_info(a_diagnostic* d, an_error_code code, const char* s)
{
    size_t length = strlen(s) + 1;
    char* copy = (char*)alloc_general_or_in_region(diag_memory_region, length);
    memcpy(copy, s, length);
    str_add_diag_info(d, code, copy);
}

void st_num3_add_diag_info(a_diagnostic* d, an_error_code code, const char* s, long n1, long n2,
                           long n3)
{
    a_diagnostic* e = general_context_diagnostic(d, dk_supplementary, code, s, nullptr);
    add_number_fill_in(e, n1);
    add_number_fill_in(e, n2);
    add_number_fill_in(e, n3);
}

void more_info_diagnostic(an_error_code code, const a_source_position* pos, a_diag_list* list)
{
    general_diagnostic(es_note, code, pos, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, list);
}

void more_info_num_diagnostic(an_error_code code, const a_source_position* pos, long n,
                              a_diag_list* list)
{
    if (list == nullptr) {
        fe_assert_fail("more_info_num_diagnostic:", "no list");
    }
    a_diagnostic* d = create_primary_diagnostic(code, pos, es_note);
    add_number_fill_in(d, n);
    append_to_diag_list(list, d);
}

void add_more_info_list(a_diagnostic* d, a_diag_list* list)
{
    splice_diag_list(list, &d->more_info, d->more_info.tail);
}

void splice_diag_list(a_diag_list* source, a_diag_list* destination, a_diagnostic* after)
{
    if (source->head == nullptr) {
        return;
    }
    if (after == nullptr) {
        source->tail->next = destination->head;
        destination->head = source->head;
        if (destination->tail == nullptr) {
            destination->tail = source->tail;
        }
    } else {
        source->tail->next = after->next;
        after->next = source->head;
        if (destination->tail == after) {
            destination->tail = source->tail;
        }
    }
    source->head = source->tail = nullptr;
}

void discard_more_info_list(a_diag_list* list)
{
    free_diag_list_elements(list);
}

// ---- Files ---------------------------------------------------------------------------------

void file_open_error_full(an_error_severity severity, an_error_code kind, const char* name,
                          const an_open_file_result* result, const a_source_position* pos)
{
    const char* reason = nullptr;
    if (result->flags & off_system_error) {
        reason = strerror(result->error_number);
    } else if (result->flags & off_not_regular_file) {
        reason = error_text(ec_not_a_regular_file);
    } else if (result->flags & off_directory) {
        reason = error_text(ec_is_a_directory);
    } else if (result->flags & off_invalid_name) {
        reason = error_text(ec_invalid_file_name);
    }
    if (severity == es_command_line_error) {
        pos = &cmd_line_position;
    }
    a_diagnostic* d = create_primary_diagnostic(
        reason != nullptr ? ec_cannot_open_file_reason : ec_cannot_open_file, pos, severity);
    add_string_fill_in(d, error_text(kind));
    add_string_fill_in(d, name);
    if (reason != nullptr) {
        add_string_fill_in(d, reason);
    }
    wrap_up_diagnostic(d);
}

void file_open_error(an_error_severity severity, an_error_code kind, const char* name,
                     const an_open_file_result* result)
{
    file_open_error_full(severity, kind, name, result, &error_position);
}

void file_write_error(an_error_code kind, int error_number)
{
    if (error_number != 0) {
        fatal_report(es_catastrophe, ec_file_write_error_errno, &error_position, error_text(kind),
                     strerror(error_number));
    }
    fatal_report(es_catastrophe, ec_file_write_error, &error_position, error_text(kind));
}

void output_file_open_error(int invalid_name, an_error_code kind, const char* name,
                            an_error_severity severity)
{
    an_open_file_result result = {invalid_name ? (unsigned)off_invalid_name : 0u, 0};
    file_open_error(severity, kind, name, &result);
    term_compilation(es_internal_error);
}

void pch_message(an_error_code code, const char* text)
{
    if (!suppress_pch_messages) {
        fprintf(f_error, error_text(code), primary_source_file_name, text);
        fputc('\n', f_error);
    }
}

// ---- Internal errors -----------------------------------------------------------------------

void internal_error(const char* text)
{
    if (internal_error_loop) {
        fprintf(f_error, "%s: %s\n", error_text(ec_internal_error_loop), text);
        exit_compilation(es_internal_error);
    }
    internal_error_loop = 1;
    fatal_report(es_internal_error, ec_internal_error_text, &error_position, text);
}

// The text is sized before it is written, so a long message cannot overrun it.
void assertion_failed(const char* file, int line, const char* function, const char* message1,
                      const char* message2)
{
    char line_text[24];
    if (suppress_assertion_line_number) {
        snprintf(line_text, sizeof(line_text), "<suppressed>");
    } else {
        snprintf(line_text, sizeof(line_text), "%d", line);
    }
    if (message2 == nullptr) {
        message2 = "";
    }
    const char* base = strrchr(file, '/');
    base = base != nullptr ? base + 1 : file;
    const char* format = message1 != nullptr ? "assertion failed: %s%s%s (%s, line %s in %s)\n"
                                             : "assertion failed at: \"%s\", line %s in %s\n";
    int length = message1 != nullptr
                     ? snprintf(nullptr, 0, format, message1, message2[0] ? " " : "", message2,
                                base, line_text, function)
                     : snprintf(nullptr, 0, format, file, line_text, function);
    char* text = (char*)malloc(length + 1);
    if (text == nullptr) {
        internal_error("assertion failed");
    }
    if (message1 != nullptr) {
        snprintf(text, length + 1, format, message1, message2[0] ? " " : "", message2, base,
                 line_text, function);
    } else {
        snprintf(text, length + 1, format, file, line_text, function);
    }
    internal_error(text);
}

void record_expected_error(const char* file, int line, const char* function, const char* message1,
                           const char* message2)
{
    if (file == nullptr) {
        fe_assert_fail("record_expected_error:", "no file");
    }
    if (expected_error_record.file == nullptr) {
        expected_error_record = {file, line, function, message1, message2};
    }
}

void check_expected_errors()
{
    const an_expected_error_record& r = expected_error_record;
    if (r.file != nullptr && total_errors == 0) {
        assertion_failed(r.file, r.line, r.function, r.message1, r.message2);
    }
}

// ---- Initialisation ------------------------------------------------------------------------

void error_early_init()
{
    error_threshold = 5;
    error_promotion_threshold = 8;
    error_limit = 100;
    context_limit = 10;
    strict_ansi_error_severity = 5;
    strict_ansi_discretionary_severity = 5;
    anachronism_error_severity = 8;
    brief_diagnostics = 0;
    do_not_wrap_diagnostics = 0;
    display_error_context_on_catastrophe = 1;
    display_template_typedefs_in_diagnostics = 0;
    macro_positions_in_diagnostics = 1;
    tuvo_orphan_warnings_as_errors = 0;
    tuvo_warnings_in_system_headers = 0;
    tuvo_suppress_cmdline_warnings = 0;
    diagnostic_line_length = 79;
    f_error = stderr;
    total_remarks = total_warnings = total_errors = total_catastrophes = 0;
    memset(error_codes, 0, sizeof(error_codes));
    error_codes_initialized = 1;
    clear_colorization();
    error_source_line = nullptr;
    invalidate_reread_cache();
    close_reread_file();
    internal_error_loop = 0;
    catastrophe_has_occurred = 0;
    catastrophe_being_reported = 0;
    diag_memory_region = 0;
    msg_buffer = prefix_buffer = write_diagnostic_buffer = nullptr;
    avail_diagnostics = nullptr;
    avail_diag_fill_ins = nullptr;
    tuvo_cur_orphan_warning_to_error = 0;
}

// VYQ_PENDING("error_one_time_init"): precompiled headers are not built; the diagnostic
// variables they save and restore are registered with them.
void error_one_time_init() {}

void error_init()
{
    total_remarks = total_warnings = total_errors = total_catastrophes = 0;
    avail_diagnostics = nullptr;
    avail_diag_fill_ins = nullptr;
    diagnostic_indent = 0;
    clear_prototype_diagnostic_table();
    if (!error_codes_initialized) {
        clear_error_code_marks();
    }
    error_codes_initialized = 0;
    expected_error_record = {};
    clear_file_index_list();
    invalidate_reread_cache();
}

void error_trans_unit_init()
{
    dyn_array_init(&pragma_diag_list, sizeof(a_pragma_diag_elem), 256);
    dyn_array_init(&pragma_diag_stack, sizeof(unsigned long), 16);
}

void error_cleanup()
{
    close_reread_file();
    if (f_error != stderr && f_error != nullptr) {
        fclose(f_error);
    }
    f_error = stderr;
    // The buffers and free lists live in the front end's memory, which goes after this; a later
    // diagnostic makes new ones.
    msg_buffer = prefix_buffer = write_diagnostic_buffer = nullptr;
    avail_diagnostics = nullptr;
    avail_diag_fill_ins = nullptr;
    error_source_line = nullptr;
    invalidate_reread_cache();
}

// ---- Growable arrays -----------------------------------------------------------------------

void dyn_array_init(a_dyn_array* array, unsigned long element_size, unsigned long capacity)
{
    array->element_size = element_size;
    array->capacity = capacity;
    array->count = 0;
    array->elements = alloc_fe(element_size * capacity);
}

static void dyn_array_grow(a_dyn_array* array)
{
    unsigned long old = array->capacity;
    unsigned long grown = old > 1 ? old + old / 2 + 1 : 2;
    void* elements = alloc_fe(grown * array->element_size);
    memcpy(elements, array->elements, array->count * array->element_size);
    free_fe(array->elements, old * array->element_size);
    array->elements = elements;
    array->capacity = grown;
}

void* dyn_array_at(a_dyn_array* array, unsigned long index)
{
    return (char*)array->elements + index * array->element_size;
}

void* dyn_array_append(a_dyn_array* array)
{
    if (array->count == array->capacity) {
        dyn_array_grow(array);
    }
    return dyn_array_at(array, array->count++);
}

void* dyn_array_insert(a_dyn_array* array, unsigned long index)
{
    dyn_array_append(array);
    char* at = (char*)dyn_array_at(array, index);
    memmove(at + array->element_size, at, (array->count - 1 - index) * array->element_size);
    return at;
}
