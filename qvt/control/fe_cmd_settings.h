// The front-end settings the command line owns or resets, with their defaults, the reset before
// every command-line pass, the clean-up of its output files and one question of the diagnostics.
#ifndef VYQ_QVT_CONTROL_FE_CMD_SETTINGS_H
#define VYQ_QVT_CONTROL_FE_CMD_SETTINGS_H

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"

// The module and header-unit maps of the command line (made by proc_command_line).
struct a_ptr_map;

#define FE_CMD_SETTING(type, name, default_value) extern type name;
#define FE_CMD_RESET(name, default_value)
#include "qvt/control/fe_cmd_settings.def"
#undef FE_CMD_SETTING
#undef FE_CMD_RESET

// An option has chosen C_dialect (which the reset leaves alone).
extern int C_dialect_has_been_set;
// Indexed by predefined-macro mode (1 to 11 are set by the command line).
constexpr int predef_macro_mode_count = 12;
extern int predef_macro_mode_values[predef_macro_mode_count];

// The defaults of every setting above, the command-line scan's state, the modes, the IL header's
// short-enumerations and no-common flags. Before each command-line pass.
void cmd_line_early_init();
// Closes the preprocessing output (not the standard output), the raw listing and the
// cross-reference file when open.
void cmd_line_cleanup();
// Whether an explicit option for the C++11 feature of the diagnostic (2507 rvalue references,
// 2508 lambdas, 2510 delegating constructors), in either form, silences its GNU-extension report.
int cmd_line_option_inhibits_gnu_cpp11_extension_warning(int code);

#endif
