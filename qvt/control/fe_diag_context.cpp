// Context of front-end diagnostics. Long chains keep their ends, where the reader starts and
// where the cause usually is, and say how many lines were left out between them.
#include "qvt/control/fe_diag_context.h"

#include <cstring>

#include "qvt/control/fe_settings.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"

static const int prototype_bucket_count = 983;
// Shown ends of a macro chain: this many innermost and this many outermost expansions.
static const unsigned int macro_ends_shown = 5;

struct a_recorded_diagnostic {
    a_recorded_diagnostic* next;
    int code;
    unsigned char severity;
    a_source_position position;
    int scope_identity;
    int repeat_count;
};

static a_recorded_diagnostic* recorded_diagnostic_table[prototype_bucket_count];

void add_macro_context(a_diagnostic* d)
{
    unsigned int index = d->given_position.macro_invocation;
    if (index == 0 || !macro_positions_in_diagnostics) {
        return;
    }
    unsigned int n = 0;
    for (a_macro_invocation_record* r = macro_invocation_record_at_index(index);
         r != nullptr && r->enclosing != 0; r = macro_invocation_record_at_index(r->enclosing)) {
        n++;
    }
    unsigned int j = 0;
    for (a_macro_invocation_record* r = macro_invocation_record_at_index(index); r != nullptr;
         r = macro_invocation_record_at_index(r->enclosing), j++) {
        if (j >= macro_ends_shown && j + macro_ends_shown <= n) {
            if (j == macro_ends_shown) {
                add_number_context_diag(d, dk_macro_context, ec_macros_not_shown,
                                        (long)n - 2 * macro_ends_shown + 1);
            }
        } else {
            a_source_position at = {r->seq, r->column, 0, 0, 0};
            const char* name =
                macro_invocation_record_name(r) != nullptr ? macro_invocation_record_name(r) : error_text(ec_unknown_macro);
            general_context_diagnostic(d, dk_macro_context, ec_in_macro_expansion, name, &at);
        }
        if (r->enclosing == 0) {
            break;
        }
    }
}

// VYQ_PENDING("add_instantiation_context"): the scope stack and secondary translation units are
// not built, so no instantiation is in progress and nothing qualifies as context.
void add_instantiation_context(a_diagnostic*) {}

static unsigned int prototype_hash(int code, int severity, const a_source_position* position)
{
    unsigned long long h = (unsigned long long)(position->seq + 1ull) * (unsigned long long)code *
                           ((unsigned long long)(severity + 1) * (position->column + 1ull));
    return (unsigned int)(h % prototype_bucket_count);
}

static a_recorded_diagnostic* find_record(int code, int severity, const a_source_position* position)
{
    for (a_recorded_diagnostic* r =
             recorded_diagnostic_table[prototype_hash(code, severity, position)];
         r != nullptr; r = r->next) {
        if (r->code == code && r->severity == severity && r->position.seq == position->seq &&
            r->position.column == position->column) {
            return r;
        }
    }
    return nullptr;
}

// VYQ_PENDING("diagnostic_already_issued_for_prototype"): with the scope stack not built it is
// always empty, and with an empty stack every diagnostic is new.
int diagnostic_already_issued_for_prototype(a_diagnostic*)
{
    return 0;
}

void record_prototype_diagnostic(an_error_code code, an_error_severity severity,
                                 const a_source_position* position)
{
    a_recorded_diagnostic* r = (a_recorded_diagnostic*)alloc_fe(sizeof(a_recorded_diagnostic));
    unsigned int bucket = prototype_hash(code, severity, position);
    *r = {recorded_diagnostic_table[bucket], code, severity, *position, -1, 0};
    recorded_diagnostic_table[bucket] = r;
}

// VYQ_PENDING("find_prototype_diagnostic scopes"): without the scope stack there is no current
// scope identity; a recorded diagnostic is a repeat until error_limit repeats have passed.
int find_prototype_diagnostic(an_error_code code, an_error_severity severity,
                              const a_source_position* position)
{
    a_recorded_diagnostic* r = find_record(code, severity, position);
    if (r == nullptr) {
        return 0;
    }
    return ++r->repeat_count <= error_limit;
}

void clear_prototype_diagnostic_table()
{
    memset(recorded_diagnostic_table, 0, sizeof(recorded_diagnostic_table));
}
