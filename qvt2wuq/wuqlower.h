// Lowering of front-end constructs in wuq: builtins to library calls and the language settings
// the lowering depends on.
#ifndef VYQ_QVT2WUQ_WUQLOWER_H
#define VYQ_QVT2WUQ_WUQLOWER_H

// The library function that implements the builtin, or null.
const char* wuqlower_GetFuncNameForBuiltin(const char* builtin);
// Reads "fe.tune.unsigned_chars" and "fe.lang.cxx".
void wuqlower_SetLangSettings();
// Builds the builtin table of the lowering; the last step of wuq_Init.
void wuqlower_Init();
// The class of plain char: wuq_UChar_class when "fe.tune.unsigned_chars" is on, else
// wuq_SChar_class.
void* wuqlower_GetCharClass();

#endif
