// Severity overrides: the command line's settings live in one word per code; the diagnostic
// pragmas form a list sorted by position, so the setting in force at a position is found by
// walking back from it, a pop sending the walk past its whole push region.
#include "qvt/control/fe_diag_severity.h"

#include <cstring>

#include "qvt/control/fe_settings.h"
#include "qvt/constfold/const_ints.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/symbols/symbol_tbl.h"

unsigned int error_codes[error_code_table_size];
a_dyn_array pragma_diag_list = {};
a_dyn_array pragma_diag_stack = {};
long pdl_lower_bound = -1;
int tuvo_cur_orphan_warning_to_error = 0;

static const unsigned int cmd_line_shift = 24;
static const unsigned int curr_shift = 16;

int cmd_line_severity_of(int code)
{
    return (int)(error_codes[code] >> cmd_line_shift) & 0xff;
}

int curr_severity_of(int code)
{
    return (int)(error_codes[code] >> curr_shift) & 0xff;
}

static void set_curr_severity(int code, int severity)
{
    error_codes[code] =
        (error_codes[code] & ~(0xffu << curr_shift)) | ((unsigned)severity << curr_shift);
}

void clear_error_code_marks()
{
    for (unsigned int& word : error_codes) {
        word &= 0xffu << cmd_line_shift;
    }
}

static void apply_severity(int code, int severity, int also_command_line)
{
    if (severity == 0) {
        set_curr_severity(code, cmd_line_severity_of(code));
    } else if (severity == 1) {
        error_codes[code] |= ecw_once;
    } else {
        set_curr_severity(code, severity);
        if (also_command_line) {
            error_codes[code] = (error_codes[code] & ~(0xffu << cmd_line_shift)) |
                                ((unsigned)severity << cmd_line_shift);
        }
    }
}

int set_severity_for_error_number(int code, int severity, int also_command_line)
{
    if (code < 1 || code > ec_last_code) {
        return 1;
    }
    apply_severity(code, severity, also_command_line);
    return 0;
}

int set_severity_for_error_tag(const char* tag, int severity, int also_command_line)
{
    int code = error_code_of_tag(tag);
    if (code < 0) {
        return 1;
    }
    if (code >= 1 && code <= ec_last_code) {
        apply_severity(code, severity, also_command_line);
    }
    return 0;
}

// ---- The pragma list -----------------------------------------------------------------------

static a_pragma_diag_elem* pragma_entry(unsigned long index)
{
    return (a_pragma_diag_elem*)dyn_array_at(&pragma_diag_list, index);
}

static bool before(const a_pragma_diag_elem* e, unsigned int seq, unsigned short column)
{
    return e->seq < seq || (e->seq == seq && e->column < column);
}

long pragma_diag_list_lower_bound(const a_pragma_diag_elem* entry)
{
    long low = 0;
    long high = (long)pragma_diag_list.count;
    long result = -1;
    while (low < high) {
        long probe = (low + high) / 2;
        const a_pragma_diag_elem* e = pragma_entry(probe);
        if (e->seq == entry->seq && e->column == entry->column) {
            result = probe;
            break;
        }
        if (before(e, entry->seq, entry->column)) {
            result = probe;
            low = probe + 1;
        } else {
            high = probe;
        }
    }
    pdl_lower_bound = result;
    return result;
}

a_pragma_diag_elem* insert_into_pragma_diag_list(const a_pragma_diag_elem* entry)
{
    if (pragma_diag_list.count == 0) {
        a_pragma_diag_elem* e = (a_pragma_diag_elem*)dyn_array_append(&pragma_diag_list);
        *e = *entry;
        return e;
    }
    long bound = pragma_diag_list_lower_bound(entry);
    if (bound >= 0) {
        a_pragma_diag_elem* e = pragma_entry(bound);
        bool same_value = entry->kind == dpk_push_pop ? e->push_index == entry->push_index
                                                      : e->code == entry->code;
        if (e->kind == entry->kind && e->seq == entry->seq && e->column == entry->column &&
            same_value) {
            return e;
        }
    }
    unsigned long at = (unsigned long)(bound + 1);
    if (at < pragma_diag_list.count) {
        // Entries after the gap move up one place: so must the push indexes that name them.
        for (unsigned long i = 0; i < pragma_diag_list.count; i++) {
            a_pragma_diag_elem* e = pragma_entry(i);
            if (e->kind == dpk_push_pop && e->pop && e->push_index >= at) {
                e->push_index++;
            }
        }
        for (unsigned long i = 0; i < pragma_diag_stack.count; i++) {
            unsigned long* index = (unsigned long*)dyn_array_at(&pragma_diag_stack, i);
            *index += *index >= at;
        }
    }
    a_pragma_diag_elem* e = (a_pragma_diag_elem*)dyn_array_insert(&pragma_diag_list, at);
    *e = *entry;
    return e;
}

