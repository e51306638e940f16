// Building a procedure's def-use graph in SSA form: phi nodes where definitions meet and the
// object is live, every read linked to its one reaching definition; taking graphs down again.
#ifndef VYQ_DATAFLOW_DFA_DUGCONSTR_H
#define VYQ_DATAFLOW_DFA_DUGCONSTR_H

#include "dataflow/dfa_dug.h"

// The context of the running construction (one at a time).
struct dfa_DUGConstrInfo_r {
    dfa_DUGraph_r* dug;
    dfa_ObjFinder_t readFinder;
    dfa_ObjFinder_t writeFinder;
    void** firstPlaced; // by compact number: the first phi node placed there
    mem_Pool_r* listPool;
    hash_Table_r* stacks; // object -> its current definitions
    hash_Table_r* conflicts;
};
extern dfa_DUGConstrInfo_r dfa_DUGConstrInfo;

// Builds the graph for the procedure's object set unless state 16 says one is built.
void dfa_ConstrDUGraphForProc(void* proc);
// Adds the set's objects to the procedure's graph, making the graph first when there is none
// (the set then becomes the graph's own). Dominators, the DJ graph and compact numbering must be
// valid.
dfa_DUGraph_r* dfa_ConstrDUGraphForObjSet(void* proc, dfa_DugObjs_r* objs,
                                          dfa_ObjFinder_t readFinder,
                                          dfa_ObjFinder_t writeFinder);
// Removes the nodes, edges and table entries of the set's objects.
void dfa_DestroyDUGraphForObjSet(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs);

#endif
