// The compiler proper's command line: turns the words the driver passes into the options store,
// checks and derives settings, and answers which optimisations the user switched off.
#ifndef VYQ_COMPILER_VUSKO_OPTIONS_H
#define VYQ_COMPILER_VUSKO_OPTIONS_H

#include "support/hash.h"
#include "support/ui_options.h"
#include "support/ui_real.h"

// ---- The option table (its own file) -----------------------------------------------------------
constexpr int VUSKO_OPT_DESCRS_COUNT = 774;
extern const ui_OptDescr_t vusko_OptDescrs[];

// ---- Booleans read once after option processing ------------------------------------------------
// Slots of vusko_BoolOptions; slot 0 and the slot after the last name are empty.
enum vusko_BoolOption_t : int {
    VUSKO_BOOL_OPTION_NONE = 0,
    VUSKO_BOOL_OPTION_DEBUG = 1,            // "debug"
    VUSKO_BOOL_OPTION_PIC = 2,              // "pic"
    VUSKO_BOOL_OPTION_ENABLE_FP_OPT = 3,    // "enable_fp_opt"
    VUSKO_BOOL_OPTION_STD_NAME_LIBS = 4,    // "std_name_libs"
    VUSKO_BOOL_OPTION_USE_BUILTIN = 5,      // "use_builtin"
    VUSKO_BOOL_OPTION_VERBOSE_ASM = 6,      // "verbose_asm"
    VUSKO_BOOL_OPTION_NONSTD_GREGS_API = 7, // "nonstd_gregs_api"
    VUSKO_BOOL_OPTION_COUNT = 9,            // slots, the two empty ones included
};

// The store names of the slots (null in the empty slots).
extern const char* const vusko_BoolOptionNames[VUSKO_BOOL_OPTION_COUNT];
// Each 0 or 1, fixed by vusko_InitOptions; later changes of the store keys are not seen here.
extern int vusko_BoolOptions[VUSKO_BOOL_OPTION_COUNT];

// ---- State -------------------------------------------------------------------------------------
// The source type -x gave for the input files after it (UI_SRC_TYPE_NONE until then).
extern ui_SrcType_t vusko_CurrentSrcType;
// The "exclude_opt_list" as a string-keyed table while an optimising compilation runs, else null.
extern hash_Table_r* vusko_ExcludeOptListTable;

// ---- Option set-up (once per process) ----------------------------------------------------------
void vusko_InitOptions(int argc, char** argv);
void vusko_ParseOptions(int argc, char** argv);
void vusko_ProcessOptions();
void vusko_ProcessOptionsCompatibility();
void vusko_PrintHelp();

// ---- Switched-off optimisations ----------------------------------------------------------------
// Whether the optimisation switch name (such as "LPO_UNROLL") is in "exclude_opt_list".
bool vusko_IsOptDisabled(const char* name);
void vusko_InitFastListOptions();
void vusko_DoneFastListOptions();

// ---- Parser routines of the option table (word, argument); errors are fatal ------------------
void vusko_ParseDU(const char* word, const char* arg);
void vusko_ParseX(const char* word, const char* arg);
void vusko_ParseGCCVersion(const char* word, const char* arg);
void vusko_ParseInputCharset(const char* word, const char* arg);
void vusko_ParseExecCharset(const char* word, const char* arg);
void vusko_ParseWideExecCharset(const char* word, const char* arg);
void vusko_ParseFFPContractOption(const char* word, const char* arg);
void vusko_ParseVisibility(const char* word, const char* arg);
void vusko_ParseTlsModel(const char* word, const char* arg);
void vusko_ParseDiagnosticsColor(const char* word, const char* arg);
void vusko_ParseProfileSubst(const char* word, const char* arg);

#endif
