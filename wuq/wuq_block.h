// Blocks of a wuq procedure body: the straight runs from a block start to its block end, and
// the editing of blocks (making, finding, copying, deleting, joining, cleaning, new ends).
#ifndef VYQ_WUQ_WUQ_BLOCK_H
#define VYQ_WUQ_WUQ_BLOCK_H

#include "wuq/wuq_oper.h"

// A free-standing ENTER with a block end of the given name continuing to next_block, the two
// partners of each other; the pool comes from pool_hint when given, else from next_block.
void* wuq_NewBlock(wuq_OperName_t end_name, void* next_block, void* pool_hint);

// The START or ENTER of the block holding oper (oper itself when it is one).
void* wuq_GetBlockBeg(void* oper);

// A detached copy of the whole block; values made inside the block are used from the copy.
void* wuq_CopyBlock(void* block_start);

// Removes every operation of the block, end first.
void wuq_DeleteBlock(void* block_start);

// Replace a block's end by an END to next_block; the old end goes with the arguments only it used.
void* wuq_ReplaceBlockEndToOperEnd(void* block_end, void* next_block);

// Replace a block's end by a BRANCH; the old end's arguments stay.
void* wuq_ReplaceBlockEndToBranch(void* block_end, void* cond, void* true_label, void* false_label);

// Replace a block's end by a SWITCH on value; its labels are added afterwards by the caller.
void* wuq_ReplaceBlockEndToSwitch(void* block_end, void* value);

// The first block takes over the end of the second, which must follow it.
void wuq_JoinBlocks(void* first_start, void* second_start);

// Removes the block's dead operations; 1 when anything was removed.
int wuq_ClearBlock(void* block_start);

// Whether an operation of this name closes a block (END, BRANCH, SWITCH, RET, RETVAL, STOP).
bool wuq_IsOperNameBlockEnd(wuq_OperName_t name);

#endif
