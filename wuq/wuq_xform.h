// Chain edits shared by every phase that edits a procedure body: linking in, removing (alone or
// with the arguments only it used), duplicating trees, moving uses, and carrying values forward.
#ifndef VYQ_WUQ_WUQ_XFORM_H
#define VYQ_WUQ_WUQ_XFORM_H

#include "support/hash.h"
#include "support/list.h"
#include "wuq/wuq_oper.h"

// The process-wide removal hook: called with (user data, operation) by every removal.
typedef void (*wuq_RmOperHook_t)(void* data, void* oper);
extern wuq_RmOperHook_t wuq_RmOperHook;
extern void* wuq_RmOperHookData;

// The state of one wuq_InsDupOper.
struct wuq_InsDupOperAttr_r {
    void* anchor;         // copies are linked in before it
    unsigned int is_user; // the copy table is the caller's
    hash_Table_r* table;  // original -> copy; null until needed
};
extern wuq_InsDupOperAttr_r wuq_InsDupOperAttr;

// Links x in just before b (x's old neighbours are not touched: the caller has unlinked it).
void wuq_InsertOperBefore(void* x, void* b);
// Links x in just after a; returns x.
void* wuq_InsertOperAfter(void* x, void* a);
// An empty function removes the hook.
void wuq_SetRmOperHook(wuq_RmOperHook_t func, void* data);

// Removes the operation from the chain and frees it; its arguments stay with one use less.
void wuq_RmOper(void* oper);
// As wuq_RmOper for an operation already out of the chain; returns the freed record.
void* wuq_RmOperUnsafe(void* oper);
// Removes the operation whatever it is, then its arguments that became unused and removable,
// depth first; returns the freed record.
void* wuq_RmOperArgsTree(void* oper);
// As wuq_RmOperArgsTree, but only when the operation itself is removable: 1 when removed.
unsigned int wuq_RmOperArgsTreeWithTest(void* oper);
// 1 when the operation is unused, writes no memory, is no block or control operation and is not
// volatile; *out is set to 0 either way.
unsigned int wuq_IsOperAllowClear(void* oper, void** out);
// Unlinks the entry from the label list of a BRANCH or SWITCH; returns the entry after it.
void* wuq_DeleteOperSwitchLabel(void* oper, void* entry);

// Duplicates the operation's tree before the anchor; *out is 1 when the operation was copied
// now, 0 when its copy came from the table (original -> copy, left filled for a caller's table).
void* wuq_InsDupOper(void* oper, void* anchor, hash_Table_r* table, unsigned int* out);
// Every user of x found after x in the chain uses y instead; returns x.
void* wuq_ReplaceOperUses(void* x, void* y);
// Links a copy of x, with a copy of its first argument, in after a; returns x's copy.
void* wuq_CopyOperWithArg(void* x, void* a);
// Makes x's value available right after the anchor (x itself without one); *out_write gets the
// new WRITE, or null when the value was made again instead.
void* wuq_InsNewOperVirtCouple(void* x, void* anchor, void* proc, void** out_write);
// Appends the operations of x's tree below x not yet carrying the graph marker, in pre-order.
void* wuq_AddOperArgsList(void* x, list_Unit_r* list, int marker);

#endif
