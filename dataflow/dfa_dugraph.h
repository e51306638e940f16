// The def-use graph of a procedure as the rest of the compiler sees it: making and destroying it,
// and the corrector that keeps its object table in step with object deletions.
#ifndef VYQ_DATAFLOW_DFA_DUGRAPH_H
#define VYQ_DATAFLOW_DFA_DUGRAPH_H

// Builds the procedure's def-use graph and registers dfa_DeleteObjCorrector on it (kind 0).
void dfa_MakeDUGraph(void* proc);
// Destroys the graph and deletes the registration.
void dfa_DestroyDUGraphForProc(void* proc);
// (object, procedure): removes the object's entry from the def-use graph's object table, if any.
void dfa_DeleteObjCorrector(void* obj, void* proc);

#endif
