// What the macro buffer keeps in the current source line: its places are moved when the line
// buffer grows.
#ifndef VYQ_QVT_PREPROC_MACRO_LINE_REALLOC_H
#define VYQ_QVT_PREPROC_MACRO_LINE_REALLOC_H

// The line buffer moved from old_start (its end old_end) to new_start: every place of the macro
// buffer that lies in it follows.
void adjust_macro_buffer_after_line_realloc(const char* old_start, const char* old_end, char* new_start);

#endif
