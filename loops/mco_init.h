// Control-flow and loop-shape optimisations as the main flow runs them outside the lines: the
// start, loop shapes and the procedures' forks.
#ifndef VYQ_LOOPS_MCO_INIT_H
#define VYQ_LOOPS_MCO_INIT_H

// The table of ignored operation kinds.
void mco_Init();
// Canonical forks of the procedure; returns the procedure.
void* mco_Forks(void* proc);
// While-do loops of all procedures turned into do-while form.
void mco_WhileDo2DoWhile();

#endif
