// The fields the assembly writer reads from scheduled operations and procedures: delay-slot and
// annul bits, address spaces, the second word, block entries, the thunk mark and frame sizes.
#ifndef VYQ_IRV7N_IRV7N_CGFIELDS_H
#define VYQ_IRV7N_IRV7N_CGFIELDS_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// operFlags: annul 2, address space 4-11, delay slot 12.
bool irv7n_IsOperInDelaySlot(const irv7n_Oper_r* oper);
void irv7n_SetOperInDelaySlot(irv7n_Oper_r* oper, bool on);
bool irv7n_IsOperAnnul(const irv7n_Oper_r* oper);
void irv7n_SetOperAnnul(irv7n_Oper_r* oper, bool on);
unsigned irv7n_GetOperAddrSpace(const irv7n_Oper_r* oper);
void irv7n_SetOperAddrSpace(irv7n_Oper_r* oper, unsigned space);
// The second word: a branch's condition (25-29), floating condition (22) and condition-code
// argument left out (21); a combined operation's first (21-31) and second (10-20) names.
uint32_t irv7n_GetOperSecondWord(const irv7n_Oper_r* oper);
void irv7n_SetOperSecondWord(irv7n_Oper_r* oper, uint32_t word);

// An inline-assembly operand that stands for memory (descriptor bit 0).
bool irv7n_IsOperandMemory(const irv7n_Operand_r* a);
void irv7n_SetOperandMemory(irv7n_Operand_r* a, bool on);

// A block entry's number (its label .L<number>) and alignment in bytes (0: none).
unsigned irv7n_GetEnterBlockNum(const irv7n_Oper_r* enter);
void irv7n_SetEnterBlockNum(irv7n_Oper_r* enter, unsigned number);
unsigned irv7n_GetEnterAlign(const irv7n_Oper_r* enter);
void irv7n_SetEnterAlign(irv7n_Oper_r* enter, unsigned align);

// A thunk procedure has no frame of its own.
bool irv7n_IsIRThunk(void* ir);
void irv7n_SetIRThunk(void* ir, bool on);
// The layout summary's local and real stack sizes; the frame that save allocates is their
// difference.
int32_t irv7n_GetIRLayoutLocalSize(void* ir);
int32_t irv7n_GetIRLayoutRealSize(void* ir);
void irv7n_SetIRLayoutStackSizes(void* ir, int32_t local, int32_t real);
// Whether the procedure has a global-offset-table register that the prologue sets up.
bool irv7n_IsIRGOTNeed(void* ir);
void irv7n_SetIRGOTNeed(void* ir, bool on);

#endif
