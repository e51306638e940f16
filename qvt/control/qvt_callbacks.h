// What the front end asks of the compiler around it while it runs: the program name, options,
// message texts in UTF-8, the -W option behind a diagnostic tag, and the files it opened.
#ifndef VYQ_QVT_CONTROL_QVT_CALLBACKS_H
#define VYQ_QVT_CONTROL_QVT_CALLBACKS_H

#include <cstdio>

// The program name that starts every message.
const char* qvt_callback_GetProgName();
// A UTF-8 copy of a KOI8-R text, owned by the compiler.
const char* qvt_callback_ConvertStringFromKOI8RToUTF8(const char* text);
// The -W option that controls the tag ("-Werror=" form for an error).
const char* qvt_callback_GetUserOptionByWTag(const char* tag, int is_error);
// The locale for multibyte source input ("ru_RU.KOI8-R" for KOI8-R input), or null; set by the
// compiler before the front end runs.
extern const char* qvt_LocaleForInput;
const char* qvt_callback_GetLocaleForInput();
// Whether the compiler's boolean option of that name is set.
bool qvt_callback_IsBoolOptionSet(const char* name);
// The debugging information, built from the complete IL of a compilation without errors.
void qvt_callback_BuildDebugInfo();
// The dependency output, after a compilation without errors.
void qvt_callback_PostPreprocess(FILE* pp_output);
// A file the front end opened (the primary source first), for the dependency output.
void qvt_callback_AddIncludeFile(const char* name, int is_system);
// Whether a standard routine of that name may be taken as an implicit builtin.
bool qvt_callback_IsImplicitRoutineAlias(const char* name);
// The alignment of functions in bytes.
int qvt_callback_GetFunctionAlign();
// Whether the argument of an optimize attribute or pragma is supported.
bool qvt_callback_IsOptimizeSupported(const char* text);
// Whether an atomic operation on an object of that size and alignment (bytes) is done inline.
bool qvt_callback_IsAtomicSupported(unsigned size, unsigned alignment);

#endif
