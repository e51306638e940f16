// The assembly writer's operation level: one scheduled SPARC operation of irv7n as GNU as text,
// its operands, block labels, the prologue, inline assembly and the GOT procedure.
#ifndef VYQ_TARGET_CGKMDES_OPER_H
#define VYQ_TARGET_CGKMDES_OPER_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct fss_Outut_r;

// Printer state, process-wide.
extern irv7n_Oper_r* cgkmdes_CurOper;
extern void* cgkmdes_CurIR;
// -1000: unknown from here on (after inline assembly of unknown length).
extern int32_t cgkmdes_InstrCount;
inline constexpr int32_t CGKMDES_INSTR_COUNT_UNKNOWN = -1000;
extern int32_t cgkmdes_LastLabelNum;
extern int32_t cgkmdes_LabelBias;
extern bool cgkmdes_sparc_IsGetGOTNeed;
extern bool cgkmdes_sparc_IsOperandFromAsm;
extern bool cgkmdes_sparc_IsLitN;

// Refuses a call that carries an error text and, with "async_unwind", a write to %i6 or %i7
// (user errors, nothing printed); otherwise prints the operation.
void cgkmdes_PrintOper(irv7n_Oper_r* oper);
void cgkmdes_sparc_PrintOper(irv7n_Oper_r* oper);
void cgkmdes_sparc_PrintOperand(const irv7n_Operand_r* a);
void cgkmdes_PrintOperEnterEntry(const irv7n_Oper_r* enter);
void cgkmdes_PrintOperandEnterUsage(const irv7n_Operand_r* label);
// The verbose trailing comment: source position and byte offset in the procedure.
void cgkmdes_PrintOperExtraInfo(const irv7n_Oper_r* oper);
void cgkmdes_PrintASMGNUIdentStart(const irv7n_Oper_r* oper);
void cgkmdes_PrintASMGNUIdentFinish(const irv7n_Oper_r* oper);
// 1 for the template modifiers accepted: none, H, L, c, n, r.
bool cgkmdes_CheckGnuAsmModyfier(int modifier, unsigned src_seq);
bool cgkmdes_sparc_CheckGnuAsmModyfier(int modifier);
// The inline-assembly writer's operand callback: prints into `channel`.
void cgkmdes_PrintGnuAsmOperand(fss_Outut_r* channel, irv7n_Oper_r* context,
                                irv7n_Operand_r* operand, int modifier, unsigned src_seq);
void cgkmdes_sparc_PrintGnuAsmOperand(irv7n_Oper_r* context, const irv7n_Operand_r* operand,
                                      int modifier, unsigned src_seq);
// The procedure that puts the GOT address in %l7, once a prologue has called it.
void cgkmdes_sparc_PrintGOTProc();

// Call-frame directives.
void cgkmdes_PrintCFIStartProc();
void cgkmdes_PrintCFIEndProc();
void cgkmdes_PrintCFIPersonality(int sym, uint64_t encoding);
void cgkmdes_PrintCFILSDA(int sym, uint64_t encoding);
// After the prologue's save: window saved, return address in %i7, frame from %fp.
void cgkmdes_PrintCFISave();
// One wide-instruction record: its operation.
struct irv7n_WI_r;
void cgkmdes_stub_PrintWI(const irv7n_WI_r* wi);

#endif
