// The function attribute table as the rest of the compiler sees it: what is known about library
// and user functions by their symbol names.
#ifndef VYQ_IPA_IPA_FUNCATTR_H
#define VYQ_IPA_IPA_FUNCATTR_H

// 1 when the table has an applicable entry for the symbol name.
unsigned int ipa_IsFunctionExist(const char* name);
// 1 when the table marks the function as not throwing.
unsigned int ipa_IsFunctionNoThrow(const char* name);
// What the table says of a known function: reads or writes global memory, allocates memory, is
// const, writes errno.
unsigned int ipa_IsFunctionReadGlobal(const char* name);
unsigned int ipa_IsFunctionWriteGlobal(const char* name);
unsigned int ipa_IsFunctionAllocateMem(const char* name);
unsigned int ipa_IsFunctionConst(const char* name);
unsigned int ipa_IsFunctionWriteErrno(const char* name);
// 1 for a known function that is const, allocates no memory and does not write errno.
unsigned int ipa_IsFuncSafe(const char* name);

#endif
