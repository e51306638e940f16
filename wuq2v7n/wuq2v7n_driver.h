// The translation of one wuq procedure into irv7n: the walk over its control-flow graph node by
// node, the hand-over of each operation to its translator, the result records, the prologue and
// the translation's user messages.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_DRIVER_H
#define VYQ_WUQ2V7N_WUQ2V7N_DRIVER_H

#include "irv7n/irv7n_ir.h"
#include "support/ui_message.h"

// The translation of a whole procedure is wuq2v7n_ConvertProcOpt (wuq2v7n_phases.h).
// Converts one translated node by its kind with the given operations; returns the node.
void* wuq2v7n_ConvCFGNode(void* node, irv7n_Oper_r* first, irv7n_Oper_r* last, irv7n_Oper_r* branch, void* succ);
// Translates one operation: its translator, then its result record.
void wuq2v7n_ConvOper(void* oper);
// The first result operand of a translated operation.
void wuq2v7n_GetOperResSingleOperand(void* oper, irv7n_Operand_r* out);
// The value of a translated operation in one operand, loaded when it lies in memory.
void wuq2v7n_GetOperResSingleOperandV2(void* oper, irv7n_Operand_r* out);
// The result record of a translated operation.
struct wuq2v7n_OperRes_r* wuq2v7n_GetOperRes(void* oper);
void wuq2v7n_MakePrologue();
void wuq2v7n_MakeEpilogue();
// Messages at the current source position; an error ends the compilation.
[[noreturn]] void wuq2v7n_UserError(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
void wuq2v7n_UserWarning(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
void wuq2v7n_UserWarningByOptions(const char* tag, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);

#endif
