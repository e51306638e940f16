// Loop-tree edits that keep the tree in step with the control-flow graph: taking a loop out of
// the tree and deleting a whole tree.
#ifndef VYQ_CFG_CFG_LOOPEDIT_H
#define VYQ_CFG_CFG_LOOPEDIT_H

// Takes the loop out of the tree; its nodes and nested loops pass to its outer loop.
void cfg_ExcludeLoop(void* loop, const char* why);
// Releases every loop of the tree (unlinking it from its control-flow graph with the flag) and
// deletes the tree graph.
void cfg_DeleteLoopTree(void* tree, int unlink);

#endif
