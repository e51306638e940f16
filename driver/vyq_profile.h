// Profile-directed compilation in the driver: the profile directory or file the compiler proper
// is told about, and the runs of the profile tool `dranvo` that clean or sum profile data.
#ifndef VYQ_DRIVER_VYQ_PROFILE_H
#define VYQ_DRIVER_VYQ_PROFILE_H

#include "driver/vyq_steps.h"
#include "support/buff.h"

// Appends the profile options of a compiling step, running the profile tool when the profile
// directory must be cleaned or summed first; 1 when a tool run failed, else 0.
int monitor_AddCompilerOptionsProfiler(vyq_Component_r* args);

// Runs the profile tool once: cleaning the directory ("." when null), or summing it into output.
int monitor_RunProfiler(bool clean, const char* directory, const char* output);

// The tool's own arguments for such a run (without the program slot's word).
void monitor_AddProfilerOptions(vyq_Component_r* args, bool clean, const char* directory,
                                const char* output);

// The summed profile file of a directory: the directory, a '/' when needed, "dranvo.sum".
// The caller deletes the buffer with buff_Delete.
buff_Buffer_t* monitor_MakePathToProf(const char* directory);

#endif
