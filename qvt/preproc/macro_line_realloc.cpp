// The macro buffer's part of moving the line buffer.
#include "qvt/preproc/macro_line_realloc.h"

void adjust_macro_buffer_after_line_realloc(const char* old_start, const char* old_end, char* new_start)
{
    // VYQ_PENDING("adjust_curr_source_line_structure_after_realloc"): the macro buffer comes
    // with macro expansion; until then nothing of it points into the line, so nothing moves.
    (void)old_start;
    (void)old_end;
    (void)new_start;
}
