// Division of a procedure body into blocks, and the locking that keeps every value used inside
// the block that uses it (values crossing a boundary travel through memory or are made again).
#ifndef VYQ_WUQ_WUQ_BLOCKDIV_H
#define VYQ_WUQ_WUQ_BLOCKDIV_H

#include "support/list.h"

// 1 while a division looks for objects that already hold a value.
extern int wuq_LockBlockAntiMoveMode;
// While it is a list, every store of a new virtual couple is appended to it.
extern list_Unit_r* wuq_LockBlockWriteList;

// Divides the whole body into blocks and makes it block-local.
void wuq_CreateProcBlocks(void* proc);

// Splits a block so that calls and the stores of their results end blocks; 1 when its end changed.
int wuq_SplitBlockForIPA(void* block_start, void* table);

// Splits the block before first_oper; with lock the second part uses only its own values.
void* wuq_SplitBlock(void* block_start, void* first_oper, int lock, void* table);

// Locks every block from first up to, not including, stop into itself.
void wuq_LockAllBlocksOperDFSuccs(void* first_block_start, void* stop_block_start);

#endif
