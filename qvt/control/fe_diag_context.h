// Context of front-end diagnostics: the macro expansions and instantiations that led to a
// diagnostic, cut in the middle when long, and the table that keeps template prototypes from
// repeating a diagnostic.
#ifndef VYQ_QVT_CONTROL_FE_DIAG_CONTEXT_H
#define VYQ_QVT_CONTROL_FE_DIAG_CONTEXT_H

#include "qvt/control/fe_diag.h"

void add_macro_context(a_diagnostic* d);
void add_instantiation_context(a_diagnostic* d);
int diagnostic_already_issued_for_prototype(a_diagnostic* d);
void record_prototype_diagnostic(an_error_code code, an_error_severity severity,
                                 const a_source_position* position);
int find_prototype_diagnostic(an_error_code code, an_error_severity severity,
                              const a_source_position* position);
// Empties the 983 buckets of the prototype table.
void clear_prototype_diagnostic_table();

#endif
