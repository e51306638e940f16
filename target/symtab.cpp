// The symbol table of the assembly output: symbols, data blocks and sections.
// Lives from the back end's start to its end.
#include "target/symtab.h"

#include "support/pending.h"

void symtab_Init()
{
    VYQ_PENDING("symtab_Init");
}

void symtab_Finish()
{
    VYQ_PENDING("symtab_Finish");
}
