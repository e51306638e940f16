// The compiler's include directories as the front end's search options, and the make dependency
// output of the files the front end opened.
#ifndef VYQ_QVT_CONTROL_QVT_DEPS_H
#define VYQ_QVT_CONTROL_QVT_DEPS_H

#include <cstdio>

// Dependency output is made; system headers are left out of it. Set by the front-end run.
extern int qvt_Makedep;
extern int qvt_MakedepOmitSystem;

// Fills "qvt.include_options" in GCC's search order from -iquote, -I, CPATH, -isystem,
// C_INCLUDE_PATH or CPLUS_INCLUDE_PATH, the installation's directories and -idirafter; lists the
// search path under -v.
void qvt_SetIncludePaths();
// -MT, -MQ, -MF or -MP without a dependency mode is the user's error.
void qvt_CheckDependOptions();
// Records a file the front end opened, the primary source first (system flag non-zero for a
// system header).
void qvt_AddIncludeFile(const char* name, int is_system);
// Writes the dependency rule of the recorded files when dependency output is made, to the
// dependency file or else to the stream, and forgets them.
void qvt_PostPreprocess(FILE* stream);

#endif
