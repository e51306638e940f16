// Unique names for compiler-made symbols, counted per prefix over one compilation, and names
// made safe for the assembler.
#ifndef VYQ_SUPPORT_NAMES_H
#define VYQ_SUPPORT_NAMES_H

#include "support/buff.h"

void names_Init();
void names_Finish();

// "<prefix><n>"; the result lives in a static buffer that the next call overwrites.
const char* names_GenUniqName(const char* prefix);
// ".<prefix>" the first time, then ".<prefix>.<n>"; the caller deletes the buffer.
buff_Buffer_t* names_MakeUniqObjName(const char* prefix);
// The name with every character other than a letter, a digit or '.' turned into '_'.
buff_Buffer_t* names_NormalizeStrName(const char* name);

#endif
