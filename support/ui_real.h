// Small services shared by the driver, the compiler proper and the profile tool: source types,
// file names, directories and terminals, the small-string arena, environment, versions, paths.
#ifndef VYQ_SUPPORT_UI_REAL_H
#define VYQ_SUPPORT_UI_REAL_H

#include <cstddef>
#include <cstdio>

// "vyq": the prefix of every message.
const char* ui_GetProgName();

// Whether the stream is connected to a terminal.
bool ui_IsFileTTY(FILE* file);

// Memory that lives until the process ends and is never freed.  Small requests are carved in
// 8-byte units from a 64 KiB arena; once it is used up, requests go to malloc.  Every result is
// 8-byte aligned; running out of memory is the fatal error "not enough memory".
void* ui_Malloc(size_t size);
// The formatted text in memory from ui_Malloc.
char* ui_MallocSprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

#endif
