// The def-use graph of a procedure as the rest of the compiler sees it: making and destroying it,
// and the corrector that keeps its object table in step with object deletions.
#ifndef VYQ_DATAFLOW_DFA_DUGRAPH_H
#define VYQ_DATAFLOW_DFA_DUGRAPH_H

// Builds the procedure's def-use graph (as dfa_ConstrDUGraphForProc) with its correctors.
void dfa_MakeDUGraph(void* proc);
// Destroys the graph, unregisters its correctors and deletes the def-use pools.
void dfa_DestroyDUGraphForProc(void* proc);
// (object, procedure): removes the object's entry from the def-use graph's object table, if any.
void dfa_DeleteObjCorrector(void* obj, void* proc);

#endif
