// Builtin calls turned into plain operations, library calls or cheaper forms, by procedure
// or over the whole module.
#ifndef VYQ_COMPILER_BUILTINS_BTR_INIT_H
#define VYQ_COMPILER_BUILTINS_BTR_INIT_H

// The early builtin expansion of one procedure.
void btr_ExpandBuiltinsEarlyInProc(void* proc);
// Builtin expansion and pointer optimisation of every procedure to be optimised.
void btr_ExpandMemBuiltins();
// Cheaper calls of string functions in every procedure.
void btr_OptStringBuiltins();
// Builtin calls of one procedure replaced in the non-optimising compilation.
void btr_ReplaceBuiltinsNonOpt(void* proc);
// Standard math calls replaced by cheaper forms.
void btr_ReplaceMathFunctions();

#endif
