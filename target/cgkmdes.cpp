// The assembly writer: the assembly output file's head and tail, global data, top-level asm
// entries and procedures as SPARC assembly text.
#include "target/cgkmdes.h"

#include "support/pending.h"

void cgkmdes_Init() {}

void cgkmdes_Finish() {}

void cgkmdes_StartFile(fss_Outut_r*)
{
    VYQ_PENDING("cgkmdes_StartFile");
}

void cgkmdes_FinishFile()
{
    VYQ_PENDING("cgkmdes_FinishFile");
}

void cgkmdes_PrintGlobalData()
{
    VYQ_PENDING("cgkmdes_PrintGlobalData");
}

void cgkmdes_PrintAsmEntries()
{
    VYQ_PENDING("cgkmdes_PrintAsmEntries");
}
