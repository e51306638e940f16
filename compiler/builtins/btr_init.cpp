// Builtin calls turned into plain operations, library calls or cheaper forms, by procedure
// or over the whole module.
#include "compiler/builtins/btr_init.h"

#include "support/pending.h"

void btr_ExpandBuiltinsEarlyInProc(void*)
{
    VYQ_PENDING("btr_ExpandBuiltinsEarlyInProc");
}

void btr_ExpandMemBuiltins()
{
    VYQ_PENDING("btr_ExpandMemBuiltins");
}

// VYQ_PENDING("btr_OptStringBuiltins"): optional, the calls stay as written, which is what
// "disable_btr_string" gives.
void btr_OptStringBuiltins() {}

// Without optimisation the translation into irv7n expands every builtin it knows and makes the
// others library calls (or reports them unknown), so nothing here would be done better earlier.
void btr_ReplaceBuiltinsNonOpt(void*) {}

// VYQ_PENDING("btr_ReplaceMathFunctions"): optional, the calls stay library calls, as with every
// replacement excluded.
void btr_ReplaceMathFunctions() {}
