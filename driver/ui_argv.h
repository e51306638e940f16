// The argument-vector operations of the driver's start: expanding @file arguments and appending
// one @file argument.
#ifndef VYQ_DRIVER_UI_ARGV_H
#define VYQ_DRIVER_UI_ARGV_H

// Replaces every argument "@file" by the words read from file, recursively (at most 2000
// expansions).  An argument whose file cannot be read stays in place unchanged, so the option
// parser gets "@" joined with the file name as written and reports it.  The vectors made here
// live until the process ends.
void ui_ExpandArgv(int* argc, char*** argv);
// A new vector: the old arguments, "@" followed by file, then the terminating null; argc grows
// by one.  The old vector is left as it is.
void ui_AppendDogFileToArgv(int* argc, char*** argv, const char* file);

#endif
