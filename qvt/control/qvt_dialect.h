// The language dialect of a C, C++ or Fortran compilation: -std= and -ansi become the store's
// dialect flags, the producer's language name and the dialect part of the front end's command line.
#ifndef VYQ_QVT_CONTROL_QVT_DIALECT_H
#define VYQ_QVT_CONTROL_QVT_DIALECT_H

// Picks the dialect from the language's default and "fe.dialect_options_list", sets the store's
// "fe.iso_mode" and "fe.dialect.*" flags and fills "qvt.dialect_options" (C and C++) or
// "fe.ffe.dialect_options" (Fortran). An unknown -std value is the user's error.
void qvt_SetDialectOptions();
// The language name of the last accepted dialect option ("GNU C17", ...), null before the first.
const char* qvt_GetLangName();
// The front-end runs call these at their start and end.
void qvt_InitDialect();
void qvt_FinishDialect();

#endif
