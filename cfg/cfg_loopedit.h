// Loop-tree edits that keep the tree in step with the control-flow graph: deleting and taking
// loops out of the tree, deleting a whole tree, and the reducibility of its loops.
#ifndef VYQ_CFG_CFG_LOOPEDIT_H
#define VYQ_CFG_CFG_LOOPEDIT_H

#include "support/hash.h"

// Releases the loop: the correctors hear of it (when it has a head), its owned data goes and
// its record leaves the tree with its edges. Control-flow nodes that point at it and its inner
// loops are left to the caller. Returns the loop, whose storage is already released.
void* cfg_DeleteLoop(void* loop, const char* why);
// Releases the loop and every loop nested in it.
void cfg_DeleteLoopSuccLoops(void* loop, const char* why);
// Takes the loop out of the tree; its nodes and nested loops pass to its outer loop.
void cfg_ExcludeLoop(void* loop, const char* why);
// Excludes every loop of the subtree, innermost first; all their nodes end in the outer loop.
void cfg_ExcludeLoopSubTree(void* loop, const char* why);
// Forgets the tree on its graph: nodes lose loops and loop-head flags, control edges the back
// flag, the graph its tree and the procedure its loop-tree state.
void cfg_UnlinkLoopTree(void* tree);
// Builds loops in the tree for the copies (copy links) of the imported nodes of the set: every
// head's loop is imported with its record; the copies of nodes of the source's root or of loops
// not imported go to the default loop, and imported loops whose outer loop is the boundary loop
// hang under the default loop.
void cfg_ImportLoopTree(void* tree, hash_Table_r* set, void* dflt, void* boundary);
// After the nodes of the set were copied (each linked to its copy): settles the loops the copies
// of loop heads head, as cfg_CorrectLoopHead does with copied nests kept together. With the flag,
// returns the smallest loop subtree whose nesting the caller must correct, or null.
void* cfg_CorrectLoopHeadsCNS(void* graph, hash_Table_r* set, int subtree);
// After an empty node was put in front of its only successor: settles which loop the new node
// heads or lies in. With the flag returns the loop whose subtree the caller must correct (a new
// loop the node heads, the loop it took over or the loop it closes), else null.
void* cfg_CorrectLoopTreeAfterIEN(void* node, int result, const char* why);
// Releases every loop of the tree (unlinking it from its control-flow graph with the flag) and
// deletes the tree graph.
void cfg_DeleteLoopTree(void* tree, int unlink);

// 1 when the node dominates the source of every back edge into the loop's head.
int cfg_IsLoopNodeExecutesOnEachIteration(void* loop, void* node);
// 1 when every node of the loop (nested loops included) may be copied with the others.
int cfg_IsLoopCanBeCopied(void* loop, int flag);
// Marks with the marker the node, the nodes of the loop reachable from it without passing the
// head again, and the edges into them (with the flag also the edges leaving the loop); each node
// taken goes into the set when one is given.
void cfg_MarkLoopBodyFromNode(void* loop, void* node, unsigned marker, int exits,
                              hash_Table_r* set);
// 1 when a loop other than the root lacks the reducible mark.
int cfg_IsLoopTreeContainsIrreducibleLoop(void* tree);
// 1 when every loop, the root included, has the reducible mark.
int cfg_IsLoopTreeReducible(void* tree);
// 1 when the loop's body is entered only through its head (0 for the root); marks nothing.
int cfg_DefineLoopReducibility(void* loop);
// Sets the reducible mark of every loop whose body is entered at one node at most; with the
// flag clears it for the others.
void cfg_CorrectLoopsReducibility(void* graph, int clear);
// The height of the loop's subtree: 0 for a loop without inner loops.
int cfg_GetLoopSubtreeMaxHeight(void* loop);

#endif
