// The language mode after the command line's options: the consistency checks between dialect,
// SVR4, cfront, GNU and strict modes, and the feature settings of C, C++ and strict mode.
#ifndef VYQ_QVT_CONTROL_FE_LANG_MODES_H
#define VYQ_QVT_CONTROL_FE_LANG_MODES_H

// Each conflict is a command-line error that ends the compilation. In the order of the command
// line's processing: the checks, then C++ (cfront flags in a cfront mode) or C, then strict mode;
// the rvalue-reference rules after the GNU modes.
void check_dialect_and_language_modes();
void set_cfront_mode_flags();
void check_and_set_cplusplus_mode_options();
void check_and_set_c_mode_options();
void check_and_set_ansi_mode_options();
void check_rvalue_ref_options();

#endif
