// The assembly writer's file level: the file start, the module's global data from the symbol table,
// raw sections and global-register declarations, top-level asm statements and the file's end.
#ifndef VYQ_TARGET_CGKMDES_H
#define VYQ_TARGET_CGKMDES_H

#include <cstddef>
#include <cstdint>

#include "support/buff.h"

// Nothing to do.
void cgkmdes_Init();
// Nothing to do.
void cgkmdes_Finish();
// The options-passed comment, the .file directive and, with "record_gcc_switches", the command
// line.
void cgkmdes_StartFile(fss_Outut_r* output);
// Every symbol of the table, the raw sections with contents and the .register declarations.
void cgkmdes_PrintGlobalData();
// The unit's top-level asm statements.
void cgkmdes_PrintAsmEntries();
// The command line as a string in .GCC.command.line.
void cgkmdes_PrintCmdLine();
// The compiler's identification label as a weak absolute symbol.
void cgkmdes_PrintIdentLabel();
// The GOT procedure when used, the identification unless "cgkmdes_omit_ident", the
// non-executable-stack note; a failed write of a stream is an error naming the output.
void cgkmdes_FinishFile();
void cgkmdes_sparc_OutputStartFile();
void cgkmdes_sparc_OutputFinishFile();
// Plain bytes with the widest directives the alignment allows and trailing zeros skipped.
void cgkmdes_PrintPureData(const uint8_t* bytes, size_t length, unsigned align);
// Bytes as .ascii lines of at most 32 bytes.
void cgkmdes_PrintPureDataString(const uint8_t* bytes, size_t length);

#endif