// ---- Effective severity --------------------------------------------------------------------

// The severity the pragmas give code at position, or 0 when none names it there.
static int pragma_severity(an_error_code code, const a_source_position* position)
{
    unsigned int seq = position->seq != 0 ? position->seq : error_position.seq;
    unsigned short column = position->seq != 0 ? position->column : error_position.column;
    long count = (long)pragma_diag_list.count;
    long i;
    if (before(pragma_entry(count - 1), seq, column)) {
        i = count - 1;
    } else {
        a_pragma_diag_elem probe = {};
        probe.seq = seq;
        probe.column = column;
        i = pragma_diag_list_lower_bound(&probe);
    }
    for (; i >= 0; i--) {
        const a_pragma_diag_elem* e = pragma_entry(i);
        if (e->kind == dpk_push_pop) {
            if (e->pop) {
                if (e->push_index >= (unsigned long)i) {
                    fe_assert_fail("check_for_overridden_severity:", "bad push index");
                }
                i = (long)e->push_index;
            }
            continue;
        }
        if (e->code != code) {
            continue;
        }
        switch (e->kind) {
        case dpk_suppress:
            return es_suppressed;
        case dpk_remark:
            return es_remark;
        case dpk_warning:
            return es_warning;
        case dpk_error:
            return es_discretionary_error;
        case dpk_default:
            return cmd_line_severity_of(code);
        default:
            fe_assert_fail("check_for_overridden_severity:", "bad pragma entry");
        }
    }
    return curr_severity_of(code);
}

void check_for_overridden_severity(an_error_code code, an_error_severity* severity,
                                   const a_source_position* position)
{
    if (*severity > es_discretionary_error) {
        return;
    }
    int s = curr_severity_of(code);
    if ((error_codes[code] & ecw_pragma_listed) && pragma_diag_list.count != 0) {
        s = pragma_severity(code, position);
    }
    if (s != 0) {
        *severity = (an_error_severity)s;
    }
    if (*severity == es_warning && *severity >= error_threshold &&
        cmd_line_severity_of(code) == 0 && tuvo_orphan_warnings_as_errors) {
        *severity = es_discretionary_error;
        tuvo_cur_orphan_warning_to_error = code;
    }
    if (tuvo_suppress_cmdline_warnings && *severity == es_command_line_warning) {
        *severity = es_suppressed;
    }
}

static an_error_severity effective(an_error_code code, an_error_severity severity,
                                   const a_source_position* position)
{
    int saved_orphan = tuvo_cur_orphan_warning_to_error;
    check_for_overridden_severity(code, &severity, position);
    tuvo_cur_orphan_warning_to_error = saved_orphan; // a question, not a report
    return severity;
}

int is_effective_error(an_error_code code, an_error_severity severity,
                       const a_source_position* position)
{
    an_error_severity s = effective(code, severity, position);
    return s >= es_error ||
           (s == es_discretionary_error && !seq_is_in_system_header(position->seq));
}

int is_effective_diagnostic(an_error_code code, an_error_severity severity,
                            const a_source_position* position)
{
    an_error_severity s = effective(code, severity, position);
    return s >= es_error ||
           (s == es_discretionary_error && !seq_is_in_system_header(position->seq)) ||
           s >= error_threshold;
}

int is_effective_sfinae_error(an_error_code code, an_error_severity severity,
                              const a_source_position* position)
{
    if (!diag_override_does_not_affect_sfinae) {
        severity = effective(code, severity, position);
    }
    return severity >= es_discretionary_error;
}

