// The lexical-block tree of a procedure: the nested scopes of its source, which memory and call
// operations, local objects and loops refer to, with the per-block aliasing and analysis marks.
#ifndef VYQ_WUQ_WUQ_LEXBLOCK_H
#define VYQ_WUQ_WUQ_LEXBLOCK_H

#include <cstddef>
#include <cstdint>

#include "support/hash.h"

// The procedure state that says the lexical-block references of the procedure are valid.
#define WUQ_PROC_STATE_LEX_BLOCKS 85
// The tree has been unlinked from the operations, objects and loops and is kept only as a tree.
#define WUQ_PROC_STATE_LEX_UNLINKED 86
// Suppresses the establishing of references.
#define WUQ_PROC_STATE_LEX_SUPPRESS 18

// Mark word bits of a block; the other bits stay zero.
#define WUQ_LEXB_STRICT_ALIASING (1u << 31)
#define WUQ_LEXB_IPA_SIMPLE (1u << 30)

// A unit of the procedure's lexical-block pool (32-byte units, owner the procedure).
struct wuq_LexBlock_r {
    wuq_LexBlock_r* parent; // null for a root
    wuq_LexBlock_r* first_child;
    wuq_LexBlock_r* next_sibling;
    uint32_t marks;
};
static_assert(offsetof(wuq_LexBlock_r, marks) == 24 && sizeof(wuq_LexBlock_r) == 32,
              "three links, then the mark word, in 32 bytes");

// ---- Accessors ---------------------------------------------------------------------------------
inline void* wuq_GetLexBlockParent(const void* block)
{
    return ((const wuq_LexBlock_r*)block)->parent;
}
inline void* wuq_GetLexBlockFirstChild(const void* block)
{
    return ((const wuq_LexBlock_r*)block)->first_child;
}
inline void* wuq_GetLexBlockNextChild(const void* block)
{
    return ((const wuq_LexBlock_r*)block)->next_sibling;
}
// The procedure that owns the block's pool.
void* wuq_GetLexBlockProc(const void* block);
inline unsigned int wuq_IsLexBlockEnableStrictAliasing(const void* block)
{
    return (((const wuq_LexBlock_r*)block)->marks & WUQ_LEXB_STRICT_ALIASING) != 0;
}
inline void wuq_SetLexBlockStrictAliasingEnabled(void* block, unsigned int on)
{
    wuq_LexBlock_r* b = (wuq_LexBlock_r*)block;
    b->marks = on ? (b->marks | WUQ_LEXB_STRICT_ALIASING) : (b->marks & ~WUQ_LEXB_STRICT_ALIASING);
}
inline unsigned int wuq_IsLexBlockIpaSimpleEnabled(const void* block)
{
    return (((const wuq_LexBlock_r*)block)->marks & WUQ_LEXB_IPA_SIMPLE) != 0;
}
inline void wuq_SetLexBlockIpaSimpleEnabled(void* block, unsigned int on)
{
    wuq_LexBlock_r* b = (wuq_LexBlock_r*)block;
    b->marks = on ? (b->marks | WUQ_LEXB_IPA_SIMPLE) : (b->marks & ~WUQ_LEXB_IPA_SIMPLE);
}
// Every source language of the suite has lexical scopes.
inline unsigned int wuq_IsProcLangLexable(const void*)
{
    return 1;
}

// ---- Construction and references ---------------------------------------------------------------
// A new block put first among parent's children, or a new root for a null parent; makes the
// procedure's pool when it has none.
void* wuq_NewLexicalBlock(void* parent, void* proc);
// Stores the block in the two ENTER operations that mark its begin and end.
void wuq_SetLexicalBlockBounds(void* block, void* begin_enter, void* end_enter);
// 1 for the operations that carry a block: READ, WRITE, RD_FIELD, WR_FIELD, CALL, INVOKE, RETVAL,
// RET and SWITCH.
unsigned int wuq_IsOperLexBlockRequired(const void* oper);
// Turns the ENTER marks of the procedure into per-operation and per-object references.
void wuq_SetProcOpersLexBlockRef(void* proc);
void wuq_CorrectNewOperLexBlock(void* oper);
void wuq_CorrectNewOperChainLexBlock(void* first, void* last);
void wuq_InheritOperLexBlock(void* oper, const void* from);
// When source's references are valid, target's become valid too and target's procedure object,
// when it has no block, takes the block of source's procedure object.
void wuq_InheritProcObjLexBlock(void* target, void* source);
void wuq_SetOperMaxLexBlock(void* oper);
// Gives the object its procedure's outermost block when the procedure's references are valid.
void wuq_SetObjMaxLexBlock(void* obj);
// For an object of procedure scope whose procedure's references are valid: from's block when from
// is of procedure scope too, else the procedure's outermost block.
void wuq_InheritObjLexBlock(void* obj, const void* from);
// Copies the block's strict-aliasing mark into its whole subtree.
void wuq_CorrectLexBlockSubtreeAliasPropertyRec(void* block);

// ---- Queries -----------------------------------------------------------------------------------
// The nearest block enclosing both (a block encloses itself); null for blocks of different trees.
void* wuq_FindCommonLexBlock(void* a, void* b);
// 1 when outer is inner or one of its ancestors.
unsigned int wuq_IsLexBlockContainsBlock(const void* outer, const void* inner);

// ---- Loops -------------------------------------------------------------------------------------
// Gives the reducible, finite inner loops of the procedure blocks of their own.
void wuq_SetLoopsLexBlocks(void* proc);

// ---- Whole trees -------------------------------------------------------------------------------
// Takes the blocks away from operations, automatic objects, the procedure object and (withLoops)
// loops, keeping the tree alone.
void wuq_UnlinkProcLexTree(void* proc, unsigned int with_loops);
void wuq_DeleteProcLexTree(void* proc);
// blocks: a reference-keyed table of source blocks; each entry's value becomes its copy in proc's
// pool. Copies of roots hang under root_parent (null: they stay roots).
void wuq_CopyLexBlocksSet(hash_Table_r* blocks, void* proc, void* root_parent);
// Replaces the blocks of other procedures still referenced in proc after an import by copies.
void wuq_CorrectProcLexBlocksAfterImport(void* proc, void* call_oper, hash_Table_r* imported_nodes,
                                         hash_Table_r* obj_map, unsigned int clear_simple_mark);
// Objects other than procedure objects lose their blocks in every module.
void wuq_CorrectModuleLexBlocksAfterInline();
// Copies an unlinked tree of source into target (which must not hold one); map gets source block
// -> copy.
void wuq_CopyUnlinkedLexTree(void* source, void* target, hash_Table_r* map);
// Takes the block out of its parent's children; its own children stay.
void wuq_MakeLexBlockRoot(void* block);

#endif
