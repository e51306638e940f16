// The run of the loaded Fortran front-end library inside the compiler proper and the release
// of its IL.
#ifndef VYQ_QVT2WUQ_FFERUN_INIT_H
#define VYQ_QVT2WUQ_FFERUN_INIT_H

// Runs the Fortran front end on the source; returns its lowered IL, or null after it reported why.
void* fferun_RunFrontEnd();
// Deletes the front end's IL and unloads its library.
void fferun_CloseFrontEnd(void* handle);

#endif
