// The command line's settings: one list gives every setting's default and the order of the
// reset, so a new setting cannot be defined without its reset.
#include "qvt/control/fe_cmd_settings.h"

#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/il/il_header.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"

#define FE_CMD_SETTING(type, name, default_value) type name = default_value;
#define FE_CMD_RESET(name, default_value)
#include "qvt/control/fe_cmd_settings.def"
#undef FE_CMD_SETTING
#undef FE_CMD_RESET

int C_dialect_has_been_set = 0;
int predef_macro_mode_values[predef_macro_mode_count];

static void cmd_line_static_var_init()
{
    reset_command_line_scan();
#define FE_CMD_SETTING(type, name, default_value) name = default_value;
#define FE_CMD_RESET(name, default_value) name = decltype(name)(default_value);
#include "qvt/control/fe_cmd_settings.def"
#undef FE_CMD_SETTING
#undef FE_CMD_RESET
}

void cmd_line_early_init()
{
    cmd_line_static_var_init();
    memset(predef_macro_mode_values, 0, sizeof predef_macro_mode_values);
    il_header.short_enums = 0;
    il_header.nocommon_tentative_definitions = 0;
    C_dialect_has_been_set = 0;
}

void cmd_line_cleanup()
{
    // The standard output stays open for the compiler.
    if (f_pp_output == stdout) {
        f_pp_output = nullptr;
    }
    close_file_if_open(&f_pp_output);
    close_file_if_open(&f_raw_listing);
    close_file_if_open(&f_xref_info);
}

int cmd_line_option_inhibits_gnu_cpp11_extension_warning(int code)
{
    switch (code) {
    case ec_rvalue_references_is_cpp11:
        return option_kind_used[ok_rvalue_refs];
    case ec_lambdas_is_cpp11:
        return option_kind_used[ok_lambdas];
    case ec_delegating_constructor_is_cpp11:
        return option_kind_used[ok_delegating_constructors];
    default:
        return 0;
    }
}