// ---- Pragmas -------------------------------------------------------------------------------

static long pragma_token_value()
{
    int overflow = 0;
    return value_of_integer_value(&const_for_curr_token.variant.integer_value, 1, &overflow);
}

static const char* pragma_token_text()
{
    return locator_for_curr_id.header->identifier;
}

static bool entry_allowed(const a_pending_pragma* pragma)
{
    // VYQ_PENDING("replayed instantiation scopes"): the scope stack is not built, so no template
    // is instantiated from recorded text and every pragma enters its entries.
    (void)pragma;
    return true;
}

void diag_pragma(const a_pending_pragma* pragma)
{
    begin_rescan_of_pragma_tokens(pragma);
    a_source_position first = pos_curr_token;
    if (curr_token == tok_assign) {
        get_token();
    }
    int error = 0;
    for (;;) {
        int code = -1;
        a_source_position at = pos_curr_token;
        if (curr_token == tok_int_constant) {
            long value = pragma_token_value();
            if (value >= 1 && value <= ec_last_code) {
                code = (int)value;
            } else {
                pos_error(ec_invalid_error_number, &at);
            }
        } else if (curr_token == tok_identifier) {
            code = error_code_of_tag(pragma_token_text());
            // The tag of code 0 names no diagnostic: it is refused like an unknown tag.
            if (code <= 0) {
                code = -1;
                pos_error(ec_invalid_error_tag, &at);
            }
        } else {
            pos_error(ec_exp_error_argument, &at);
        }
        if (curr_token != tok_newline && curr_token != tok_end_of_source) {
            get_token();
        }
        if (code > 0) {
            error_codes[code] |= ecw_pragma_listed;
            if (pragma->kind == dpk_once) {
                error_codes[code] |= ecw_once;
            } else if (entry_allowed(pragma)) {
                a_pragma_diag_elem entry = {};
                entry.seq = first.seq;
                entry.column = first.column;
                entry.kind = (a_diag_pragma_kind)pragma->kind;
                entry.code = code;
                insert_into_pragma_diag_list(&entry);
            }
        }
        if (curr_token == tok_comma) {
            get_token();
            continue;
        }
        if (curr_token != tok_newline && curr_token != tok_end_of_source) {
            pos_error(ec_exp_comma, &pos_curr_token);
            error = 1;
        }
        break;
    }
    wrapup_rescan_of_pragma_tokens(error);
}

void diagnostic_pragma(const a_pending_pragma* pragma)
{
    begin_rescan_of_pragma_tokens(pragma);
    bool push = curr_token == tok_identifier && strcmp(pragma_token_text(), "push") == 0;
    bool pop = curr_token == tok_identifier && strcmp(pragma_token_text(), "pop") == 0;
    if (!push && !pop) {
        pos_error(ec_exp_push_pop, &pos_curr_token);
        wrapup_rescan_of_pragma_tokens(1);
        return;
    }
    get_token();
    a_pragma_diag_elem* e = nullptr;
    if (entry_allowed(pragma)) {
        a_pragma_diag_elem entry = {};
        entry.seq = pos_curr_token.seq;
        entry.column = pos_curr_token.column;
        entry.kind = dpk_push_pop;
        // The entry inserted, not the list's last: a pragma met out of source order lands
        // before later entries.
        e = insert_into_pragma_diag_list(&entry);
    }
    if (e != nullptr) {
        unsigned long index = (unsigned long)(e - pragma_entry(0));
        if (push) {
            *(unsigned long*)dyn_array_append(&pragma_diag_stack) = index;
        } else if (pragma_diag_stack.count == 0) {
            pos_error(ec_no_corresponding_push, &pos_curr_token);
        } else {
            e->pop = 1;
            e->push_index =
                *(unsigned long*)dyn_array_at(&pragma_diag_stack, --pragma_diag_stack.count);
        }
    }
    while (curr_token != tok_newline && curr_token != tok_end_of_source) {
        get_token();
    }
    wrapup_rescan_of_pragma_tokens(0);
}
