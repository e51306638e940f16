// The irv7n edge forms a two-way or hyper node needs beyond a plain fall-through: explicit
// branches for both sides, a fall-through made a guarded or plain branch of a hyper node, and an
// exit of a hyper node made the fall-through again.
#ifndef VYQ_CFG_CFG_FALLV7N_H
#define VYQ_CFG_CFG_FALLV7N_H

// Whether the edge is taken by one of the seven branch operations.
bool cfg_IsEdgeSourceIRV7NBranch(const void* edge);
// The two-way node's fall-through gets an explicit branch too (under the inverted predicate of
// the node's branch, or plain when that branch has none); false, with nothing changed, when the
// node's END takes no edge.
bool cfg_IRV7NIf2ExplicitBranches(void* node);
// The node becomes a hyper node; the edge to convert (its fall-through) is taken by a new branch
// under the inverted predicate of the branch edge's branch, with move put just before that
// branch. Returns the new branch.
void* cfg_IRV7NIfNodeFall2Branch(void* node, void* branch_edge, void* edge, int move);
// The exit's branch goes and the exit falls through; when the END already falls through along
// another edge to the same node, that edge takes the exit's counter and probability and the exit
// is deleted (to another node, that edge gets a branch first). A node left with one successor
// becomes simple.
void cfg_IRV7NHyperExit2Fall(void* edge);
// The hyper node's fall-through edge gets an unconditional branch before the END. Returns it.
void* cfg_IRV7NHyperFall2Branch(void* node, void* edge);
// Numbers the node's operations 0, 1, ... from its block start to its end (compact slot).
void cfg_SetNodeCompactNum(void* node);

#endif
