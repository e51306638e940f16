// The assembly writer's output layer: the current channel and its character counter, comments,
// section directives, labels, symbol-attribute directives and data directives of GNU as for SPARC.
#ifndef VYQ_TARGET_CGKMDES_ASM_H
#define VYQ_TARGET_CGKMDES_ASM_H

#include <cstddef>
#include <cstdint>

#include "support/buff.h"
#include "target/symtab_syms.h"

// Characters written so far; the operation printer resets it before each operation.
extern int32_t cgkmdes_PrintedSymbolsCounter;

// The current channel; one channel may be put aside at a time (a second push is an internal
// error).
void cgkmdes_InitAsmFile(fss_Outut_r* output);
void cgkmdes_FinishAsmFile();
fss_Outut_r* cgkmdes_GetOutput();
void cgkmdes_PushOutput(fss_Outut_r* output);
void cgkmdes_PopOutput();
// Whether every write to a stream so far succeeded.
bool cgkmdes_IsOutputOk();

void cgkmdes_Print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void cgkmdes_Puts(const char* text);
void cgkmdes_Putc(char c);
// Text between double quotes, escaped so that no byte can end the string or start a line.
void cgkmdes_PutQuoted(const char* bytes, size_t length);

// Comments; the verbose ones only under -fverbose-asm.
void cgkmdes_PrintCommentStart();
void cgkmdes_PrintCommentTab(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void cgkmdes_VerboseComment(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void cgkmdes_VerboseCommentTab(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The trailing comment of a data directive (format may be null), then the newline.
void cgkmdes_VerboseTailCommentV(const char* fmt, va_list args)
    __attribute__((format(printf, 1, 0)));
// The separator before an item, unless the previous item asked to leave it out.
void cgkmdes_VerboseCommentLine();
void cgkmdes_SkipNextCommenLine();
bool cgkmdes_IsVerboseAsm();

// Sections.
void cgkmdes_stub_OutputSection(int section);
// Prints the directive when the section changes or is in a comdat group; returns the section.
int cgkmdes_SwitchToSection(int section);
int cgkmdes_GetCurSection();
// Forgets the current section (a new file).
void cgkmdes_ResetCurSection();

// Symbols: each names the symbol, which clears its unused mark.
const char* cgkmdes_GetSymbolName(int sym);
void cgkmdes_OutputSymEntry(int sym);
void cgkmdes_OutputAlign(unsigned bytes);
void cgkmdes_OutputSkip(uint64_t bytes);
void cgkmdes_stub_DeclareLabelBind(int sym);
void cgkmdes_stub_DeclareLabelVisibility(int sym);
void cgkmdes_stub_DeclareLabelType(int sym);
void cgkmdes_stub_DeclareFunctionSize(int sym);
void cgkmdes_stub_DeclareObjectSize(int sym, uint64_t size);
void cgkmdes_stub_DeclareLabelAbsValue(int sym);
void cgkmdes_stub_DeclareAlias(int sym);
// The .file directive; a null name prints an empty string.
void cgkmdes_stub_DeclareFile(const char* name);

// Data directives: formats 0-6, 8 and 9 (7 and above 9 are internal errors).
void cgkmdes_OutputDataValue(unsigned format, uint64_t value, const char* comment, ...);
void cgkmdes_OutputDataLabelDiff(unsigned format, int a, int b, const char* comment, ...);
// Kind 1 (4 bytes) or 2 (8 bytes), aligned or not.
void cgkmdes_OutputDataReloc(int sym, int64_t addend, unsigned kind, unsigned aligned,
                             const char* comment, ...);

// The writer operations the exception-table writer prints through.
extern const symtab_CodeWriter_t symtab_AsmWriter;

#endif
