// The compiler proper's spine: start and end of the support library, the options and the back
// end, the front end's run, the one wuq module and the assembly file written from it.
#include "compiler/vusko_main.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "compiler/vusko_flow.h"
#include "support/vusko_message.h"
#include "compiler/vusko_options.h"
#include "compiler/vusko_services.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"

static bool vusko_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

// ---- The back end's modules --------------------------------------------------------------------

void vusko_InitBackEnd()
{
    vusko_Services_r& s = vusko_Services;
    s.fpa_Init();
    s.tools_Init();
    s.mdes_Init();
    s.wuq_Init();
    s.cfg_Init();
    s.cfa_Init();
    s.cfo_Init();
    s.exp_Init();
    s.dfa_Init();
    s.dfo_Init();
    s.lda_Init();
    s.lpo_Init();
    s.opt_Init();
    s.prof_Init();
    s.mco_Init();
    s.metair_Init();
    s.ipa_Init();
    s.ipo_Init();
    s.pca_Init();
    s.cda_Init();
    s.pco_Init();
    s.irv7nopt_Init();
    s.symtab_Init();
    s.qvt2wuq_Init();
    s.wuq2v7n_Init();
    s.cgv7nopt_Init();
    s.gsh_Init();
    s.dbgn_Init();
    s.ilf_Init();
    s.ias_Init();
    s.cgkmdes_Init();
}

// Modules without a finishing step are left to the process exit.
void vusko_FinishBackEnd()
{
    vusko_Services_r& s = vusko_Services;
    s.cgkmdes_Finish();
    s.dbgn_Finish();
    s.ilf_Finish();
    s.ias_Finish();
    s.symtab_Finish();
    s.cfg_Finish();
    s.wuq_Finish();
    s.irv7nopt_Done();
    s.metair_Done();
    s.dfo_Done();
    s.lda_Done();
    s.lpo_Done();
    s.irv7n_Finish();
    s.mdes_Finish();
    s.const_Finish();
    s.tools_Finish();
}

// ---- The module --------------------------------------------------------------------------------

void back_end()
{
    vusko_Services.qvt2wuq_ConvQVTToWUQ();
}

void* vusko_MakeWUQ(unsigned int fortran, void* frontEndHandle)
{
    vusko_Services_r& s = vusko_Services;
    // For C and C++ back_end has made the module already; a wuq input has none yet.
    if (fortran) s.ffe2wuq_ConvFFEToWUQ(frontEndHandle);
    s.metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    const char* wuq_file = scr_GetStringOption("wuq_src_file");
    if (wuq_file != nullptr) s.wuq_GetWUQFromFile(wuq_file);
    return s.wuq_LinkModules();
}

void vusko_MakeBackEnd(void* module, const fss_Outut_r* output)
{
    vusko_Services_r& s = vusko_Services;
    s.cgkmdes_StartFile(const_cast<fss_Outut_r*>(output));
    // Whole-program compilation of a source writes the module out unoptimised.
    if (vusko_IsOn("any_O") && !vusko_IsOn("save_wuq_early"))
        vusko_OptCompile(module);
    else
        vusko_NonOptCompile(module);
    if (vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG]) s.dbgn_WriteDebugInfo();
    s.cgkmdes_PrintGlobalData();
    if (!vusko_IsOn("asm_entries_first")) s.cgkmdes_PrintAsmEntries();
    s.cgkmdes_FinishFile();
}

// ---- The output file ---------------------------------------------------------------------------

// The assembly file this process opened. A compilation that fails, at any point, must not leave
// a partial or unusable file where the user expects a good one.
static const char* vusko_OutputPath;
static volatile sig_atomic_t vusko_IsCompilationDone;

// An exit hook: it also runs from the signal handler, so only async-signal-safe calls.
static void vusko_RemoveFailedOutput()
{
    if (vusko_OutputPath == nullptr) return;
    if (vusko_IsCompilationDone && !ui_HasDelayedErrors()) return;
    unlink(vusko_OutputPath);
}

FILE* vusko_OpenOutputFile(const char* path)
{
    if (strcmp(path, "-") == 0) return stdout;
    // The copy outlives the options store, which is closed before the exit hooks run.
    const char* copy = ui_Strdup(path);
    FILE* stream = ui_Fopen(copy, "w");
    vusko_OutputPath = copy;
    ui_AtExitAndSignal(vusko_RemoveFailedOutput);
    return stream;
}

void vusko_CloseOutputFile(FILE* stream)
{
    if (stream == stdout) return;
    ui_Fclose(stream);
}

void vusko_KeepOutputFile()
{
    vusko_IsCompilationDone = 1;
}

// ---- The whole compilation ---------------------------------------------------------------------

// Preprocessing or syntax checking: the front end writes its own output.
static void vusko_RunFrontEndOnly(unsigned int fortran)
{
    vusko_Services_r& s = vusko_Services;
    if (fortran) {
        void* handle = s.fferun_RunFrontEnd();
        if (handle == nullptr) vusko_FatalExit();
        ui_InitSignal();
        s.fferun_CloseFrontEnd(handle);
    } else {
        s.qvt_RunFrontEnd();
        ui_InitSignal();
    }
}

// The front end on the source, or only its warning-option table for a wuq input. Returns the
// Fortran front end's IL, null otherwise.
static void* vusko_RunFrontEnd(unsigned int fortran)
{
    vusko_Services_r& s = vusko_Services;
    void* handle = nullptr;
    if (scr_GetStringOption("lang_src_file") == nullptr) {
        // Warnings issued later still map to their -W options.
        s.qvt_BuildFrontendWOptionsList(0);
        return nullptr;
    }
    if (fortran) {
        handle = s.fferun_RunFrontEnd();
        if (handle == nullptr) vusko_FatalExit();
    } else {
        s.qvt_RunFrontEnd();
    }
    // The front end may have changed the signal handling.
    ui_InitSignal();
    return handle;
}

int vusko_Main(int argc, char** argv)
{
    ui_Init(argv[0]);
    ui_SetMessageLanguageByLocale();
    mem_Init();
    scr_Init();
    ui_InitWTags();
    vusko_InitOptions(argc, argv);

    // C, C++ and whatever the store calls unknown share one path.
    unsigned int fortran = scr_GetBoolOptionWithDefault("fe.lang.fortran", 0);
    vusko_Services.wuqlower_SetLangSettings();
    if (vusko_IsOn("frontend_only")) {
        vusko_RunFrontEndOnly(fortran);
        return 0;
    }

    vusko_InitBackEnd();
    vusko_Services.ilf_ProcessILFiles();
    void* handle = vusko_RunFrontEnd(fortran);
    void* module = vusko_MakeWUQ(fortran, handle);
    if (fortran) vusko_Services.fferun_CloseFrontEnd(handle);

    const char* path = scr_GetStringOption("output_file");
    FILE* stream = vusko_OpenOutputFile(path != nullptr ? path : "a.s");
    fss_Outut_r* output = fss_NewOutputByFILE(stream);
    vusko_MakeBackEnd(module, output);
    vusko_CloseOutputFile(fss_DeleteOutputByFILE(output));

    vusko_FinishBackEnd();
    ui_FinishWTags();
    scr_Close();
    mem_Finish();
    ui_Finish();
    vusko_KeepOutputFile();
    return 0;
}
