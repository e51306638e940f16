// Front-end settings that the foundation reads before the command-line processing owns them;
// plain globals with their built-in defaults.
#ifndef VYQ_QVT_CONTROL_FE_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_SETTINGS_H

// Only preprocess: the translation unit runs the preprocessing driver instead of the parser.
extern int do_preprocessing_only;

#endif
