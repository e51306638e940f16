// Node conversions: a simple node made two-way with a new conditional edge or made a switch, a
// multi-way or return node made simple, and a two-way node forced to one side. Each construction
// checks on entry that the node has the kind it edits.
#ifndef VYQ_CFG_CFG_CONVERT_H
#define VYQ_CFG_CFG_CONVERT_H

// Makes the simple node two-way: a new edge to target (its present successor when null) taken
// under pattern on cond (1 true, 0 false; the old edge takes the other outcome), cond_oper being
// the operation that defines the condition. With profile counts, count (-1.0 unknown) is the new
// edge's share of the node's counter. Returns the new edge.
void* cfg_Simple2If(void* node, void* target, void* cond, int pattern, void* cond_oper,
                    double count);
// As cfg_Simple2If without any profile bookkeeping.
void* cfg_Simple2IfUnsafe(void* node, void* target, void* cond, int pattern, void* cond_oper);
// As cfg_Simple2If with the new edge's share given as a probability (counters from the node's).
void* cfg_Simple2IfProb(void* node, void* target, void* cond, int pattern, void* cond_oper,
                        double prob);
// Adds to the simple node a never-taken edge to target (a comparison that is never true decides
// it); with profile counts the edge gets counter and probability 0.0. Returns the edge.
void* cfg_Simple2IfWithNeverCmp(void* node, void* target, const char* text);
// Keeps only the given outgoing edge, ending the node with a plain transfer to its successor;
// returns the node.
void* cfg_ConvertNode2Simple(void* node, void* keep, int flag, const char* text);
// Makes a return node fall into its successor; returns the node.
void* cfg_ConvertReturnNode2Simple(void* node, const char* text);

// wuq: the node's block ends in a SWITCH on the value without alternatives (its first outgoing
// edge is deleted).
void cfg_Simple2Switch(void* node, void* value, const char* text);
// wuq: adds to the switch node an alternative for the case value (null: the default) leading to
// target, after the given label entry or first; with a known count the edge's counter and its
// share of the node's. Returns the edge.
void* cfg_AddSwEdge(void* node, void* target, void* after, void* value, double count,
                    const char* text);
void cfg_DeleteSwitchEdge(void* edge, const char* text);

// The two-way node's other outgoing edge.
void* cfg_GetIfNodeComplementEdge(void* node, void* edge);
// Makes the two-way node always take the edge: its condition becomes a comparison of two zeros.
void cfg_RealizeIfEdgeByConstCmp(void* node, void* edge);
// irv7n: exchanges the branch and fall-through roles of a two-way node; wuq: nothing.
void cfg_InterchangeCond(void* node, const char* text);

#endif
