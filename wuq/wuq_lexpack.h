// Packing of a procedure's lexical-block tree and of the block references of its operations and
// local objects into the "lextree" semantic of packed wuq, and reading them back.
#ifndef VYQ_WUQ_WUQ_LEXPACK_H
#define VYQ_WUQ_WUQ_LEXPACK_H

#include "support/bstream.h"

// Entry 4 of the per-procedure semantic table.
#define WUQ_LEXPACK_SEM_NAME "lextree"
#define WUQ_LEXPACK_SEM_VERSION 0
#define WUQ_LEXPACK_SEM_STATE 85

// Makes the number table; called once before any packing or unpacking.
void wuq_InitPackLexTree();
void wuq_FinishPackLexTree();

// The procedure part. The reader refuses a truncated or inconsistent image with a user error.
void wuq_PackLexTree(void* proc, bstream_Buffer_t* stream);
int wuq_UnPackLexTree(void* proc, bstream_Buffer_t* stream);

// The object part; numbers and width are those of the procedure packed or read last.
int wuq_PackObjLexBlock(void* obj, bstream_Buffer_t* stream);
int wuq_UnPackObjLexBlock(void* obj, bstream_Buffer_t* stream);

#endif
