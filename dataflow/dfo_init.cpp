// Data-flow optimisations as the main flow starts and ends them, and the two that it calls
// outside the optimisation lines.
#include "dataflow/dfo_init.h"

#include "compiler/vusko_options.h"
#include "dataflow/dfo_pending36.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"

// Global variables may live in registers only when the whole program is seen with the standard
// libraries named and nothing else may reach the registers behind the compiler's back. A failed
// condition warns and switches the option off.
static void CheckGlobals2Regs()
{
    if (!scr_GetBoolOptionWithDefault("globals2regs", 0)) return;
    const char* conflict = nullptr;
    if (!scr_GetBoolOptionWithDefault("whole_program", 0) ||
        !scr_GetBoolOptionWithDefault("std_name_libs", 0)) {
        // With "whole_option" the driver has already said why whole-program mode is off.
        if (!scr_GetBoolOptionWithDefault("whole_option", 0))
            ui_UserWarning("опция -fipo-globals2regs=N может быть использована только совместно с "
                           "опциями -fwhole и -fstdlib"_koi8);
        scr_SetBoolOption("globals2regs", 0);
        return;
    }
    if (scr_GetBoolOptionWithDefault("parallel_nests", 0))
        conflict = "опция -fipo-globals2regs=N не может быть использована с опцией -fautopar"_koi8;
    else if (scr_GetBoolOptionWithDefault("omp", 0))
        conflict = "опция -fipo-globals2regs=N не может быть использована с опцией -fopenmp"_koi8;
    else if (scr_GetBoolOptionWithDefault("address_sanitizer", 0))
        conflict = "опция -fipo-globals2regs=N не может быть использована с опцией "
                   "-fsanitize=address"_koi8;
    else if (scr_GetBoolOptionWithDefault("nonstd_gregs_api", 0))
        conflict = "опция -fipo-globals2regs=N не может быть использована с опциями -fkernel, "
                   "-fsysware"_koi8;
    else if (vusko_IsOptDisabled("IPO_GLOB_TO_GR"))
        conflict = "опция -fipo-globals2regs=N не может быть использована с указанным набором "
                   "опций"_koi8;
    if (conflict == nullptr) return;
    ui_UserWarning("%s", conflict);
    scr_SetBoolOption("globals2regs", 0);
}

void dfo_Init()
{
    dfo_InitPeephole();
    CheckGlobals2Regs();
}

void dfo_Done()
{
    dfo_DonePeephole();
}

// VYQ_PENDING("dfo_ApplyMovOptForProcNonOpt"): optional, the moves stay, as with "DFO_MOVOPT"
// excluded.
void dfo_ApplyMovOptForProcNonOpt(void*) {}

// VYQ_PENDING("dfo_ExtendLocalVarsIntTypes"): optional, the variables keep their types, as with
// "DFO_ELVIT" excluded.
void dfo_ExtendLocalVarsIntTypes() {}
