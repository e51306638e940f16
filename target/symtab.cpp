// The symbol table of the assembly output: symbols, data blocks and sections.
// Lives from the back end's start to its end.
#include "target/symtab.h"

// VYQ_PENDING("symtab_Init"): optional, its pools, sections and symbols serve only the assembly
// writer and the code generator, which are pending themselves.
void symtab_Init() {}

// VYQ_PENDING("symtab_Finish"): optional, symtab_Init made nothing to free.
void symtab_Finish() {}
