// The pass manager's information mode: instead of compiling, lists the registered points, one
// point's arguments with their defaults, the builders and lines, and the contents of one line.
#ifndef VYQ_COMPILER_GOS_INFO_H
#define VYQ_COMPILER_GOS_INFO_H

#include "compiler/gos_core.h"

// Driven by the options-store keys gos_info_*; ends the process unless only the test markers
// were asked for (or the mode was refused).
void gos_RunInformationMode();
// The description of one argument that a wrapper declares (gos_GetArg with type 1).
void gos_PrintArgDescription(const char* arg_name, const char* option_name,
                             const char* override_text, const gos_Var_r* dflt);

#endif
