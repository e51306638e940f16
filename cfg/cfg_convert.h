// Node conversions: a simple node made two-way with a new conditional edge, and a multi-way node
// made simple, keeping one of its edges.
#ifndef VYQ_CFG_CFG_CONVERT_H
#define VYQ_CFG_CFG_CONVERT_H

// Makes the simple node two-way: a new edge to target (its present successor when null) taken
// under pattern on cond (1 true, 0 false; the old edge takes the other outcome), cond_oper being
// the operation that defines the condition. With profile counts, count (-1.0 unknown) is the new
// edge's share of the node's counter. Returns the new edge.
void* cfg_Simple2If(void* node, void* target, void* cond, int pattern, void* cond_oper,
                    double count);
// Adds to the simple node a never-taken edge to target (a comparison that is never true decides
// it); with profile counts the edge gets counter and probability 0.0. Returns the edge.
void* cfg_Simple2IfWithNeverCmp(void* node, void* target, const char* text);
// Keeps only the given outgoing edge, ending the node with a plain transfer to its successor;
// returns the node.
void* cfg_ConvertNode2Simple(void* node, void* keep, int flag, const char* text);

#endif
