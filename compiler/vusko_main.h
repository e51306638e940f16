// The compiler proper's spine: start and end of the support library, the options and the back
// end, the front end's run, the one wuq module and the assembly file written from it.
#ifndef VYQ_COMPILER_VUSKO_MAIN_H
#define VYQ_COMPILER_VUSKO_MAIN_H

#include <cstdio>

#include "support/buff.h"

// The whole compilation; returns 0 when it returns at all (every failure ends the process).
int vusko_Main(int argc, char** argv);
// The back-end modules' start and end, each in its fixed order.
void vusko_InitBackEnd();
void vusko_FinishBackEnd();
// The C/C++ front end's hook near the end of its run: the wuq module from its IL.
void back_end();
// Completes and returns the one module: Fortran's translated, packed input read back, all linked.
void* vusko_MakeWUQ(unsigned int fortran, void* frontEndHandle);
// The whole assembly file for the module.
void vusko_MakeBackEnd(void* module, const fss_Outut_r* output);

// The assembly output: exactly "-" is standard output, any other name a file opened for writing
// (a failure is fatal). The file is removed when the process ends, by exit or signal, before
// vusko_KeepOutputFile, or after a delayed error.
FILE* vusko_OpenOutputFile(const char* path);
// Closes a file; standard output stays open.
void vusko_CloseOutputFile(FILE* stream);
// The compilation has come to its end: the file stays unless a delayed error was reported.
void vusko_KeepOutputFile();

#endif
