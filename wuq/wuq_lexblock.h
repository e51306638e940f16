// The lexical-block tree of a procedure and the lexical blocks of its operations and objects.
// Only the inheritance of a procedure's block setting is provided so far.
#ifndef VYQ_WUQ_WUQ_LEXBLOCK_H
#define VYQ_WUQ_WUQ_LEXBLOCK_H

// The procedure state that says the procedure keeps lexical blocks.
#define WUQ_PROC_STATE_LEX_BLOCKS 85

// Gives target the lexical-block setting of source when source keeps lexical blocks.
void wuq_InheritProcObjLexBlock(void* target, void* source);

#endif
