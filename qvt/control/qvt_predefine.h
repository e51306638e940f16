// The macros the compiler predefines for the SPARC Linux target, as GCC defines them, together
// with the system's own identification macros.
#ifndef VYQ_QVT_CONTROL_QVT_PREDEFINE_H
#define VYQ_QVT_CONTROL_QVT_PREDEFINE_H

// Fills "qvt.predefine_list" with NAME, NAME=VALUE and NAME(c)=BODY texts from the target, the
// dialect (run qvt_SetDialectOptions first) and the -W options (qvt_BuildFrontendWOptionsList).
void qvt_SetPredefinedMacros();

#endif
