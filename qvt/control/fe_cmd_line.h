// The front end's command-line processing: the settings, the primary source file and the output
// files from the argument vector the compiler builds.
#ifndef VYQ_QVT_CONTROL_FE_CMD_LINE_H
#define VYQ_QVT_CONTROL_FE_CMD_LINE_H

void proc_command_line(int argc, char** argv);

#endif
