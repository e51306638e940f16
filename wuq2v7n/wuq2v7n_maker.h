// The one road by which the translation makes irv7n operations: operands completed, the target's
// own sequences offered, constant offsets folded into global addresses, marks from the wuq level.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_MAKER_H
#define VYQ_WUQ2V7N_WUQ2V7N_MAKER_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// Guard modes: 1 guarded by the predicate operand, 0 not guarded, 2 as creation sets it.
inline constexpr unsigned WUQ2V7N_GUARD_KEEP = 2;

// Whether the translation is inside a call or a return sequence; whether the local folding may
// run (cleared while it runs).
extern uint32_t wuq2v7n_IsInsideCall;
extern uint32_t wuq2v7n_IsInsideReturn;
extern uint32_t wuq2v7n_IsLocalOptNeed;

// Makes the operation after last_oper and returns it (or, when the target hook made a sequence
// of its own, the last operation of it). With given 0 a result, when the name has one, is a new
// virtual register written into `result`; with given 1 `result` names the register to write.
irv7n_Oper_r* wuq2v7n_MakeOper(unsigned name, const irv7n_Operand_r* sources,
                               const irv7n_Operand_r* predicate, irv7n_Operand_r* result,
                               unsigned given, unsigned guard);
// The target's operation hook the maker offers every operation to (wuq2v7n_sparc_MakeOper);
// replacing it lets a test nest offers. Returns the hook replaced.
typedef unsigned (*wuq2v7n_OperHook_t)(unsigned name, const irv7n_Operand_r* sources,
                                       const irv7n_Operand_r* predicate, irv7n_Operand_r* result,
                                       unsigned given, unsigned guard);
wuq2v7n_OperHook_t wuq2v7n_SetOperHook(wuq2v7n_OperHook_t hook);

// The number of sources and whether the name has a result, a predicate or a floating one.
unsigned wuq2v7n_GetOperNameNumSources(unsigned name);
bool wuq2v7n_IsOperNameWithResult(unsigned name);

// A new ENTER not yet in the chain, for a forward label.
irv7n_Oper_r* wuq2v7n_MakeIRV7NLabelEmpty();
// Appends a ready operation, or a ready chain (which may hold control flow), after last_oper.
void wuq2v7n_LinkOperToIR(irv7n_Oper_r* oper);
void wuq2v7n_LinkOperListToIR(irv7n_Oper_r* first, irv7n_Oper_r* last);

// Bit 0 of the flag, on loads and stores only.
void wuq2v7n_SetOperVolatile(irv7n_Oper_r* oper, unsigned flag);
void wuq2v7n_SetOperMemBarrier(irv7n_Oper_r* oper, unsigned flag);
void wuq2v7n_SetSymForEnter(irv7n_Oper_r* enter, unsigned kind, int sym);
void wuq2v7n_SetOperCallAttrError(irv7n_Oper_r* call, const char* function, const char* text);

// The 64-bit address constant of a symbol number plus an offset.
void* wuq2v7n_MakeAddrConst(int64_t sym, int64_t offset);
// An address literal (kind 15, sub-kind 0) of the constant, 8 bytes (4 in frimo).
void wuq2v7n_InitLitAddr(irv7n_Operand_r* a, void* addr_const);
// The operand becomes the literal of a typed integer or floating constant.
void wuq2v7n_InitLitByTConst(irv7n_Operand_r* a, void* constant);
// The operand of a wuq constant: a 16-byte integer is a new register filled by two moves, upper
// half first (64-bit build); any other constant a literal.
void wuq2v7n_InitLitByEConst(irv7n_Operand_r* a, const void* wuq_const);
// The exception-handling type of a call (2 bits); the stack-allocating and stack-freeing marks of
// a stack-pointer read.
void wuq2v7n_SetOperCallEHType(irv7n_Oper_r* call, unsigned type);
void wuq2v7n_SetOperGETSPIsAlloc(irv7n_Oper_r* getsp, unsigned flag);
void wuq2v7n_SetOperGETSPIsDealloc(irv7n_Oper_r* getsp, unsigned flag);

#endif
