// Translation of the C/C++ front end's IL of a translation unit into one wuq module, and the
// dump of the front end's builtin prototypes.
#ifndef VYQ_QVT2WUQ_QVT2WUQ_H
#define VYQ_QVT2WUQ_QVT2WUQ_H

// The start of the front-end IL translation; nothing to set up.
void qvt2wuq_Init();
// Translates the translation unit into the module named after the source.
void qvt2wuq_ConvQVTToWUQ();
// Prints the prototypes of the builtin functions as C declarations.
void qvt2wuq_DumpBuiltinPrototypes();

#endif
