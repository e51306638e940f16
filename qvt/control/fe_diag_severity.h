// Severity overrides of the front end's diagnostics: the per-code state that the command line
// sets by number or tag, the diagnostic pragmas over regions of the source with push and pop,
// and the effective severity of a diagnostic at its position.
#ifndef VYQ_QVT_CONTROL_FE_DIAG_SEVERITY_H
#define VYQ_QVT_CONTROL_FE_DIAG_SEVERITY_H

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"

struct a_pending_pragma;

// One word per code: command-line severity (bits 31-24), current severity (bits 23-16), once
// (bit 15), issued (bit 14) and pragma-listed (bit 13) marks.
extern unsigned int error_codes[error_code_table_size];
inline constexpr unsigned int ecw_once = 1u << 15;
inline constexpr unsigned int ecw_issued = 1u << 14;
inline constexpr unsigned int ecw_pragma_listed = 1u << 13;
int cmd_line_severity_of(int code);
int curr_severity_of(int code);

// Pragma kinds of the diagnostic pragmas.
enum a_diag_pragma_kind : unsigned char {
    dpk_suppress = 22,
    dpk_remark = 23,
    dpk_warning = 24,
    dpk_error = 25,
    dpk_once = 26,
    dpk_default = 27,
    dpk_push_pop = 28,
};

struct a_pragma_diag_elem {
    unsigned int seq;
    unsigned short column;
    a_diag_pragma_kind kind;
    unsigned char pop;
    union {
        int code;                 // kinds 22 to 27
        unsigned long push_index; // kind 28 with the pop mark: the matching push
    };
};

extern a_dyn_array pragma_diag_list;  // of a_pragma_diag_elem, sorted by position
extern a_dyn_array pragma_diag_stack; // of unsigned long: indexes of the open pushes
extern long pdl_lower_bound;          // the last lower bound found, -1 none
extern int tuvo_cur_orphan_warning_to_error;

// 1 when code is outside 1 to 3351, else 0.
int set_severity_for_error_number(int code, int severity, int also_command_line);
// 1 when the tag is unknown, else 0.
int set_severity_for_error_tag(const char* tag, int severity, int also_command_line);
void check_for_overridden_severity(an_error_code code, an_error_severity* severity,
                                   const a_source_position* position);
int is_effective_error(an_error_code code, an_error_severity severity,
                       const a_source_position* position);
int is_effective_diagnostic(an_error_code code, an_error_severity severity,
                            const a_source_position* position);
int is_effective_sfinae_error(an_error_code code, an_error_severity severity,
                              const a_source_position* position);
void diag_pragma(const a_pending_pragma* pragma);
void diagnostic_pragma(const a_pending_pragma* pragma);
// Index of the entry at the position, else of the last before it, else -1.
long pragma_diag_list_lower_bound(const a_pragma_diag_elem* entry);
a_pragma_diag_elem* insert_into_pragma_diag_list(const a_pragma_diag_elem* entry);
// Clears every code's current severity and its once, issued and pragma-listed marks.
void clear_error_code_marks();

#endif
