// Keeping a def-use graph right when two control-flow edges are joined into one.
#ifndef VYQ_DATAFLOW_DFA_JOINEDGES_H
#define VYQ_DATAFLOW_DFA_JOINEDGES_H

// Transform corrector before the edges are joined (the edge that stays, the one that goes).
void dfa_CorrectDUGBeforeJoinEdges(void* kept, void* joined);

#endif
