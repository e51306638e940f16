// The function attribute table as the rest of the compiler sees it: what is known about library
// and user functions by their symbol names.
#ifndef VYQ_IPA_IPA_FUNCATTR_H
#define VYQ_IPA_IPA_FUNCATTR_H

// 1 when the table has an applicable entry for the symbol name.
unsigned int ipa_IsFunctionExist(const char* name);
// 1 when the table marks the function as not throwing.
unsigned int ipa_IsFunctionNoThrow(const char* name);

#endif
