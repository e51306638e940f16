// The predefined macros of a translation unit: how one is entered, the standard, GNU, feature
// and special macros with their conditions, __DATE__ and __TIME__, and the language settings
// fixed in the same step.
#ifndef VYQ_QVT_PREPROC_PP_PREDEF_H
#define VYQ_QVT_PREPROC_PP_PREDEF_H

#include <cstddef>

struct a_symbol;
struct a_symbol_locator;

// Settings derived with the predefined macros (the feature tests read them).
extern int access_control_sfinae;
extern int attribute_deprecated_with_message;
extern int contextual_conversions;
extern int decltype_keyword_enabled;
extern int initializer_lists_enabled;
extern int c_alignas_enabled;
extern int c_alignof_enabled;
extern int c_generic_enabled;
extern int c_static_assert_enabled;
extern int cxx_static_assert_enabled;
extern int c_thread_local_enabled;
extern int cxx_thread_local_enabled;
extern int cxx_constexpr_string_builtins;

// A null value: a special macro without text, whose value is computed where it is used.
a_symbol* enter_predef_macro_full(const char* value, const char* name, int is_protected, int is_special,
                                  int function_like);
a_symbol* enter_predef_macro(const char* value, const char* name, int is_protected, int is_special);
a_symbol* f_enter_predef_num_macro(long long value, const char* name, int is_protected);
// Whether the text is one identifier; its macro (or null) into *macro.
int is_valid_identifier(const char* text, size_t length, a_symbol** macro, a_symbol_locator* locator);
// date_and_time has ctime's layout: "Www Mmm dd hh:mm:ss yyyy".
void init_predefined_macros(const char* date_and_time);
void fixup_predefined_macros(const char* date_and_time);
// "%v" the version, "%m" the compiler's name; the result is a quoted string in general memory.
const char* expanded_version_string(unsigned long long version, const char* pattern);

#endif
