// The loop optimiser's run-time memory disambiguation as the control-flow graph meets it: the
// corrector it keeps on a graph for deleted operations.
#ifndef VYQ_LOOPS_LPO_RSA_H
#define VYQ_LOOPS_LPO_RSA_H

// Non-zero while lpo_DeleteOperRSACorrector is registered on the current graph.
extern int lpo_RSACorrectorControlDelOper;
// Transform corrector for a deleted operation (operation, unused).
void lpo_DeleteOperRSACorrector(void* oper, void* unused);
// Drops from the run-time check records of the loop and its inner loops the operations that
// left them after their member nodes changed.
void lpo_CorrectRsaNodes(void* loop);
// A copy of the loop's run-time check record for a copy of the loop (flag 1: the checks move to
// the copied operations), or null when it has none.
void* lpo_CopyLoopRsaInfo(void* loop, int flag);

#endif
