// The run of the built-in C/C++ front end inside the compiler proper.
// Its argument vector comes from the options store; it calls back_end near its end.
#ifndef VYQ_QVT_CONTROL_QVT_RUN_H
#define VYQ_QVT_CONTROL_QVT_RUN_H

// Runs the front end on the source file; ends the compiler when the front end fails.
void qvt_RunFrontEnd();

#endif
