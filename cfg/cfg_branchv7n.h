// The two forms an irv7n edge leaves its node in, a fall-through from the block's END or an
// explicit control operation: queries on the form and retargeting of the branches.
#ifndef VYQ_CFG_BRANCHV7N_H
#define VYQ_CFG_BRANCHV7N_H

#include "support/list.h"

// Whether the edge's source operation is its node's END.
bool cfg_IsEdgeSourceIRV7NFall(const void* edge);
// Whether the node's first successor edge (after one temporary edge) is a fall edge.
bool cfg_IsNodeIRV7NFall(const void* node);
// False only for an edge taken by an operation of the invoke family that is no switch case.
bool cfg_IsIRV7NEdgeConvertible(const void* edge);
// The edge a conditional or hyper node's transfer takes; *fall (when given) the END's edge.
void* cfg_ParseIRV7nIfNode(void* node, void** fall);
// Points the edge's branch (kinds 2, 4 and 7) at the node's block; the edge itself stays.
void* cfg_ChangeEdgeIRV7NSourceSucc(void* edge, void* node, const char* unused);
// With move, the edges lead to the node; their branches are retargeted. Frees the list.
void cfg_ChangeIRV7NEdgeListSucc(list_Unit_r* list, void* node, int move, const char* unused);
// Removes an irv7n control operation, telling the graph's correctors (operation dependences,
// the block's dependence graph, operation removal) and, in final scheduling, the scheduler,
// which takes the cursor.
void cfg_DeleteBranchWithCTPOpers(void* oper, void* cursor = nullptr);
// Removes the branch that takes a plain or conditional edge; the edge stays, with no source.
void cfg_DeleteEdgeIRV7NSource(void* edge);
// A two-way node's branch and fall edge exchange roles: the branch takes the other edge under
// the inverted predicate, the END the edge the branch took.
void cfg_InterchangeIRV7NCond(void* node, const char* unused);
// The node's fall edge gets an explicit BRANCH before the END (the END then refers to no edge).
void* cfg_IRV7NFall2Branch(void* node, const char* unused);
// The opposite: the branch of the node's first successor edge goes, the END takes the edge.
void* cfg_IRV7NBranch2Fall(void* node, const char* unused);
// Whether the edge may become a fall-through: no case edge, no no-fall mark, no invoke or tail
// return source, equal section marks at both ends and only ENDs depending on its source.
bool cfg_IsIRV7NEdgeConvertibleToFall(const void* edge);
// Explicit branches for a simple node's fall edge (two-way nodes through their own conversion);
// true when something was converted.
bool cfg_ConvertNodeOutEdgesToExplicitForm(void* node);
// The opposite: a two-way node with two explicit branches loses the second, a simple node's
// explicit branch becomes a fall-through when it may; true when the node changed.
bool cfg_ConvertNodeOutEdgesToNormalForm(void* node);
// A return node's return operation goes; its edge falls through from the END.
void* cfg_IRV7NReturn2Fall(void* node, const char* unused);
// A conditional node keeps only `keep` (its branch or fall edge) and becomes simple; its branch
// goes (the flag asks for its predicate's definition too). A switch or hyper node keeps `keep`
// as its fall edge in the same way, losing every other exit and branch (and its table).
void* cfg_IRV7NIf2Fall(void* node, void* keep, int rm_cond, const char* unused);
// The node's fall edge leaves through a new indirect branch to its destination's block, put just
// before the END; the END then refers to no edge. Returns the node.
void* cfg_IRV7NFall2IBranch(void* node, const char* unused);
// A new node on the edge, leaving through an explicit branch when it falls through. Returns it.
void* cfg_IRV7NFall2Node(void* edge, const char* unused);
// Deletes an exit of a hyper (or switch) node with its branch; a case exit takes every edge of its
// table with it and clears the table. The guard's definition goes into the list when the branch
// had dependences, else goes itself with the flag. Returns the edge (no longer valid).
void* cfg_DeleteHyperExit(void* edge, list_Unit_r* list, int rm_cond, const char* unused);
// The exit's branch loses its guard and is always taken (nothing when it has dependences).
void cfg_DeleteHyperExitCond(void* edge, const char* unused);
// Whether every edge of the list (null or empty: none) is of kind 2, 4 or 7.
bool cfg_IsItPossToMoveEdgesList(list_Unit_r* list);

#endif
