// The control-flow analyses every def-use graph task needs (dominator tree, DJ graph, compact
// numbering) set up and torn down per procedure, and the conversions between def-use edges and
// data-flow edges when blocks are joined or operations move.
#ifndef VYQ_DATAFLOW_DFA_DUGCONTEXT_H
#define VYQ_DATAFLOW_DFA_DUGCONTEXT_H

// Everything rebuilt, whatever existed.
void dfa_PrepareProcDUGraphContext(void* proc);
// Reports what is present, then builds only what is missing, so that the caller can undo
// exactly what was added.
void dfa_PrepareProcDUGraphContextWithChecks(void* proc, int* compact, int* dom, int* dj);
void dfa_DeleteProcDUGraphContext(void* proc);
// Takes down what the checked preparation added, given what it reported present.
void dfa_UndoProcDUGraphContext(void* proc, int compact, int dom, int dj);

// irv7n: the def-use edge between two operations of one block becomes data-flow edges into
// every operand holding its object.
void dfa_ConvDU2DF(void* edge);
// irv7n: the data-flow edge becomes a plain argument fed by a def-use edge (returned, or null
// when the definer's result holds no object).
void* dfa_ConvertDFEdge2DUEdge(void* edge);
// irv7n: the operation's def-use inputs from its own block become data-flow edges; non-null
// when any edge was converted.
void* dfa_ConvertOperDUEdgesToDFEdges(void* oper);

#endif
