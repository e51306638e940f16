// Keeping a def-use graph's phi nodes true while control-flow transformations change the graph:
// the corrections a transformation calls after inserting a node, making a preloop, joining back
// edges or splitting a node, a rebuild for a set of objects, and small def-use edge utilities.
#ifndef VYQ_DATAFLOW_DFA_DUGCORRECT_H
#define VYQ_DATAFLOW_DFA_DUGCORRECT_H

#include "dataflow/dfa_dug.h"

// After a new node N was put on edge E (E now ends at N); djToo also corrects a built DJ graph.
void dfa_CorrectDUGAfterINNOE(void* edge, dfa_DUGraph_r* dug, int djToo);
// After an empty node N was put in front of B and some incoming edges of B were moved to N.
void dfa_CorrectDUGAfterIEN(void* b, void* unused, void* n, dfa_DUGraph_r* dug, int djToo);
// After preloop P was made in front of a loop head.
dfa_DUGraph_r* dfa_CorrectDUGAfterPreloopCreate(dfa_DUGraph_r* dug, void* preloop);
// After a loop's back edges were redirected into the new latch L; L's first incoming edge.
void* dfa_CorrectDUGAfterJoinBackEdges(void* latch);
// After node N was split: intra-block data-flow edges that now leave N become def-use edges.
void dfa_CorrectDUGAfterSplitNode(void* node, void* unused);
// Rebuilds the set's part of the graph (destroying it first with destroyFirst).
void dfa_CorrectDUGForObjSet(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs, int destroyFirst);
// Deletes every later input of an object an earlier input already carries.
void* dfa_CanonDUNodePreds(void* node);
int dfa_IsDUEdgeExists(void* def, void* use, void* obj);
int dfa_GetNodeDUPredsNum(void* node);
void* dfa_MakeDUEdgeByDFEdge(dfa_DUGraph_r* dug, void* def, void* use, void* obj);

#endif
