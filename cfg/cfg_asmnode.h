// Control flow inside a node the translation made: inline-assembly branches, predicated runs,
// structure-copy loops and calls that induce a global entry become basic blocks of their own.
#ifndef VYQ_CFG_CFG_ASMNODE_H
#define VYQ_CFG_CFG_ASMNODE_H

// Cuts the node at every control point inside it and gives the pieces their edges, kinds,
// counts and loops (the start node loses its UCF edges first). The second argument is not read.
void cfg_ProcessNodeWithControl(void* node, void* unused);
// Cuts the node before the operation; returns the new node that begins there. The first piece
// falls into the second; the exits move to the second, an invoke's stay with its piece.
void* cfg_SplitIRV7NNodeByOperSimple(void* node, void* oper, void* unused);
// The walk over the node's operations; returns the last node cut off.
void* cfg_ConstrCFGByAsmCode(void* node);
// A node whose block start is a global entry and that no UCF edge reaches gets one from the
// start node, and may not be joined.
void cfg_CorrectAsmNodeAttrs(void* node);

#endif
