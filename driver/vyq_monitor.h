// The front of the driver: its option table, the reading of the command line into the options
// store, the execute and pointer modes, the processor choice, consistency checks and help.
#ifndef VYQ_DRIVER_VYQ_MONITOR_H
#define VYQ_DRIVER_VYQ_MONITOR_H

#include "support/ui_options.h"

// The driver's option table and its row count.
enum { VYQ_OPT_DESCRS_COUNT = 174 };
extern const ui_OptDescr_t vyq_OptDescrs[VYQ_OPT_DESCRS_COUNT];

// The source type that the last -x set (0 = none); applied to every later input.
extern int monitor_CurrentSrcType;

// The options-store flag of the driver's language, set true by monitor_ParseOptions:
// "run_as_vyq" (the default), "run_as_vyqxx" or "run_as_vyqfortran"; chosen by the program's build.
extern const char* monitor_LangFlagName;

// The execute modes.
enum vyq_ExecuteMode_t : int {
    VYQ_EXEC_PREPROCESS = 1, // -E, -M, -MM
    VYQ_EXEC_SYNTAX = 2,     // -fsyntax-only
    VYQ_EXEC_ASM = 3,        // -S
    VYQ_EXEC_OBJECT = 4,     // -c
    VYQ_EXEC_LINK = 5,
};

// ---- Lifetime ----------------------------------------------------------------------------------
// The options store on a fresh memory manager, the scratch buffer, the option table, empty lists
// and forgotten modes: everything the command line decides starts over.
void vyq_Init();
void vyq_Done();

// ---- Parsing -----------------------------------------------------------------------------------
void monitor_ParseOptions(int argc, char** argv, void (*after_first_pass)());
void monitor_PrimaryParseOptions(char** argv);
void vyq_ProcessPrimaryMonitorOptions();
void monitor_PostProcessOptions();

// ---- Modes (each computed once, on first use) --------------------------------------------------
int monitor_GetExecuteMode();
int monitor_GetPtrMode();
bool monitor_IsOptCompile();
// Sets "cpu_internal" from the target build and -mtune= / -mcpu=.
void monitor_sparc_ParseOptionsCPU();

// ---- Help --------------------------------------------------------------------------------------
void monitor_ShortHelp();
void monitor_HelpInternal(bool raw);

// ---- Parser routines of the option table ------------------------------------------------------
void vyq_ParseW(const char* option, const char* argument);
void vyq_ParseX(const char* option, const char* argument);
void vyq_ParseXlinker(const char* option, const char* argument);
void vyq_ParseLibS(const char* option, const char* argument);
void vyq_ParseLibI(const char* option, const char* argument);
void vyq_ParseSanitize(const char* option, const char* argument);
void vyq_ParseNoSanitize(const char* option, const char* argument);
void vyq_ParseSanitizeImpl(const char* option, const char* names, bool enable);
void vyq_ParseGCCVersion(const char* option, const char* argument);
void vyq_ParseFatal(const char* option, const char* argument);

#endif
