// The block list scheduler: one extended scheduling block, cycle by cycle, into wide
// instructions of at most two machine operations.
#ifndef VYQ_TARGET_CGV7NOPT_SCHBLOCK_H
#define VYQ_TARGET_CGV7NOPT_SCHBLOCK_H

#include "irv7n/irv7n_ir.h"

extern int cgv7nopt_ESBOpersNum;
extern int cgv7nopt_DepCheckEnableFlag;
// Set when the phase has numbered the operations itself.
extern int cgv7nopt_IsCompactNum;
// Why the last candidate was refused, "--" when none.
extern char cgv7nopt_RejectionCode[3];

// The block from its start operation through its END or STOP, beginning at cycle t; edges that
// carry the marker are ignored (-32: none). The cursor gets the block's end operation. Returns
// the next free cycle. A block that makes no progress for 1000 cycles is reported as a user
// error (status 1 at the next phase boundary) and left with the cycle reached.
unsigned cgv7nopt_ScheduleESB(irv7n_Oper_r* start, irv7n_Oper_r** cursor, int marker, unsigned t);
// The entry for phases that borrow the scheduler (after cgv7nopt_InitSchedProcData): with
// create 1 the block's operations first get the records they lack; afterwards every operation of
// the block's wide instructions records its wide instruction and cycle.
void cgv7nopt_SchedESB(irv7n_Oper_r* start, void* ignored, int marker, unsigned t, int create);

// A dependence's delay in half-cycles, as the time marking of the dependence graph asks for it.
int cgv7nopt_DepDelayClust(void* edge, unsigned variant);
// The block's earliest and latest half-cycles from the dependence graph.
void cgv7nopt_MarkOpersTimesFast(irv7n_Oper_r* start, irv7n_Oper_r* end, int marker);

#endif
