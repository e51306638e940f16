// Questions about the target that depend on the compilation's options: the wide-character type.
// Every query reads the options store when called, so a later change of the store is seen.
#ifndef VYQ_COMPILER_VUSKO_TARGET_H
#define VYQ_COMPILER_VUSKO_TARGET_H

// 1 when wchar_t is an unsigned short on the target (-fshort-wchar), else 0.
int vusko_IsTargetUShortWchar();
// The size of wchar_t in bytes: 2 with -fshort-wchar, else 4.
int vusko_GetTargetWcharSize();

#endif
