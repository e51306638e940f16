// Repairing the nesting of a loop tree after graph edits, placing a new loop inside another,
// summary properties of a loop's contents, and the linear coding of a tree for containment tests.
#ifndef VYQ_CFG_CFG_LOOPCORRECT_H
#define VYQ_CFG_CFG_LOOPCORRECT_H

// Property bits of cfa_DefineLoopProperties.
enum cfa_LoopProperty_t : unsigned {
    CFA_LOOP_PROP_NESTED = 0x1,
    CFA_LOOP_PROP_IRREDUCIBLE = 0x2,
    CFA_LOOP_PROP_GLOBAL_ENTRY = 0x4,
    CFA_LOOP_PROP_KIND8_EDGE = 0x8,
    CFA_LOOP_PROP_SWITCH = 0x10,
    CFA_LOOP_PROP_CALL = 0x20,
    CFA_LOOP_PROP_INVOKE = 0x40,
    CFA_LOOP_PROP_NO_PREDICATE = 0x80,
    CFA_LOOP_PROP_BARRIER = 0x100,
    CFA_LOOP_PROP_NOP_ASM = 0x200,
};

// Recomputes nesting and reducible marks of the whole tree from the current graph; node loops
// are left to cfa_MarkLoopMembers.
void cfa_CorrectLoopTree(void* tree);
// The same for the subtree below the loop.
void cfa_CorrectLoopSubTree(void* loop);
// Makes the inner loop a child of the outer one and moves to it the outer loop's nodes and
// loops that its body holds; with the flag its former children go to the outer loop first and
// the nodes it no longer holds go back to the outer loop afterwards.
void cfa_DefineInnerLoopBody(void* inner, void* outer, unsigned flag);
// The property bits of the loop that are in the mask; 0 for the root.
unsigned cfa_DefineLoopProperties(void* loop, unsigned mask);
// 1 when every loop of the subtree has at most one inner loop.
int cfa_IsLoopContainsSimpleLoopsLine(void* loop);

// Pre-order codes of the loops, each with the largest code of its subtree.
void cfa_MakeLoopTreeLinearCoding(void* tree);
// -1 when the tree has no coding or the loop no code.
int cfa_GetLoopLinearCode(void* loop);
// Whether the loop coded a contains (or is) the loop coded b.
int cfa_IsLoopContainsLoopEncoded(int a, int b, void* tree);
void cfa_DeleteLoopLinearCode(void* loop);
void cfa_DeleteLoopTreeLinearCoding(void* tree);

#endif
