// Blocks of the optimiser's form: paired delimiters cut the operation chain into straight runs,
// blocks are made, split, deleted and filled, and each block can link its uses to its definitions.
#ifndef VYQ_IRV7N_IRV7NOPT_BLOCKS_H
#define VYQ_IRV7N_IRV7NOPT_BLOCKS_H

#include "irv7n/irv7n_ir.h"

struct hash_Table_r;
struct list_Unit_r;

// The partner of a block delimiter (ENTER, BEGPROC, END, STOP); null for any other operation.
irv7n_Oper_r* irv7nopt_GetBlockPair(const irv7n_Oper_r* op);
void irv7nopt_SetBlockPair(irv7n_Oper_r* a, irv7n_Oper_r* b);
// Set by the translation on a call to a function that lets control return a second time.
int irv7nopt_IsOperInduceGlobalEntry(const irv7n_Oper_r* call);
void irv7nopt_SetOperInduceGlobalEntry(irv7n_Oper_r* call, unsigned flag);

// An ENTER and a closing operation of that name, paired and not linked into any chain.
irv7n_Oper_r* irv7nopt_NewBlock(void* ir, unsigned closeName, const char* debugText);
// Deletes the block enter opens, last operation first; callback (may be null) sees each one
// just before it goes.
typedef void (*irv7nopt_BlockOperCallback_t)(irv7n_Oper_r* op);
void irv7nopt_DeleteBlock(irv7n_Oper_r* enter, irv7nopt_BlockOperCallback_t callback, const char* debugText);
// Gives the operations from first up to, not including, stop their block delimiters.
void* irv7nopt_CreateBlocks(void* ir, irv7n_Oper_r* first, irv7n_Oper_r* stop);
// Cuts the block that begin opens in front of op: the first part keeps begin, a new END closes
// it; a new ENTER, returned, opens the second part and takes begin's old partner. The chain is
// cut between the two. While the block has a data-flow graph, edges from the first part into
// the second become plain operands, each reported to callback (may be null) with the def-use
// graph (null when the form has none), the definition, the user and the variable the argument held.
typedef void (*irv7nopt_SplitCallback_t)(void* graph, irv7n_Oper_r* def, irv7n_Oper_r* use, void* obj);
irv7n_Oper_r* irv7nopt_SplitBlock(irv7n_Oper_r* begin, irv7n_Oper_r* op, irv7nopt_SplitCallback_t callback);

// The entry (ENTER or BEGPROC) and the end (END or STOP) of the block holding op. Any operation
// but a delimiter walks forward to its block's end; a chain that ends before one is an internal
// error.
irv7n_Oper_r* irv7nopt_GetBlockBeg(irv7n_Oper_r* op);
irv7n_Oper_r* irv7nopt_GetBlockEnd(irv7n_Oper_r* op);
// Take op out of its place and insert it just before `before`, in before's block (correctors
// told); the first within one block, the second across blocks.
void irv7nopt_MoveOperInBlock(irv7n_Oper_r* op, irv7n_Oper_r* before);
void irv7nopt_MoveOperNonLocal(irv7n_Oper_r* op, irv7n_Oper_r* before);

// Moves op to just before `before`, into the block of before's predecessor; returns op.
irv7n_Oper_r* irv7nopt_MoveOper(irv7n_Oper_r* op, irv7n_Oper_r* before);
// Move each listed operation to just before target, in list order; each element's second data
// word gets the operation that followed the moved one at its old place. Both return target.
irv7n_Oper_r* irv7nopt_MoveOpersBeforeOper(irv7n_Oper_r* target, list_Unit_r* list);
irv7n_Oper_r* irv7nopt_MoveOpersAfterOper(irv7n_Oper_r* target, list_Unit_r* list);

// The block data-flow graph: each use of a register defined earlier in the block becomes a
// data-flow edge from the nearest such definition. The ...ForProc form takes a set of 22 tables
// (irv7nopt_CreateHashTblsForDFProc) that it fills and leaves filled, and with a slot (0 to 5;
// 7 none) links only to definitions whose entry in that slot is tag, stamping tag on each.
void irv7nopt_CreateBlockDFGraph(irv7n_Oper_r* enter);
void irv7nopt_CreateBlockDFGraphForProc(irv7n_Oper_r* enter, int slot, hash_Table_r** tables, void* tag);
// Every data-flow edge argument of the block's operations becomes a plain operand again.
void irv7nopt_DeleteBlockDFGraph(irv7n_Oper_r* enter);

#endif
