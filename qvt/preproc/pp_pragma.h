// #pragma directives: passed to the preprocessed output, and the pragmas waiting to be run at
// the end of the directive that carried them.
#ifndef VYQ_QVT_PREPROC_PP_PRAGMA_H
#define VYQ_QVT_PREPROC_PP_PRAGMA_H

#include "qvt/il/il_seq.h"

// The body of #pragma, with the keyword current; position is that of the directive's "#".
void proc_pragma(const a_source_position* position);
// Runs the pragmas whose handlers run at the end of their directive.
void process_immediate_pragmas();
// 1 when a pragma was turned into tokens that the scanner delivers next.
int tuvo_process_immediate_caching_pragmas();

#endif
