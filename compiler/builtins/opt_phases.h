// The builtin expansion and optimiser support passes that the optimisation lines run on a
// procedure, and the set of loop macro-optimisations they are given.
#ifndef VYQ_COMPILER_BUILTINS_OPT_PHASES_H
#define VYQ_COMPILER_BUILTINS_OPT_PHASES_H

// One loop macro-optimisation: its bit in a set of enabled ones is 1 << n.
typedef int opt_LoopMacroOptimizations_t;
enum : int {
    OPT_LM_FIRST = 1,
    OPT_LM_LAST = 17,
};
// Every loop macro-optimisation enabled.
#define OPT_LOOP_MACRO_ALL (((1 << (OPT_LM_LAST + 1)) - 1) & ~((1 << OPT_LM_FIRST) - 1))
// Builtin expansion and optimiser support passes.
unsigned btr_ReplaceBuiltinsFinal(void* proc);
void opt_ApplyGOTopt(void* proc);
void opt_ApplyTLSopt(void* proc);
void opt_CheckAsmForWarnings(void* proc);
int opt_DisableLoopMacroOpt(int mask, opt_LoopMacroOptimizations_t opt);
int opt_InitLoopMacroOpts(unsigned all);
void opt_LoopMacroOptimizations(void* proc, int mask);

#endif
