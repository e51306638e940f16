// Keeping the dependence graph true while operations change: bridging an operation that goes,
// moving, copying and deleting the edges an operation has through an argument or its result.
#ifndef VYQ_TARGET_CDA_MAINT_H
#define VYQ_TARGET_CDA_MAINT_H

#include "irv7n/irv7n_ir.h"
#include "support/list.h"

// Correctors run before an operation is removed: every predecessor stays before every successor;
// the simple one only ties predecessors left without other successors to the block's end.
void cda_CorrectOperDepsBeforeRm(void* op, void* unused);
void cda_CorrectOperDepsBeforeRmSimple(void* op, void* list);

// 1 when b reads something a writes (with needResult, a must have a result).
unsigned cda_IsFlowDepNeeded(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned needResult);
unsigned cda_IsControlDepNeeded(irv7n_Oper_r* a, irv7n_Oper_r* b);

// The edges the old operation has through the argument, onto the new one (older selection rule).
void cda_CopyOperDepsByArg(irv7n_Oper_r* old, irv7n_Operand_r* arg, irv7n_Oper_r* neu);
void cda_MoveOperDepsByArg(irv7n_Oper_r* old, irv7n_Operand_r* arg, irv7n_Oper_r* neu);
void cda_DeleteOperDepsByArg(irv7n_Oper_r* op, irv7n_Operand_r* arg);
// The same through a result operand.
void cda_CopyOperDepsByRes(irv7n_Oper_r* old, irv7n_Operand_r* res, irv7n_Oper_r* neu);
void cda_MoveOperDepsByRes(irv7n_Oper_r* old, irv7n_Operand_r* res, irv7n_Oper_r* neu);
void cda_DeleteOperDepsByRes(irv7n_Oper_r* op, irv7n_Operand_r* res);
// Also ties a far end left without edges to the first or last operation of the block.
void cda_DeleteOperDepsByResAdvanced(irv7n_Oper_r* op, irv7n_Operand_r* res);

// Turns the edges of o's result r into edges of n, an operation that will read r: writers
// before o feed n, readers and writers after o follow n; o keeps its own edges.
void cda_CopyOperResDepsToArgDeps(irv7n_Oper_r* o, irv7n_Operand_r* r, irv7n_Oper_r* n);
// 1 when op already has an edge like e in the direction (0 successors, 1 predecessors).
unsigned cda_IsDepDuplicateOfOneInOper(irv7n_Oper_r* op, void* e, int dir);
// 1 when the operation reads the register it writes.
unsigned cda_IsOperAntiDep(irv7n_Oper_r* op);
// 1 when b is reachable from a along successor edges.
unsigned cda_IsOpersConnected(irv7n_Oper_r* a, irv7n_Oper_r* b);

#endif
