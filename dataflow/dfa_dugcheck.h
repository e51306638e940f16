// An independent check of a procedure's def-use graph: what a correct graph must satisfy,
// computed from the control flow and the finders rather than from how the graph was built.
#ifndef VYQ_DATAFLOW_DFA_DUGCHECK_H
#define VYQ_DATAFLOW_DFA_DUGCHECK_H

#include "dataflow/dfa_dug.h"

// The first fault found, or "" for a sound graph:
// - every node and edge met belongs to the graph, and phi-node lists are well linked;
// - a phi node has exactly one input per incoming control-flow edge, each naming that edge;
// - every read of a tracked object in a node the entry reaches has exactly one incoming edge for
//   it (a def-use edge, or at wuq an argument edge from a definition), and the definitions found
//   behind it through phi nodes are exactly the definitions reaching the read (the entry node
//   standing for the value on entry); edges from nodes the entry does not reach carry nothing.
// The text lives until the next call.
const char* dfa_CheckDUGraph(dfa_DUGraph_r* dug);
// With the option "dfa_check_dug" set, an unsound graph is an internal compiler error.
void dfa_CheckDUGraphIfAsked(dfa_DUGraph_r* dug);

#endif
