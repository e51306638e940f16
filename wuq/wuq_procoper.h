// Operations of a procedure: their pools, the operation graph and its data-flow edges.
// The release of what a procedure's operations hold; the rest comes with the operations.
#ifndef VYQ_WUQ_WUQ_PROCOPER_H
#define VYQ_WUQ_WUQ_PROCOPER_H

// Frees everything the operation model holds for the procedure; without START it does nothing.
void wuq_CloseProcOper(void* proc);

#endif
