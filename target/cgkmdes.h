// The assembly writer: the assembly output file's head and tail, global data, top-level asm
// entries and procedures as SPARC assembly text.
#ifndef VYQ_TARGET_CGKMDES_H
#define VYQ_TARGET_CGKMDES_H

#include "support/buff.h"

// Nothing to do.
void cgkmdes_Init();
// Nothing to do.
void cgkmdes_Finish();
// Options-passed comment, file directive and, with "record_gcc_switches", the command line.
void cgkmdes_StartFile(fss_Outut_r* output);
// Target trailer, identification unless "cgkmdes_omit_ident", the non-executable stack note.
void cgkmdes_FinishFile();
// Every data symbol of the unit with its section, alignment, type, size and initial values.
void cgkmdes_PrintGlobalData();
// The collected top-level asm entries, each in its section, then the identification label.
void cgkmdes_PrintAsmEntries();

#endif
