// The lexical blocks of a procedure's operations and objects: which scope of the source each
// belongs to. So far only the procedure's outermost block is kept, on its procedure object.
#ifndef VYQ_WUQ_WUQ_LEXBLOCK_H
#define VYQ_WUQ_WUQ_LEXBLOCK_H

// The procedure state that says the lexical-block references of the procedure are valid.
#define WUQ_PROC_STATE_LEX_BLOCKS 85

// When source's references are valid, target's become valid too and target's procedure object,
// when it has no block, takes the block of source's procedure object.
void wuq_InheritProcObjLexBlock(void* target, void* source);
// Gives the object its procedure's outermost block when the procedure's references are valid.
void wuq_SetObjMaxLexBlock(void* obj);
// For an object of procedure scope whose procedure's references are valid: from's block when from
// is of procedure scope too, else the procedure's outermost block.
void wuq_InheritObjLexBlock(void* obj, const void* from);

#endif
