// The shortcut construction takes for large irv7n sets: single-definition, single-use virtual
// registers linked directly inside runs of straight-line blocks instead of taking part in SSA
// construction.
#ifndef VYQ_DATAFLOW_DFA_DUGLOCAL_H
#define VYQ_DATAFLOW_DFA_DUGLOCAL_H

#include <vector>

#include "dataflow/dfa_dug.h"

struct dfa_LocalEdge_r {
    void* obj;
    void* def;
    void* use;
};

// Finds the local pairs of the set (nodes: the control-flow graph's compact numbers), takes
// their objects out of the set (and out of its outsideObjs unless it is the graph's own) and
// returns the edges to make afterwards; nothing when the set is small.
std::vector<dfa_LocalEdge_r> dfa_FindLocalDUGObjs(void* proc, dfa_DugObjs_r* objs, int nodes,
                                                  dfa_ObjFinder_t readFinder,
                                                  dfa_ObjFinder_t writeFinder, bool ownSet);

#endif
