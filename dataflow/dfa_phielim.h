// Removing the phi nodes a def-use graph no longer needs: dead ones, ones outside every
// operation-to-operation path, ones that reach no live operation, trivial ones and equal
// detached ones, and the procedure-level clean-up that picks a level by the procedure's state.
#ifndef VYQ_DATAFLOW_DFA_PHIELIM_H
#define VYQ_DATAFLOW_DFA_PHIELIM_H

#include "dataflow/dfa_dug.h"

int dfa_IsPhiNodeDead(dfa_DUGraph_r* dug, void* phi);
// Deletes the phi node, when dead, with the inputs that die with it.
dfa_DUGraph_r* dfa_DeleteDeadPhiNode(dfa_DUGraph_r* dug, void* phi);
// Deletes every phi node whose web feeds nothing; at irv7n hands the objects left without any
// node or access to the irv7n form.
dfa_DUGraph_r* dfa_DeleteDeadPhiNodes(dfa_DUGraph_r* dug);
void dfa_DeleteDeadPhiNodesForNode(void* cfgNode);
// Keeps only def-use nodes that an operation's value flows into and that flow to an operation.
dfa_DUGraph_r* dfa_DeleteDeadDUNodesAfterGCP(dfa_DUGraph_r* dug, int flag);
// Marks with the marker every node from which a live operation is reached backwards.
void dfa_MarkProcLivePhiNodes(void* proc, unsigned marker);
// Deletes every def-use node that reaches no live operation; 1 when any was deleted.
int dfa_ElimDUGraphRednPhiNodesInProc(void* proc);
// Input-less phi nodes go, trivial ones give way to their input, equal detached ones unite.
dfa_DUGraph_r* dfa_ReduceDUGraphPhiNodes(dfa_DUGraph_r* dug);
void dfa_ElimTrivialPhiNode(dfa_DUGraph_r* dug, void* phi);
void* dfa_ReduceDUGrpahForCFGNode(void* proc, void* cfgNode);
// Nothing at either level.
void dfa_MarkDAMPhiNodes(void* graph, int a, int b, int c);

#endif
