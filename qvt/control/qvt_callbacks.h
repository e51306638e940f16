// What the front end asks of the compiler around it while it runs: the program name, the
// conversion of Russian message texts to UTF-8 and the -W option behind a diagnostic tag.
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

#endif
