// Inline-template files: the table of template functions and the reading of the files the
// options name.
#ifndef VYQ_WUQ2V7N_ILF_INIT_H
#define VYQ_WUQ2V7N_ILF_INIT_H

// Creates the table of template function names and their text pool.
void ilf_Init();
// Frees the table and its pool.
void ilf_Finish();
// Reads every file of the list option "il_src_list" and enters its templates.
void ilf_ProcessILFiles();

#endif
