// The front end run as a preprocessor only (-E, or only listing dependencies): reads the
// translation unit and writes the preprocessed text; and the preprocessor's initialisation.
#ifndef VYQ_QVT_PREPROC_CPP_DRIVER_H
#define VYQ_QVT_PREPROC_CPP_DRIVER_H

void cpp_driver();
// Reads the macro pre-include files for their definitions: none of their text is written.
void process_macro_preincludes();
// The precompiled-header events of a pre-include and of the directives of a header's prefix.
void create_preinclude_pch_event();
void pch_prefix_processing_for_preinclude();

void preproc_one_time_init();
void preproc_trans_unit_init();
void preproc_init();

#endif
