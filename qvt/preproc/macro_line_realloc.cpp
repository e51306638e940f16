// The macro buffer's part of moving the line buffer.
#include "qvt/preproc/macro_line_realloc.h"

void adjust_macro_buffer_after_line_realloc(const char* old_start, char* new_start)
{
    // VYQ_PENDING("adjust_curr_source_line_structure_after_realloc"): the macro buffer and the
    // source-line modifications come with macro expansion; until then nothing of theirs points
    // into the line, so there is nothing to move.
    (void)old_start;
    (void)new_start;
}
