// Source positions of operations from their sequence numbers, with a one-entry cache; user
// errors and warnings at an operation, the check_stack and check_mem checks and call error texts.
#ifndef VYQ_IRV7N_IRV7N_SRCPOS_H
#define VYQ_IRV7N_IRV7N_SRCPOS_H

#include "irv7n/irv7n_ir.h"

// Returns the line; stores the file name and whether it is a system header.
typedef unsigned (*irv7n_ConvSeqFunc_t)(unsigned seq, const char** file, int* in_system_header);

void irv7n_SetConvSeqFunc(irv7n_ConvSeqFunc_t func);
// Without a converter: no file, and the line is the sequence number itself.
unsigned irv7n_ConvSeqNumber(unsigned seq, const char** file, int* in_system_header);
unsigned irv7n_GetOperSrc(const irv7n_Oper_r* oper, const char** file);
// The procedure's position: that of its first operation.
unsigned irv7n_GetIRSrc(void* ir, const char** file);
unsigned irv7n_GetOperSrcLine(const irv7n_Oper_r* oper);
[[noreturn]] void irv7n_UserErrorBySrcSeq(unsigned seq, const char* fmt, ...);
// The run goes on and ends with a failure status.
void irv7n_UserErrorNoExitBySrcSeq(unsigned seq, const char* fmt, ...);
[[noreturn]] void irv7n_UserErrorByOper(const irv7n_Oper_r* oper, const char* fmt, ...);
void irv7n_UserWarningByOper(const irv7n_Oper_r* oper, const char* fmt, ...);
void irv7n_UserWarningByOperAndOptions(const irv7n_Oper_r* oper, const char* option,
                                       const char* fmt, ...);
// Report at the operation when a check_stack procedure's operation reads the frame or stack
// pointer, or a check_mem procedure's operation touches memory.
void irv7n_OperCheckStack(const irv7n_Oper_r* oper);
void irv7n_OperCheckMem(const irv7n_Oper_r* oper);
// Records the text that the assembly writer reports if the call survives.
void irv7n_SetOperCallAttrError(irv7n_Oper_r* oper, const char* function, const char* text);
const char* irv7n_GetOperCallErrorText(const irv7n_Oper_r* oper);
bool irv7n_HasOperCallError(const irv7n_Oper_r* oper);

#endif
