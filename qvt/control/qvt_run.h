// The run of the built-in C/C++ front end inside the compiler proper.
// Its argument vector comes from the options store; it calls back_end near its end.
#ifndef VYQ_QVT_CONTROL_QVT_RUN_H
#define VYQ_QVT_CONTROL_QVT_RUN_H

#include <cstddef>

// The front end's argument vector: "qvtcpfe", the options, the source file and a null pointer.
// The texts are literals and strings of the options store; the array grows as the -D, -I and
// pass-through lists need.
struct qvt_ArgVector_r {
    const char** items;
    size_t count; // the terminating null not counted
    size_t capacity;
};

// Builds the vector from the options store (qvt_LocaleForInput, qvt_Makedep and
// qvt_MakedepOmitSystem with it). Different input and execution character sets are the user's
// error.
void qvt_BuildFrontEndArgs(qvt_ArgVector_r* args);
void qvt_FreeFrontEndArgs(qvt_ArgVector_r* args);
// The vector in the -vvv layout through the verbose messages: one option and its value a line.
void qvt_EchoFrontEndArgs(const qvt_ArgVector_r* args);
// Runs the front end on argv (argv[argc] is null) and returns its exit status (0, 2 or 4); every
// way out of the front end comes back here and is cleaned up.
int qvt_main(int argc, char** argv);
// Runs the front end on the source file; ends the compiler when the front end fails.
void qvt_RunFrontEnd();

#endif
