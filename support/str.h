// String pools and copies, the text-to-number conversions of option parsing, bounded
// formatting and file-name tails.
#ifndef VYQ_SUPPORT_STR_H
#define VYQ_SUPPORT_STR_H

#include "support/mem_manager.h"

// A string pool is a variable-size pool of 1-byte units; strings die with the whole pool.
mem_Pool_r* str_CreatePool(void* owner);
void str_DestroyPool(mem_Pool_r* pool);
// A copy of s in the pool (a process-wide pool for null); null for a null s.
char* str_NewStr(const char* s, mem_Pool_r* pool);
// Heap copies released with free; null for a null s.
char* str_GetStrDup(const char* s);
char* str_GetCopyStr(const char* s);

// Output that does not fit with its NUL in size bytes is an internal error.
int str_Printf(char* buffer, unsigned long size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Leading decimal digits, or hexadecimal ones after "0x"/"0X"; no sign, no blanks; wraps.
long str_ConvertStringToInt(const char* s);
// The longest leading part that reads as a number, 0 when none does.
double str_ConvertStringToFloat(const char* s);
// The part after the last '/', or the whole path when it has none or ends with one.
const char* str_GetShortFileName(const char* path);

#endif
