// Front-end settings that the foundation reads before the command-line processing owns them;
// plain globals with their built-in defaults.
#ifndef VYQ_QVT_CONTROL_FE_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_SETTINGS_H

// Only preprocess: the translation unit runs the preprocessing driver instead of the parser.
extern int do_preprocessing_only;

// The constant arithmetic's settings, until the command line owns them.
// GNU C/C++ compatibility: range errors of floating constants are not reported.
extern int gnu_mode;
// The host stores numbers least significant byte first (floating values keep host order).
extern int host_little_endian;
// -frounding-math: floating operations on constants are computed but never folded.
extern int tuvo_forbid_fp_folding;
// Division by a zero floating constant gives an infinity rather than a refusal.
extern int IEEE_handling_on_float_operation_exceptions;

#endif
