// The block scheduler's ready and wait lists: their priority order, the moves between them at
// the end of a cycle, and the priority key of an operation.
#ifndef VYQ_TARGET_CGV7NOPT_SCHQUEUE_H
#define VYQ_TARGET_CGV7NOPT_SCHQUEUE_H

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

extern list_Unit_r* cgv7nopt_HeadReady;
extern list_Unit_r* cgv7nopt_HeadWait;
// The per-block times the priority reads, in cycles.
extern int cgv7nopt_LateTimeDelay;
extern int cgv7nopt_CurEnterSchedTime;
extern int cgv7nopt_CurESBTime;
extern int cgv7nopt_IsSchedRalEnabled;
// The marker of the allocator's own operations; -32 when there is none.
extern int cgv7nopt_SpillFillMarker;

// Smaller keys are tried first; END always 1000.
int cgv7nopt_GetOperSchedPrior(const irv7n_Oper_r* oper);
// Inserts at the operation's place by key, ties by program number; returns the new unit.
list_Unit_r* cgv7nopt_Add2List(list_Unit_r* list, irv7n_Oper_r* oper);
// After P is placed at half-cycle T: each successor over an edge without the marker whose
// predecessors are now all placed becomes ready when due by T + 1 (or forced), else waits.
// 1 when the ready list grew.
int cgv7nopt_UpdateReady(list_Unit_r* ready, list_Unit_r* wait, irv7n_Oper_r* p, void* node, int t,
                         int marker, int forced);
// At the end of a cycle, T twice the new cycle: the waiting operations due by T + 1 become
// ready, and one couple of predicate conjunctions feeding one operation is put side by side.
void cgv7nopt_UpdateLists(list_Unit_r* ready, list_Unit_r* wait, int t);
// Every ready operation waits for the next cycle after t.
void cgv7nopt_MoveOpersFromListReadyToListWait(int t);

#endif
