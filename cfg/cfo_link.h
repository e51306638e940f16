// The linking phase: the operation sequence back in graph order before code is laid out, with the
// dominator structures that were valid rebuilt afterwards.
#ifndef VYQ_CFG_CFO_LINK_H
#define VYQ_CFG_CFO_LINK_H

// The phase itself, cfo_LinkGraph, is declared with the other phases (cfg/cfo_phases.h).

// Corrector of removed operations during linking: moves the def-use edges that must survive the
// operation to the def-use graph's entry. The second argument is not read.
void cfo_RmOperCorrector(void* oper, void* unused);
// Removes the redundant branches at the heads of overlap-marked loops of the loop's subtree; the
// loops nested in an overlap-marked loop are not visited.
void cfo_ElimLoopsOverlapedRednBranchesRec(void* loop);

#endif
