// Per-procedure builtin and support passes; those still to come carry the pending mark.
#include "compiler/builtins/opt_phases.h"

#include "support/pending.h"

// VYQ_PENDING("btr_ReplaceBuiltinsFinal"): optional, builtin calls stay calls and nothing changed.
unsigned btr_ReplaceBuiltinsFinal(void*)
{
    return 0;
}

void opt_ApplyGOTopt(void*)
{
    // Accesses through the global offset table are left as they are.
}

// VYQ_PENDING("opt_ApplyTLSopt"): optional, the procedure is left as it is.
void opt_ApplyTLSopt(void*) {}

// VYQ_PENDING("opt_CheckAsmForWarnings"): optional, only warnings are lost.
void opt_CheckAsmForWarnings(void*) {}

int opt_DisableLoopMacroOpt(int mask, opt_LoopMacroOptimizations_t opt)
{
    return mask & ~(1 << opt);
}

int opt_InitLoopMacroOpts(unsigned all)
{
    return all ? OPT_LOOP_MACRO_ALL : 0;
}

// VYQ_PENDING("opt_LoopMacroOptimizations"): optional, the procedure is left as it is.
void opt_LoopMacroOptimizations(void*, int) {}

