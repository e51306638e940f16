// The macros each translation unit starts with besides the built-in ones: the predefined-macro
// file's lines and the command line's -D and -U options; and the macro processor's start-up
// per process, compilation and translation unit.
#ifndef VYQ_QVT_PREPROC_PP_MACRO_SETUP_H
#define VYQ_QVT_PREPROC_PP_MACRO_SETUP_H

#include <cstdio>

#include "qvt/control/fe_catalogue.h"

// The predefined-macro file is read (predefined_macros.txt in the kit's directory).
extern int use_predefined_macro_file;
extern FILE* f_predef_macros;
// Index 0 holds no mode, 12 the end mark "last".
extern const char* const predef_macro_mode_names[13];

void process_command_line_macro_definitions(int definitions, int undefinitions);
void process_predefined_macro_file();
// 0 with the text of the error in *error on a malformed line.
int process_predefined_macro_entry(const char* line, const char** error);
void set_predef_macro_mode(int mode, int value);
// The host's early start-up: the mode values cleared and the name table checked.
void reset_predef_macro_modes();

void macro_one_time_init();
void macro_init();
void macro_trans_unit_init();
void macro_cleanup();

#endif
